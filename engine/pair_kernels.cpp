#include "engine/pair_kernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zel {

#if defined(__SSE2__)

namespace {

inline __m128i Set(int b) { return _mm_set1_epi8(static_cast<char>(b)); }
inline __m128i Le(__m128i a, int b) { return _mm_cmpeq_epi8(_mm_min_epu8(a, Set(b)), a); }
inline __m128i Ge(__m128i a, int b) { return _mm_cmpeq_epi8(_mm_max_epu8(a, Set(b)), a); }
inline __m128i In(__m128i a, int lo, int hi) { return _mm_and_si128(Ge(a, lo), Le(a, hi)); }
inline __m128i Select(__m128i mask, __m128i a, __m128i b) {
  return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}
inline std::uint64_t Bits(__m128i mask) { return static_cast<std::uint16_t>(_mm_movemask_epi8(mask)); }

// One byte of 0xFF for every set bit of the low 16 bits of a mask.
inline __m128i Expand(std::uint64_t bits) {
  const __m128i bitOfByte = _mm_set_epi8(-128, 64, 32, 16, 8, 4, 2, 1, -128, 64, 32, 16, 8, 4, 2, 1);
  __m128i spread = _mm_unpacklo_epi64(Set(static_cast<int>(bits & 0xFF)), Set(static_cast<int>((bits >> 8) & 0xFF)));
  return _mm_cmpeq_epi8(_mm_and_si128(spread, bitOfByte), bitOfByte);
}

// Positions of the first bytes of pairs, when every lead byte takes the byte
// after it and position 0 begins a character: after any byte that is no lead the
// next one begins a character, so each run of leads starts on a boundary and
// every other byte of a run is a first byte.
inline std::uint64_t PairFirsts(std::uint64_t leads) {
  constexpr std::uint64_t kEven = 0x5555555555555555ull;
  const std::uint64_t runStarts = leads & ~(leads << 1);
  const std::uint64_t evenRuns = leads & ~(leads + (runStarts & kEven));
  return (evenRuns & kEven) | (leads & ~evenRuns & ~kEven);
}

// What one code needs to say about sixteen bytes b (with c = the bytes one further).
struct Lanes {
  __m128i lead;    // bytes that take the next byte as the second of a pair
  __m128i stop;    // bytes that change the length where they begin a character
  __m128i first;   // converted first byte, for each position taken as a pair's start
  __m128i second;  // converted second byte, for the same pair
};

struct SjisToEuc {
  static Lanes Map(__m128i b, __m128i c) {
    const __m128i valid = _mm_andnot_si128(_mm_cmpeq_epi8(c, Set(0x7F)), In(c, 0x40, 0xFC));
    const __m128i cBelow9F = Le(c, 0x9E);
    const __m128i base = Select(Le(b, 0x9F), Set(0x70), Set(0xB0));
    __m128i j1 = _mm_sub_epi8(b, base);
    j1 = _mm_add_epi8(_mm_add_epi8(j1, j1), cBelow9F);  // a mask of -1 subtracts one
    const __m128i j2Below9F = _mm_sub_epi8(_mm_sub_epi8(c, Set(0x20)), Le(c, 0x7E));
    const __m128i j2 = Select(cBelow9F, j2Below9F, _mm_sub_epi8(c, Set(0x7E)));
    return {_mm_or_si128(In(b, 0x81, 0x9F), In(b, 0xE0, 0xFC)), In(b, 0xA0, 0xDF),
            Select(valid, _mm_or_si128(j1, Set(0x80)), b), Select(valid, _mm_or_si128(j2, Set(0x80)), c)};
  }
};

struct EucToSjis {
  static Lanes Map(__m128i b, __m128i c) {
    const __m128i valid = In(c, 0xA1, 0xFE);
    const __m128i j1 = _mm_and_si128(b, Set(0x7F));
    const __m128i j2 = _mm_and_si128(c, Set(0x7F));
    const __m128i odd = _mm_cmpeq_epi8(_mm_and_si128(j1, Set(1)), Set(1));
    const __m128i half = _mm_and_si128(_mm_srli_epi16(j1, 1), Set(0x7F));
    __m128i s1 = _mm_sub_epi8(_mm_add_epi8(half, Set(0x70)), odd);
    s1 = _mm_add_epi8(s1, _mm_andnot_si128(Le(s1, 0x9F), Set(0x40)));
    __m128i s2Odd = _mm_add_epi8(j2, Set(0x1F));
    s2Odd = _mm_sub_epi8(s2Odd, Ge(s2Odd, 0x7F));
    const __m128i s2 = Select(odd, s2Odd, _mm_add_epi8(j2, Set(0x7E)));
    return {In(b, 0xA1, 0xFE), In(b, 0x8E, 0x8F), Select(valid, s1, b), Select(valid, s2, c)};
  }
};

// 64 bytes an iteration. Which positions begin pairs depends on the bytes before
// them only through one carry bit, so the loads of one iteration never wait for
// the decisions of the previous one.
template <typename Code>
std::size_t ConvertChunks(const std::uint8_t* in, std::size_t inLen, std::uint8_t* out, std::size_t outRoom) {
  std::size_t done = 0;
  std::uint64_t carry = 0;          // position 0 is the second byte of a pair begun before it
  __m128i carriedSecond = _mm_setzero_si128();  // its converted value, in lane 15
  while (inLen - done >= 65 && outRoom - done >= 64) {
    __m128i b[4];
    Lanes lanes[4];
    std::uint64_t leads = 0, stops = 0;
    for (int k = 0; k < 4; ++k) {
      b[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done + 16 * k));
      lanes[k] = Code::Map(b[k], _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done + 16 * k + 1)));
      leads |= Bits(lanes[k].lead) << (16 * k);
      stops |= Bits(lanes[k].stop) << (16 * k);
    }
    const std::uint64_t firsts = PairFirsts(leads & ~carry);
    const std::uint64_t seconds = (firsts << 1) | carry;
    for (int k = 0; k < 4; ++k) {
      const __m128i previous = k == 0 ? carriedSecond : lanes[k - 1].second;
      const __m128i secondHere = _mm_or_si128(_mm_slli_si128(lanes[k].second, 1), _mm_srli_si128(previous, 15));
      const __m128i result = Select(Expand(firsts >> (16 * k)), lanes[k].first,
                                    Select(Expand(seconds >> (16 * k)), secondHere, b[k]));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done + 16 * k), result);
    }
    stops &= ~(firsts | seconds);  // only where a character begins
    if (stops) return done + static_cast<std::size_t>(__builtin_ctzll(stops));
    carry = firsts >> 63;
    carriedSecond = lanes[3].second;
    done += 64;
  }
  // Hand back a pair cut by the last chunk whole: its first byte is redone.
  return done - carry;
}

}  // namespace

std::size_t SjisToEucChunks(const std::uint8_t* in, std::size_t inLen, std::uint8_t* out, std::size_t outRoom) {
  return ConvertChunks<SjisToEuc>(in, inLen, out, outRoom);
}

std::size_t EucToSjisChunks(const std::uint8_t* in, std::size_t inLen, std::uint8_t* out, std::size_t outRoom) {
  return ConvertChunks<EucToSjis>(in, inLen, out, outRoom);
}

#else

std::size_t SjisToEucChunks(const std::uint8_t*, std::size_t, std::uint8_t*, std::size_t) { return 0; }
std::size_t EucToSjisChunks(const std::uint8_t*, std::size_t, std::uint8_t*, std::size_t) { return 0; }

#endif

}  // namespace zel
