#pragma once
// The pair mappings and the 64-byte chunk kernel, written once over a vector
// type's operations (`Ops`): each kernel file instantiates them for its own
// instruction set. Everything here has internal linkage on purpose, so that a
// file built for a wider instruction set never lends its copies to another.
#include <cstddef>
#include <cstdint>

namespace zel::simd {
namespace {

template <class Ops>
using Vec = typename Ops::V;

template <class Ops>
inline Vec<Ops> Le(Vec<Ops> a, int b) { return Ops::Eq(Ops::MinU(a, Ops::Set(b)), a); }
template <class Ops>
inline Vec<Ops> Ge(Vec<Ops> a, int b) { return Ops::Eq(Ops::MaxU(a, Ops::Set(b)), a); }
// lo <= a <= hi: moves the range to the bottom of the signed bytes, one compare.
template <class Ops>
inline Vec<Ops> In(Vec<Ops> a, int lo, int hi) {
  return Ops::LtSigned(Ops::Sub(a, Ops::Set(lo + 128)), Ops::Set(hi - lo + 1 - 128));
}
template <class Ops>
inline Vec<Ops> Select(Vec<Ops> mask, Vec<Ops> a, Vec<Ops> b) {
  return Ops::Or(Ops::And(mask, a), Ops::AndNot(mask, b));
}

// A pair at each position (b there, c the byte after it): which bytes are
// leads, which next bytes are valid second bytes, and the JIS row and cell.
template <class Ops>
struct JisPair {
  Vec<Ops> lead, valid, j1, j2;
};

template <class Ops>
inline JisPair<Ops> SjisPair(Vec<Ops> b, Vec<Ops> c) {
  using O = Ops;
  const auto cBelow9F = Le<O>(c, 0x9E);
  const auto base = Select<O>(Le<O>(b, 0x9F), O::Set(0x70), O::Set(0xB0));
  auto j1 = O::Sub(b, base);
  j1 = O::Add(O::Add(j1, j1), cBelow9F);  // a mask of -1 subtracts one
  const auto j2Below9F = O::Sub(O::Sub(c, O::Set(0x20)), Le<O>(c, 0x7E));
  const auto j2 = Select<O>(cBelow9F, j2Below9F, O::Sub(c, O::Set(0x7E)));
  return {O::Or(In<O>(b, 0x81, 0x9F), In<O>(b, 0xE0, 0xFC)),
          O::AndNot(O::Eq(c, O::Set(0x7F)), In<O>(c, 0x40, 0xFC)), j1, j2};
}

// An EUC pair at each position, as 7-bit JIS bytes.
template <class Ops>
inline JisPair<Ops> EucPair(Vec<Ops> b, Vec<Ops> c) {
  return {In<Ops>(b, 0xA1, 0xFE), In<Ops>(c, 0xA1, 0xFE), Ops::And(b, Ops::Set(0x7F)),
          Ops::And(c, Ops::Set(0x7F))};
}

// The Shift-JIS bytes of the JIS pair (j1, j2) at each position.
template <class Ops>
inline void JisToSjis(Vec<Ops> j1, Vec<Ops> j2, Vec<Ops>& s1, Vec<Ops>& s2) {
  using O = Ops;
  const auto odd = O::Eq(O::And(j1, O::Set(1)), O::Set(1));
  const auto half = O::And(O::ShiftWordsRight1(j1), O::Set(0x7F));
  s1 = O::Sub(O::Add(half, O::Set(0x70)), odd);
  s1 = O::Add(s1, O::AndNot(Le<O>(s1, 0x9F), O::Set(0x40)));
  auto s2Odd = O::Add(j2, O::Set(0x1F));
  s2Odd = O::Sub(s2Odd, Ge<O>(s2Odd, 0x7F));
  s2 = Select<O>(odd, s2Odd, O::Add(j2, O::Set(0x7E)));
}

// What one code says about a vector of bytes b (with c = the bytes one further).
template <class Ops>
struct Lanes {
  Vec<Ops> lead;    // bytes that take the next byte as the second of a pair
  Vec<Ops> stop;    // bytes that change the length where they begin a character
  Vec<Ops> first;   // converted first byte, for each position taken as a pair's start
  Vec<Ops> second;  // converted second byte, for the same pair
};

template <class Ops>
struct SjisToEucCode {
  static Lanes<Ops> Map(Vec<Ops> b, Vec<Ops> c) {
    using O = Ops;
    const auto p = SjisPair<O>(b, c);
    return {p.lead, In<O>(b, 0xA0, 0xDF), Select<O>(p.valid, O::Or(p.j1, O::Set(0x80)), b),
            Select<O>(p.valid, O::Or(p.j2, O::Set(0x80)), c)};
  }
};

template <class Ops>
struct EucToSjisCode {
  static Lanes<Ops> Map(Vec<Ops> b, Vec<Ops> c) {
    using O = Ops;
    const auto p = EucPair<O>(b, c);
    Vec<O> s1, s2;
    JisToSjis<O>(p.j1, p.j2, s1, s2);
    return {p.lead, In<O>(b, 0x8E, 0x8F), Select<O>(p.valid, s1, b), Select<O>(p.valid, s2, c)};
  }
};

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

// Converts 64 bytes an iteration where the text keeps its length. Which
// positions begin pairs depends on the bytes before them only through one carry
// bit, so the loads of one iteration never wait for the previous one.
template <class Ops, class Code>
std::size_t ConvertChunks(const std::uint8_t* in, std::size_t inLen, std::uint8_t* out, std::size_t outRoom) {
  using O = Ops;
  constexpr int kWidth = O::kWidth;
  constexpr int kVectors = 64 / kWidth;
  std::size_t done = 0;
  std::uint64_t carry = 0;             // position 0 is the second byte of a pair begun before it
  Vec<O> carriedSecond = O::Set(0);    // its converted value, in the last lane
  while (inLen - done >= 65 && outRoom - done >= 64) {
    Vec<O> b[kVectors];
    Vec<O> any = O::Set(0);
    for (int k = 0; k < kVectors; ++k) {
      b[k] = O::Load(in + done + kWidth * k);
      any = O::Or(any, b[k]);
    }
    if (carry == 0 && O::Bits(any) == 0) {  // plain ASCII stays as it is
      for (int k = 0; k < kVectors; ++k) O::Store(out + done + kWidth * k, b[k]);
      done += 64;
      continue;
    }
    Lanes<O> lanes[kVectors];
    std::uint64_t leads = 0, stops = 0;
    for (int k = 0; k < kVectors; ++k) {
      lanes[k] = Code::Map(b[k], O::Load(in + done + kWidth * k + 1));
      leads |= O::Bits(lanes[k].lead) << (kWidth * k);
      stops |= O::Bits(lanes[k].stop) << (kWidth * k);
    }
    const std::uint64_t firsts = PairFirsts(leads & ~carry);
    const std::uint64_t seconds = (firsts << 1) | carry;
    for (int k = 0; k < kVectors; ++k) {
      const Vec<O> previous = k == 0 ? carriedSecond : lanes[k - 1].second;
      const Vec<O> secondHere = O::ShiftInLastByte(lanes[k].second, previous);
      const Vec<O> result = Select<O>(O::Expand(firsts >> (kWidth * k)), lanes[k].first,
                                      Select<O>(O::Expand(seconds >> (kWidth * k)), secondHere, b[k]));
      O::Store(out + done + kWidth * k, result);
    }
    stops &= ~(firsts | seconds);  // only where a character begins
    if (stops) return done + static_cast<std::size_t>(__builtin_ctzll(stops));
    carry = firsts >> 63;
    carriedSecond = lanes[kVectors - 1].second;
    done += 64;
  }
  // Hand back a pair cut by the last chunk whole: its first byte is redone.
  return done - carry;
}

}  // namespace
}  // namespace zel::simd
