/*
 * Parses profile text into lines that keep their exact text and line ends, so writing back
 * reproduces untouched lines byte for byte. Get and Set scan from a section header up to the next
 * header, matching without regard to ASCII case. Set edits a stored line or inserts new ones with
 * the line end of the file's first line. LoadProfile and UpdateProfile wrap this in the shared
 * settings-file read and locked replace, and UpdateProfile writes only when the text changed.
 */
#include "os/profile_file.h"

#include <stdexcept>

#include "os/ascii_nocase.h"
#include "os/settings_file_io.h"

namespace zel::os {

namespace {

// Marks a section that was not found; it equals the largest size_t, which no line index reaches.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The name of a "[name]" line, or nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  // Text after the first ']' is ignored; example: "  [ Main ] ; x" gives Main.
  return Trim(line.substr(1, close - 1));
}

bool IsKeyLine(std::string_view line, std::string_view key) {
  std::size_t equals = line.find('=');
  // Only the first '=' splits, so a value may contain '='; a line without '=' is never a key.
  return equals != std::string_view::npos && EqualsIgnoringAsciiCase(Trim(line.substr(0, equals)), key);
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

ProfileText ProfileText::Parse(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) throw SettingsSyntaxError("contains NUL bytes; not a text file");
  ProfileText profile;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A final piece without '\n' is consumed whole and recorded with an empty end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    std::string lineEnd = end == std::string_view::npos ? "" : "\n";
    // A '\r' is split off only before '\n'; a trailing '\r' on an unterminated last line stays in
    // its text.
    if (!lineEnd.empty() && line.ends_with('\r')) {
      line.remove_suffix(1);
      lineEnd = "\r\n";
    }
    profile.lines_.push_back(Line{std::string(line), lineEnd});
  }
  // A file whose first line ends in CRLF gets CRLF on new lines; an empty file or a single
  // unterminated line keeps "\n".
  if (!profile.lines_.empty() && !profile.lines_.front().End.empty()) profile.newline_ = profile.lines_.front().End;
  return profile;
}

std::string ProfileText::Text() const {
  std::string out;
  for (const Line& line : lines_) out += line.Text + line.End;
  return out;
}

void ProfileText::InsertLine(std::size_t at, std::string text) {
  // An unterminated last line gets an end first, otherwise the inserted line would join it in
  // Text().
  if (at > 0 && lines_[at - 1].End.empty()) lines_[at - 1].End = newline_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), newline_});
}

std::size_t ProfileText::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    auto name = SectionName(lines_[i].Text);
    if (name && EqualsIgnoringAsciiCase(*name, section)) return i;
  }
  return kNone;
}

std::size_t ProfileText::SectionEnd(std::size_t sectionLine) const {
  std::size_t end = sectionLine + 1;
  for (std::size_t i = sectionLine + 1; i < lines_.size() && !SectionName(lines_[i].Text); ++i) {
    // Trailing blank lines are not counted, so a new key lands after the section's last non-blank
    // line; example: header 0, key 1, blank 2, header 3 gives 2.
    if (!Trim(lines_[i].Text).empty()) end = i + 1;
  }
  return end;
}

std::optional<std::string> ProfileText::Get(std::string_view section, std::string_view key) const {
  std::size_t start = FindSection(section);
  if (start == kNone) return std::nullopt;
  // Only the first header with this name is searched; entries under a later duplicate header are
  // not seen.
  for (std::size_t i = start + 1; i < lines_.size() && !SectionName(lines_[i].Text); ++i) {
    if (!IsKeyLine(lines_[i].Text, key)) continue;
    std::string_view value = Trim(std::string_view(lines_[i].Text).substr(lines_[i].Text.find('=') + 1));
    // The cut counts bytes, not characters.
    return std::string(value.substr(0, kMaxProfileValueBytes));
  }
  return std::nullopt;
}

void ProfileText::Set(std::string_view section, std::string_view key, std::string_view value) {
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
      section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos) {
    std::string message = "a profile file cannot hold the value '";
    throw std::invalid_argument(message.append(key).append("' as given"));
  }
  std::string entry = std::string(key) + "=" + std::string(value);
  std::size_t start = FindSection(section);
  if (start == kNone) {
    std::string header = "[";
    // A missing section is appended at the end of the file, header first, then its one entry.
    InsertLine(lines_.size(), header.append(section).append("]"));
    InsertLine(lines_.size(), std::move(entry));
    return;
  }
  for (std::size_t i = start + 1; i < lines_.size() && !SectionName(lines_[i].Text); ++i) {
    if (IsKeyLine(lines_[i].Text, key)) {
      // The line is rewritten as key=value with the caller's key spelling, dropping the blanks and
      // casing the old line had.
      lines_[i].Text = std::move(entry);
      return;
    }
  }
  InsertLine(SectionEnd(start), std::move(entry));
}

ProfileText LoadProfile(const std::string& path) {
  ProfileText profile;
  // A missing file yields an empty profile; syntax errors go through LoadSettingsText, which may
  // move the file aside.
  LoadSettingsText(path, [&](const SettingsText& text) { profile = text ? ProfileText::Parse(*text) : ProfileText(); });
  return profile;
}

void UpdateProfile(const std::string& path, const std::function<void(ProfileText&)>& change) {
  UpdateSettingsText(path, [&](const SettingsText& text) -> std::optional<std::string> {
    ProfileText profile = text ? ProfileText::Parse(*text) : ProfileText();
    std::string before = profile.Text();
    change(profile);
    std::string after = profile.Text();
    // Comparing whole texts skips the write when change made no edit or rewrote a line to the same
    // text.
    if (after == before) return std::nullopt;
    return after;
  });
}

}  // namespace zel::os
