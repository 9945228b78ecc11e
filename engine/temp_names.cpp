/*
 * Builds temporary names of the form folder + "~" + two prefix characters + five digits + ".TMP"
 * from one process-wide pseudo-random generator. DrawNames makes up to kDraws candidates and
 * passes each to a callback that accepts or rejects it. MakeTempName accepts the first name that
 * does not exist. CreateTempFile accepts the first name it can create exclusively, and it reports
 * running out of draws, or any OS failure, as EZELError with the shared cannot-create message. The
 * generator is seeded from the clock on first use, and SeedTempNames can reseed it.
 */
#include "engine/temp_names.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>

#include "engine/name_chars.h"
#include "engine/zel_error.h"
#include "os/fs_ops.h"
#include "os/os_error.h"

namespace zel {

namespace {
constexpr int kDraws = 16;
constexpr char kCannotCreate[] = "テンポラリファイルを作成できません";

std::minstd_rand& Generator() {
  // The clock count is cut to 32 bits for the seed, and the static is initialised only once.
  static std::minstd_rand generator(static_cast<std::uint32_t>(
      std::chrono::system_clock::now().time_since_epoch().count()));
  return generator;
}

std::string CutToTwoCharacters(std::string_view prefix) {
  std::size_t end = 0;
  // Advances by whole characters as CharLengthAt measures them, so the prefix "abc" gives "ab" and
  // an empty prefix gives "".
  for (int chars = 0; chars < 2 && end < prefix.size(); ++chars) end += CharLengthAt(prefix, end);
  return std::string(prefix.substr(0, end));
}

// Draws names until `take` accepts one; nullopt after the last draw.
template <typename Take>
std::optional<std::string> DrawNames(std::string_view prefix, std::string_view folder, Take take) {
  const std::string shortPrefix = CutToTwoCharacters(prefix);
  std::uniform_int_distribution<int> number(0, 99999);
  for (int i = 0; i < kDraws; ++i) {
    char digits[6];
    // "%5.5d" pads to five digits, so a draw of 42 becomes "00042"; six bytes hold the five digits
    // and the terminator.
    std::snprintf(digits, sizeof digits, "%5.5d", number(Generator()));
    // Example: folder "/tmp/", prefix "abc" and draw 42 give "/tmp/~ab00042.TMP".
    std::string name = std::string(folder) + "~" + shortPrefix + digits + ".TMP";
    if (take(name)) return name;
  }
  return std::nullopt;
}
}  // namespace

std::string TempFolder() { return os::SystemTempFolder(); }

std::string MakeTempName(std::string_view prefix, std::string_view folder) {
  // Only checks existence, so another process can still take the name before the caller uses it.
  auto name = DrawNames(prefix, folder, [](const std::string& n) { return !os::NameExists(n); });
  if (!name) throw EZELError(kCannotCreate);
  return *name;
}

TempFile CreateTempFile(std::string_view prefix, std::string_view folder) {
  TempFile temp;
  try {
    auto name = DrawNames(prefix, folder, [&temp](const std::string& n) {
      try {
        temp.File = os::File::CreateNew(n);
        return true;
      } catch (const os::OsError& e) {
        // EEXIST from the exclusive create means the name is taken, so the next draw is tried; any
        // other OsError propagates to the outer catch.
        if (e.Errno() == EEXIST) return false;
        throw;
      }
    });
    if (!name) throw EZELError(kCannotCreate);
    temp.Name = std::move(*name);
  } catch (const os::OsError&) {
    throw EZELError(kCannotCreate);
  }
  return temp;
}

void SeedTempNames(std::uint32_t seed) { Generator().seed(seed); }

}  // namespace zel
