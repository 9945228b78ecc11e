/*
 * Re-creates the whole filter one byte at a time over an input held in memory, as an oracle for
 * the block-based engine. Filter classifies the first block with the binary test, code detection
 * and a look for the first newline; Convert then runs one converter over a Stream, ConvertNewlines
 * rewrites line ends, and a final ^Z may be dropped. The converters share the Stream's read cursor
 * and its shift state: inKanjiOut and inKanaOut for JIS output, kanjiMode and kanaMode for JIS
 * input. Escape holds the ESC handling used by the three JIS readers.
 */
#include "reference.h"

#include <algorithm>

namespace zel::reference {

namespace {

// Returned by Get past the last byte; it lies outside 0 to 255, so it cannot be mistaken for a
// data byte.
constexpr int kEnd = -1;

// Input and output exactly as the converters see them: one byte at a time.
struct Stream {
  // Held by reference, so the input must outlive the Stream.
  const Bytes& in;
  std::size_t pos = 0;
  Bytes out;
  const ConvSettings& s;
  // The two Out flags record which shift the output is in, and the two Mode flags record which
  // shift the JIS input is in.
  bool inKanjiOut = false, inKanaOut = false, kanjiMode = false, kanaMode = false;

  int Get() { return pos < in.size() ? in[pos++] : kEnd; }
  // Steps back so that the next Get rereads the last byte; every call comes right after a Get that
  // did not return kEnd, so pos never drops below zero.
  void Again() { --pos; }
  void Put(int b) { out.push_back(static_cast<std::uint8_t>(b)); }

  // Writes ESC plus one or two bytes taken from the settings; a zero second byte marks the short
  // form, so variant 3 writes only ESC K.
  void KanjiIn() {
    Put(0x1B);
    Put(s.KanjiIn[0]);
    if (s.KanjiIn[1]) Put(s.KanjiIn[1]);
  }
  void KanjiOut() {
    Put(0x1B);
    Put(s.KanjiOut[0]);
    if (s.KanjiOut[1]) Put(s.KanjiOut[1]);
  }
  // Used at the end of input. The kana and kanji flags are never set together, because Enter
  // clears kana before it sets kanji and kana output clears kanji first, so at most one closing
  // sequence is written.
  void CloseShift() {
    if (inKanaOut) Put(0x0F);
    else if (inKanjiOut) KanjiOut();
    inKanaOut = inKanjiOut = false;
  }
  // Returns to ASCII before a single-byte character. Unlike CloseShift, it clears only the flag
  // whose closing sequence it wrote.
  void Leave() {
    if (inKanjiOut) { KanjiOut(); inKanjiOut = false; }
    else if (inKanaOut) { Put(0x0F); inKanaOut = false; }
  }
  // Does nothing while a kanji run is open, so consecutive pairs share one kanji-in escape. An
  // open kana shift is closed with SI before the escape.
  void Enter() {
    if (!inKanjiOut) {
      if (inKanaOut) { Put(0x0F); inKanaOut = false; }
      KanjiIn();
      inKanjiOut = true;
    }
  }
};

// Shift-JIS lead ranges; 0xA0 to 0xDF between them is half-width kana.
bool SjisFirst(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool SjisSecond(int b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Example: 0x82 0xA0 gives base 0x70, so j1 = 0x12 * 2 = 0x24; the trail is at least 0x9F, so j2 =
// 0xA0 - 0x7E = 0x22. With 0x81 0x40 the trail is below 0x7F, so j2 = 0x40 - 0x1F = 0x21 and j1
// drops from 0x22 to 0x21.
void SjisToJisPair(int s1, int s2, int& j1, int& j2) {
  int base = s1 <= 0x9F ? 0x70 : 0xB0;
  j1 = ((s1 - base) * 2) & 0xFF;
  if (s2 < 0x9F) {
    j2 = (s2 < 0x7F ? s2 - 0x1F : s2 - 0x20) & 0xFF;
    j1 = (j1 - 1) & 0xFF;
  } else {
    j2 = (s2 - 0x7E) & 0xFF;
  }
}

// Example: an even j1 of 0x24 with 0x22 gives s1 = 0x12 + 0x70 = 0x82 and s2 = 0x22 + 0x7E = 0xA0.
// For 0x74 0x26, s1 = 0xAA, which is above 0x9F, so 0x40 is added and s1 becomes 0xEA.
void JisToSjisPair(int j1, int j2, int& s1, int& s2) {
  if (j1 % 2 == 1) {
    s1 = ((j1 >> 1) + 0x71) & 0xFF;
    s2 = (j2 + 0x1F) & 0xFF;
    if (s2 >= 0x7F) s2 = (s2 + 1) & 0xFF;
  } else {
    s1 = ((j1 >> 1) + 0x70) & 0xFF;
    s2 = (j2 + 0x7E) & 0xFF;
  }
  if (s1 > 0x9F) s1 = (s1 + 0x40) & 0xFF;
}

// A valid pair becomes its JIS pair with both high bits set, a lead followed by a bad trail is
// copied as two bytes, and half-width kana gets the 0x8E prefix.
void SjisToEuc(Stream& st) {
  for (int b; (b = st.Get()) != kEnd;) {
    if (b < 0x80) st.Put(b);
    else if (SjisFirst(b)) {
      int c = st.Get();
      // A lead byte with nothing after it is written unchanged and ends the conversion.
      if (c == kEnd) { st.Put(b); return; }
      if (SjisSecond(c)) { int j1, j2; SjisToJisPair(b, c, j1, j2); st.Put(j1 | 0x80); st.Put(j2 | 0x80); }
      else { st.Put(b); st.Put(c); }
    } else if (b >= 0xA0 && b <= 0xDF) { st.Put(0x8E); st.Put(b); }
    else st.Put(b);
  }
}

void EucToSjis(Stream& st) {
  for (int b; (b = st.Get()) != kEnd;) {
    if (b < 0x80) st.Put(b);
    else if (b >= 0xA1 && b <= 0xFE) {
      int c = st.Get();
      if (c == kEnd) { st.Put(b); return; }
      // Both bytes are reduced to seven bits before the mapping, so 0xA4 0xA2 becomes 0x24 0x22
      // and then 0x82 0xA0.
      if (c >= 0xA1 && c <= 0xFE) { int s1, s2; JisToSjisPair(b & 0x7F, c & 0x7F, s1, s2); st.Put(s1); st.Put(s2); }
      else { st.Put(b); st.Put(c); }
    } else if (b == 0x8E) {
      int c = st.Get();
      // The 0x8E prefix is always dropped, so a bare 0x8E at the end produces nothing.
      if (c == kEnd) return;
      st.Put(c);
    } else if (b == 0x8F) {
      // The 0x8F prefix is dropped and up to two following bytes are copied raw, so 0x8F 0xB0 0xA1
      // gives 0xB0 0xA1.
      int c = st.Get();
      if (c == kEnd) return;
      st.Put(c);
      int d = st.Get();
      if (d == kEnd) return;
      st.Put(d);
    } else st.Put(b);
  }
}

// Used when the input code already matches the output, and for ASCII, binary or undetected input.
void Copy(Stream& st) {
  for (int b; (b = st.Get()) != kEnd;) st.Put(b);
}

void SjisToJis(Stream& st) {
  for (int b; (b = st.Get()) != kEnd;) {
    if (b < 0x80) { st.Leave(); st.Put(b); }
    else if (SjisFirst(b)) {
      int c = st.Get();
      // The open shift is closed before a cut lead is written, so the lead lands in ASCII state as
      // the last byte of output.
      if (c == kEnd) { st.CloseShift(); st.Put(b); return; }
      // Enter runs before the trail is checked, so even an invalid pair is written as its raw
      // bytes inside a kanji run.
      st.Enter();
      if (SjisSecond(c)) { int j1, j2; SjisToJisPair(b, c, j1, j2); st.Put(j1); st.Put(j2); }
      else { st.Put(b); st.Put(c); }
    } else if (b >= 0xA0 && b <= 0xDF) {
      // Kana always ends a kanji run. In seven-bit mode it is shifted out with SO and written as b
      // & 0x7F, so 0xB1 becomes 0x31; otherwise the byte is copied with its high bit set.
      if (st.inKanjiOut) { st.KanjiOut(); st.inKanjiOut = false; }
      if (st.s.SevenBitMode) {
        if (!st.inKanaOut) { st.Put(0x0E); st.inKanaOut = true; }
        st.Put(b & 0x7F);
      } else st.Put(b);
    } else { st.Leave(); st.Put(b); }
  }
  // Closes whatever shift is still open, so the output of a whole input always ends in ASCII
  // state.
  st.CloseShift();
}

void EucToJis(Stream& st) {
  for (int b; (b = st.Get()) != kEnd;) {
    if (b < 0x80) { st.Leave(); st.Put(b); }
    else if (b >= 0xA1 && b <= 0xFE) {
      int c = st.Get();
      if (c == kEnd) { st.CloseShift(); st.Put(b); return; }
      st.Enter();
      if (c >= 0xA1 && c <= 0xFE) { st.Put(b & 0x7F); st.Put(c & 0x7F); }
      else { st.Put(b); st.Put(c); }
    } else if (b == 0x8E) {
      int c = st.Get();
      // A 0x8E at the end is dropped after the shift is closed.
      if (c == kEnd) { st.CloseShift(); return; }
      if (st.inKanjiOut) { st.KanjiOut(); st.inKanjiOut = false; }
      if (st.s.SevenBitMode) {
        if (!st.inKanaOut) { st.Put(0x0E); st.inKanaOut = true; }
        st.Put(c & 0x7F);
      } else st.Put(c);
    } else if (b == 0x8F) {
      int c = st.Get();
      if (c == kEnd) { st.CloseShift(); return; }
      int d = st.Get();
      // With only one byte left after 0x8F, the shift is closed and that byte is written alone;
      // with two bytes, both are written raw inside a kanji run.
      if (d == kEnd) { st.CloseShift(); st.Put(c); return; }
      st.Enter();
      st.Put(c);
      st.Put(d);
    } else { st.Leave(); st.Put(b); }
  }
  st.CloseShift();
}

// The escape handling shared by the three readers; false when the input ended.
bool Escape(Stream& st, bool jisOut) {
  // Runs after ESC has been read. A recognised sequence only sets kanjiMode and writes nothing,
  // because output escapes come from the converter's own shift state.
  int c = st.Get();
  // An ESC at the end is copied as is; with JIS output the open shift is closed first, so the ESC
  // comes after kanji-out.
  if (c == kEnd) { if (jisOut) st.CloseShift(); st.Put(0x1B); return false; }
  if (c == '$' || c == '(') {
    int d = st.Get();
    if (d == kEnd) { if (jisOut) st.CloseShift(); st.Put(0x1B); st.Put(c); return false; }
    if (c == '$' && (d == 'B' || d == '@')) { st.kanjiMode = true; return true; }
    if (c == '(' && (d == 'J' || d == 'B' || d == 'H')) { st.kanjiMode = false; return true; }
    // For an unrecognised three-byte form, ESC and its second byte are copied and the third byte
    // is pushed back to be read as ordinary input, so ESC ( I A comes out as ESC ( I A.
    if (jisOut && st.inKanjiOut) { st.KanjiOut(); st.inKanjiOut = false; }
    st.Put(0x1B);
    st.Put(c);
    st.Again();
    return true;
  }
  // ESC K and ESC H are the short forms of kanji-in and kanji-out.
  if (c == 'K') { st.kanjiMode = true; return true; }
  if (c == 'H') { st.kanjiMode = false; return true; }
  // Any other ESC x copies ESC and rereads x, so for ESC ESC the second ESC starts a fresh escape.
  if (jisOut && st.inKanjiOut) { st.KanjiOut(); st.inKanjiOut = false; }
  st.Put(0x1B);
  st.Again();
  return true;
}

void JisToSjis(Stream& st) {
  const bool seven = st.s.SevenBitMode;
  for (int b; (b = st.Get()) != kEnd;) {
    if (b == 0x1B) { if (!Escape(st, false)) return; continue; }
    // Control bytes, space and 0x7F are never part of a pair. SO and SI switch kana only in
    // seven-bit mode, where they are dropped; otherwise they are copied.
    if (b <= 0x20 || b == 0x7F) {
      if (seven && b == 0x0E) st.kanaMode = true;
      else if (seven && b == 0x0F) st.kanaMode = false;
      else st.Put(b);
    } else if (st.kanjiMode) {
      int c = st.Get();
      if (c == kEnd) { st.Put(b); return; }
      // A pair cut by a control byte or space writes its first byte alone and rereads the control
      // byte, so ESC $ B 0x24 LF gives 0x24 LF.
      if (c <= 0x20) { st.Put(b); st.Again(); }
      else if (b < 0x80 && c >= 0x21 && c <= 0x7F) { int s1, s2; JisToSjisPair(b, c, s1, s2); st.Put(s1); st.Put(s2); }
      else { st.Put(b); st.Put(c); }
    } else {
      // In seven-bit kana, 0x31 after SO becomes 0xB1.
      if (st.kanaMode && seven) b |= 0x80;
      st.Put(b);
    }
  }
}

void JisToEuc(Stream& st) {
  const bool seven = st.s.SevenBitMode;
  for (int b; (b = st.Get()) != kEnd;) {
    if (b == 0x1B) { if (!Escape(st, false)) return; continue; }
    if (b <= 0x20 || b == 0x7F) {
      if (seven && b == 0x0E) st.kanaMode = true;
      else if (seven && b == 0x0F) st.kanaMode = false;
      else st.Put(b);
    } else if (st.kanjiMode) {
      int c = st.Get();
      if (c == kEnd) { st.Put(b); return; }
      // A pair cut by a control byte, space or 0x7F writes its first byte and rereads the next
      // one.
      if (c <= 0x20 || c == 0x7F) { st.Put(b); st.Again(); }
      else { st.Put(b | 0x80); st.Put(c | 0x80); }
    } else {
      if (st.kanaMode && seven) b |= 0x80;
      // Kana gets the 0x8E prefix whether it was raised from seven bits or was already eight-bit;
      // 0x31 after SO gives 0x8E 0xB1.
      if (b >= 0xA0 && b <= 0xDF) st.Put(0x8E);
      st.Put(b);
    }
  }
}

// Input escapes only move kanjiMode, and Enter writes kanji-in only when the output is not already
// in kanji, so ESC ( J ESC $ B between two pairs disappears and the runs merge.
void JisToJis(Stream& st) {
  for (int b; (b = st.Get()) != kEnd;) {
    if (b == 0x1B) { if (!Escape(st, true)) return; continue; }
    if (b <= 0x20 || b == 0x7F) {
      // SO and SI always move the input kana state and are dropped here, whatever SevenBitMode
      // says; SO and SI in the output come only from inKanaOut.
      if (b == 0x0E) st.kanaMode = true;
      else if (b == 0x0F) st.kanaMode = false;
      else { st.Leave(); st.Put(b); }
    } else if (st.kanjiMode) {
      int c = st.Get();
      if (c == kEnd) { st.CloseShift(); st.Put(b); return; }
      if (c <= 0x20 || c == 0x7F) {
        if (st.inKanjiOut) { st.KanjiOut(); st.inKanjiOut = false; }
        st.Put(b);
        st.Again();
      } else { st.Enter(); st.Put(b); st.Put(c); }
    } else {
      // Kana from SO is raised to eight bits first, then written by the output rule below: shifted
      // in seven-bit mode, with its high bit otherwise.
      if (st.kanaMode) b |= 0x80;
      if (st.inKanjiOut) { st.KanjiOut(); st.inKanjiOut = false; }
      if (b >= 0xA0 && b <= 0xDF && st.s.SevenBitMode) {
        if (!st.inKanaOut) { st.Put(0x0E); st.inKanaOut = true; }
        st.Put(b & 0x7F);
      } else {
        if (st.inKanaOut) { st.Put(0x0F); st.inKanaOut = false; }
        st.Put(b);
      }
    }
  }
  st.CloseShift();
}

// Binary control bytes below 0x20.
bool CountsAsBinary(int b) {
  // Bell, backspace, tab, LF, FF, CR, SO, SI, ^Z and ESC count as text; any other byte below 0x20
  // counts as binary.
  switch (b) {
    case 0x07: case 0x08: case 0x09: case 0x0A: case 0x0C: case 0x0D:
    case 0x0E: case 0x0F: case 0x1A: case 0x1B:
      return false;
    default:
      return b < 0x20;
  }
}

bool IsBinaryBlock(const std::uint8_t* p, std::size_t n) {
  std::size_t m = std::min<std::size_t>(n, 1024), count = 0;
  for (std::size_t i = 0; i < m; ++i) count += CountsAsBinary(p[i]);
  // The block is binary when more than one byte in 32 counts. In 1024 bytes, 32 counting bytes
  // give 1024, which is not greater than 1024, while 33 give 1056; in a 10-byte block a single one
  // is enough.
  return count * 32 > m;
}

// The detector as a plain table walk; `at(i)` is -1 past the end.
CodeKind AfterKanaPair(const std::uint8_t* p, std::size_t n) {
  // Looks at most 1024 bytes past the first EUC-looking kana pair. A JIS kanji-in escape or a
  // Shift-JIS lead with a valid trail overrides EUC, a byte of 0xE0 or above confirms it, and
  // reaching the end or a cut pair falls back to EUC.
  std::size_t m = std::min<std::size_t>(n, 1024);
  auto at = [&](std::size_t i) { return i < m ? int(p[i]) : -1; };
  std::size_t i = 0;
  while (i < m) {
    int b = p[i];
    if (b == 0x1B) {
      int c = at(i + 1);
      if (c < 0) break;
      if (c == 0x24) {
        int d = at(i + 2);
        if (d < 0) break;
        if (d == 0x42 || d == 0x40) return CodeKind::Jis;
        i += 2;
      } else if (c == 0x4B) return CodeKind::Jis;
      else i += 1;
    } else if (b == 0x8E) i += 2;
    else if (b >= 0x81 && b <= 0x9F) {
      int c = at(i + 1);
      if (c < 0) break;
      if (SjisSecond(c)) return CodeKind::ShiftJis;
      i += 1;
    } else if (b >= 0xA1 && b <= 0xDF) {
      int c = at(i + 1);
      if (c < 0) break;
      if (c >= 0xE0 && c <= 0xFE) return CodeKind::Euc;
      i += 1;
    } else if (b >= 0xE0) return CodeKind::Euc;
    else i += 1;
  }
  return CodeKind::Euc;
}

CodeKind Detect(const std::uint8_t* p, std::size_t n) {
  if (n == 0) return CodeKind::Ascii;
  // kana records an 0x8E plus kana pair and ambiguous records an 0xE0 to 0xFC lead with an 0xA1 to
  // 0xFC trail; neither flag decides the code on its own.
  bool kana = false, ambiguous = false;
  auto at = [&](std::size_t i) { return i < n ? int(p[i]) : -1; };
  std::size_t i = 0;
  while (i < n) {
    int b = p[i];
    if (b == 0x1B) {
      int c = at(i + 1);
      if (c < 0) break;
      if (c == 0x24) {
        int d = at(i + 2);
        if (d < 0) break;
        if (d == 0x42 || d == 0x40) return CodeKind::Jis;
        i += 2;
      } else if (c == 0x4B) return CodeKind::Jis;
      else i += 1;
    } else if (b == 0x8E) {
      int c = at(i + 1);
      if (c < 0) break;
      // 0x8E followed by a kana byte fits both codes, so the walk skips the pair and goes on.
      if (c >= 0xA0 && c <= 0xDF) { kana = true; i += 2; }
      else if (SjisSecond(c)) return CodeKind::ShiftJis;
      else i += 1;
    } else if (b >= 0x81 && b <= 0x9F) {
      int c = at(i + 1);
      if (c < 0) break;
      if (SjisSecond(c)) return CodeKind::ShiftJis;
      i += 1;
    } else if ((b >= 0xA1 && b <= 0xDF) || b == 0xFD || b == 0xFE) {
      int c = at(i + 1);
      if (c < 0) break;
      // Two bytes in the 0xA1 to 0xDF range read as EUC kanji, but the rest of the block decides,
      // starting just past the pair.
      if (c >= 0xA1 && c <= 0xDF) return AfterKanaPair(p + i + 2, n - i - 2);
      if (c >= 0xE0 && c <= 0xFE) return CodeKind::Euc;
      i += 1;
    } else if (b >= 0xE0 && b <= 0xFC) {
      int c = at(i + 1);
      if (c < 0) break;
      // This overlap fits both codes, so the pair is skipped; a low trail means Shift-JIS and 0xFD
      // or 0xFE means EUC.
      if (c >= 0xA1 && c <= 0xFC) { ambiguous = true; i += 2; }
      else if ((c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xA0)) return CodeKind::ShiftJis;
      else if (c == 0xFD || c == 0xFE) return CodeKind::Euc;
      else i += 1;
    } else i += 1;
  }
  // With no decisive pair, an ambiguous pair gives Unknown, which Filter treats as Shift-JIS; 8E
  // kana alone gives Shift-JIS; anything else, such as a lone lead or ESC at the end, gives Ascii.
  if (ambiguous) return CodeKind::Unknown;
  return kana ? CodeKind::ShiftJis : CodeKind::Ascii;
}

// A CR as the last byte gives None, because the byte that would show CR LF or a lone CR cannot be
// seen.
NewlineKind First(const std::uint8_t* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (p[i] == 0x0A) return NewlineKind::Lf;
    if (p[i] == 0x0D) {
      if (i + 1 == n) return NewlineKind::None;
      return p[i + 1] == 0x0A ? NewlineKind::CrLf : NewlineKind::Cr;
    }
  }
  return NewlineKind::None;
}

}  // namespace

Bytes Convert(const Bytes& input, CodeKind fileCode, const ConvSettings& settings) {
  Stream st{input, 0, {}, settings};
  // Output codes 0, 1 and 2 select Shift-JIS, EUC and JIS. A same-code pair is copied, except JIS
  // to JIS, which still rewrites escapes and shifts.
  const int out = settings.OutputKanjiCode;
  switch (fileCode) {
    case CodeKind::ShiftJis:
      if (out == 1) SjisToEuc(st); else if (out == 2) SjisToJis(st); else Copy(st);
      break;
    case CodeKind::Euc:
      if (out == 0) EucToSjis(st); else if (out == 2) EucToJis(st); else Copy(st);
      break;
    case CodeKind::Jis:
      if (out == 0) JisToSjis(st); else if (out == 1) JisToEuc(st); else JisToJis(st);
      break;
    default:
      Copy(st);
  }
  return st.out;
}

Bytes ConvertNewlines(const Bytes& output, NewlineKind mode) {
  if (mode == NewlineKind::None) return output;
  Bytes nl = mode == NewlineKind::CrLf ? Bytes{0x0D, 0x0A} : mode == NewlineKind::Lf ? Bytes{0x0A} : Bytes{0x0D};
  Bytes result;
  // LF, CR and CR LF each become one nl, and CR LF is consumed as a single unit, so in CR LF mode
  // a lone LF becomes CR LF and CR LF stays one CR LF.
  for (std::size_t i = 0; i < output.size(); ++i) {
    std::uint8_t b = output[i];
    if (b == 0x0A) result.insert(result.end(), nl.begin(), nl.end());
    else if (b == 0x0D) {
      result.insert(result.end(), nl.begin(), nl.end());
      if (i + 1 < output.size() && output[i + 1] == 0x0A) ++i;
    } else result.push_back(b);
  }
  return result;
}

Bytes Filter(const Bytes& input, ConvSettings s) {
  s.OutputToFile = true;
  // Fills KanjiIn and KanjiOut from EscapeSequence before any converter reads them.
  s.ApplyEscapeSequence();
  if (input.empty()) return {};
  // Classification sees only the first 32768 bytes, but the whole input is converted.
  const std::size_t n = std::min<std::size_t>(input.size(), 32768);
  // The binary test runs only when InputKanjiCode is 0, the value that also requests detection.
  const bool binary = s.InputKanjiCode == 0 && IsBinaryBlock(input.data(), n);
  NewlineKind mode;
  auto wanted = static_cast<NewlineKind>(s.OutputNewlineCode);
  // Forced conversion always applies the wanted mode. Otherwise the line ends are left alone for
  // binary input, for mode None, when no newline appears in the block, or when the first newline
  // already matches.
  if (s.ForceNewlineConv) mode = wanted;
  else if (binary || wanted == NewlineKind::None) mode = NewlineKind::None;
  else {
    NewlineKind f = First(input.data(), n);
    mode = (f == NewlineKind::None || f == wanted) ? NewlineKind::None : wanted;
  }
  CodeKind code;
  if (binary) code = CodeKind::Binary;
  else if (s.InputKanjiCode != 0) code = static_cast<CodeKind>(s.InputKanjiCode);
  else {
    code = Detect(input.data(), n);
    if (code == CodeKind::Unknown) code = CodeKind::ShiftJis;
  }
  Bytes out = ConvertNewlines(Convert(input, code, s), mode);
  // Only a single ^Z at the very end of the converted output is removed.
  if (s.RemoveCtrlZ && !out.empty() && out.back() == 0x1A) out.pop_back();
  return out;
}

}  // namespace zel::reference
