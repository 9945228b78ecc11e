// Reading JIS: JIS -> Shift-JIS, JIS -> EUC, and JIS -> JIS (re-written with the
// configured escape sequences and kana form).
#include "engine/engine.h"
#include "engine/jis_cursor.h"
#include "engine/jis_mapping.h"
#include "engine/vector_ops_sse2.h"

namespace zel {

namespace {
constexpr int kEsc = 0x1B;
constexpr int kSO = 0x0E;
constexpr int kSI = 0x0F;

inline bool IsControlOrDel(int b) { return b <= 0x20 || b == 0x7F; }

// Steps over a known escape at `in`, setting the kanji mode as the byte loop
// would; false for anything else, and for an escape the block may cut.
inline bool SkipKnownEscape(const std::uint8_t*& in, const std::uint8_t* inEnd, bool& kanjiMode) {
  if (inEnd - in < 3 || in[0] != kEsc) return false;
  if (in[1] == '$' && (in[2] == 'B' || in[2] == '@')) {
    kanjiMode = true;
    in += 3;
  } else if (in[1] == '(' && (in[2] == 'J' || in[2] == 'B' || in[2] == 'H')) {
    kanjiMode = false;
    in += 3;
  } else if (in[1] == 'K' || in[1] == 'H') {
    kanjiMode = in[1] == 'K';
    in += 2;
  } else {
    return false;
  }
  return true;
}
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

// Handles the common run of JIS text for the two 8-bit readers: plain bytes
// outside kanji mode, valid pairs inside it, and the known escapes between them.
// Anything else is left to the byte loop.
template <bool ToEuc>
void Engine::FastJisTo8Bit() {
#if defined(__SSE2__)
  using namespace simd;
  const std::uint8_t* in = InCur;
  const std::uint8_t* const inEnd = InEnd;
  std::uint8_t* out = OutCur;
  std::uint8_t* const outEnd = OutEnd;
  const bool sevenBit = settings_.SevenBitMode;
  if (KanaMode && sevenBit) return;
  bool kanjiMode = KanjiMode;
  // Sixteen bytes are loaded and stored at a time; only whole characters count.
  while (inEnd - in >= 17 && outEnd - out >= 16) {
    const __m128i v = Load(in);
    std::size_t n;
    if (kanjiMode) {
      const unsigned jisBytes = Bits(In(v, 0x21, 0x7E));
      n = WholePairs(jisBytes & (jisBytes >> 1));
      if constexpr (ToEuc) {
        Store(out, _mm_or_si128(v, Set(0x80)));
      } else {
        __m128i s1, s2;
        JisToSjis(v, Load(in + 1), s1, s2);
        Store(out, InterleavePairs(s1, s2));
      }
    } else {
      __m128i stop = _mm_or_si128(_mm_cmpeq_epi8(v, Set(kEsc)), _mm_cmplt_epi8(v, _mm_setzero_si128()));
      if (sevenBit) stop = _mm_or_si128(stop, In(v, kSO, kSI));
      n = LeadingOnes(~Bits(stop) & 0xFFFFu);
      Store(out, v);
    }
    in += n;
    out += n;
    // A run usually ends at an escape: known ones switch the mode and write
    // nothing; anything else goes to the byte loop.
    if (n < 16 && !SkipKnownEscape(in, inEnd, kanjiMode) && n == 0) break;
  }
  KanjiMode = kanjiMode;
  InCur = in;
  OutCur = out;
#endif
}

// The two readers differ only in what they make of a pair in kanji mode and
// of an 8-bit byte outside it.
template <bool ToEuc>
void Engine::ConvertJisTo8Bit() {
  ResetShiftState();
  const bool sevenBit = settings_.SevenBitMode;
  for (;;) {
    FastJisTo8Bit<ToEuc>();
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
      if (ToEuc ? IsControlOrDel(c) : c <= 0x20) {
        PutByte(static_cast<std::uint8_t>(b));
        UngetByte();
      } else if (ToEuc) {
        PutByte(static_cast<std::uint8_t>(b | 0x80));
        PutByte(static_cast<std::uint8_t>(c | 0x80));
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
      if (ToEuc && IsHalfWidthKana(b)) PutByte(0x8E);
      PutByte(static_cast<std::uint8_t>(b));
    }
  }
}

void Engine::ConvertJisToSjis() { ConvertJisTo8Bit<false>(); }

void Engine::ConvertJisToEuc() { ConvertJisTo8Bit<true>(); }

// JIS -> JIS over runs of plain bytes and of pairs, and the known escapes.
void Engine::FastJisToJis() {
#if defined(__SSE2__)
  using namespace simd;
  jis::JisCursor c{InCur, InEnd, OutCur, OutEnd, InKanjiOut, InKanaOut, settings_};
  while (c.inEnd - c.in >= 17 && c.outEnd - c.out >= 16 + jis::kMaxCharOutput) {
    const __m128i v = Load(c.in);
    unsigned n;
    if (KanjiMode) {
      const unsigned jisBytes = Bits(In(v, 0x21, 0x7E));
      n = WholePairs(jisBytes & (jisBytes >> 1));
      if (n != 0) c.EnterKanji();
    } else {
      // Outside kanji and kana mode every byte but ESC, SO, SI and 8-bit ones is
      // written as it is, after leaving kanji or kana.
      if (KanaMode) break;
      const __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, Set(kEsc)), In(v, kSO, kSI)),
                                        _mm_cmplt_epi8(v, _mm_setzero_si128()));
      n = LeadingOnes(~Bits(stop) & 0xFFFFu);
      if (n != 0) c.LeaveKanjiOrKana();
    }
    if (n == 0) {
      if (!SkipKnownEscape(c.in, c.inEnd, KanjiMode)) break;
      continue;
    }
    Store(c.out, v);
    c.in += n;
    c.out += n;
  }
  InKanjiOut = c.kanjiOut;
  InKanaOut = c.kanaOut;
  InCur = c.in;
  OutCur = c.out;
#endif
}

void Engine::ConvertJisToJis() {
  ResetShiftState();
  const bool sevenBit = settings_.SevenBitMode;
  for (;;) {
    FastJisToJis();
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
