#pragma once
// The options of the command line, shared by zel and the windowed program:
// how an argument is classified, which option it names, and what a conversion
// option does to the settings.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/conv_settings.h"

namespace zel {

enum class OptionId : std::uint8_t {
  OutShiftJis, OutEuc, OutJis, OutJisAsciiOut, OutJisOldKanjiIn, OutJisNec,
  InDetect, InShiftJis, InEuc, InJis,
  NewlineKeep, NewlineCrLf, NewlineLf, NewlineCr,
  ForceNewlineOn, ForceNewlineOff,
  SevenBitOn, SevenBitOff,
  RemoveCtrlZOn, RemoveCtrlZOff,
  PreserveTimeOn, PreserveTimeOff,
  OverwriteRename, OverwriteCopy,
  OutputToFile, OverwriteInputs,
  ConvWhenExecutedOn, ConvWhenExecutedOff,
  ConvWhenSelectedOn, ConvWhenSelectedOff,
  ConvWhenDroppedOn, ConvWhenDroppedOff,
  QuitWhenConvertedOn, QuitWhenConvertedOff,
  DontShortenOn, DontShortenOff,
  BatchDefaults,
  NoEffect,
  IniFile,
};

// 0: a file argument (empty, or not starting with '-'); 2: exactly two
// characters with 'O' or 'o' second (the output-file option); 1: any other option.
std::uint8_t ClassifyArgument(std::string_view argument);

// The option an argument starting with '-' names, compared without regard to
// ASCII case; nullopt for an unknown option.
std::optional<OptionId> MatchOption(std::string_view argument);

// Applies an option to the conversion settings (for -B only their part of it).
// Returns false for options that do not touch them: the window's own settings,
// -INIFILE and the options without effect.
bool ApplyConversionOption(OptionId option, ConvSettings& settings);

// The conversion-settings part of -B: everything back to its default.
void ApplyBatchConversionDefaults(ConvSettings& settings);

}  // namespace zel
