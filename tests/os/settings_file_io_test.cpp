// Loading and saving settings files: damaged files are reported and kept
// aside, never written over; writes are whole and private.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "os/profile_file.h"
#include "os/settings_file_io.h"
#include "os/settings_hive.h"
#include "temp_folder.h"

namespace zel::os {
namespace {

namespace fs = std::filesystem;

// The smallest valid hive: the signature line, one key and one text value. It also serves as the
// readable head of the huge file.
const std::string kGoodHive = "ZEL settings hive 1\n[Software\\ZEL\\Options]\n\"A\"=\"1\"\n";

// Every file in `dir` whose name starts with `prefix`.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
  // Kept-aside copies are found by the prefix "<name>.bad-".
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  }
  return found;
}

void MakeHugeFile(const std::string& path, std::string head) {
  test::WriteWholeFile(path, head);
  // 100 << 20 = 104857600 bytes. The file is extended with zero bytes after the valid head.
  ASSERT_EQ(::truncate(path.c_str(), 100 << 20), 0);
}

// Pairs a label for SCOPED_TRACE with a function that damages the file at a path.
struct BadFile {
  const char* what;
  std::function<void(const std::string&)> make;
};

std::vector<BadFile> BadHives() {
  return {
      {"empty", [](const std::string& p) { test::WriteWholeFile(p, ""); }},
      {"truncated", [](const std::string& p) { test::WriteWholeFile(p, kGoodHive.substr(0, kGoodHive.size() - 4)); }},
      {"binary", [](const std::string& p) { test::WriteWholeFile(p, std::string("\x7f" "ELF\0\0\x01\xff\n\n", 10)); }},
      {"huge", [](const std::string& p) { MakeHugeFile(p, kGoodHive); }},
      {"malformed", [](const std::string& p) { test::WriteWholeFile(p, "ZEL settings hive 1\n[Software\n"); }},
      {"a folder", [](const std::string& p) { fs::create_directory(p); }},
  };
}

TEST(SettingsFileIo, DamagedHiveIsReportedKeptAsideAndNeverOverwritten) {
  for (const BadFile& bad : BadHives()) {
    SCOPED_TRACE(bad.what);
    test::TempFolder dir;
    const std::string path = dir / "user.reg";
    bad.make(path);
    // A folder counts as size 0, and only kept files are compared by size.
    const auto size = fs::is_directory(path) ? 0 : fs::file_size(path);

    std::string kept;
    try {
      LoadHive(path);
      ADD_FAILURE() << "loaded";
    } catch (const MalformedSettingsError& e) {
      // KeptAs names where the damaged file was moved, and the message must name both that place
      // and the original path.
      kept = e.KeptAs();
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(kept), std::string::npos) << e.what();
    }
    ASSERT_FALSE(kept.empty());
    EXPECT_TRUE(fs::exists(kept));
    if (!fs::is_directory(kept)) {
      // An equal size shows the damaged file was moved as it was, not rewritten.
      EXPECT_EQ(fs::file_size(kept), size);
    }
    // The original path is left empty, so the next save cannot read the damage again.
    EXPECT_FALSE(fs::exists(path));

    // The next save starts a fresh hive; the damaged one stays where it was put.
    UpdateHive(path, [](SettingsHive& h) { h.SetValue("Software\\ZEL", "B", HiveValue::FromText("2")); });
    EXPECT_EQ(LoadHive(path).FindValue("Software\\ZEL", "B")->Text, "2");
    EXPECT_TRUE(fs::exists(kept));
  }
}

TEST(SettingsFileIo, DamagedHiveFoundBySaveIsKeptAsideBeforeAnythingIsWritten) {
  test::TempFolder dir;
  const std::string path = dir / "user.reg";
  test::WriteWholeFile(path, "not a hive\n");
  bool changed = false;
  // Save finds the damage before it runs the callback, so changed stays false and nothing is
  // written.
  EXPECT_THROW(UpdateHive(path, [&](SettingsHive&) { changed = true; }), MalformedSettingsError);
  EXPECT_FALSE(changed);
  EXPECT_FALSE(fs::exists(path));
  // Exactly one kept-aside file must exist, and it must hold the original bytes.
  auto kept = FilesStartingWith(dir.Path(), "user.reg.bad-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(test::ReadWholeFile(kept[0]), "not a hive\n");
}

TEST(SettingsFileIo, DamagedProfileIsKeptAside) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"binary", [](const std::string& p) { test::WriteWholeFile(p, std::string("[Options]\nA=\0\0\0\n", 16)); }},
      {"huge", [](const std::string& p) { MakeHugeFile(p, "[Options]\nA=1\n"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder dir;
    const std::string path = dir / "ZELW.INI";
    c.make(path);
    EXPECT_THROW(LoadProfile(path), MalformedSettingsError);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(FilesStartingWith(dir.Path(), "ZELW.INI.bad-").size(), 1u);
  }
  // Empty and cut-off profiles are ordinary ones by the profile rules.
  test::TempFolder dir;
  // An empty hive is refused, but an empty profile is an ordinary one, and so is a profile whose
  // last line has no line end.
  test::WriteWholeFile(dir / "a.INI", "");
  test::WriteWholeFile(dir / "b.INI", "[Options]\nA=1");
  EXPECT_EQ(LoadProfile(dir / "a.INI").Get("Options", "A"), std::nullopt);
  EXPECT_EQ(LoadProfile(dir / "b.INI").Get("Options", "A"), "1");
}

TEST(SettingsFileIo, WritesArePrivateWholeAndCreateTheFolders) {
  test::TempFolder dir;
  const std::string path = dir / "config/zel/user.reg";
  // A missing hive loads as empty without creating any folder.
  EXPECT_EQ(LoadHive(path).KeyExists("Software"), false);
  EXPECT_FALSE(fs::exists(dir / "config")) << "reading creates nothing";

  UpdateHive(path, [](SettingsHive& h) { h.CreateKey("Software\\ZEL"); });
  struct stat st{};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The hive is readable by its owner only, and so are the folders created for it.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat((dir / "config/zel").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // A temporary file left by a writer that was killed is replaced, not followed.
  fs::create_symlink(dir / "victim", path + ".new");
  UpdateHive(path, [](SettingsHive& h) { h.SetValue("Software\\ZEL", "A", HiveValue::FromText("1")); });
  EXPECT_FALSE(fs::exists(dir / "victim"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".new")));
  EXPECT_EQ(LoadHive(path).FindValue("Software\\ZEL", "A")->Text, "1");

  // An unchanged hive is not rewritten, so hand-written comments stay.
  test::WriteWholeFile(path, kGoodHive + "; note\n");
  // The name differs only in case and the value is the same "1", so the hive is unchanged and the
  // file keeps its note line.
  UpdateHive(path, [](SettingsHive& h) { h.SetValue("Software\\ZEL\\Options", "a", HiveValue::FromText("1")); });
  EXPECT_EQ(test::ReadWholeFile(path), kGoodHive + "; note\n");
}

}  // namespace
}  // namespace zel::os
