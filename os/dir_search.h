#pragma once
// Directory search: one path, or the files that a pattern with '*' and '?' in
// its last component matches. Symbolic links are followed; a link whose
// target is missing or loops is not found.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace zel::os {

struct FoundFile {
  std::string Name;  // the last component, as stored
  std::uint64_t Size = 0;
  timespec ModTime{};
  bool Directory = false;
  bool NotRegular = false;  // FIFO, socket or device: never opened as a file
  bool ReadOnly = false;    // the user may not write it
  bool Hidden = false;      // the name begins with a dot
};

std::optional<FoundFile> FindFile(const std::string& path);

// Entries of the pattern's folder whose names match its last component, in name order.
std::vector<FoundFile> FindMatching(const std::string& pattern);

}  // namespace zel::os
