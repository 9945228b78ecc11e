/*
 * Path and name helpers that mostly step through strings one whole character at a time with
 * CharLengthAt, so that a trail byte equal to '/' or to an ASCII letter is not taken as a
 * separator or re-cased. The splitting helpers cut at the last '/' that stands as a character of
 * its own. LongPathOfDir builds an absolute path from text alone, resolving empty, "." and ".."
 * components without asking the file system. LongNameOf uses lstat only to check that the path
 * exists.
 */
#include "engine/path_utils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace zel {

namespace {
constexpr char kSeparator = '/';

// Maps every single-byte character through `map`, copying multibyte ones.
template <typename Map>
std::string MapSingleBytes(std::string_view s, Map map) {
  // The output starts as a copy, so the bytes of multibyte characters stay and only single-byte
  // positions are overwritten.
  std::string out(s);
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = CharLengthAt(s, i);
    if (n == 1) out[i] = map(s[i]);
    i += n;
  }
  return out;
}

// Position of the last separator that is a character of its own, or npos.
std::size_t LastSeparator(std::string_view path) {
  // Each later single-byte '/' replaces the earlier one; for example, "a/b/c" gives 3.
  std::size_t last = std::string_view::npos;
  for (std::size_t i = 0; i < path.size();) {
    std::size_t n = CharLengthAt(path, i);
    if (n == 1 && path[i] == kSeparator) last = i;
    i += n;
  }
  return last;
}

// True when the last character of s is a single byte equal to c.
bool EndsWithOwnChar(std::string_view s, char c) {
  if (s.empty()) return false;
  std::size_t i = 0;
  std::size_t lastStart = 0;
  while (i < s.size()) {
    lastStart = i;
    i += CharLengthAt(s, i);
  }
  // lastStart ends at the start of the final character. For "ab/" it is 2, which equals size-1, so
  // the result is true. If the final '/' were the trail of a two-byte character, lastStart would
  // be size-2 and the result false.
  return lastStart == s.size() - 1 && s.back() == c;
}

std::string CurrentFolder() {
  // getcwd(nullptr, 0) allocates a buffer of the needed size, which the unique_ptr frees. If the
  // call fails, "/" is used instead.
  std::unique_ptr<char, decltype(&free)> cwd(::getcwd(nullptr, 0), &free);
  return cwd ? std::string(cwd.get()) : std::string(1, kSeparator);
}
}  // namespace

std::string LowerCaseDbcs(std::string_view s) {
  return MapSingleBytes(s, [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; });
}

std::string UpperCaseDbcs(std::string_view s) {
  return MapSingleBytes(s, [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c; });
}

bool HasUpperNoLower(std::string_view s) {
  bool upper = false;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = CharLengthAt(s, i);
    if (n == 1) {
      // Any single-byte lower-case letter ends the scan at once: "ABC" gives true, "ABc" false,
      // and "123" false because it has no capital.
      if (s[i] >= 'a' && s[i] <= 'z') return false;
      if (s[i] >= 'A' && s[i] <= 'Z') upper = true;
    }
    i += n;
  }
  return upper;
}

std::string FolderPart(std::string_view path) {
  std::size_t sep = LastSeparator(path);
  // The final '/' is kept: "a/b" gives "a/", and "b" gives "".
  return sep == std::string_view::npos ? std::string() : std::string(path.substr(0, sep + 1));
}

std::string FolderOf(std::string_view path) {
  std::string folder = FolderPart(path);
  // A size of 1 can only be "/", which stays as it is: "/x" gives "/", while "/a/x" gives "/a".
  return folder.size() > 1 ? RemoveTrailingBackslash(std::move(folder)) : folder;
}

std::string FileNamePart(std::string_view path) {
  std::size_t sep = LastSeparator(path);
  return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string RemoveTrailingDot(std::string s) {
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::string RemoveTrailingBackslash(std::string s) {
  if (EndsWithOwnChar(s, kSeparator)) s.pop_back();
  return s;
}

std::string NormalizeDir(std::string_view s) {
  // Only spaces are trimmed. An all-space string gives "" with no separator added, and "  /tmp "
  // gives "/tmp/".
  std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string();
  std::string dir(s.substr(first, s.find_last_not_of(' ') - first + 1));
  if (!EndsWithOwnChar(dir, kSeparator)) dir += kSeparator;
  return dir;
}

std::string LongNameOf(std::string_view path) {
  struct stat st;
  // lstat, unlike stat, succeeds for a dangling link. The trailing separator is removed first, so
  // "dir/" gives "dir".
  if (path.empty() || ::lstat(std::string(path).c_str(), &st) != 0) return std::string();
  std::string name = FileNamePart(RemoveTrailingBackslash(std::string(path)));
  return name == "." || name == ".." ? std::string() : name;
}

std::string LongPathOfDir(std::string_view path) {
  if (path.empty()) return std::string();
  std::string absolute = path.front() == kSeparator ? std::string(path) : CurrentFolder() + kSeparator + std::string(path);
  std::vector<std::string_view> parts;
  std::string_view rest = absolute;
  while (!rest.empty()) {
    std::size_t sep = rest.find(kSeparator);  // '/' is never a trail byte of either encoding
    std::string_view part = rest.substr(0, sep);
    rest = sep == std::string_view::npos ? std::string_view() : rest.substr(sep + 1);
    // A leading '/' and doubled separators produce empty parts, which are skipped.
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // A ".." at the root is dropped: "/../a" gives "/a".
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string result;
  for (std::string_view part : parts) {
    result += kSeparator;
    result += part;
  }
  // When every part has been resolved away, for example for "/.." or ".", the result is the root.
  return result.empty() ? std::string(1, kSeparator) : result;
}

std::string ToLongPath(std::string_view path) {
  // Names are stored as given here, so nothing is looked up or re-cased.
  return LongPathOfDir(path);
}

// Example: (5, 1, 3) gives 0 and (2, 1, 3) gives 2.
int ClampOrZero(int value, int low, int high) { return value < low || value > high ? 0 : value; }

}  // namespace zel
