#pragma once
// Runs a program as a child process with given standard input, and collects
// its exit status and output: for tests of the command-line programs.
#include <string>
#include <vector>

namespace zel::testing {

struct ProcessResult {
  int exitStatus = -1;  // -1 when killed by a signal
  int signal = 0;
  std::string out;
  std::string err;
};

struct ProcessOptions {
  std::string input;                    // written to standard input, then closed
  std::vector<std::string> extraEnv;    // "NAME=value" entries added to the environment
  std::string outputFile;               // when set, standard output goes to this file instead
  bool closeStdoutEarly = false;        // the reading end of standard output is closed at once
};

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

}  // namespace zel::testing
