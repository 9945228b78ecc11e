/*
 * Produces seeded pseudo-random byte strings by appending whole pieces picked from 22 equally
 * likely cases, so one seed always yields the same sequence of inputs. Make keeps appending pieces
 * until the length reaches the target, so a piece is never split. Pick and Range are public so
 * that callers can draw settings from the same generator, which keeps those settings reproducible
 * too.
 */
#pragma once
// Random inputs built from the pieces that matter to the converters: text,
// newlines, valid and broken pairs in each code, escapes known and unknown,
// shift bytes, control bytes and stray lead bytes.
#include <cstdint>
#include <random>
#include <vector>

namespace zel::testing {

class RandomText {
public:
  explicit RandomText(std::uint32_t seed) : rng_(seed) {}

  // Stops once the length is at least approxSize, so a zero size gives an empty vector, and the
  // last piece can overshoot by up to 11 bytes because the longest piece is 12 bytes.
  std::vector<std::uint8_t> Make(std::size_t approxSize) {
    std::vector<std::uint8_t> out;
    while (out.size() < approxSize) AppendPiece(out);
    return out;
  }

  void AppendPiece(std::vector<std::uint8_t>& out) {
    auto put = [&](int b) { out.push_back(static_cast<std::uint8_t>(b)); };
    // Each case label is equally likely, so a kind of piece is weighted by how many labels it has;
    // printable runs, for example, take 3 chances in 22.
    switch (Pick(22)) {
      case 0: case 1: case 2:
        for (int n = Pick(12) + 1; n > 0; --n) put(Range(0x20, 0x7E));
        break;
      case 3: put(0x0A); break;
      case 4: put(0x0D); break;
      case 5: put(0x0D); put(0x0A); break;
      case 6: case 7: {  // valid Shift-JIS pair
        int lead = Pick(2) ? Range(0x81, 0x9F) : Range(0xE0, 0xFC);
        int trail = Pick(2) ? Range(0x40, 0x7E) : Range(0x80, 0xFC);
        put(lead); put(trail);
        break;
      }
      case 8: put(Pick(2) ? Range(0x81, 0x9F) : Range(0xE0, 0xFC)); break;  // lone lead
      case 9: put(Range(0xA0, 0xDF)); break;                                  // half-width kana
      case 10: case 11: put(Range(0xA1, 0xFE)); put(Range(0xA1, 0xFE)); break; // EUC pair
      // 0x8E is followed by a kana byte three times in four and left bare otherwise.
      case 12: put(0x8E); if (Pick(4)) put(Range(0xA0, 0xDF)); break;
      // Each of the two bytes after 0x8F is added independently, three times in four, so the
      // sequence may be cut after one byte or after none.
      case 13: put(0x8F); if (Pick(4)) put(Range(0xA1, 0xFE)); if (Pick(4)) put(Range(0xA1, 0xFE)); break;
      case 14: {  // known escape
        static const std::vector<std::vector<int>> known = {
            {0x1B, '$', 'B'}, {0x1B, '$', '@'}, {0x1B, 'K'}, {0x1B, '(', 'J'},
            {0x1B, '(', 'B'}, {0x1B, '(', 'H'}, {0x1B, 'H'}};
        for (int b : known[Pick(known.size())]) put(b);
        break;
      }
      case 15: {  // unknown or cut escape
        static const std::vector<std::vector<int>> odd = {
            {0x1B}, {0x1B, '$'}, {0x1B, '('}, {0x1B, '(', 'I'}, {0x1B, '$', 'A'}, {0x1B, 'x'}, {0x1B, 0x1B}};
        for (int b : odd[Pick(odd.size())]) put(b);
        break;
      }
      // Seven-bit byte pairs of the kind a JIS kanji run holds, with no escape before them.
      case 16: case 17:
        for (int n = Pick(6) + 1; n > 0; --n) { put(Range(0x21, 0x7E)); put(Range(0x21, 0x7E)); }
        break;
      case 18: put(Pick(2) ? 0x0E : 0x0F); break;
      case 19: put(Range(0x00, 0x1F)); break;
      // 0x7F one time in five; otherwise 0x80 and the range 0xFD to 0xFF are equally likely.
      case 20: put(Pick(5) == 0 ? 0x7F : Pick(2) ? 0x80 : Range(0xFD, 0xFF)); break;
      case 21: put(0x1A); break;
    }
  }

  // Reduces the generator output modulo n, so n must not be zero.
  int Pick(std::size_t n) { return static_cast<int>(rng_() % n); }
  // Both ends are inclusive, so Range(0x81, 0x9F) picks among 31 values.
  int Range(int lo, int hi) { return lo + Pick(static_cast<std::size_t>(hi - lo + 1)); }

private:
  std::mt19937 rng_;
};

}  // namespace zel::testing
