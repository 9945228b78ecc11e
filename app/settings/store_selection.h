#pragma once
// Which settings store a process uses, and where the .INI file lies.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zel {

// True when the .INI file must be used: on a system kind without a usable
// hive (0 or 4), or when the first argument (after the program name) is
// exactly "-INIFILE" in any case. The option counts in no other position.
bool SelectStore(std::uint8_t osKind, const std::vector<std::string>& arguments);

// The program's path with its extension replaced by ".INI", or ".INI"
// appended when the file name has none.
std::string IniPathForProgram(std::string_view programPath);

// This program's own path (/proc/self/exe); throws OsError when unknown.
std::string OwnProgramPath();

}  // namespace zel
