#pragma once
// The platform's input/output error: carries the errno value and a message that
// names the failed operation and the path.
#include <stdexcept>
#include <string>

namespace zel::os {

class OsError : public std::runtime_error {
public:
  OsError(int errnoValue, const std::string& operation, const std::string& path);
  // The same error with a note added to its message.
  OsError(const OsError& error, const std::string& note)
      : std::runtime_error(error.what() + note), errno_(error.errno_) {}
  int Errno() const noexcept { return errno_; }

private:
  int errno_;
};

// Throws OsError for the current errno.
[[noreturn]] void ThrowLastError(const std::string& operation, const std::string& path);

}  // namespace zel::os
