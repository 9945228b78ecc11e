// zel FILE...: in place and into one output file, as a process on real files.
// The expected EUC text comes from iconv, an independent converter.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "run_process.h"

namespace {

using zel::testing::RunProcess;

// ZEL_BINARY is a macro giving the path of the zel program that every test runs.
const std::string kZel = ZEL_BINARY;

// Reads the whole file as bytes. A file that cannot be opened reads as an empty string.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets a fresh folder, with a UTF-8 text and its Shift-JIS and EUC forms as made by
// iconv.
class ZelFiles : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place, so the array must be writable. Afterwards it holds the
    // new folder's name.
    char pattern[] = "/tmp/zel-files-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    const std::string utf8 = dir_ + "/text.utf8";
    std::ofstream out(utf8);
    // 3000 CR LF lines of kanji, hiragana, katakana and half-width katakana.
    for (int i = 0; i < 3000; ++i) out << "第" << i << "行：漢字とカタカナ、ひらがな。ｶﾀｶﾅ\r\n";
    out.close();
    sjis_ = Iconv("UTF-8", "SHIFT_JIS", utf8);
    euc_ = Iconv("UTF-8", "EUC-JP", utf8);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // A failed iconv run records a non-fatal failure. Whatever it wrote is still returned.
  std::string Iconv(const std::string& from, const std::string& to, const std::string& file) {
    auto r = RunProcess({"/usr/bin/iconv", "-f", from, "-t", to, file});
    EXPECT_EQ(r.exitStatus, 0);
    return r.out;
  }
  // Writes the bytes, replacing any file of that name. The temporary stream is closed at the end
  // of the statement, so the content is on disk before the path is returned.
  std::string File(const std::string& name, const std::string& content) {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << content;
    return dir_ + "/" + name;
  }

  // dir_ has no trailing slash, so every path is joined with "/".
  std::string dir_, sjis_, euc_;
};

TEST_F(ZelFiles, ConvertsInPlaceByEitherWayAndReportsEachFile) {
  // Each pass writes a and b again, so the second way also starts from Shift-JIS.
  for (const char* way : {"-TR", "-TC"}) {
    const std::string a = File("a.txt", sjis_);
    const std::string b = File("b.txt", "no kanji\n");
    zel::testing::ProcessOptions options;
    // TMPDIR points into the test folder, so the scan at the end can see any working files zel
    // would leave there.
    options.extraEnv = {"TMPDIR=" + dir_};
    auto r = RunProcess({kZel, "-E", way, a, b, dir_}, options);
    EXPECT_EQ(r.exitStatus, 0) << way;
    // One line per argument, on standard error and in argument order. b has no kanji, and the
    // folder is not a regular file.
    EXPECT_EQ(r.err, a + ": Converted: Shift-JIS to EUC\n" + b + ": Skipped: No KANJI code exists.\n" + dir_ +
                         ": Skipped: Is not a file.\n") << way;
    EXPECT_EQ(Slurp(a), euc_) << way;
    // The two files are removed, so the scan sees only what zel created.
    std::remove(a.c_str());
    std::remove(b.c_str());
    for (const auto& left : std::filesystem::directory_iterator(dir_)) {
      // rfind with position 0 checks whether the name begins with "~ZE". Any such file fails the
      // test.
      EXPECT_NE(left.path().filename().string().rfind("~ZE", 0), 0u) << way << ": " << left.path();
    }
  }
}

TEST_F(ZelFiles, OutputFileIsEmptiedByTheFirstFileAndAppendedToByTheOthers) {
  const std::string out = File("out.txt", "old text\n");
  const std::string a = File("a.txt", sjis_);
  const std::string b = File("b.txt", sjis_);
  // With -O, both inputs go into out, and its old text is replaced first.
  auto r = RunProcess({kZel, "-E", "-O", out, a, b});
  EXPECT_EQ(r.exitStatus, 0);
  // Two copies of the EUC text, a then b, with nothing left of "old text".
  EXPECT_EQ(Slurp(out), euc_ + euc_);
  EXPECT_EQ(Slurp(a), sjis_);
  // -V goes back to converting in place; the output file is left alone.
  auto v = RunProcess({kZel, "-E", "-O", out, "-V", a});
  EXPECT_EQ(v.exitStatus, 0);
  EXPECT_EQ(Slurp(a), euc_);
  EXPECT_EQ(Slurp(out), euc_ + euc_);
  // The output file itself is never taken as an input.
  auto self = RunProcess({kZel, "-S", "-O", out, out});
  EXPECT_NE(self.err.find("入力元には指定できません"), std::string::npos);
  EXPECT_EQ(Slurp(out), euc_ + euc_);
}

TEST_F(ZelFiles, QuotedPatternsSkipHiddenFilesAndFolders) {
  File("x1.txt", sjis_);
  File("x2.txt", sjis_);
  File(".x3.txt", sjis_);
  std::filesystem::create_directory(dir_ + "/x4.txt");
  auto r = RunProcess({kZel, "-E", dir_ + "/x*.txt", dir_ + "/nothing*"});
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.err, dir_ + "/x1.txt: Converted: Shift-JIS to EUC\n" + dir_ + "/x2.txt: Converted: Shift-JIS to EUC\n");
  EXPECT_EQ(Slurp(dir_ + "/.x3.txt"), sjis_);
}

TEST_F(ZelFiles, StopsAtTheFirstAbortedFile) {
  const std::string a = File("a.txt", sjis_);
  const std::string b = File("b.txt", sjis_);
  // The folder "missing" does not exist, so the output file cannot be opened.
  auto r = RunProcess({kZel, "-E", "-O", dir_ + "/missing/out.txt", a, b});
  EXPECT_EQ(r.exitStatus, 1);
  // b never appears, so zel stopped after the first file, with exit status 1.
  EXPECT_EQ(r.err, a + ": Aborted.\n" + dir_ + "/missing/out.txt をオープンできません\n");
  // -O with no file name after it is a usage error, with status 2.
  EXPECT_EQ(RunProcess({kZel, "-E", a, "-O"}).exitStatus, 2);
}

TEST_F(ZelFiles, PreserveTimestampAndModesSurviveTheReplacement) {
  const std::string a = File("a.txt", sjis_);
  // 0751 includes execute bits, so the mode check cannot pass by chance with a common default
  // mode.
  chmod(a.c_str(), 0751);
  // UTIME_OMIT leaves the access time alone. The modification time gets a nonzero nanosecond part,
  // 987654321, so the check covers full precision.
  const timespec when[2] = {{0, UTIME_OMIT}, {1000000000, 987654321}};
  ASSERT_EQ(utimensat(AT_FDCWD, a.c_str(), when, 0), 0);
  auto r = RunProcess({kZel, "-E", "-P", a});
  EXPECT_EQ(r.exitStatus, 0);
  struct stat st;
  ASSERT_EQ(stat(a.c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
  EXPECT_EQ(st.st_mtim.tv_nsec, 987654321);
  // The mask 07777 drops the file-type bits and keeps the permission and special bits.
  EXPECT_EQ(st.st_mode & 07777, 0751u);
}

}  // namespace
