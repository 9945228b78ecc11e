// zel: the console converter.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/command_line.h"
#include "cli/convert_files.h"
#include "cli/file_args.h"
#include "cli/filter.h"
#include "cli/guess.h"
#include "engine/engine.h"
#include "os/os_error.h"

#ifndef ZEL_VERSION
// The version that --version prints when the build gives none.
#define ZEL_VERSION "0"
#endif

int main(int argc, char** argv) {
  // A closed pipe is reported as an error message, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);

  // Every argument except the program name.
  std::vector<std::string> args(argv + 1, argv + argc);
  zel::cli::ParseOutcome parsed = zel::cli::ParseZelArguments(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "zel: %s\nTry 'zel --help'.\n", parsed.error.c_str());
    // Usage errors exit 2, apart from the 1 used for failed files.
    return 2;
  }
  zel::cli::ZelCommand& cmd = parsed.command;
  try {
    switch (cmd.mode) {
      case zel::cli::ZelMode::Help:
        std::fputs(zel::cli::UsageText(), stdout);
        // A failed write of the text exits 1; with SIGPIPE ignored, this also covers a closed
        // pipe.
        return std::fflush(stdout) == 0 ? 0 : 1;
      case zel::cli::ZelMode::Version:
        std::printf("zel %s\n", ZEL_VERSION);
        return std::fflush(stdout) == 0 ? 0 : 1;
      case zel::cli::ZelMode::Guess:
        // --guess with no FILE reads standard input.
        if (cmd.files.empty()) cmd.files.push_back("-");
        return zel::cli::RunGuess(cmd.files);
      case zel::cli::ZelMode::Convert:
        // Patterns are expanded only here, so --guess takes its arguments literally.
        return zel::cli::RunConvertFiles(cmd.settings, zel::cli::ExpandFileArguments(cmd.files),
                                         cmd.outputFile);
      case zel::cli::ZelMode::Filter: {
        zel::Engine engine(cmd.settings);
        engine.AllocateBuffers();
        // An error thrown while filtering reaches the handlers below and exits 1.
        zel::cli::RunFilter(engine, STDIN_FILENO, STDOUT_FILENO);
        return 0;
      }
    }
  } catch (const zel::os::OsError& e) {
    std::fprintf(stderr, "zel: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zel: %s\n", e.what());
    return 1;
  }
  // Reached only by a mode outside the listed cases.
  return 0;
}
