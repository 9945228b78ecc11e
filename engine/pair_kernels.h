#pragma once
// Shift-JIS <-> EUC sixty-four bytes at a time, where a chunk of text keeps its
// length (pairs map to pairs, single bytes stay). Each kernel starts at a
// character boundary, stops before anything that changes the length (half-width
// kana, EUC single shifts) or a pair cut by the end of a chunk, and returns the
// number of bytes it converted; the byte loop takes over from there.
#include <cstddef>
#include <cstdint>

namespace zel {

// Needs no more than `outRoom` bytes of output; converts whole characters only.
std::size_t SjisToEucChunks(const std::uint8_t* in, std::size_t inLen, std::uint8_t* out, std::size_t outRoom);
std::size_t EucToSjisChunks(const std::uint8_t* in, std::size_t inLen, std::uint8_t* out, std::size_t outRoom);

namespace detail {
// Set by tests to run the baseline (SSE2) kernels on a processor that has AVX2.
extern bool BaselineKernelsOnly;
std::size_t SjisToEucChunksAvx2(const std::uint8_t* in, std::size_t inLen, std::uint8_t* out, std::size_t outRoom);
std::size_t EucToSjisChunksAvx2(const std::uint8_t* in, std::size_t inLen, std::uint8_t* out, std::size_t outRoom);
}  // namespace detail

}  // namespace zel
