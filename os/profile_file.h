#pragma once
// Profile (.INI) files with the usual rules: [Section] lines and Key=Value
// lines, sections and keys compared without regard to ASCII case, the first
// match wins, blanks around keys and values ignored, a read returns at most
// 1023 bytes, and a write changes only its own line, keeping the rest of the
// file as it was. Files are replaced whole and atomically, like the hive.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zel::os {

inline constexpr std::size_t kMaxProfileValueBytes = 1023;

class ProfileText {
public:
  // Throws SettingsSyntaxError for text that cannot be a profile (NUL bytes).
  static ProfileText Parse(std::string_view text);
  std::string Text() const;

  // The first matching value, cut to kMaxProfileValueBytes; nullopt when absent.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // Replaces the first matching line, or adds the key (and the section) as
  // needed. Throws std::invalid_argument for a line break in any part, a ']'
  // in the section or a '=' in the key, which the file could not hold.
  void Set(std::string_view section, std::string_view key, std::string_view value);

private:
  std::size_t FindSection(std::string_view section) const;  // line index or npos
  std::size_t SectionEnd(std::size_t sectionLine) const;     // first line after its last entry

  // Adds a line before `at`, ending the line before it when it had no line end.
  void InsertLine(std::size_t at, std::string text);

  struct Line {
    std::string Text;
    std::string End;  // "\n", "\r\n" or "" for a last line without one
  };
  std::vector<Line> lines_;
  std::string newline_ = "\n";  // line end of the file's first line, used for new lines
};

// Reads the profile; empty when the file does not exist. A damaged file is
// moved aside and MalformedSettingsError thrown.
ProfileText LoadProfile(const std::string& path);

// Applies `change` under the lock and writes the file atomically when the text
// differs (creating it when missing).
void UpdateProfile(const std::string& path, const std::function<void(ProfileText&)>& change);

}  // namespace zel::os
