#pragma once
// Shared plumbing of the per-user settings hive and the profile (.INI) files:
// bounded whole-file reads, an advisory lock on a separate lock file, atomic
// replacement (temporary file, fsync, rename) and moving an unreadable file
// aside so that it is never written over.
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace zel::os {

// Raised by a parser for text it cannot understand; says what and where.
class SettingsSyntaxError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A settings file that could not be understood. It has been renamed to
// KeptAs() (empty when even that failed) and the message says so.
class MalformedSettingsError : public std::runtime_error {
public:
  MalformedSettingsError(const std::string& message, std::string keptAs)
      : std::runtime_error(message), keptAs_(std::move(keptAs)) {}
  const std::string& KeptAs() const noexcept { return keptAs_; }

private:
  std::string keptAs_;
};

// Settings files are small; anything larger is treated as damaged.
inline constexpr std::size_t kMaxSettingsFileBytes = 16u << 20;

using SettingsText = std::optional<std::string>;  // nullopt: the file does not exist

// Calls `parse` with the file's text. When `parse` throws SettingsSyntaxError
// (or the file is too large), the file is checked again under the lock and,
// still bad, moved aside; MalformedSettingsError is thrown.
void LoadSettingsText(const std::string& path, const std::function<void(const SettingsText&)>& parse);

// Read-modify-write under the lock: `change` gets the current text and returns
// the new text, or nullopt to leave the file alone. A syntax error thrown by
// `change` moves the file aside as above. Missing folders are created (0700).
void UpdateSettingsText(const std::string& path,
                        const std::function<std::optional<std::string>(const SettingsText&)>& change);

// Name of the advisory lock file that guards `path`.
std::string SettingsLockPath(const std::string& path);

}  // namespace zel::os
