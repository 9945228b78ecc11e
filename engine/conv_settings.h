#pragma once
// The conversion settings every part of ZEL shares, and the code/newline kinds.
#include <cstdint>
#include <string>

namespace zel {

// The code or kind of a file; the numbers are stored in TZELFile::Codes.
enum class CodeKind : std::uint8_t {
  NotExamined = 0,
  ShiftJis = 1,
  Euc = 2,
  Jis = 3,
  Ascii = 4,
  Unknown = 5,
  Binary = 6,
};

// Numbered like ConvSettings::OutputNewlineCode so the two compare directly.
enum class NewlineKind : std::uint8_t { None = 0, CrLf = 1, Lf = 2, Cr = 3 };

// Values of ConvSettings::OutputKanjiCode.
inline constexpr std::uint8_t kOutShiftJis = 0;
inline constexpr std::uint8_t kOutEuc = 1;
inline constexpr std::uint8_t kOutJis = 2;

struct ConvSettings {
  bool OutputToFile = false;           // 1: everything goes into the one output file
  std::uint8_t InputKanjiCode = 0;     // 0 detect, 1 Shift-JIS, 2 EUC, 3 JIS
  std::uint8_t OutputKanjiCode = 0;    // 0 Shift-JIS, 1 EUC, 2 JIS
  std::uint8_t EscapeSequence = 0;     // JIS escape variant 0-3
  std::uint8_t OutputNewlineCode = 0;  // 0 keep, 1 CR LF, 2 LF, 3 CR
  bool SevenBitMode = false;           // half-width kana in JIS as SO ... SI
  bool RemoveCtrlZ = false;
  bool PreserveTimestamp = false;
  std::uint8_t WayToOverwrite = 0;     // 0 rename, 1 copy back
  bool ForceNewlineConv = false;
  std::string TempDir;                 // always ends with the separator when not empty

  // Derived from EscapeSequence; a second byte of 0 means "no second byte".
  std::uint8_t KanjiIn[2] = {'$', 'B'};
  std::uint8_t KanjiOut[2] = {'(', 'J'};

  // Sets KanjiIn/KanjiOut from EscapeSequence (any value outside 0-3 acts as 0).
  void ApplyEscapeSequence();
};

}  // namespace zel
