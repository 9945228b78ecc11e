/*
 * Guesses a block's kanji code from the first byte pattern that settles it. DetectCode skips plain
 * ASCII in bulk, returns Jis on a kanji-in escape, and otherwise judges lead and trail byte pairs;
 * a pair that could be two half-width kana or one EUC character passes the rest of the block to
 * DetectAfterKanaPair, which falls back to EUC. IsBinary separately counts stray control bytes in
 * the first 1024 bytes.
 */
#include "engine/detect.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/jis_mapping.h"

namespace zel {

namespace {

constexpr std::uint8_t kEsc = 0x1B;

// Control bytes below 0x20 that mark binary data (BEL, BS, TAB, LF, FF, CR,
// SO, SI, ^Z and ESC do not).
constexpr std::uint32_t kBinaryControlMask = ~((1u << 0x07) | (1u << 0x08) | (1u << 0x09) |
                                               (1u << 0x0A) | (1u << 0x0C) | (1u << 0x0D) |
                                               (1u << 0x0E) | (1u << 0x0F) | (1u << 0x1A) |
                                               (1u << 0x1B));

// Skips the bytes that never decide anything: below 0x80 and not ESC.
std::size_t SkipUndecisive(const std::uint8_t* p, std::size_t i, std::size_t n) {
#if defined(__SSE2__)
  const __m128i esc = _mm_set1_epi8(kEsc);
  for (; i + 16 <= n; i += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    // OR-ing the ESC-compare result into the bytes sets the top bit of each ESC lane, so movemask
    // finds the first byte that is ESC or at least 0x80.
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(v, _mm_cmpeq_epi8(v, esc))));
    if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(mask));
  }
#endif
  while (i < n && p[i] < 0x80 && p[i] != kEsc) ++i;
  return i;
}

enum class EscapeResult { KanjiIn, NotKanjiIn, OutOfBytes };

// Looks at the escape at p[i]; on NotKanjiIn, `next` is the byte to examine again.
EscapeResult ReadEscape(const std::uint8_t* p, std::size_t i, std::size_t n, std::size_t& next) {
  if (i + 1 >= n) return EscapeResult::OutOfBytes;
  std::uint8_t c = p[i + 1];
  if (c == 0x24) {
    if (i + 2 >= n) return EscapeResult::OutOfBytes;
    std::uint8_t d = p[i + 2];
    // ESC $ B and ESC $ @ count as kanji-in; with any other third byte, that byte is examined
    // again as an ordinary one.
    if (d == 0x42 || d == 0x40) return EscapeResult::KanjiIn;
    next = i + 2;
    return EscapeResult::NotKanjiIn;
  }
  if (c == 0x4B) return EscapeResult::KanjiIn;
  next = i + 1;
  return EscapeResult::NotKanjiIn;
}

}  // namespace

bool IsBinary(const std::uint8_t* bytes, std::size_t n) {
  std::size_t m = std::min<std::size_t>(n, 1024);
  std::size_t count = 0;
  for (std::size_t i = 0; i < m; ++i) {
    std::uint8_t b = bytes[i];
    if (b < 0x20 && ((kBinaryControlMask >> b) & 1u)) ++count;
  }
  // More than m/32 counted bytes makes it binary: with 1024 bytes, 33 are enough and 32 are not.
  return count * 32 > m;
}

CodeKind DetectCode(const std::uint8_t* p, std::size_t n) {
  bool kanaAfter8E = false;
  bool ambiguous = false;
  std::size_t i = 0;
  for (;;) {
    i = SkipUndecisive(p, i, n);
    if (i >= n) break;
    std::uint8_t b = p[i];
    if (b == kEsc) {
      std::size_t next = 0;
      EscapeResult r = ReadEscape(p, i, n, next);
      if (r == EscapeResult::KanjiIn) return CodeKind::Jis;
      if (r == EscapeResult::OutOfBytes) break;
      i = next;
      continue;
    }
    if (b == 0x80 || b == 0xA0 || b == 0xFF) {
      ++i;
      continue;
    }
    if (i + 1 >= n) break;  // a lead byte with no byte after it
    std::uint8_t c = p[i + 1];
    if (b == 0x8E) {
      // A kana after 0x8E fits both codes, so it only tips the result to Shift-JIS when nothing
      // else decides.
      if (IsHalfWidthKana(c)) {
        kanaAfter8E = true;
        i += 2;
      } else if (IsSjisSecond(c)) {
        return CodeKind::ShiftJis;
      } else {
        i += 1;
      }
    } else if (b <= 0x9F) {  // 0x81-0x9F
      if (IsSjisSecond(c)) return CodeKind::ShiftJis;
      i += 1;
    } else if (b <= 0xDF || b >= 0xFD) {  // 0xA1-0xDF, 0xFD, 0xFE
      // Two bytes in 0xA1-0xDF are either two half-width kana or one EUC character; the rest of
      // the block decides.
      if (c >= 0xA1 && c <= 0xDF) return DetectAfterKanaPair(p + i + 2, n - i - 2);
      if (c >= 0xE0 && c <= 0xFE) return CodeKind::Euc;
      i += 1;
    } else {  // 0xE0-0xFC
      if (c >= 0xA1 && c <= 0xFC) {
        // 0xE0-0xFC followed by 0xA1-0xFC fits both Shift-JIS and EUC; the pair is passed over
        // and, if nothing later decides, the result is Unknown.
        ambiguous = true;
        i += 2;
      } else if ((c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xA0)) {
        return CodeKind::ShiftJis;
      } else if (c == 0xFD || c == 0xFE) {
        return CodeKind::Euc;
      } else {
        i += 1;
      }
    }
  }
  if (ambiguous) return CodeKind::Unknown;
  // With no decisive pair, an 0x8E-kana pair seen earlier makes it Shift-JIS; otherwise Ascii.
  return kanaAfter8E ? CodeKind::ShiftJis : CodeKind::Ascii;
}

CodeKind DetectAfterKanaPair(const std::uint8_t* p, std::size_t n) {
  // Looks at no more than 1024 bytes past the pair; without a decisive byte the answer is EUC.
  std::size_t m = std::min<std::size_t>(n, 1024);
  std::size_t i = 0;
  for (;;) {
    i = SkipUndecisive(p, i, m);
    if (i >= m) break;
    std::uint8_t b = p[i];
    if (b == kEsc) {
      std::size_t next = 0;
      EscapeResult r = ReadEscape(p, i, m, next);
      if (r == EscapeResult::KanjiIn) return CodeKind::Jis;
      if (r == EscapeResult::OutOfBytes) break;
      i = next;
      continue;
    }
    if (b == 0x8E) {
      i += 2;  // the byte after the single shift is not looked at
      continue;
    }
    if (b >= 0xE0) return CodeKind::Euc;
    if (b == 0x80 || b == 0xA0) {
      ++i;
      continue;
    }
    if (i + 1 >= m) break;
    std::uint8_t c = p[i + 1];
    if (b <= 0x9F) {  // 0x81-0x9F
      if (IsSjisSecond(c)) return CodeKind::ShiftJis;
    } else {  // 0xA1-0xDF
      if (c >= 0xE0 && c <= 0xFE) return CodeKind::Euc;
    }
    i += 1;
  }
  return CodeKind::Euc;
}

}  // namespace zel
