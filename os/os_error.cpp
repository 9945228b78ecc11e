/*
 * Formats OsError messages and throws them for the current errno.
 */
#include "os/os_error.h"

#include <cerrno>
#include <cstring>

namespace zel::os {

namespace {
std::string Describe(int errnoValue, const std::string& operation, const std::string& path) {
  std::string text = operation;
  // Example: delete, /a/b, ENOENT gives "delete '/a/b': No such file or directory"; an empty path
  // drops the quoted part.
  if (!path.empty()) text += " '" + path + "'";
  text += ": ";
  text += std::strerror(errnoValue);
  return text;
}
}  // namespace

OsError::OsError(int errnoValue, const std::string& operation, const std::string& path)
    : std::runtime_error(Describe(errnoValue, operation, path)), errno_(errnoValue) {}

void ThrowLastError(const std::string& operation, const std::string& path) {
  throw OsError(errno, operation, path);
}

}  // namespace zel::os
