// Name and path helpers, under both character rules of file names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/os_kind.h"
#include "engine/path_utils.h"
#include "engine/temp_names.h"
#include "engine/work_area.h"
#include "engine/zel_error.h"
#include "os/fs_ops.h"

namespace zel {
namespace {

// Clears the forced file name encoding after every test so none leaks into the next.
class WithEncoding : public ::testing::Test {
protected:
  void TearDown() override { SetNameEncodingForTest(std::nullopt); }
};

// "ア" in Shift-JIS is 83 41: its second byte is an ASCII capital.
const std::string kSjisA = "\x83\x41";

// In Shift-JIS a byte after a lead byte is a trail byte and must not be case-changed, even when it
// is an ASCII letter.
TEST_F(WithEncoding, ShiftJisStepsOverTrailBytes) {
  SetNameEncodingForTest(NameEncoding::ShiftJis);
  EXPECT_EQ(LowerCaseDbcs("AB" + kSjisA + "C"), "ab" + kSjisA + "c");
  // The literal is split so that "a" stays its own character and is not read as part of the \x83
  // escape.
  EXPECT_EQ(UpperCaseDbcs("ab\x83" "a"), "AB\x83" "a");  // "a" is a trail byte here
  EXPECT_EQ(LowerCaseDbcs("X\x83"), "x\x83");             // a lead byte at the very end
  EXPECT_FALSE(HasUpperNoLower(kSjisA));
  EXPECT_TRUE(HasUpperNoLower("README" + kSjisA + ".TXT"));
  EXPECT_FALSE(HasUpperNoLower("Readme.txt"));
  // The lead byte ranges 81 to 9F and E0 to FC are checked at both ends, with the bytes just
  // outside each range.
  EXPECT_TRUE(IsSjisLead(0x81) && IsSjisLead(0x9F) && IsSjisLead(0xE0) && IsSjisLead(0xFC));
  EXPECT_FALSE(IsSjisLead(0x80) || IsSjisLead(0xA0) || IsSjisLead(0xDF) || IsSjisLead(0xFD));
}

// Case changes touch only ASCII letters; a multi-byte UTF-8 character is stepped over whole, so
// the é in 547 stays as it is.
TEST_F(WithEncoding, Utf8KeepsMultibyteCharactersWhole) {
  SetNameEncodingForTest(NameEncoding::Utf8);
  const std::string kana = "\xe3\x82\xa2";  // ア
  EXPECT_EQ(LowerCaseDbcs("AB" + kana + "C"), "ab" + kana + "c");
  EXPECT_EQ(UpperCaseDbcs("\xc3\xa9z"), "\xc3\xa9Z");
  EXPECT_TRUE(HasUpperNoLower(kana + "TXT"));
  // CharLengthAt gives the length its lead byte announces, cut to the bytes left, and 1 for a byte
  // that cannot start a character.
  EXPECT_EQ(CharLengthAt(kana, 0), 3u);
  EXPECT_EQ(CharLengthAt("\xe3\x82", 0), 2u);  // cut short at the end
  EXPECT_EQ(CharLengthAt("\x82", 0), 1u);      // a stray trail byte
}

// FolderPart keeps the trailing slash and FolderOf drops it except at the root; a path ending in a
// slash has an empty name.
TEST(Paths, FolderAndNameParts) {
  struct Case { const char* path; const char* folderPart; const char* folder; const char* name; };
  const Case cases[] = {
      {"/dir/a.txt", "/dir/", "/dir", "a.txt"},
      {"/a.txt", "/", "/", "a.txt"},
      {"a.txt", "", "", "a.txt"},
      {"/dir/sub/", "/dir/sub/", "/dir/sub", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderPart(c.path), c.folderPart) << c.path;
    EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
    EXPECT_EQ(FileNamePart(c.path), c.name) << c.path;
  }
  EXPECT_EQ(RemoveTrailingDot("/d/a."), "/d/a");
  EXPECT_EQ(RemoveTrailingDot("/d/a"), "/d/a");
  EXPECT_EQ(RemoveTrailingBackslash("/d/"), "/d");
  EXPECT_EQ(RemoveTrailingBackslash("/d"), "/d");
  // Spaces are trimmed and one slash added; a blank or empty string stays empty.
  EXPECT_EQ(NormalizeDir("  /tmp  "), "/tmp/");
  EXPECT_EQ(NormalizeDir("/"), "/");
  EXPECT_EQ(NormalizeDir("  "), "");
  EXPECT_EQ(NormalizeDir(""), "");
  // A value outside the range becomes 0 and is not clamped to the nearer limit.
  EXPECT_EQ(ClampOrZero(5, 1, 5), 5);
  EXPECT_EQ(ClampOrZero(6, 1, 5), 0);
  EXPECT_EQ(ClampOrZero(0, 1, 5), 0);
}

class InTempFolder : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX with a unique suffix; the slash added below lets names be
    // appended directly.
    char tmpl[] = "/tmp/zel-paths-XXXXXX";
    dir_ = mkdtemp(tmpl);
    ASSERT_FALSE(dir_.empty());
    dir_ += '/';
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    SeedTempNames(12345);  // leave no pattern for the next test to rely on
  }
  void Touch(const std::string& name) { std::ofstream(dir_ + name).put('x'); }
  std::string dir_;
};

// ToLongPath folds dots and doubled slashes, keeps symlink names unresolved, accepts missing files
// and resolves relative paths against the working directory.
TEST_F(InTempFolder, LongFormsResolveDotsButNotLinksAndKeepCase) {
  std::filesystem::create_directory(dir_ + "Sub");
  Touch("Sub/README.TXT");
  std::filesystem::create_directory_symlink(dir_ + "Sub", dir_ + "link");
  EXPECT_EQ(ToLongPath(dir_ + "Sub/./../Sub//README.TXT"), dir_ + "Sub/README.TXT");
  EXPECT_EQ(ToLongPath(dir_ + "link/README.TXT"), dir_ + "link/README.TXT");
  EXPECT_EQ(ToLongPath(dir_ + "Sub/missing.txt"), dir_ + "Sub/missing.txt");
  EXPECT_EQ(ToLongPath("/../.."), "/");
  // The working directory is process-wide, so it is saved and restored around the relative
  // lookups.
  const std::string cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir_ + "Sub");
  EXPECT_EQ(ToLongPath("README.TXT"), dir_ + "Sub/README.TXT");
  EXPECT_EQ(LongPathOfDir("../Sub"), dir_ + "Sub");
  std::filesystem::current_path(cwd);
  EXPECT_EQ(LongNameOf(dir_ + "Sub/README.TXT"), "README.TXT");
  EXPECT_EQ(LongNameOf(dir_ + "Sub/missing.txt"), "");
  // LongNameOf gives an empty name for a missing file and for a path ending in ".".
  EXPECT_EQ(LongNameOf(dir_ + "."), "");
}

// Names are dir_, "~ZE", five more characters and ".TMP", twelve bytes after the folder; seed 7
// repeats the same sequence each time.
TEST_F(InTempFolder, TempNamesSkipTakenNamesAndGiveUpAfterSixteen) {
  SeedTempNames(7);
  const std::string first = MakeTempName("ZEL", dir_);
  ASSERT_EQ(first.size(), dir_.size() + 12);
  EXPECT_EQ(first.substr(dir_.size(), 3), "~ZE");
  EXPECT_EQ(first.substr(first.size() - 4), ".TMP");
  // Each round takes the next name of the same sequence; after 16 none is left.
  for (int round = 0; round < 16; ++round) {
    // Reseeding restarts the sequence, so each round must walk past every name taken in earlier
    // rounds; once 16 are taken the next call throws.
    SeedTempNames(7);
    const std::string name = MakeTempName("ZE", dir_);
    EXPECT_FALSE(os::NameExists(name));
    std::filesystem::create_symlink(dir_ + "nowhere", name);  // a dangling link takes a name too
  }
  SeedTempNames(7);
  EXPECT_THROW(
      {
        try {
          MakeTempName("ZE", dir_);
        } catch (const EZELError& e) {
          EXPECT_STREQ(e.what(), "テンポラリファイルを作成できません");
          throw;
        }
      },
      EZELError);
  SeedTempNames(7);
  // CreateTempFile draws on the same sequence and fails the same way.
  EXPECT_THROW(CreateTempFile("ZE", dir_), EZELError);
}

// A new temporary file must have mode 0600 and cannot be made in a folder that does not exist.
TEST_F(InTempFolder, CreatedTempFileIsNewAndPrivate) {
  TempFile temp = CreateTempFile("ZE", dir_);
  struct stat st;
  ASSERT_EQ(::stat(temp.Name.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_THROW(CreateTempFile("ZE", dir_ + "missing/"), EZELError);
}

// A TMPDIR that exists is used with a slash added; one that does not falls back to /tmp/, and
// TMPDIR is restored afterwards.
TEST_F(InTempFolder, TempFolderFollowsTmpdirWhenUsable) {
  const char* saved = std::getenv("TMPDIR");
  const std::string savedValue = saved ? saved : "";
  setenv("TMPDIR", dir_.substr(0, dir_.size() - 1).c_str(), 1);
  EXPECT_EQ(TempFolder(), dir_);
  setenv("TMPDIR", (dir_ + "missing").c_str(), 1);
  EXPECT_EQ(TempFolder(), "/tmp/");
  if (saved) setenv("TMPDIR", savedValue.c_str(), 1); else unsetenv("TMPDIR");
}

// SetSystemKindForTest overrides GetOsKind until it is given nullopt.
TEST(SystemKind, ReportsCurrentDesktopUnlessTestsSayOtherwise) {
  EXPECT_EQ(GetOsKind(), 3);
  EXPECT_FALSE(Win98OrLater());
  os::SetSystemKindForTest(1);
  EXPECT_EQ(GetOsKind(), 1);
  os::SetSystemKindForTest(std::nullopt);
  EXPECT_EQ(DefaultGUIStyle(1), 2);
  EXPECT_EQ(DefaultGUIStyle(3), 2);
  EXPECT_EQ(DefaultGUIStyle(2), 1);
  EXPECT_EQ(DefaultGUIStyle(4), 1);
}

// With no queries set the result is an empty rectangle; the first query's answer wins when it has
// one, otherwise the second is used, and an empty set puts things back.
TEST(WorkArea, FallsBackToTheScreen) {
  EXPECT_EQ(GetWorkArea(), ScreenRect{});
  SetWorkAreaQueries({[] { return std::optional<ScreenRect>(); }, [] { return ScreenRect{0, 0, 800, 600}; }});
  EXPECT_EQ(GetWorkArea(), (ScreenRect{0, 0, 800, 600}));
  SetWorkAreaQueries({[] { return std::optional<ScreenRect>(ScreenRect{0, 0, 800, 560}); }, {}});
  EXPECT_EQ(GetWorkArea(), (ScreenRect{0, 0, 800, 560}));
  SetWorkAreaQueries({});
}

}  // namespace
}  // namespace zel
