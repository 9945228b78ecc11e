// The hive's file form: parsing and writing (the format is described at
// SettingsHive::Serialize).
#include <charconv>
#include <cstdio>

#include "os/settings_file_io.h"
#include "os/settings_hive.h"

namespace zel::os {

namespace {

// Parse requires the first line, after a trailing CR is dropped, to equal this exactly, and
// Serialize always writes it first.
constexpr std::string_view kSignature = "ZEL settings hive 1";
// Prefix that marks a value as an unsigned 32-bit number instead of quoted text; ParseValue and
// Serialize share it.
constexpr std::string_view kNumberTag = "number:";

// Only space and tab count as blanks, so any other character at a line's edge is kept.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Returns a view into the same storage, so the result is only valid while the text it came from
// lives.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Callers cast to unsigned char first, so bytes from 0x80 up, as in UTF-8, are never taken for
// control characters.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Accepts both letter cases and returns -1 for anything else, which TakeQuoted turns into a syntax
// error.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the "..." at the start of `rest`, removing it from `rest`.
std::string TakeQuoted(std::string_view& rest) {
  // Precondition: the opening quote must be the first character, since nothing is trimmed here.
  if (rest.empty() || rest.front() != '"') throw SettingsSyntaxError("expected '\"'");
  std::string out;
  // Starts at 1 to skip the opening quote; when the loop breaks, i indexes the closing quote.
  std::size_t i = 1;
  for (;; ++i) {
    if (i >= rest.size()) throw SettingsSyntaxError("missing closing '\"'");
    char c = rest[i];
    if (c == '"') break;
    if (c == '\\') {
      // A backslash as the last character means the closing quote is missing, so it gets the same
      // message.
      if (++i >= rest.size()) throw SettingsSyntaxError("missing closing '\"'");
      switch (rest[i]) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'x': {
          // The bounds test guarantees that both digits exist, and a failed high digit forces low
          // to -1, so one check covers both; for example \x1B gives 1*16+11 = 27.
          int high = i + 2 < rest.size() ? HexDigit(rest[i + 1]) : -1;
          int low = high >= 0 ? HexDigit(rest[i + 2]) : -1;
          if (low < 0) throw SettingsSyntaxError("\\x needs two hexadecimal digits");
          out += static_cast<char>(high * 16 + low);
          // Together with the loop's ++i, this moves past the second digit.
          i += 2;
          break;
        }
        default: throw SettingsSyntaxError("unknown escape '\\" + std::string(1, rest[i]) + "'");
      }
      // Skips the control-character check, so control characters may appear in quotes only in
      // escaped form.
      continue;
    }
    // A raw tab is the only control character accepted inside quotes.
    if (c != '\t' && IsControl(static_cast<unsigned char>(c))) throw SettingsSyntaxError("control character in quotes");
    out += c;
  }
  // Consumes through the closing quote, leaving the remainder for the caller, which expects either
  // nothing (ParseValue) or '=' (Parse).
  rest.remove_prefix(i + 1);
  return out;
}

HiveValue ParseValue(std::string_view rest) {
  if (!rest.empty() && rest.front() == '"') {
    std::string text = TakeQuoted(rest);
    // Only blanks may follow a quoted value, so a value line cannot carry a trailing comment.
    if (!Trim(rest).empty()) throw SettingsSyntaxError("unexpected text after the value");
    return HiveValue::FromText(std::move(text));
  }
  if (rest.starts_with(kNumberTag)) {
    // Blanks after the tag are allowed, so "number: 42 " reads as 42.
    std::string_view digits = Trim(rest.substr(kNumberTag.size()));
    std::uint32_t number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // An empty string, a minus sign, a value above 4294967295 or trailing text such as "12a" all
    // get the same error.
    if (digits.empty() || digits.front() == '-' || error != std::errc() || end != digits.data() + digits.size()) {
      throw SettingsSyntaxError("number: needs a decimal number from 0 to 4294967295");
    }
    return HiveValue::FromNumber(number);
  }
  // Unquoted text is rejected here.
  throw SettingsSyntaxError("a value is \"text\" or number:N");
}

// The inverse of TakeQuoted: every byte written here reads back unchanged.
void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Other control characters become \x with two uppercase hex digits; hex holds the
        // backslash, the x, two digits and the NUL that snprintf adds.
        if (IsControl(static_cast<unsigned char>(c))) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
          out += hex;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

}  // namespace

// Rejects an empty path, a leading or trailing backslash and an empty segment (two backslashes in
// a row); brackets are refused because they would break the [path] line form.
bool SettingsHive::IsValidKeyPath(std::string_view path) {
  if (path.empty() || path.front() == '\\' || path.back() == '\\' || path.find("\\\\") != std::string_view::npos) {
    return false;
  }
  for (char c : path) {
    if (c == '[' || c == ']' || IsControl(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

SettingsHive SettingsHive::Parse(std::string_view text) {
  // Checked on the whole text before any line is split.
  if (text.find('\0') != std::string_view::npos) throw SettingsSyntaxError("contains NUL bytes; not a text file");
  SettingsHive hive;
  std::string currentKey;
  std::size_t lineNumber = 0;
  while (!text.empty() || lineNumber == 0) {
    ++lineNumber;
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline is taken whole and empties the text, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Accepts CRLF line ends.
    if (line.ends_with('\r')) line.remove_suffix(1);
    try {
      if (lineNumber == 1) {
        // Compared before trimming, so blanks around the signature make it fail.
        if (line != kSignature) throw SettingsSyntaxError("the first line must be '" + std::string(kSignature) + "'");
        continue;
      }
      line = Trim(line);
      if (line.empty() || line.front() == ';' || line.front() == '#') continue;
      if (line.front() == '[') {
        // Blanks inside the brackets are not trimmed and stay part of the path.
        if (line.back() != ']') throw SettingsSyntaxError("a key line ends with ']'");
        std::string_view path = line.substr(1, line.size() - 2);
        if (!IsValidKeyPath(path)) throw SettingsSyntaxError("bad key name");
        currentKey = path;
        // Creating the key here keeps a [key] line with no values as an existing key.
        hive.CreateKey(path);
        continue;
      }
      // currentKey can be empty only before the first key line, because IsValidKeyPath rejects an
      // empty path.
      if (currentKey.empty()) throw SettingsSyntaxError("a value before the first [key] line");
      // TakeQuoted consumes the name from line, leaving the text from the '=' on.
      std::string name = TakeQuoted(line);
      line = Trim(line);
      if (line.empty() || line.front() != '=') throw SettingsSyntaxError("expected '=' after the value name");
      hive.SetValue(currentKey, name, ParseValue(Trim(line.substr(1))));
    } catch (const SettingsSyntaxError& e) {
      throw SettingsSyntaxError("line " + std::to_string(lineNumber) + ": " + e.what());
    }
  }
  return hive;
}

std::string SettingsHive::Serialize() const {
  // The output is the signature, two comment lines, then each key in keys_ order as a [path] line
  // followed by its values in stored order.
  std::string out(kSignature);
  out += "\n; ZEL's own settings. Safe to edit while ZEL is not running.\n";
  out += "; [Key\\Path] lines name keys; \"Name\"=\"text\" and \"Name\"=number:N are values.\n";
  for (const Key& key : keys_) {
    out += "\n[" + key.Path + "]\n";
    for (const NamedValue& v : key.Values) {
      AppendQuoted(out, v.Name);
      out += '=';
      // Any type other than Text takes the number form, so 42 is written as number:42, which
      // ParseValue reads back.
      if (v.Value.Type == HiveValueType::Text) {
        AppendQuoted(out, v.Value.Text);
      } else {
        out += kNumberTag;
        out += std::to_string(v.Value.Number);
      }
      out += '\n';
    }
  }
  return out;
}

}  // namespace zel::os
