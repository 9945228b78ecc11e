/*
 * Labels each path by the code and first newline found in its first block only, of at most the
 * engine's input buffer size. The binary test runs before detection. A failure on one file is
 * printed and the loop goes on to the next file; only a broken pipe on standard output ends the
 * run.
 */
#include "cli/guess.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "engine/detect.h"
#include "engine/engine.h"
#include "os/fd_io.h"
#include "os/os_error.h"

namespace zel::cli {

namespace {
const char* CodeLabel(CodeKind code) {
  switch (code) {
    case CodeKind::ShiftJis: return "Shift-JIS";
    case CodeKind::Euc: return "EUC";
    case CodeKind::Jis: return "JIS";
    case CodeKind::Ascii: return "Ascii";
    case CodeKind::Unknown: return "Unknown";
    case CodeKind::Binary: return "Binary";
    // NotExamined gets the empty label.
    case CodeKind::NotExamined: break;
  }
  return "";
}

const char* NewlineLabel(NewlineKind kind) {
  switch (kind) {
    case NewlineKind::CrLf: return " (CR LF)";
    case NewlineKind::Lf: return " (LF)";
    case NewlineKind::Cr: return " (CR)";
    case NewlineKind::None: break;
  }
  return "";
}

// Reads the first block of a named file, or of standard input for "-".
std::size_t ReadFirstBlock(const std::string& path, std::uint8_t* block) {
  if (path == "-") return os::ReadFull(STDIN_FILENO, block, Engine::kInputBufferSize, "standard input");
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  // This throw, like a read failure, is caught per file in RunGuess.
  if (fd < 0) os::ThrowLastError("open", path);
  // Closes the descriptor on every way out, including when ReadFull throws.
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  // Opened non-blocking so a FIFO cannot hang the open; reads block as usual.
  int flags = ::fcntl(fd, F_GETFL);
  // If F_GETFL fails, the descriptor is left as it was opened.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  // Bytes past the first kInputBufferSize are never read.
  return os::ReadFull(fd, block, Engine::kInputBufferSize, path);
}
}  // namespace

std::string GuessLabel(const std::uint8_t* block, std::size_t n) {
  // A block that IsBinary accepts is labelled "Binary", whatever DetectCode would say.
  CodeKind code = IsBinary(block, n) ? CodeKind::Binary : DetectCode(block, n);
  return std::string(CodeLabel(code)) + NewlineLabel(Engine::FirstNewline(block, n));
}

int RunGuess(const std::vector<std::string>& files) {
  // One buffer is reused for every file.
  auto block = std::make_unique<std::uint8_t[]>(Engine::kInputBufferSize);
  int status = 0;
  for (const std::string& path : files) {
    try {
      std::size_t n = ReadFirstBlock(path, block.get());
      std::string line = path + ": " + GuessLabel(block.get(), n) + "\n";
      os::WriteAll(STDOUT_FILENO, reinterpret_cast<const std::uint8_t*>(line.data()), line.size(),
                   "standard output");
    } catch (const os::OsError& e) {
      if (e.Errno() == EPIPE) throw;  // nobody reads the answers any more
      std::fprintf(stderr, "zel: %s\n", e.what());
      // Once any file fails the status stays 1, but the later files are still tried.
      status = 1;
    }
  }
  return status;
}

}  // namespace zel::cli
