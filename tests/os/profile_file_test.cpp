/*
 * Tests for the ini-style profile text and the profile file on disk. Lookups ignore case and read
 * only the first matching section. Values come back cut to 1023 bytes. Set rewrites or adds a
 * single line and keeps every other byte, and refuses text that one line cannot hold. An update
 * that sets nothing creates no file.
 */
#include "os/profile_file.h"

#include <gtest/gtest.h>

#include "os/settings_file_io.h"
#include "temp_folder.h"

namespace zel::os {
namespace {

TEST(ProfileText, ReadsByTheUsualRules) {
  // The expectations show that spaces around key and value are trimmed and that a later key of the
  // same name loses. Lines starting with ';' and lines without '=' are skipped, and a key before
  // any section belongs to no section.
  ProfileText ini = ProfileText::Parse(
      "orphan=before any section\n"
      "[Options]\n"
      "  ViewerPath  =  /usr/bin/less  \n"
      "viewerpath=second match loses\n"
      "; comment=not a key\n"
      "no equals sign\n"
      "[ mainwindow ]\n"
      "PosX=10\n"
      "[OPTIONS]\n"
      "Extra=from the second section\n");
  EXPECT_EQ(ini.Get("options", "VIEWERPATH"), "/usr/bin/less");
  EXPECT_EQ(ini.Get("MainWindow", "posx"), "10");
  EXPECT_EQ(ini.Get("Options", "PosX"), std::nullopt) << "keys of another section do not count";
  EXPECT_EQ(ini.Get("Options", "Extra"), std::nullopt) << "only the first matching section is read";
  EXPECT_EQ(ini.Get("Options", "orphan"), std::nullopt);
  EXPECT_EQ(ini.Get("Missing", "x"), std::nullopt);
}

TEST(ProfileText, ReadReturnsAtMost1023Bytes) {
  // The stored value is 2000 bytes, and Get is expected to return only the first 1023 of them.
  ProfileText ini = ProfileText::Parse("[S]\nLong=" + std::string(2000, 'x') + "\n");
  EXPECT_EQ(ini.Get("S", "Long"), std::string(1023, 'x'));
}

TEST(ProfileText, WriteChangesOnlyItsOwnLine) {
  const std::string original =
      "; hand-written, CR LF\r\n"
      "[Options]\r\n"
      "ViewerPath=old\r\n"
      "odd line kept\r\n"
      "\r\n"
      "[MainWindow]\n"
      "PosX=1";  // no final line end
  ProfileText ini = ProfileText::Parse(original);
  // With no Set, Text gives the input back byte for byte, including the mixed line ends and the
  // missing final one.
  EXPECT_EQ(ini.Text(), original);

  ini.Set("OPTIONS", "viewerpath", "new");
  ini.Set("Options", "TempDir", "/tmp/");
  ini.Set("MainWindow", "PosY", "2");
  ini.Set("Other", "Key", "v");
  // The existing key line is rewritten with the spelling given to Set. TempDir goes after the last
  // non-blank line of its section, ahead of the blank line. The cut-off PosX=1 gains a line end
  // before PosY follows it. The unknown section is added at the end, and every added line ends in
  // CR LF.
  EXPECT_EQ(ini.Text(),
            "; hand-written, CR LF\r\n"
            "[Options]\r\n"
            "viewerpath=new\r\n"
            "odd line kept\r\n"
            "TempDir=/tmp/\r\n"
            "\r\n"
            "[MainWindow]\n"
            "PosX=1\r\n"
            "PosY=2\r\n"
            "[Other]\r\n"
            "Key=v\r\n");
}

TEST(ProfileText, RefusesWhatALineCannotHold) {
  ProfileText ini;
  // A newline would add a second line, a '=' in a key would split it, and a ']' would end the
  // section header early.
  EXPECT_THROW(ini.Set("Options", "LastDir", "/home/a\nGUIStyle=1"), std::invalid_argument);
  EXPECT_THROW(ini.Set("Options", "A=B", "x"), std::invalid_argument);
  EXPECT_THROW(ini.Set("Opt]ions", "A", "x"), std::invalid_argument);
  // A refused Set leaves nothing behind, not even the section header.
  EXPECT_EQ(ini.Text(), "");
}

TEST(ProfileFile, WriteCreatesTheFileAndKeepsTheRest) {
  test::TempFolder dir;
  const std::string path = dir / "ZELW.INI";
  // A missing file loads as an empty profile rather than failing.
  EXPECT_EQ(LoadProfile(path).Get("Options", "A"), std::nullopt);
  UpdateProfile(path, [](ProfileText&) {});
  EXPECT_FALSE(std::filesystem::exists(path)) << "nothing to write, nothing created";

  UpdateProfile(path, [](ProfileText& ini) { ini.Set("Options", "A", "1"); });
  EXPECT_EQ(test::ReadWholeFile(path), "[Options]\nA=1\n");
  test::WriteWholeFile(path, "; mine\n[Options]\nA=1\nB=2\n");
  UpdateProfile(path, [](ProfileText& ini) { ini.Set("Options", "A", "3"); });
  // Only the A line changes; the hand-written comment and B stay as they were.
  EXPECT_EQ(test::ReadWholeFile(path), "; mine\n[Options]\nA=3\nB=2\n");
  EXPECT_EQ(LoadProfile(path).Get("options", "b"), "2");
}

}  // namespace
}  // namespace zel::os
