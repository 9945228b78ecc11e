/*
 * Decides whether settings go to the .INI file and derives that file's path from the program's own
 * path, which is read from /proc/self/exe.
 */
#include "app/settings/store_selection.h"

#include <cerrno>
#include <climits>
#include <unistd.h>

#include "os/ascii_nocase.h"
#include "os/os_error.h"

namespace zel {

bool SelectStore(std::uint8_t osKind, const std::vector<std::string>& arguments) {
  // System kinds 0 and 4 always use the .INI file, whatever the arguments are.
  if (osKind == 0 || osKind == 4) return true;
  // Options begin with '-' only here: '/' begins every absolute path.
  return !arguments.empty() && os::EqualsIgnoringAsciiCase(arguments.front(), "-INIFILE");
}

std::string IniPathForProgram(std::string_view programPath) {
  std::size_t slash = programPath.rfind('/');
  std::size_t dot = programPath.rfind('.');
  // Only a dot after the last slash is an extension: "/opt/a.b/zel" gives "/opt/a.b/zel.INI", and
  // "/opt/zel.exe" gives "/opt/zel.INI".
  bool hasExtension = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  return std::string(programPath.substr(0, hasExtension ? dot : programPath.size())) + ".INI";
}

std::string OwnProgramPath() {
  std::string path(PATH_MAX, '\0');
  ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length < 0) os::ThrowLastError("find the program's own path", "/proc/self/exe");
  // readlink neither adds a terminator nor reports truncation, so a result that fills the whole
  // buffer is treated as a name that is too long.
  if (static_cast<std::size_t>(length) == path.size()) throw os::OsError(ENAMETOOLONG, "find the program's own path", "/proc/self/exe");
  path.resize(static_cast<std::size_t>(length));
  return path;
}

}  // namespace zel
