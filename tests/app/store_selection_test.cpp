/*
 * Table tests for choosing the ini file over the hive, the ini path derived from the program path,
 * and reading stored numbers as decimal or 0x-prefixed hex.
 */
#include "app/settings/store_selection.h"

#include <gtest/gtest.h>

#include "app/settings/stored_number.h"

namespace zel {
namespace {

// -INIFILE counts in any case but only at full length and as the first argument; kinds 0 and 4 use
// the ini file even without it.
TEST(SelectStore, IniFileOnlyAsTheFirstArgumentOrWithoutAHive) {
  struct Case {
    std::uint8_t osKind;
    std::vector<std::string> args;
    bool useIni;
  } cases[] = {
      {3, {}, false},
      {3, {"-INIFILE"}, true},
      {3, {"-IniFile", "a.txt"}, true},
      {3, {"a.txt", "-INIFILE"}, false},
      {3, {"-INIFILES"}, false},
      {3, {"-INIFIL"}, false},
      {3, {"/INIFILE"}, false},  // an absolute path here, never a switch
      {0, {}, true},
      {4, {"a.txt"}, true},
      {1, {}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SelectStore(c.osKind, c.args), c.useIni) << int(c.osKind) << " " << (c.args.empty() ? "" : c.args[0]);
  }
}

// Only the last extension is replaced: zelw.bin.old gives zelw.bin.INI, and a dot in a folder name
// is not taken for one.
TEST(SelectStore, IniFileLiesBesideTheProgram) {
  EXPECT_EQ(IniPathForProgram("/opt/zel/ZELW.EXE"), "/opt/zel/ZELW.INI");
  EXPECT_EQ(IniPathForProgram("/opt/zel/zelw"), "/opt/zel/zelw.INI");
  EXPECT_EQ(IniPathForProgram("/opt/zel.d/zelw"), "/opt/zel.d/zelw.INI");
  EXPECT_EQ(IniPathForProgram("/opt/zel/zelw.bin.old"), "/opt/zel/zelw.bin.INI");
  EXPECT_TRUE(OwnProgramPath().ends_with("/zel_settings_tests"));
}

// Hex takes up to 32 bits and wraps into int, so 0xFFFFFFFF gives -1, while decimal must fit int:
// 2147483648 fails and -2147483648 is read; blanks, trailing letters and empty text fail.
TEST(StoredNumber, HexOnlyAfter0xDecimalOtherwise) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"0x2", 2},         {"0X1f", 31},     {"0xFFFFFFFF", -1}, {"-12", -12},
      {"200", 200},       {"0x", std::nullopt}, {"0", 0},     {"", std::nullopt},
      {"12a", std::nullopt}, {" 1", std::nullopt}, {"0x-1", std::nullopt}, {"0x100000000", std::nullopt},
      {"2147483648", std::nullopt}, {"-2147483648", -2147483647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseStoredNumber(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace zel
