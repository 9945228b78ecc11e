// Reading JIS: JIS -> Shift-JIS, JIS -> EUC, and JIS -> JIS (re-written with the
// configured escape sequences and kana form).
#include <algorithm>
#include <cstring>

#include "engine/byte_scan.h"
#include "engine/engine.h"
#include "engine/jis_mapping.h"

namespace zel {

namespace {
constexpr int kEsc = 0x1B;
constexpr int kSO = 0x0E;
constexpr int kSI = 0x0F;

inline bool IsControlOrDel(int b) { return b <= 0x20 || b == 0x7F; }
}  // namespace

bool Engine::ReadEscape(bool rewrite) {
  int c = GetByte();
  if (c == EndOfInput) {
    if (rewrite) CloseShift();
    PutByte(kEsc);
    return false;
  }
  if (c == '$' || c == '(') {
    int d = GetByte();
    if (d == EndOfInput) {
      if (rewrite) CloseShift();
      PutByte(kEsc);
      PutByte(static_cast<std::uint8_t>(c));
      return false;
    }
    if (c == '$' && (d == 'B' || d == '@')) {
      KanjiMode = true;
      return true;
    }
    if (c == '(' && (d == 'J' || d == 'B' || d == 'H')) {
      KanjiMode = false;
      return true;
    }
    if (rewrite && InKanjiOut) {
      WriteKanjiOut();
      InKanjiOut = false;
    }
    PutByte(kEsc);
    PutByte(static_cast<std::uint8_t>(c));
    UngetByte();  // d is examined again as the next byte
    return true;
  }
  if (c == 'K') {
    KanjiMode = true;
    return true;
  }
  if (c == 'H') {
    KanjiMode = false;
    return true;
  }
  if (rewrite && InKanjiOut) {
    WriteKanjiOut();
    InKanjiOut = false;
  }
  PutByte(kEsc);
  UngetByte();  // c is examined again as the next byte
  return true;
}

// Handles the common run of JIS text for the two 8-bit readers: plain bytes outside
// kanji mode, and valid pairs inside it. Anything else is left to the byte loop.
void Engine::FastJisToEucOrSjis(bool toEuc) {
  const std::uint8_t* in = InCur;
  const std::uint8_t* const inEnd = InEnd;
  std::uint8_t* out = OutCur;
  std::uint8_t* const outEnd = OutEnd;
  const bool sevenBit = settings_.SevenBitMode;
  if (KanjiMode) {
    while (inEnd - in >= 2 && outEnd - out >= 2) {
      std::uint8_t b = in[0];
      std::uint8_t c = in[1];
      if (b <= 0x20 || b >= 0x7F || c <= 0x20 || c >= 0x7F) break;
      if (toEuc) {
        out[0] = b | 0x80;
        out[1] = c | 0x80;
      } else {
        BytePair s = JisToShiftJis(b, c);
        out[0] = s.first;
        out[1] = s.second;
      }
      in += 2;
      out += 2;
    }
  } else if (!(KanaMode && sevenBit)) {
    // Outside kanji and 7-bit kana every byte below 0x80 but ESC (and SO/SI in
    // 7-bit mode) is written as it is.
    while (in < inEnd && out < outEnd) {
      std::size_t run = AsciiPrefix(in, std::min<std::size_t>(inEnd - in, outEnd - out));
      std::size_t plain = 0;
      while (plain < run && in[plain] != kEsc && !(sevenBit && (in[plain] == kSO || in[plain] == kSI))) {
        ++plain;
      }
      std::memcpy(out, in, plain);
      in += plain;
      out += plain;
      if (plain < run || plain == 0) break;
    }
  }
  InCur = const_cast<std::uint8_t*>(in);
  OutCur = out;
}

void Engine::ConvertJisToSjis() {
  ResetShiftState();
  const bool sevenBit = settings_.SevenBitMode;
  for (;;) {
    FastJisToEucOrSjis(false);
    int b = GetByte();
    if (b == EndOfInput) return;
    if (b == kEsc) {
      if (!ReadEscape(false)) return;
    } else if (IsControlOrDel(b)) {
      if (sevenBit && b == kSO) {
        KanaMode = true;
      } else if (sevenBit && b == kSI) {
        KanaMode = false;
      } else {
        PutByte(static_cast<std::uint8_t>(b));
      }
    } else if (KanjiMode) {
      int c = GetByte();
      if (c == EndOfInput) {
        PutByte(static_cast<std::uint8_t>(b));
        return;
      }
      if (c <= 0x20) {
        PutByte(static_cast<std::uint8_t>(b));
        UngetByte();
      } else if (b < 0x80 && c >= 0x21 && c <= 0x7F) {
        BytePair s = JisToShiftJis(static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c));
        PutByte(s.first);
        PutByte(s.second);
      } else {
        PutByte(static_cast<std::uint8_t>(b));
        PutByte(static_cast<std::uint8_t>(c));
      }
    } else {
      if (KanaMode && sevenBit) b |= 0x80;
      PutByte(static_cast<std::uint8_t>(b));
    }
  }
}

void Engine::ConvertJisToEuc() {
  ResetShiftState();
  const bool sevenBit = settings_.SevenBitMode;
  for (;;) {
    FastJisToEucOrSjis(true);
    int b = GetByte();
    if (b == EndOfInput) return;
    if (b == kEsc) {
      if (!ReadEscape(false)) return;
    } else if (IsControlOrDel(b)) {
      if (sevenBit && b == kSO) {
        KanaMode = true;
      } else if (sevenBit && b == kSI) {
        KanaMode = false;
      } else {
        PutByte(static_cast<std::uint8_t>(b));
      }
    } else if (KanjiMode) {
      int c = GetByte();
      if (c == EndOfInput) {
        PutByte(static_cast<std::uint8_t>(b));
        return;
      }
      if (IsControlOrDel(c)) {
        PutByte(static_cast<std::uint8_t>(b));
        UngetByte();
      } else {
        PutByte(static_cast<std::uint8_t>(b | 0x80));
        PutByte(static_cast<std::uint8_t>(c | 0x80));
      }
    } else {
      if (KanaMode && sevenBit) b |= 0x80;
      if (IsHalfWidthKana(b)) PutByte(0x8E);
      PutByte(static_cast<std::uint8_t>(b));
    }
  }
}

void Engine::ConvertJisToJis() {
  ResetShiftState();
  const bool sevenBit = settings_.SevenBitMode;
  for (;;) {
    int b = GetByte();
    if (b == EndOfInput) break;
    if (b == kEsc) {
      if (!ReadEscape(true)) return;
    } else if (IsControlOrDel(b)) {
      if (b == kSO) {
        KanaMode = true;
      } else if (b == kSI) {
        KanaMode = false;
      } else {
        LeaveKanjiOrKana();
        PutByte(static_cast<std::uint8_t>(b));
      }
    } else if (KanjiMode) {
      int c = GetByte();
      if (c == EndOfInput) {
        CloseShift();
        PutByte(static_cast<std::uint8_t>(b));
        return;
      }
      if (IsControlOrDel(c)) {
        if (InKanjiOut) {
          WriteKanjiOut();
          InKanjiOut = false;
        }
        PutByte(static_cast<std::uint8_t>(b));
        UngetByte();
      } else {
        EnterKanji();
        PutByte(static_cast<std::uint8_t>(b));
        PutByte(static_cast<std::uint8_t>(c));
      }
    } else {
      if (KanaMode) b |= 0x80;
      if (InKanjiOut) {
        WriteKanjiOut();
        InKanjiOut = false;
      }
      if (IsHalfWidthKana(b) && sevenBit) {
        if (!InKanaOut) {
          PutByte(kSO);
          InKanaOut = true;
        }
        PutByte(static_cast<std::uint8_t>(b & 0x7F));
      } else {
        if (InKanaOut) {
          PutByte(kSI);
          InKanaOut = false;
        }
        PutByte(static_cast<std::uint8_t>(b));
      }
    }
  }
  CloseShift();
}

}  // namespace zel
