/*
 * Hive keys live in one flat vector of full paths, each with its own list of named values. Lookups
 * are linear scans compared without regard to ASCII case, and subkeys are found by path prefix
 * rather than by links. CreateKey appends each missing ancestor in order, which keeps parents
 * before children, and DeleteKey refuses a key that still has subkeys. LoadHive and UpdateHive run
 * the hive's Parse and Serialize through the shared settings-file read and locked replace, and
 * UpdateHive writes only when the serialized text changes.
 */
#include "os/settings_hive.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <pwd.h>
#include <unistd.h>

#include "os/ascii_nocase.h"
#include "os/settings_file_io.h"

namespace zel::os {

namespace {

// True when `path` lies below `parent` (any depth).
bool IsBelow(std::string_view path, std::string_view parent) {
  return path.size() > parent.size() + 1 && path[parent.size()] == '\\' &&
         EqualsIgnoringAsciiCase(path.substr(0, parent.size()), parent);
}

}  // namespace

std::size_t SettingsHive::IndexOf(std::string_view path) const {
  // The first match without regard to ASCII case wins.
  auto found = std::ranges::find_if(keys_, [&](const Key& k) { return EqualsIgnoringAsciiCase(k.Path, path); });
  return found == keys_.end() ? kNoKey : static_cast<std::size_t>(found - keys_.begin());
}

const SettingsHive::Key* SettingsHive::FindKey(std::string_view path) const {
  std::size_t index = IndexOf(path);
  return index == kNoKey ? nullptr : &keys_[index];
}

SettingsHive::Key& SettingsHive::KeyFor(std::string_view path) {
  CreateKey(path);
  // The index is looked up after CreateKey because the key may be new and push_back may have moved
  // the vector's elements.
  return keys_[IndexOf(path)];
}

bool SettingsHive::KeyExists(std::string_view key) const { return FindKey(key) != nullptr; }

void SettingsHive::CreateKey(std::string_view key) {
  if (!IsValidKeyPath(key)) throw std::invalid_argument("bad settings key name '" + std::string(key) + "'");
  // Parents first, so the file lists them before their children.
  for (std::size_t end = key.find('\\'); ; end = key.find('\\', end + 1)) {
    std::string_view part = key.substr(0, end);
    // A key that already exists under a different case keeps its first spelling.
    if (!KeyExists(part)) keys_.push_back(Key{std::string(part), {}});
    if (end == std::string_view::npos) break;
  }
}

bool SettingsHive::HasSubkeys(std::string_view key) const {
  return std::ranges::any_of(keys_, [&](const Key& k) { return IsBelow(k.Path, key); });
}

HiveDeleteResult SettingsHive::DeleteKey(std::string_view key) {
  std::size_t index = IndexOf(key);
  if (index == kNoKey) return HiveDeleteResult::Missing;
  // A key with subkeys stays in place, so deleting one never leaves children without a parent in
  // the flat list.
  if (HasSubkeys(key)) return HiveDeleteResult::HasSubkeys;
  keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
  return HiveDeleteResult::Deleted;
}

const HiveValue* SettingsHive::FindValue(std::string_view key, std::string_view name) const {
  const Key* found = FindKey(key);
  if (found == nullptr) return nullptr;
  auto value = std::ranges::find_if(found->Values,
                                    [&](const NamedValue& v) { return EqualsIgnoringAsciiCase(v.Name, name); });
  return value == found->Values.end() ? nullptr : &value->Value;
}

void SettingsHive::SetValue(std::string_view key, std::string_view name, HiveValue value) {
  Key& target = KeyFor(key);
  auto existing = std::ranges::find_if(target.Values,
                                       [&](const NamedValue& v) { return EqualsIgnoringAsciiCase(v.Name, name); });
  if (existing != target.Values.end()) {
    // The stored name keeps its first spelling; only the value is replaced.
    existing->Value = std::move(value);
  } else {
    target.Values.push_back(NamedValue{std::string(name), std::move(value)});
  }
}

std::string DefaultHivePath() {
  // Relative XDG paths are to be ignored.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  // A relative XDG_CONFIG_HOME or HOME is passed over; example: HOME=/home/u with no
  // XDG_CONFIG_HOME gives /home/u/.config/zel/user.reg.
  if (config != nullptr && config[0] == '/') {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
      const passwd* user = ::getpwuid(::getuid());
      // With no usable HOME, the user's entry in the password database is used, or / when there is
      // none.
      home = user != nullptr ? user->pw_dir : "/";
    }
    base = std::string(home) + "/.config";
  }
  return base + "/zel/user.reg";
}

SettingsHive LoadHive(const std::string& path) {
  SettingsHive hive;
  // A missing file yields an empty hive; syntax errors go through LoadSettingsText, which may move
  // the file aside.
  LoadSettingsText(path, [&](const SettingsText& text) { hive = text ? SettingsHive::Parse(*text) : SettingsHive(); });
  return hive;
}

void UpdateHive(const std::string& path, const std::function<void(SettingsHive&)>& change) {
  UpdateSettingsText(path, [&](const SettingsText& text) -> std::optional<std::string> {
    SettingsHive hive = text ? SettingsHive::Parse(*text) : SettingsHive();
    // A missing file that stays empty, or a file whose hive is unchanged, is left alone.
    std::string before = hive.Serialize();
    change(hive);
    std::string after = hive.Serialize();
    if (after == before) return std::nullopt;
    return after;
  });
}

}  // namespace zel::os
