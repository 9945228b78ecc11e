#pragma once
// SSE2, sixteen bytes a vector: the operations the vector paths are written
// over, and the sixteen-byte helpers of the JIS paths.
#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstdint>

#include "engine/vector_pairs.h"

namespace zel::simd {
namespace {

struct Ops128 {
  using V = __m128i;
  static constexpr int kWidth = 16;
  static V Set(int b) { return _mm_set1_epi8(static_cast<char>(b)); }
  static V Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
  static void Store(std::uint8_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
  static V Or(V a, V b) { return _mm_or_si128(a, b); }
  static V And(V a, V b) { return _mm_and_si128(a, b); }
  static V AndNot(V notThis, V b) { return _mm_andnot_si128(notThis, b); }
  static V Add(V a, V b) { return _mm_add_epi8(a, b); }
  static V Sub(V a, V b) { return _mm_sub_epi8(a, b); }
  static V Eq(V a, V b) { return _mm_cmpeq_epi8(a, b); }
  static V MinU(V a, V b) { return _mm_min_epu8(a, b); }
  static V MaxU(V a, V b) { return _mm_max_epu8(a, b); }
  static V LtSigned(V a, V b) { return _mm_cmplt_epi8(a, b); }
  static V ShiftWordsRight1(V a) { return _mm_srli_epi16(a, 1); }
  static std::uint64_t Bits(V mask) { return static_cast<std::uint16_t>(_mm_movemask_epi8(mask)); }
  // One byte of 0xFF for every set bit of the low 16 bits.
  static V Expand(std::uint64_t bits) {
    const V bitOfByte = _mm_set_epi8(-128, 64, 32, 16, 8, 4, 2, 1, -128, 64, 32, 16, 8, 4, 2, 1);
    const V spread = _mm_unpacklo_epi64(Set(static_cast<int>(bits & 0xFF)), Set(static_cast<int>((bits >> 8) & 0xFF)));
    return _mm_cmpeq_epi8(_mm_and_si128(spread, bitOfByte), bitOfByte);
  }
  // `cur` moved up one byte, with the last byte of `previous` in front.
  static V ShiftInLastByte(V cur, V previous) { return _mm_or_si128(_mm_slli_si128(cur, 1), _mm_srli_si128(previous, 15)); }
};

using O128 = Ops128;
inline __m128i Set(int b) { return O128::Set(b); }
inline __m128i Load(const std::uint8_t* p) { return O128::Load(p); }
inline void Store(std::uint8_t* p, __m128i v) { O128::Store(p, v); }
inline unsigned Bits(__m128i mask) { return static_cast<unsigned>(O128::Bits(mask)); }
inline __m128i In(__m128i a, int lo, int hi) { return In<O128>(a, lo, hi); }

// Number of set bits from bit 0 up to the first clear one, over 16 bits.
inline unsigned LeadingOnes(unsigned bits) { return static_cast<unsigned>(__builtin_ctz(~bits | 0x10000u)); }

// Bytes taken by the pairs that start at positions 0, 2, 4, ... up to the first
// pair whose bit (at its even position) is clear.
inline unsigned WholePairs(unsigned pairBits) { return LeadingOnes((pairBits & 0x5555u) | 0xAAAAu) & ~1u; }

// Writes `first` at even positions and the `second` of the pair before at odd
// ones: sixteen bytes of eight pairs that start at position 0.
inline __m128i InterleavePairs(__m128i first, __m128i second) {
  return Select<O128>(_mm_set1_epi16(0x00FF), first, _mm_slli_si128(second, 1));
}

inline JisPair<O128> SjisPair(__m128i b, __m128i c) { return SjisPair<O128>(b, c); }
inline JisPair<O128> EucPair(__m128i b, __m128i c) { return EucPair<O128>(b, c); }
inline void JisToSjis(__m128i j1, __m128i j2, __m128i& s1, __m128i& s2) { JisToSjis<O128>(j1, j2, s1, s2); }

}  // namespace
}  // namespace zel::simd

#endif
