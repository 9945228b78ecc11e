#pragma once
// Temporary file names "<folder>~<prefix><5 digits>.TMP" and the temporary folder.
#include <cstdint>
#include <string>
#include <string_view>

#include "os/file.h"

namespace zel {

// The system's temporary folder, ending with the separator.
std::string TempFolder();

// A name in `folder` (which ends with the separator) that no file has, from up
// to 16 draws below 100000; the prefix is cut to two characters. Throws
// EZELError "テンポラリファイルを作成できません" when all drawn names are taken.
std::string MakeTempName(std::string_view prefix, std::string_view folder);

struct TempFile {
  std::string Name;
  os::File File;
};

// Draws names like MakeTempName and creates the first free one as a new private
// file; a name that appears between the draw and the creation counts as taken.
// Throws EZELError "テンポラリファイルを作成できません" when no file could be created.
TempFile CreateTempFile(std::string_view prefix, std::string_view folder);

// Restarts the name generator; the program seeds it once from the clock by itself.
void SeedTempNames(std::uint32_t seed);

}  // namespace zel
