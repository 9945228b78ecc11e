/*
 * Turns command-line arguments into option identifiers and applies the conversion ones to a
 * ConvSettings. MatchOption upper-cases the text after the leading '-' and looks in a constant
 * table for an entry equal to the whole of it. ClassifyArgument looks only at the first two
 * characters and does not use the table. ApplyConversionOption then sets ConvSettings fields for
 * the identifiers it handles and returns false for the rest, so the caller must handle those
 * itself. BatchDefaults calls ApplyBatchConversionDefaults, which resets every field the other
 * cases set.
 */
#include "engine/option_table.h"

#include <string>

namespace zel {

namespace {

// One table entry; the argument must equal text in full, so there is no prefix or abbreviation
// matching.
struct OptionSpec {
  std::string_view text;  // as typed after the switch character, in capitals
  OptionId id;
};

// Entries are compared whole, so their order never decides a match: "-I" finds "I" and never "IA".
// Texts must be in capitals, because the argument is upper-cased before the comparison and a
// lower-case entry could never match.
constexpr OptionSpec kOptions[] = {
    {"S", OptionId::OutShiftJis},        {"E", OptionId::OutEuc},
    {"J", OptionId::OutJis},             {"BJ", OptionId::OutJisAsciiOut},
    {"OJ", OptionId::OutJisOldKanjiIn},  {"NJ", OptionId::OutJisNec},
    {"IA", OptionId::InDetect},          {"IS", OptionId::InShiftJis},
    {"IE", OptionId::InEuc},             {"IJ", OptionId::InJis},
    {"N", OptionId::NewlineKeep},        {"M", OptionId::NewlineCrLf},
    {"U", OptionId::NewlineLf},          {"MA", OptionId::NewlineCr},
    {"L", OptionId::ForceNewlineOn},     {"L-", OptionId::ForceNewlineOff},
    {"7", OptionId::SevenBitOn},         {"8", OptionId::SevenBitOff},
    {"Z", OptionId::RemoveCtrlZOn},      {"Z-", OptionId::RemoveCtrlZOff},
    {"P", OptionId::PreserveTimeOn},     {"P-", OptionId::PreserveTimeOff},
    {"TR", OptionId::OverwriteRename},   {"TC", OptionId::OverwriteCopy},
    {"O", OptionId::OutputToFile},       {"V", OptionId::OverwriteInputs},
    {"UE", OptionId::ConvWhenExecutedOn},  {"UE-", OptionId::ConvWhenExecutedOff},
    {"US", OptionId::ConvWhenSelectedOn},  {"US-", OptionId::ConvWhenSelectedOff},
    {"UD", OptionId::ConvWhenDroppedOn},   {"UD-", OptionId::ConvWhenDroppedOff},
    {"UQ", OptionId::QuitWhenConvertedOn}, {"UQ-", OptionId::QuitWhenConvertedOff},
    {"UF", OptionId::DontShortenOn},       {"UF-", OptionId::DontShortenOff},
    {"B", OptionId::BatchDefaults},
    {"?", OptionId::NoEffect},  {"C", OptionId::NoEffect},  {"H", OptionId::NoEffect},
    {"I", OptionId::NoEffect},  {"Q", OptionId::NoEffect},  {"T", OptionId::NoEffect},
    {"I-", OptionId::NoEffect}, {"O-", OptionId::NoEffect}, {"Q-", OptionId::NoEffect},
    {"T-", OptionId::NoEffect}, {"QQ", OptionId::NoEffect}, {"HELP", OptionId::NoEffect},
    {"INIFILE", OptionId::IniFile},
};

// Only a-z become capitals; every other byte (also of a multibyte character) stays.
std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

std::uint8_t ClassifyArgument(std::string_view argument) {
  // An empty argument, or one that does not start with '-', is a file argument and gives 0.
  if (argument.empty() || argument[0] != '-') return 0;
  // Example: "-o" and "-O" give 2, while "-OJ" (three characters) and "-o-" give 1.
  if (argument.size() == 2 && (argument[1] == 'O' || argument[1] == 'o')) return 2;
  return 1;
}

std::optional<OptionId> MatchOption(std::string_view argument) {
  // An argument that does not start with '-' gives the same nullopt as an unknown option.
  if (argument.empty() || argument[0] != '-') return std::nullopt;
  // The whole text after the switch character must be one entry: "-UE-" is
  // matched on three characters, "-JB" on two, and "-" alone on none.
  const std::string upper = UpperAscii(argument.substr(1));
  for (const OptionSpec& spec : kOptions) {
    // Example: "-ma" becomes "MA", which matches NewlineCr and not "M", because only equal strings
    // match.
    if (spec.text == upper) return spec.id;
  }
  return std::nullopt;
}

// These zeros are the same values that InDetect, NewlineKeep, OverwriteRename and the plain JIS
// variant set. OutputKanjiCode is set to 0 directly rather than to one of the kOut constants.
void ApplyBatchConversionDefaults(ConvSettings& s) {
  s.OutputToFile = false;
  s.InputKanjiCode = 0;
  s.OutputKanjiCode = 0;
  s.EscapeSequence = 0;
  s.OutputNewlineCode = 0;
  s.SevenBitMode = false;
  s.RemoveCtrlZ = false;
  s.PreserveTimestamp = false;
  s.WayToOverwrite = 0;
  s.ForceNewlineConv = false;
}

bool ApplyConversionOption(OptionId option, ConvSettings& s) {
  // Each JIS output option sets both the output code and its escape variant 0 to 3. -S and -E set
  // only OutputKanjiCode, so EscapeSequence keeps its last JIS value.
  auto jis = [&](std::uint8_t variant) {
    s.OutputKanjiCode = kOutJis;
    s.EscapeSequence = variant;
  };
  switch (option) {
    case OptionId::OutShiftJis: s.OutputKanjiCode = kOutShiftJis; break;
    case OptionId::OutEuc: s.OutputKanjiCode = kOutEuc; break;
    case OptionId::OutJis: jis(0); break;
    case OptionId::OutJisAsciiOut: jis(1); break;
    case OptionId::OutJisOldKanjiIn: jis(2); break;
    case OptionId::OutJisNec: jis(3); break;
    case OptionId::InDetect: s.InputKanjiCode = 0; break;
    case OptionId::InShiftJis: s.InputKanjiCode = 1; break;
    case OptionId::InEuc: s.InputKanjiCode = 2; break;
    case OptionId::InJis: s.InputKanjiCode = 3; break;
    case OptionId::NewlineKeep: s.OutputNewlineCode = 0; break;
    case OptionId::NewlineCrLf: s.OutputNewlineCode = 1; break;
    case OptionId::NewlineLf: s.OutputNewlineCode = 2; break;
    case OptionId::NewlineCr: s.OutputNewlineCode = 3; break;
    case OptionId::ForceNewlineOn: s.ForceNewlineConv = true; break;
    case OptionId::ForceNewlineOff: s.ForceNewlineConv = false; break;
    case OptionId::SevenBitOn: s.SevenBitMode = true; break;
    case OptionId::SevenBitOff: s.SevenBitMode = false; break;
    case OptionId::RemoveCtrlZOn: s.RemoveCtrlZ = true; break;
    case OptionId::RemoveCtrlZOff: s.RemoveCtrlZ = false; break;
    case OptionId::PreserveTimeOn: s.PreserveTimestamp = true; break;
    case OptionId::PreserveTimeOff: s.PreserveTimestamp = false; break;
    case OptionId::OverwriteRename: s.WayToOverwrite = 0; break;
    case OptionId::OverwriteCopy: s.WayToOverwrite = 1; break;
    case OptionId::OutputToFile: s.OutputToFile = true; break;
    case OptionId::OverwriteInputs: s.OutputToFile = false; break;
    case OptionId::BatchDefaults: ApplyBatchConversionDefaults(s); break;
    // The ConvWhen, QuitWhen and DontShorten pairs, NoEffect and IniFile end here, and the
    // settings are left untouched.
    default: return false;
  }
  return true;
}

}  // namespace zel
