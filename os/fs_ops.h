#pragma once
// Whole-file operations on names: rename, delete, folder flush, link target,
// the temporary folder and the system kind.
#include <cstdint>
#include <optional>
#include <string>

namespace zel::os {

// Replaces `to` by `from` in one step.
void RenameOver(const std::string& from, const std::string& to);
void RemoveFile(const std::string& path);
// Makes the entries of a folder (a rename, a new file) durable.
void SyncFolder(const std::string& folder);
// True when something, even a dangling link, has this name.
bool NameExists(const std::string& path);
// The file a symbolic link finally points to (absolute); other paths unchanged.
std::string FollowLinks(const std::string& path);

// $TMPDIR when it names a folder we can write, else /tmp; ends with '/'.
std::string SystemTempFolder();

// 3: a current desktop with a taskbar. Tests may report another kind.
std::uint8_t SystemKind();
void SetSystemKindForTest(std::optional<std::uint8_t> kind);

}  // namespace zel::os
