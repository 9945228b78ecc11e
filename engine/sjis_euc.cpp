// The converters that need no shift state: Shift-JIS <-> EUC, and the pass-through copy.
#include <algorithm>
#include <cstring>

#include "engine/engine.h"
#include "engine/jis_mapping.h"
#include "engine/pair_kernels.h"

namespace zel {

// ---- CopyThrough ----

void Engine::FastCopy() {
  // One memcpy copies as many bytes as both buffers allow. The rest is left to CopyThrough's byte
  // step.
  std::size_t n = std::min<std::size_t>(InEnd - InCur, OutEnd - OutCur);
  std::memcpy(OutCur, InCur, n);
  InCur += n;
  OutCur += n;
}

void Engine::CopyThrough() {
  for (;;) {
    FastCopy();
    // FastCopy stops when either buffer runs out. Passing one byte through GetByte and PutByte
    // lets the loop continue past that point, and EndOfInput ends it.
    int b = GetByte();
    if (b == EndOfInput) return;
    PutByte(static_cast<std::uint8_t>(b));
  }
}

// ---- Shift-JIS -> EUC ----

void Engine::FastSjisToEuc() {
  const std::uint8_t* in = InCur;
  const std::uint8_t* const inEnd = InEnd;
  std::uint8_t* out = OutCur;
  std::uint8_t* const outEnd = OutEnd;
  // Every character takes at most two input bytes and gives at most two output bytes.
  auto roomForOne = [&] { return inEnd - in >= 2 && outEnd - out >= 2; };
  while (roomForOne()) {
    // n may be 0, for example when the text starts with half-width kana. The byte loop below still
    // advances, because roomForOne held.
    std::size_t n = SjisToEucChunks(in, inEnd - in, out, outEnd - out);
    in += n;
    out += n;
    // The bytes the chunks left: one chunk's worth, a character at a time.
    for (const std::uint8_t* until = in + 64; in < until && roomForOne();) {
      std::uint8_t b = in[0];
      if (IsSjisFirst(b)) {
        std::uint8_t c = in[1];
        if (IsSjisSecond(c)) {
          BytePair j = ShiftJisToJis(b, c);
          out[0] = j.first | 0x80;
          out[1] = j.second | 0x80;
        } else {
          // An invalid second byte is copied unchanged with its lead, and both are consumed.
          out[0] = b;
          out[1] = c;
        }
        in += 2;
        out += 2;
      } else if (IsHalfWidthKana(b)) {
        // Half-width kana grow from one byte to two, with the 0x8E prefix; the chunk kernels stop
        // before this length change.
        out[0] = 0x8E;
        out[1] = b;
        in += 1;
        out += 2;
      } else {
        *out++ = b;
        in += 1;
      }
    }
  }
  // Writing the cursors back lets GetByte and PutByte carry on where the fast loop stopped.
  InCur = in;
  OutCur = out;
}

void Engine::ConvertSjisToEuc() {
  for (;;) {
    FastSjisToEuc();
    int b = GetByte();
    if (b == EndOfInput) return;
    if (b < 0x80) {
      PutByte(static_cast<std::uint8_t>(b));
    } else if (IsSjisFirst(b)) {
      int c = GetByte();
      if (c == EndOfInput) {
        // A lead byte cut by the end of the input is written out unchanged.
        PutByte(static_cast<std::uint8_t>(b));
        return;
      }
      if (IsSjisSecond(c)) {
        BytePair j = ShiftJisToJis(static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c));
        PutByte(j.first | 0x80);
        PutByte(j.second | 0x80);
      } else {
        PutByte(static_cast<std::uint8_t>(b));
        PutByte(static_cast<std::uint8_t>(c));
      }
    } else if (IsHalfWidthKana(b)) {
      PutByte(0x8E);
      PutByte(static_cast<std::uint8_t>(b));
    } else {
      PutByte(static_cast<std::uint8_t>(b));
    }
  }
}

// ---- EUC -> Shift-JIS ----

void Engine::FastEucToSjis() {
  const std::uint8_t* in = InCur;
  const std::uint8_t* const inEnd = InEnd;
  std::uint8_t* out = OutCur;
  std::uint8_t* const outEnd = OutEnd;
  // A character takes at most three input bytes (0x8F c d) and gives at most two.
  auto roomForOne = [&] { return inEnd - in >= 3 && outEnd - out >= 2; };
  while (roomForOne()) {
    std::size_t n = EucToSjisChunks(in, inEnd - in, out, outEnd - out);
    in += n;
    out += n;
    for (const std::uint8_t* until = in + 64; in < until && roomForOne();) {
      std::uint8_t b = in[0];
      if (IsEucDoubleByte(b)) {
        std::uint8_t c = in[1];
        if (IsEucDoubleByte(c)) {
          BytePair s = JisToShiftJis(b & 0x7F, c & 0x7F);
          out[0] = s.first;
          out[1] = s.second;
        } else {
          out[0] = b;
          out[1] = c;
        }
        in += 2;
        out += 2;
      } else if (b == 0x8E) {
        *out++ = in[1];
        in += 2;
      } else if (b == 0x8F) {
        // The 0x8F shift byte is dropped, and its two following bytes are copied without
        // conversion.
        out[0] = in[1];
        out[1] = in[2];
        in += 3;
        out += 2;
      } else {
        *out++ = b;
        in += 1;
      }
    }
  }
  InCur = in;
  OutCur = out;
}

void Engine::ConvertEucToSjis() {
  for (;;) {
    FastEucToSjis();
    int b = GetByte();
    if (b == EndOfInput) return;
    if (b < 0x80) {
      PutByte(static_cast<std::uint8_t>(b));
    } else if (IsEucDoubleByte(b)) {
      int c = GetByte();
      if (c == EndOfInput) {
        PutByte(static_cast<std::uint8_t>(b));
        return;
      }
      if (IsEucDoubleByte(c)) {
        BytePair s = JisToShiftJis(b & 0x7F, c & 0x7F);
        PutByte(s.first);
        PutByte(s.second);
      } else {
        PutByte(static_cast<std::uint8_t>(b));
        PutByte(static_cast<std::uint8_t>(c));
      }
    } else if (b == 0x8E) {
      int c = GetByte();
      if (c == EndOfInput) return;  // the single shift is dropped
      PutByte(static_cast<std::uint8_t>(c));
    } else if (b == 0x8F) {
      int c = GetByte();
      // A 0x8F whose following bytes are cut off writes only the bytes that arrived, then stops.
      if (c == EndOfInput) return;
      PutByte(static_cast<std::uint8_t>(c));
      int d = GetByte();
      if (d == EndOfInput) return;
      PutByte(static_cast<std::uint8_t>(d));
    } else {
      PutByte(static_cast<std::uint8_t>(b));
    }
  }
}

}  // namespace zel
