#pragma once
// The per-user settings hive: keys (paths such as Software\ZEL\Options) holding
// named values that are text or 32-bit numbers. Keys and value names compare
// without regard to ASCII case. The hive lives in one hand-editable text file
// (see SettingsHive::Serialize for the format) that is only ever replaced
// whole, under a lock, so instances saving at once keep each other's values.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zel::os {

enum class HiveValueType : std::uint8_t { Text, Number };

struct HiveValue {
  HiveValueType Type = HiveValueType::Text;
  std::string Text;          // when Type is Text
  std::uint32_t Number = 0;  // when Type is Number

  static HiveValue FromText(std::string text) { return {HiveValueType::Text, std::move(text), 0}; }
  static HiveValue FromNumber(std::uint32_t number) { return {HiveValueType::Number, {}, number}; }
  bool operator==(const HiveValue&) const = default;
};

enum class HiveDeleteResult : std::uint8_t { Deleted, Missing, HasSubkeys };

class SettingsHive {
public:
  // Throws SettingsSyntaxError naming the line for text that is not a hive.
  static SettingsHive Parse(std::string_view text);

  // The file form:
  //   ZEL settings hive 1                 first line, always
  //   ; comment                           (also #; blank lines are ignored)
  //   [Software\ZEL\Options]              a key; its parents exist too
  //   "Name"="text"                       a text value
  //   "Name"=number:12                    a 32-bit number (decimal)
  // Inside quotes \\ \" \n \r \t and \xHH stand for those bytes.
  std::string Serialize() const;

  // Non-empty names separated by single backslashes; no brackets or control characters.
  static bool IsValidKeyPath(std::string_view path);

  bool KeyExists(std::string_view key) const;
  // Creates the key and every missing parent; throws std::invalid_argument
  // for a path that IsValidKeyPath refuses.
  void CreateKey(std::string_view key);
  bool HasSubkeys(std::string_view key) const;
  // Deletes a key that exists and has no subkeys, with its values.
  HiveDeleteResult DeleteKey(std::string_view key);

  // nullptr when the key or the value is missing.
  const HiveValue* FindValue(std::string_view key, std::string_view name) const;
  // Creates the key when needed; replaces a value of the same name.
  void SetValue(std::string_view key, std::string_view name, HiveValue value);

private:
  struct NamedValue {
    std::string Name;
    HiveValue Value;
  };
  struct Key {
    std::string Path;
    std::vector<NamedValue> Values;
  };
  static constexpr std::size_t kNoKey = static_cast<std::size_t>(-1);
  std::size_t IndexOf(std::string_view path) const;
  const Key* FindKey(std::string_view path) const;
  Key& KeyFor(std::string_view path);

  std::vector<Key> keys_;  // parents before children, in order of creation
};

// $XDG_CONFIG_HOME/zel/user.reg, else ~/.config/zel/user.reg.
std::string DefaultHivePath();

// Reads the hive file; an empty hive when it does not exist. A damaged file is
// moved aside and MalformedSettingsError thrown.
SettingsHive LoadHive(const std::string& path);

// Applies `change` to the current hive under the lock and writes the result
// atomically when it differs. A damaged file is moved aside first and
// MalformedSettingsError thrown; nothing is written then.
void UpdateHive(const std::string& path, const std::function<void(SettingsHive&)>& change);

}  // namespace zel::os
