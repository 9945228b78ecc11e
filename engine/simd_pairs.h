#pragma once
// SSE2 helpers shared by the converters' vector paths: byte-range masks and the
// pair mappings computed for sixteen positions at once, each position taken as
// the first byte of a pair whose second byte is the next position.
#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstdint>

namespace zel::simd {

inline __m128i Set(int b) { return _mm_set1_epi8(static_cast<char>(b)); }
inline __m128i Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(std::uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline __m128i Le(__m128i a, int b) { return _mm_cmpeq_epi8(_mm_min_epu8(a, Set(b)), a); }
inline __m128i Ge(__m128i a, int b) { return _mm_cmpeq_epi8(_mm_max_epu8(a, Set(b)), a); }
inline __m128i In(__m128i a, int lo, int hi) { return _mm_and_si128(Ge(a, lo), Le(a, hi)); }
inline __m128i Select(__m128i mask, __m128i a, __m128i b) {
  return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}
inline unsigned Bits(__m128i mask) { return static_cast<std::uint16_t>(_mm_movemask_epi8(mask)); }

// Number of set bits from bit 0 up to the first clear one, over 16 bits.
inline unsigned LeadingOnes(unsigned bits) {
  return static_cast<unsigned>(__builtin_ctz(~bits | 0x10000u));
}

// Bytes taken by the pairs that start at positions 0, 2, 4, ... up to the first
// pair whose bit (at its even position) is clear.
inline unsigned WholePairs(unsigned pairBits) { return LeadingOnes((pairBits & 0x5555u) | 0xAAAAu) & ~1u; }

// Writes `first` at even positions and the `second` of the pair before at odd
// ones: sixteen bytes of eight pairs that start at position 0.
inline __m128i InterleavePairs(__m128i first, __m128i second) {
  return Select(_mm_set1_epi16(0x00FF), first, _mm_slli_si128(second, 1));
}

// A Shift-JIS pair at each position: which bytes are leads, which next bytes
// are valid second bytes, and the JIS row and cell bytes of the pair.
struct JisPair {
  __m128i lead, valid, j1, j2;
};

inline JisPair SjisPair(__m128i b, __m128i c) {
  const __m128i cBelow9F = Le(c, 0x9E);
  const __m128i base = Select(Le(b, 0x9F), Set(0x70), Set(0xB0));
  __m128i j1 = _mm_sub_epi8(b, base);
  j1 = _mm_add_epi8(_mm_add_epi8(j1, j1), cBelow9F);  // a mask of -1 subtracts one
  const __m128i j2Below9F = _mm_sub_epi8(_mm_sub_epi8(c, Set(0x20)), Le(c, 0x7E));
  const __m128i j2 = Select(cBelow9F, j2Below9F, _mm_sub_epi8(c, Set(0x7E)));
  return {_mm_or_si128(In(b, 0x81, 0x9F), In(b, 0xE0, 0xFC)),
          _mm_andnot_si128(_mm_cmpeq_epi8(c, Set(0x7F)), In(c, 0x40, 0xFC)), j1, j2};
}

// An EUC pair at each position, as 7-bit JIS bytes.
inline JisPair EucPair(__m128i b, __m128i c) {
  return {In(b, 0xA1, 0xFE), In(c, 0xA1, 0xFE), _mm_and_si128(b, Set(0x7F)), _mm_and_si128(c, Set(0x7F))};
}

// The Shift-JIS bytes of the JIS pair (j1, j2) at each position.
inline void JisToSjis(__m128i j1, __m128i j2, __m128i& s1, __m128i& s2) {
  const __m128i odd = _mm_cmpeq_epi8(_mm_and_si128(j1, Set(1)), Set(1));
  const __m128i half = _mm_and_si128(_mm_srli_epi16(j1, 1), Set(0x7F));
  s1 = _mm_sub_epi8(_mm_add_epi8(half, Set(0x70)), odd);
  s1 = _mm_add_epi8(s1, _mm_andnot_si128(Le(s1, 0x9F), Set(0x40)));
  __m128i s2Odd = _mm_add_epi8(j2, Set(0x1F));
  s2Odd = _mm_sub_epi8(s2Odd, Ge(s2Odd, 0x7F));
  s2 = Select(odd, s2Odd, _mm_add_epi8(j2, Set(0x7E)));
}

}  // namespace zel::simd

#endif
