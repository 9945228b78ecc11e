// Writing JIS: Shift-JIS -> JIS and EUC -> JIS, and the shift-state helpers that
// JIS -> JIS shares.
#include "engine/engine.h"
#include "engine/jis_mapping.h"
#include "engine/jis_cursor.h"
#include "engine/vector_ops_sse2.h"

namespace zel {

using namespace jis;


// An escape is ESC plus one or two bytes from the settings, and a zero second byte marks the
// two-byte form; callers update InKanjiOut themselves.
void Engine::WriteKanjiIn() {
  PutByte(kEsc);
  PutByte(settings_.KanjiIn[0]);
  if (settings_.KanjiIn[1] != 0) PutByte(settings_.KanjiIn[1]);
}

void Engine::WriteKanjiOut() {
  PutByte(kEsc);
  PutByte(settings_.KanjiOut[0]);
  if (settings_.KanjiOut[1] != 0) PutByte(settings_.KanjiOut[1]);
}

// Leaves the output in single-byte mode at the end of input: SI when kana is shifted out, else the
// kanji-out escape when kanji is on; both flags end cleared.
void Engine::CloseShift() {
  if (InKanaOut) {
    PutByte(kSI);
  } else if (InKanjiOut) {
    WriteKanjiOut();
  }
  InKanaOut = InKanjiOut = false;
}

void Engine::LeaveKanjiOrKana() {
  if (InKanjiOut) {
    WriteKanjiOut();
    InKanjiOut = false;
  } else if (InKanaOut) {
    PutByte(kSI);
    InKanaOut = false;
  }
}

// The kanji-in escape is written only on a change, so a run of pairs gets one escape; an open SO
// kana run is closed with SI first.
void Engine::EnterKanji() {
  if (InKanjiOut) return;
  if (InKanaOut) {
    PutByte(kSI);
    InKanaOut = false;
  }
  WriteKanjiIn();
  InKanjiOut = true;
}

// ---- the writers' fast paths ----

namespace {

#if defined(__SSE2__)
// Converts one run of ASCII or of valid pairs, up to sixteen bytes; false when
// the next character is neither (it is left to the byte loop).
template <bool FromEuc>
bool VectorRun(JisCursor& c) {
  using namespace simd;
  // Seventeen input bytes are needed because pair detection also loads the sixteen bytes from
  // in+1; output room covers the full sixteen-byte store plus kMaxCharOutput for an escape or SI
  // written before it.
  if (c.inEnd - c.in < 17 || c.outEnd - c.out < 16 + kMaxCharOutput) return false;
  const __m128i v = Load(c.in);
  const unsigned ascii = ~Bits(v) & 0xFFFFu;
  unsigned n;
  // Only the first n stored bytes count; the rest of the sixteen are later written over, which is
  // why room for all sixteen is required.
  if (ascii & 1u) {
    c.LeaveKanjiOrKana();
    n = LeadingOnes(ascii);
    Store(c.out, v);
  } else {
    const JisPair p = FromEuc ? EucPair(v, Load(c.in + 1)) : SjisPair(v, Load(c.in + 1));
    n = WholePairs(Bits(p.lead) & Bits(p.valid));
    // No whole valid pair at the start, so the next character goes to the caller's scalar code.
    if (n == 0) return false;
    c.EnterKanji();
    Store(c.out, InterleavePairs(p.j1, p.j2));
  }
  c.in += n;
  c.out += n;
  return true;
}
#else
// Without SSE2 no run is taken and each character goes through the scalar loop.
template <bool FromEuc>
bool VectorRun(JisCursor&) {
  return false;
}
#endif

}  // namespace

void Engine::FastSjisToJis() {
  JisCursor c{InCur, InEnd, OutCur, OutEnd, InKanjiOut, InKanaOut, settings_};
  // Works on local copies written back at the end, and stops when fewer than two input or
  // kMaxCharOutput output bytes remain, leaving block tails to the byte loop, whose GetByte
  // crosses blocks.
  while (c.RoomForOne(2)) {
    if (VectorRun<false>(c)) continue;
    std::uint8_t b = c.in[0];
    // A lead byte enters kanji mode even when its follower is not a valid second byte; both then
    // go out unchanged, as in ConvertSjisToJis. Example: 0x88 0x9F maps to 0x30 0x21.
    if (IsSjisFirst(b)) {
      std::uint8_t d = c.in[1];
      c.EnterKanji();
      if (IsSjisSecond(d)) {
        BytePair j = ShiftJisToJis(b, d);
        c.out[0] = j.first;
        c.out[1] = j.second;
      } else {
        c.out[0] = b;
        c.out[1] = d;
      }
      c.in += 2;
      c.out += 2;
    } else if (IsHalfWidthKana(b)) {
      c.PutKana(b);
      c.in += 1;
    } else {
      c.LeaveKanjiOrKana();
      *c.out++ = b;
      c.in += 1;
    }
  }
  InKanjiOut = c.kanjiOut;
  InKanaOut = c.kanaOut;
  InCur = c.in;
  OutCur = c.out;
}

void Engine::FastEucToJis() {
  JisCursor c{InCur, InEnd, OutCur, OutEnd, InKanjiOut, InKanaOut, settings_};
  // Three input bytes are required because a 0x8F lead consumes three.
  while (c.RoomForOne(3)) {
    if (VectorRun<true>(c)) continue;
    std::uint8_t b = c.in[0];
    if (IsEucDoubleByte(b)) {
      std::uint8_t d = c.in[1];
      c.EnterKanji();
      if (IsEucDoubleByte(d)) {
        // Clearing the top bits gives the JIS pair: 0xB0 0xA1 becomes 0x30 0x21.
        c.out[0] = b & 0x7F;
        c.out[1] = d & 0x7F;
      } else {
        c.out[0] = b;
        c.out[1] = d;
      }
      c.in += 2;
      c.out += 2;
    } else if (b == 0x8E) {
      c.PutKana(c.in[1]);
      c.in += 2;
    } else if (b == 0x8F) {
      c.EnterKanji();
      c.out[0] = c.in[1];
      c.out[1] = c.in[2];
      c.in += 3;
      c.out += 2;
    } else {
      c.LeaveKanjiOrKana();
      *c.out++ = b;
      c.in += 1;
    }
  }
  InKanjiOut = c.kanjiOut;
  InKanaOut = c.kanaOut;
  InCur = c.in;
  OutCur = c.out;
}

// ---- Shift-JIS -> JIS ----

void Engine::ConvertSjisToJis() {
  ResetShiftState();
  for (;;) {
    FastSjisToJis();
    int b = GetByte();
    if (b == EndOfInput) break;
    if (b < 0x80) {
      LeaveKanjiOrKana();
      PutByte(static_cast<std::uint8_t>(b));
    } else if (IsSjisFirst(b)) {
      int c = GetByte();
      if (c == EndOfInput) {
        // The shift is closed first, so the lone lead byte lands outside kanji mode.
        CloseShift();
        PutByte(static_cast<std::uint8_t>(b));
        return;
      }
      EnterKanji();
      if (IsSjisSecond(c)) {
        BytePair j = ShiftJisToJis(static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c));
        PutByte(j.first);
        PutByte(j.second);
      } else {
        PutByte(static_cast<std::uint8_t>(b));
        PutByte(static_cast<std::uint8_t>(c));
      }
    } else if (IsHalfWidthKana(b)) {
      if (InKanjiOut) {
        WriteKanjiOut();
        InKanjiOut = false;
      }
      if (settings_.SevenBitMode) {
        if (!InKanaOut) {
          PutByte(kSO);
          InKanaOut = true;
        }
        PutByte(static_cast<std::uint8_t>(b & 0x7F));
      } else {
        PutByte(static_cast<std::uint8_t>(b));
      }
    } else {
      LeaveKanjiOrKana();
      PutByte(static_cast<std::uint8_t>(b));
    }
  }
  CloseShift();
}

// ---- EUC -> JIS ----

void Engine::ConvertEucToJis() {
  ResetShiftState();
  for (;;) {
    FastEucToJis();
    int b = GetByte();
    if (b == EndOfInput) break;
    if (b < 0x80) {
      LeaveKanjiOrKana();
      PutByte(static_cast<std::uint8_t>(b));
    } else if (IsEucDoubleByte(b)) {
      int c = GetByte();
      if (c == EndOfInput) {
        CloseShift();
        PutByte(static_cast<std::uint8_t>(b));
        return;
      }
      EnterKanji();
      if (IsEucDoubleByte(c)) {
        PutByte(static_cast<std::uint8_t>(b & 0x7F));
        PutByte(static_cast<std::uint8_t>(c & 0x7F));
      } else {
        PutByte(static_cast<std::uint8_t>(b));
        PutByte(static_cast<std::uint8_t>(c));
      }
    } else if (b == 0x8E) {
      int c = GetByte();
      if (c == EndOfInput) {
        CloseShift();
        return;  // the single shift is dropped
      }
      if (InKanjiOut) {
        WriteKanjiOut();
        InKanjiOut = false;
      }
      if (settings_.SevenBitMode) {
        if (!InKanaOut) {
          PutByte(kSO);
          InKanaOut = true;
        }
        PutByte(static_cast<std::uint8_t>(c & 0x7F));
      } else {
        PutByte(static_cast<std::uint8_t>(c));
      }
    } else if (b == 0x8F) {
      int c = GetByte();
      // Input ending right after 0x8F drops it; with one byte following, only that byte is
      // written, after the shift is closed.
      if (c == EndOfInput) {
        CloseShift();
        return;
      }
      int d = GetByte();
      if (d == EndOfInput) {
        CloseShift();
        PutByte(static_cast<std::uint8_t>(c));
        return;
      }
      EnterKanji();
      PutByte(static_cast<std::uint8_t>(c));
      PutByte(static_cast<std::uint8_t>(d));
    } else {
      LeaveKanjiOrKana();
      PutByte(static_cast<std::uint8_t>(b));
    }
  }
  CloseShift();
}

}  // namespace zel
