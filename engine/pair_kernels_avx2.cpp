// The chunk kernels for processors with AVX2, thirty-two bytes a vector. This
// file alone is built with -mavx2; it is called only after a run-time check.
#include <immintrin.h>

#include "engine/pair_kernels.h"
#include "engine/vector_pairs.h"

namespace zel {

namespace {

struct Ops256 {
  using V = __m256i;
  static constexpr int kWidth = 32;
  static V Set(int b) { return _mm256_set1_epi8(static_cast<char>(b)); }
  static V Load(const std::uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
  static void Store(std::uint8_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
  static V Or(V a, V b) { return _mm256_or_si256(a, b); }
  static V And(V a, V b) { return _mm256_and_si256(a, b); }
  static V AndNot(V notThis, V b) { return _mm256_andnot_si256(notThis, b); }
  static V Add(V a, V b) { return _mm256_add_epi8(a, b); }
  static V Sub(V a, V b) { return _mm256_sub_epi8(a, b); }
  static V Eq(V a, V b) { return _mm256_cmpeq_epi8(a, b); }
  static V MinU(V a, V b) { return _mm256_min_epu8(a, b); }
  static V MaxU(V a, V b) { return _mm256_max_epu8(a, b); }
  static V LtSigned(V a, V b) { return _mm256_cmpgt_epi8(b, a); }
  static V ShiftWordsRight1(V a) { return _mm256_srli_epi16(a, 1); }
  static std::uint64_t Bits(V mask) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(mask)); }
  // One byte of 0xFF for every set bit of the low 32 bits.
  static V Expand(std::uint64_t bits) {
    const V spread = _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(bits)),
                                         _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,
                                                          2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3));
    const V bitOfByte = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ull));
    return _mm256_cmpeq_epi8(_mm256_and_si256(spread, bitOfByte), bitOfByte);
  }
  // `cur` moved up one byte, with the last byte of `previous` in front.
  static V ShiftInLastByte(V cur, V previous) {
    return _mm256_alignr_epi8(cur, _mm256_permute2x128_si256(previous, cur, 0x21), 15);
  }
};

}  // namespace

namespace detail {

std::size_t SjisToEucChunksAvx2(const std::uint8_t* in, std::size_t inLen, std::uint8_t* out, std::size_t outRoom) {
  return simd::ConvertChunks<Ops256, simd::SjisToEucCode<Ops256>>(in, inLen, out, outRoom);
}

std::size_t EucToSjisChunksAvx2(const std::uint8_t* in, std::size_t inLen, std::uint8_t* out, std::size_t outRoom) {
  return simd::ConvertChunks<Ops256, simd::EucToSjisCode<Ops256>>(in, inLen, out, outRoom);
}

}  // namespace detail
}  // namespace zel
