#pragma once
// The JIS writer's shift state on local copies of the stream positions, for the
// fast paths that write escapes and SO/SI straight into the output block.
#include <cstddef>
#include <cstdint>

#include "engine/conv_settings.h"

namespace zel::jis {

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

// The writer's state on local copies while a fast path runs.
struct JisCursor {
  const std::uint8_t* in;
  const std::uint8_t* inEnd;
  std::uint8_t* out;
  std::uint8_t* outEnd;
  bool kanjiOut;
  bool kanaOut;
  const ConvSettings& settings;

  bool RoomForOne(std::ptrdiff_t inBytes) const {
    return inEnd - in >= inBytes && outEnd - out >= kMaxCharOutput;
  }
  void LeaveKanji() {
    if (kanjiOut) {
      out = PutEscape(out, settings.KanjiOut);
      kanjiOut = false;
    }
  }
  void LeaveKanjiOrKana() {
    if (kanjiOut) {
      LeaveKanji();
    } else if (kanaOut) {
      *out++ = kSI;
      kanaOut = false;
    }
  }
  void EnterKanji() {
    if (kanjiOut) return;
    if (kanaOut) {
      *out++ = kSI;
      kanaOut = false;
    }
    out = PutEscape(out, settings.KanjiIn);
    kanjiOut = true;
  }
  // A half-width katakana byte, 8-bit or between SO and SI.
  void PutKana(std::uint8_t b) {
    LeaveKanji();
    if (settings.SevenBitMode) {
      if (!kanaOut) {
        *out++ = kSO;
        kanaOut = true;
      }
      *out++ = b & 0x7F;
    } else {
      *out++ = b;
    }
  }
};

}  // namespace zel::jis
