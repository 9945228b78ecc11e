#pragma once
// Word-at-a-time scans that let the hot loops skip runs of ordinary bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zel {

// Number of leading bytes of [p, p+n) that are below 0x80.
inline std::size_t AsciiPrefix(const std::uint8_t* p, std::size_t n) {
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= n; i += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(v));
    if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(mask));
  }
#endif
  for (; i < n && p[i] < 0x80; ++i) {
  }
  return i;
}

// Number of leading bytes of [p, p+n) that are neither CR nor LF.
inline std::size_t NoNewlinePrefix(const std::uint8_t* p, std::size_t n) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8(0x0A);
  const __m128i cr = _mm_set1_epi8(0x0D);
  for (; i + 16 <= n; i += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
    if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(mask));
  }
#endif
  for (; i < n && p[i] != 0x0A && p[i] != 0x0D; ++i) {
  }
  return i;
}

// Number of leading bytes of [p, p+n) that are printable ASCII (0x21-0x7E) or
// space: the bytes the JIS readers copy without looking at state.
inline std::size_t PlainAsciiPrefix(const std::uint8_t* p, std::size_t n) {
  std::size_t i = 0;
#if defined(__SSE2__)
  // Signed compare: bytes 0x20..0x7E are > 0x1F and < 0x7F; 0x80..0xFF are negative.
  const __m128i lo = _mm_set1_epi8(0x1F);
  const __m128i hi = _mm_set1_epi8(0x7F);
  for (; i + 16 <= n; i += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    __m128i ok = _mm_and_si128(_mm_cmpgt_epi8(v, lo), _mm_cmplt_epi8(v, hi));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(ok)) ^ 0xFFFFu;
    if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(mask));
  }
#endif
  for (; i < n && p[i] >= 0x20 && p[i] < 0x7F; ++i) {
  }
  return i;
}

}  // namespace zel
