/*
 * Parses zel's arguments left to right into a ZelCommand. Each conversion option is applied to the
 * settings as it comes, so a later option wins. Plain words become FILE arguments, except the word
 * right after -O, which becomes the output file. --help, --version and an unknown option return at
 * once and ignore the rest. After the loop, a Filter command that has files becomes Convert, and
 * -O is checked for its file name and for inputs.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <utility>

#include "engine/option_table.h"

namespace zel::cli {

namespace {
constexpr const char* kUnknownOption = "コマンドラインオプションに誤りがあります。";
constexpr const char* kMissingParameter = "コマンドラインオプションにパラメータが不足しています。";

// These options are accepted but never touch the settings or conversionOptionGiven.
bool IsWindowOnlyOption(OptionId id) {
  switch (id) {
    case OptionId::ConvWhenExecutedOn: case OptionId::ConvWhenExecutedOff:
    case OptionId::ConvWhenSelectedOn: case OptionId::ConvWhenSelectedOff:
    case OptionId::ConvWhenDroppedOn: case OptionId::ConvWhenDroppedOff:
    case OptionId::QuitWhenConvertedOn: case OptionId::QuitWhenConvertedOff:
    case OptionId::DontShortenOn: case OptionId::DontShortenOff:
    case OptionId::NoEffect: case OptionId::IniFile:
      return true;
    default:
      return false;
  }
}
}  // namespace

ParseOutcome ParseZelArguments(const std::vector<std::string>& args) {
  ParseOutcome out;
  ZelCommand& cmd = out.command;
  bool optionsEnded = false;
  bool afterO = false;          // the previous argument was -O
  std::string lastO;            // the last -O as typed
  for (const std::string& arg : args) {
    // exchange reads and clears the flag in one step, so only the very next argument can be -O's
    // file. "-O out a.txt" gives outputFile "out" and files {"a.txt"}.
    const bool wasAfterO = std::exchange(afterO, false);
    // A lone "-", an empty argument, anything after "--", and any word not starting with '-' are
    // operands. After "-O -S", the -S is still an option, and the -O gets no file.
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      (wasAfterO ? cmd.outputFile : cmd.files.emplace_back()) = arg;
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--guess") {
      cmd.mode = ZelMode::Guess;
    } else if (arg == "--help") {
      cmd.mode = ZelMode::Help;
      return out;
    } else if (arg == "--version") {
      cmd.mode = ZelMode::Version;
      return out;
    } else if (auto id = MatchOption(arg)) {
      // The -O as typed is kept for the error text; each later -O replaces the output file.
      if (*id == OptionId::OutputToFile) {
        afterO = true;
        lastO = arg;
      }
      // The window's own options are accepted and change nothing here.
      if (!IsWindowOnlyOption(*id)) {
        ApplyConversionOption(*id, cmd.settings);
        cmd.conversionOptionGiven = true;
      }
    } else {
      out.error = std::string(kUnknownOption) + "\nオプション: '" + arg + "'";
      return out;
    }
  }
  // Checked after every option, so it reflects the last setting of OutputToFile. An -O followed by
  // an option, or by nothing, leaves outputFile empty.
  if (cmd.settings.OutputToFile && cmd.outputFile.empty()) {
    out.error = std::string(kMissingParameter) + "\nオプション: '" + lastO + "'";
    return out;
  }
  // Standard input has no file to overwrite or to take as a named input, so "-" among the files is
  // refused.
  if (cmd.mode == ZelMode::Filter && !cmd.files.empty()) {
    if (std::find(cmd.files.begin(), cmd.files.end(), "-") != cmd.files.end()) {
      out.error = "'-' (standard input) cannot be converted in place or into an output file";
      return out;
    }
    cmd.mode = ZelMode::Convert;
  } else if (cmd.mode == ZelMode::Filter && cmd.settings.OutputToFile) {
    out.error = "-O needs FILE arguments to write into the output file";
  }
  return out;
}

const char* UsageText() {
  return R"(Usage: zel [OPTION]... FILE...
       zel [OPTION]... -O OUTFILE FILE...
       zel [OPTION]... < INPUT > OUTPUT
       zel --guess FILE...
Converts Japanese text between Shift-JIS, EUC and JIS. Each FILE is converted
in place, or with -O into OUTFILE (emptied by the first file, appended to by
the others). A quoted pattern with * or ? is expanded; hidden files are left
out. One line per file goes to standard error. With no FILE, standard input is
converted to standard output.

Output code:    -S Shift-JIS (default)   -E EUC
                -J JIS (ESC $ B / ESC ( J)   -BJ JIS (ESC $ B / ESC ( B)
                -OJ JIS (ESC $ @ / ESC ( J)  -NJ JIS (ESC K / ESC H)
Input code:     -IA detect (default)  -IS Shift-JIS  -IE EUC  -IJ JIS
Newlines:       -N keep (default)  -M CR LF  -U LF  -MA CR
                -L / -L-  convert every newline, also when the first one already fits
Other:          -7 / -8   half-width kana in JIS as SO ... SI 7-bit bytes / 8-bit bytes
                -Z / -Z-  remove one ^Z at the end of the output
                -P / -P-  keep the time stamp of overwritten files
                -TR / -TC overwrite by renaming / by copying back (through $TMPDIR)
                -O OUTFILE  write every FILE into OUTFILE     -V  overwrite each FILE
                -B        every setting back to its default
                --guess   print the detected code (and first newline) of each FILE
                --help, --version
Options are case-insensitive; a later option overrides an earlier one.
Exit status: 0 success, 1 a file was aborted (zel stops there) or could not be
read or written, 2 usage error.
)";
}

}  // namespace zel::cli
