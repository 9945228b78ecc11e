#include "engine/pair_kernels.h"

#include "engine/simd_pairs.h"

namespace zel {

#if defined(__SSE2__)

namespace {

using namespace simd;

inline std::uint64_t Bits64(__m128i mask) { return Bits(mask); }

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
    const JisPair p = SjisPair(b, c);
    return {p.lead, In(b, 0xA0, 0xDF), Select(p.valid, _mm_or_si128(p.j1, Set(0x80)), b),
            Select(p.valid, _mm_or_si128(p.j2, Set(0x80)), c)};
  }
};

struct EucToSjis {
  static Lanes Map(__m128i b, __m128i c) {
    const JisPair p = EucPair(b, c);
    __m128i s1, s2;
    JisToSjis(p.j1, p.j2, s1, s2);
    return {p.lead, In(b, 0x8E, 0x8F), Select(p.valid, s1, b), Select(p.valid, s2, c)};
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
    for (int k = 0; k < 4; ++k) b[k] = Load(in + done + 16 * k);
    if (carry == 0 && Bits(_mm_or_si128(_mm_or_si128(b[0], b[1]), _mm_or_si128(b[2], b[3]))) == 0) {
      for (int k = 0; k < 4; ++k) Store(out + done + 16 * k, b[k]);  // plain ASCII stays
      done += 64;
      continue;
    }
    Lanes lanes[4];
    std::uint64_t leads = 0, stops = 0;
    for (int k = 0; k < 4; ++k) {
      lanes[k] = Code::Map(b[k], Load(in + done + 16 * k + 1));
      leads |= Bits64(lanes[k].lead) << (16 * k);
      stops |= Bits64(lanes[k].stop) << (16 * k);
    }
    const std::uint64_t firsts = PairFirsts(leads & ~carry);
    const std::uint64_t seconds = (firsts << 1) | carry;
    for (int k = 0; k < 4; ++k) {
      const __m128i previous = k == 0 ? carriedSecond : lanes[k - 1].second;
      const __m128i secondHere = _mm_or_si128(_mm_slli_si128(lanes[k].second, 1), _mm_srli_si128(previous, 15));
      const __m128i result = Select(Expand(firsts >> (16 * k)), lanes[k].first,
                                    Select(Expand(seconds >> (16 * k)), secondHere, b[k]));
      Store(out + done + 16 * k, result);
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
