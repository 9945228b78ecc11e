#pragma once
// An open settings store: the hive key Software\ZEL, or the profile file beside
// the program. Sections are "MainWindow" and "Options". Reads come from the
// state at opening; writes are collected and land together, as one locked
// read-modify-write, when the store is closed.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zel {

class SettingsBackend {
public:
  virtual ~SettingsBackend() = default;
  // The value as text; nullopt when absent. Throws when the value exists with
  // another type than text.
  virtual std::optional<std::string> ReadText(std::string_view section, std::string_view name) const = 0;
  virtual void WriteText(std::string_view section, std::string_view name, std::string value) = 0;
  // Writes what was written since opening. Nothing is written without it.
  virtual void Close() = 0;
};

// Opens the hive, creating the key Software\ZEL when it is missing (also for reading).
std::unique_ptr<SettingsBackend> OpenHiveStore(const std::string& hivePath);
// Opens the profile file; nothing is created until something is written.
std::unique_ptr<SettingsBackend> OpenIniStore(const std::string& iniPath);

}  // namespace zel
