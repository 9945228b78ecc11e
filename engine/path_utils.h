#pragma once
// Name and path helpers that step over whole characters of the system's
// encoding. The separator is '/'; there are no drives, shares or short names,
// so names are never re-cased and a path's long form is its absolute form with
// ".", ".." and doubled separators resolved (symbolic links are kept).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/name_chars.h"

namespace zel {

// Case mapping of single-byte letters; multibyte characters are copied as they are.
std::string LowerCaseDbcs(std::string_view s);
std::string UpperCaseDbcs(std::string_view s);
// At least one A-Z and no a-z outside multibyte characters.
bool HasUpperNoLower(std::string_view s);

std::string FolderPart(std::string_view path);    // up to and including the last '/'
std::string FolderOf(std::string_view path);      // the same without the final '/', unless it is "/"
std::string FileNamePart(std::string_view path);  // after the last '/'

std::string RemoveTrailingDot(std::string s);        // one final "."
std::string RemoveTrailingBackslash(std::string s);  // one final separator
// Spaces trimmed at both ends; a separator appended unless empty or already there.
std::string NormalizeDir(std::string_view s);

// The name of the last component when the path exists (a dangling link counts), else empty.
std::string LongNameOf(std::string_view path);
// The absolute form of path: relative to the current folder, ".", ".." and "//" resolved.
std::string LongPathOfDir(std::string_view path);
// The form in which every path given to ZEL is stored and shown.
std::string ToLongPath(std::string_view path);

// A value outside [low, high] becomes 0.
int ClampOrZero(int value, int low, int high);

}  // namespace zel
