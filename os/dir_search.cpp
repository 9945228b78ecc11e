/*
 * Looks files up with stat, so symbolic links are followed, and Describe turns each hit into a
 * FoundFile. FindFile describes one path under its last component. FindMatching splits a pattern
 * at its last slash, lists that folder, filters the names with fnmatch and sorts them. An entry
 * whose stat fails, for example because it vanished after the listing, is dropped silently.
 */
#include "os/dir_search.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace zel::os {

namespace {
std::optional<FoundFile> Describe(const std::string& path, std::string name) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  FoundFile found;
  found.Hidden = !name.empty() && name.front() == '.';
  found.Name = std::move(name);
  found.Size = static_cast<std::uint64_t>(st.st_size);
  found.ModTime = st.st_mtim;
  found.Directory = S_ISDIR(st.st_mode);
  found.NotRegular = !found.Directory && !S_ISREG(st.st_mode);
  // access checks against the process's real user and group IDs; a failure for any reason also
  // counts as read-only.
  found.ReadOnly = ::access(path.c_str(), W_OK) != 0;
  return found;
}

std::string LastComponent(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  std::size_t sep = path.find_last_of('/');
  return sep == std::string::npos || path.size() == 1 ? path : path.substr(sep + 1);
}
}  // namespace

std::optional<FoundFile> FindFile(const std::string& path) {
  if (path.empty()) return std::nullopt;
  return Describe(path, LastComponent(path));
}

std::vector<FoundFile> FindMatching(const std::string& pattern) {
  std::size_t sep = pattern.find_last_of('/');
  std::string folder = sep == std::string::npos ? std::string() : pattern.substr(0, sep + 1);
  std::string namePattern = sep == std::string::npos ? pattern : pattern.substr(sep + 1);
  std::vector<FoundFile> matches;
  struct CloseDir {
    void operator()(DIR* d) const { ::closedir(d); }
  };
  std::unique_ptr<DIR, CloseDir> dir(::opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir) return matches;
  while (dirent* entry = ::readdir(dir.get())) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    // FNM_NOESCAPE makes a backslash an ordinary character; without FNM_PERIOD, "*" also matches
    // names that begin with a dot.
    if (::fnmatch(namePattern.c_str(), name.c_str(), FNM_NOESCAPE) != 0) continue;
    if (auto found = Describe(folder + name, name)) matches.push_back(std::move(*found));
  }
  // readdir returns entries in no fixed order; std::string's < compares byte by byte.
  std::sort(matches.begin(), matches.end(),
            [](const FoundFile& a, const FoundFile& b) { return a.Name < b.Name; });
  return matches;
}

}  // namespace zel::os
