// Writing JIS: Shift-JIS -> JIS and EUC -> JIS, and the shift-state helpers that
// JIS -> JIS shares.
#include <algorithm>
#include <cstring>

#include "engine/byte_scan.h"
#include "engine/engine.h"
#include "engine/jis_mapping.h"

namespace zel {

namespace {
constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kSO = 0x0E;
constexpr std::uint8_t kSI = 0x0F;

// The longest output one character can cause: SI, a three-byte escape and a pair.
constexpr std::ptrdiff_t kMaxCharOutput = 8;

// Writes an escape (ESC and one or two bytes) at `out`; returns the new end.
inline std::uint8_t* PutEscape(std::uint8_t* out, const std::uint8_t (&seq)[2]) {
  out[0] = kEsc;
  out[1] = seq[0];
  if (seq[1] == 0) return out + 2;
  out[2] = seq[1];
  return out + 3;
}
}  // namespace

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

void Engine::EnterKanji() {
  if (InKanjiOut) return;
  if (InKanaOut) {
    PutByte(kSI);
    InKanaOut = false;
  }
  WriteKanjiIn();
  InKanjiOut = true;
}

// ---- Shift-JIS -> JIS ----

void Engine::FastSjisToJis() {
  const std::uint8_t* in = InCur;
  const std::uint8_t* const inEnd = InEnd;
  std::uint8_t* out = OutCur;
  std::uint8_t* const outEnd = OutEnd;
  bool kanjiOut = InKanjiOut;
  bool kanaOut = InKanaOut;
  const bool sevenBit = settings_.SevenBitMode;
  while (inEnd - in >= 2 && outEnd - out >= kMaxCharOutput) {
    std::uint8_t b = in[0];
    if (b < 0x80 || (!IsSjisFirst(b) && !IsHalfWidthKana(b))) {
      // Leave kanji or kana, then the byte (and the ASCII run after it) as it is.
      if (kanjiOut) {
        out = PutEscape(out, settings_.KanjiOut);
        kanjiOut = false;
      } else if (kanaOut) {
        *out++ = kSI;
        kanaOut = false;
      }
      if (b < 0x80) {
        std::size_t run = AsciiPrefix(in, std::min<std::size_t>(inEnd - in, outEnd - out));
        std::memcpy(out, in, run);
        in += run;
        out += run;
      } else {
        *out++ = b;
        in += 1;
      }
    } else if (IsSjisFirst(b)) {
      std::uint8_t c = in[1];
      if (!kanjiOut) {
        if (kanaOut) {
          *out++ = kSI;
          kanaOut = false;
        }
        out = PutEscape(out, settings_.KanjiIn);
        kanjiOut = true;
      }
      if (IsSjisSecond(c)) {
        BytePair j = ShiftJisToJis(b, c);
        out[0] = j.first;
        out[1] = j.second;
      } else {
        out[0] = b;
        out[1] = c;
      }
      in += 2;
      out += 2;
    } else {  // half-width katakana
      if (kanjiOut) {
        out = PutEscape(out, settings_.KanjiOut);
        kanjiOut = false;
      }
      if (sevenBit) {
        if (!kanaOut) {
          *out++ = kSO;
          kanaOut = true;
        }
        *out++ = b & 0x7F;
      } else {
        *out++ = b;
      }
      in += 1;
    }
  }
  InKanjiOut = kanjiOut;
  InKanaOut = kanaOut;
  InCur = const_cast<std::uint8_t*>(in);
  OutCur = out;
}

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

void Engine::FastEucToJis() {
  const std::uint8_t* in = InCur;
  const std::uint8_t* const inEnd = InEnd;
  std::uint8_t* out = OutCur;
  std::uint8_t* const outEnd = OutEnd;
  bool kanjiOut = InKanjiOut;
  bool kanaOut = InKanaOut;
  const bool sevenBit = settings_.SevenBitMode;
  auto enterKanji = [&] {
    if (kanjiOut) return;
    if (kanaOut) {
      *out++ = kSI;
      kanaOut = false;
    }
    out = PutEscape(out, settings_.KanjiIn);
    kanjiOut = true;
  };
  while (inEnd - in >= 3 && outEnd - out >= kMaxCharOutput) {
    std::uint8_t b = in[0];
    if (IsEucDoubleByte(b)) {
      std::uint8_t c = in[1];
      enterKanji();
      if (IsEucDoubleByte(c)) {
        out[0] = b & 0x7F;
        out[1] = c & 0x7F;
      } else {
        out[0] = b;
        out[1] = c;
      }
      in += 2;
      out += 2;
    } else if (b == 0x8E) {
      std::uint8_t c = in[1];
      if (kanjiOut) {
        out = PutEscape(out, settings_.KanjiOut);
        kanjiOut = false;
      }
      if (sevenBit) {
        if (!kanaOut) {
          *out++ = kSO;
          kanaOut = true;
        }
        *out++ = c & 0x7F;
      } else {
        *out++ = c;
      }
      in += 2;
    } else if (b == 0x8F) {
      enterKanji();
      out[0] = in[1];
      out[1] = in[2];
      in += 3;
      out += 2;
    } else {
      if (kanjiOut) {
        out = PutEscape(out, settings_.KanjiOut);
        kanjiOut = false;
      } else if (kanaOut) {
        *out++ = kSI;
        kanaOut = false;
      }
      if (b < 0x80) {
        std::size_t run = AsciiPrefix(in, std::min<std::size_t>(inEnd - in, outEnd - out));
        std::memcpy(out, in, run);
        in += run;
        out += run;
      } else {
        *out++ = b;
        in += 1;
      }
    }
  }
  InKanjiOut = kanjiOut;
  InKanaOut = kanaOut;
  InCur = const_cast<std::uint8_t*>(in);
  OutCur = out;
}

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
