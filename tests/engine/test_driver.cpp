// Converting real files: every skip, both ways of overwriting, the output file,
// time stamps, the viewer's copy and the engine's own error messages.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "driver_fixture.h"
#include "engine/zel_error.h"
#include "os/os_error.h"

namespace zel::testing {
namespace {

// One row of the skip table: the two code settings copied into settings_ before the run, the bytes
// written to the file, and the reason and icon the skipped entry must report.
struct SkipCase {
  const char* name;
  std::string content;
  std::uint8_t inputCode;
  std::uint8_t outputCode;
  std::uint8_t reason;
  FileImage image;  // FileImage::Unknown: the icon stays
};

// Each row gets its own file and goes through a full Run; it must come back Skipped with its own
// reason and icon, and the bytes on disk must match what was written.
TEST_F(DriverFixture, EverySkipLeavesTheFileAlone) {
  const SkipCase cases[] = {
      {"empty", "", 0, 1, reason::Empty, FileImage::Unknown},
      {"binary", std::string("\0\1\2\3\4\5\6\7", 8) + "text", 0, 1, reason::MaybeBinary, FileImage::Binary},
      {"sjis", kSjisText, 0, kOutShiftJis, reason::AlreadyShiftJis, FileImage::ShiftJIS},
      {"euc", kEucText, 0, kOutEuc, reason::AlreadyEuc, FileImage::EUC},
      {"jis", kJisText, 0, kOutJis, reason::AlreadyJis, FileImage::JIS},
      {"ascii", "plain text\n", 0, kOutEuc, reason::NoKanji, FileImage::Ascii},
      {"unknown", "\xe4\xa2 \xe4\xa2 \xe4\xa2\n", 0, kOutEuc, reason::CannotIdentify, FileImage::CantIdent},
      {"given sjis", kSjisText, 1, kOutShiftJis, reason::NothingToDo, FileImage::Unknown},
  };
  for (const SkipCase& c : cases) {
    settings_.InputKanjiCode = c.inputCode;
    settings_.OutputKanjiCode = c.outputCode;
    const std::string path = Write(c.name, c.content);
    TZELFile entry = Entry(path);
    Run(entry);
    EXPECT_EQ(entry.Status, status::Skipped) << c.name;
    EXPECT_EQ(entry.Reason, c.reason) << c.name;
    EXPECT_EQ(entry.Bitmap, c.image) << c.name;
    EXPECT_EQ(Read(path), c.content) << c.name;
  }
  // Eight case files plus the tmp folder make nine entries; a tenth would be a temporary file the
  // driver left behind.
  EXPECT_EQ(FilesIn(dir_), 9u);  // no temporary file anywhere
  EXPECT_EQ(FilesIn(dir_ + "tmp"), 0u);
}

// None of these names is a regular file: "missing" is never created, "dangling" points to nothing,
// "loop" points to itself, "fifo" is a named pipe and "folder" a directory.
TEST_F(DriverFixture, ThingsThatAreNoFilesAreSkipped) {
  ASSERT_EQ(mkfifo((dir_ + "fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(dir_ + "folder");
  std::filesystem::create_symlink(dir_ + "nowhere", dir_ + "dangling");
  // A link that names itself cannot be resolved, so the driver must treat it like the dangling
  // link and report NotFound.
  std::filesystem::create_symlink(dir_ + "loop", dir_ + "loop");
  struct Case { const char* name; std::uint8_t reason; FileImage image; };
  for (const Case& c : {Case{"missing", reason::NotFound, FileImage::Isnt},
                        Case{"dangling", reason::NotFound, FileImage::Isnt},
                        Case{"loop", reason::NotFound, FileImage::Isnt},
                        Case{"fifo", reason::VolumeLabel, FileImage::Isnt},
                        Case{"folder", reason::Directory, FileImage::Dir}}) {
    TZELFile entry = Entry(dir_ + c.name);
    Run(entry);
    EXPECT_EQ(entry.Status, status::Skipped) << c.name;
    EXPECT_EQ(entry.Reason, c.reason) << c.name;
    EXPECT_EQ(entry.Bitmap, c.image) << c.name;
  }
}

// Another descriptor holds an exclusive flock for the whole of Run; the driver must give up with
// AccessDenied and leave the Shift-JIS text untouched.
TEST_F(DriverFixture, AFileLockedByAnotherProgramIsSkippedAsInUse) {
  const std::string path = Write("locked", kSjisText);
  int fd = open(path.c_str(), O_RDONLY);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  settings_.OutputKanjiCode = kOutEuc;
  TZELFile entry = Entry(path);
  Run(entry);
  // The lock is released only after Run returns, so it covers every step the driver takes.
  close(fd);
  EXPECT_EQ(entry.Status, status::Skipped);
  EXPECT_EQ(entry.Reason, reason::AccessDenied);
  EXPECT_EQ(Read(path), kSjisText);
}

// With the default WayToOverwrite the converted text replaces the file; the permission bits must
// carry over, and a symlink must stay a link while its target gets the new text.
TEST_F(DriverFixture, RenameReplacesTheFileKeepingModeAndLinks) {
  settings_.OutputKanjiCode = kOutEuc;
  for (mode_t mode : {0600, 0755, 0640}) {
    const std::string path = Write("m" + std::to_string(mode), kSjisText);
    chmod(path.c_str(), mode);
    TZELFile entry = Entry(path);
    Run(entry);
    EXPECT_EQ(Read(path), kEucText);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // Masking with 07777 drops the file type bits and keeps the permission, setuid, setgid and
    // sticky bits.
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(entry.Codes, 0x11);  // Shift-JIS to EUC
    EXPECT_EQ(entry.Bitmap, FileImage::EUC);
  }
  std::filesystem::create_directory(dir_ + "real");
  const std::string target = Write("real/file", kSjisText);
  // The target is relative, so it resolves against the link's folder, dir_, to dir_/real/file.
  std::filesystem::create_symlink("real/file", dir_ + "link");
  TZELFile linked = Entry(dir_ + "link");
  Run(linked);
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ + "link"));
  EXPECT_EQ(Read(target), kEucText);
  // real/ must hold only the rewritten file, with no temporary file next to the target.
  EXPECT_EQ(FilesIn(dir_ + "real"), 1u);
  EXPECT_EQ(FilesIn(dir_), 6u);  // three files, two folders, the link: no temporary file
}

// WayToOverwrite 1 rewrites the existing file in place; the output is shorter, 20 bytes of CR LF
// text becoming 18, so the old last two bytes must be cut off.
TEST_F(DriverFixture, CopyBackRewritesTheSameFileAndCutsTheOldTail) {
  settings_.WayToOverwrite = 1;
  settings_.OutputNewlineCode = 2;  // CR LF to LF makes the text shorter
  const std::string path = Write("crlf", "line one\r\nline two\r\n");
  const std::string hardLink = dir_ + "second-name";
  // A hard link is a second name for the same inode; if the driver replaced the file instead, this
  // name would still show the CR LF text.
  ASSERT_EQ(link(path.c_str(), hardLink.c_str()), 0);
  TZELFile entry = Entry(path);
  Run(entry);
  EXPECT_EQ(Read(path), "line one\nline two\n");
  EXPECT_EQ(Read(hardLink), "line one\nline two\n");  // the same file was rewritten
  EXPECT_EQ(entry.Codes, 0x04);                       // Ascii, newlines only
  EXPECT_EQ(FilesIn(dir_ + "tmp"), 0u);
}

// Both ways of overwriting must carry the modification time over, seconds and nanoseconds alike.
TEST_F(DriverFixture, PreserveTimestampKeepsNanosecondsInBothModes) {
  settings_.OutputKanjiCode = kOutJis;
  settings_.PreserveTimestamp = true;
  for (std::uint8_t way : {0, 1}) {
    settings_.WayToOverwrite = way;
    const std::string path = Write("time" + std::to_string(way), kSjisText);
    // The first timespec is the access time, left alone by UTIME_OMIT; the second sets the
    // modification time.
    const timespec when[2] = {{0, UTIME_OMIT}, {1234567890, 123456789}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), when, 0), 0);
    TZELFile entry = Entry(path);
    Run(entry);
    EXPECT_EQ(Read(path), kJisText);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1234567890);
    EXPECT_EQ(st.st_mtim.tv_nsec, 123456789);
  }
}

// With OutputToFile set, every input is added to one output file, whose old text is dropped on the
// first run; the inputs themselves are never changed.
TEST_F(DriverFixture, OutputFileIsEmptiedFirstThenAppendedTo) {
  settings_.OutputToFile = true;
  settings_.OutputKanjiCode = kOutEuc;
  const std::string outPath = Write("out", "old contents\n");
  TZELFile output = OutputEntry(outPath);
  TZELFile ascii = Entry(Write("a", "ascii\n"));
  // Passing the output entry makes Run write the converted text there instead of into the input.
  Run(ascii, &output);
  EXPECT_EQ(output.Status, status::Converted);
  EXPECT_EQ(output.Codes, 3);  // ASCII gives the output file no code yet
  TZELFile sjis = Entry(Write("s", kSjisText));
  TZELFile binary = Entry(Write("b", std::string("\0\1\2\3\4\5\6\7", 8)));
  Run(sjis, &output);
  Run(binary, &output);
  // "old contents" is gone; the ASCII text, the converted Shift-JIS text and the binary bytes
  // follow in run order, the binary bytes copied unchanged.
  EXPECT_EQ(Read(outPath), "ascii\n" + kEucText + std::string("\0\1\2\3\4\5\6\7", 8));
  EXPECT_EQ(output.Codes, kOutEuc);
  EXPECT_EQ(output.Bitmap, FileImage::EUC);
  EXPECT_EQ(sjis.Bitmap, FileImage::ShiftJIS);  // the input itself is unchanged
  EXPECT_EQ(binary.Bitmap, FileImage::Binary);
  EXPECT_EQ(Read(sjis.Path), kSjisText);
}

// Mode 0444 blocks rewriting the file, but reading it still works, so the same file converts into
// a separate output file.
TEST_F(DriverFixture, ReadOnlyFileIsSkippedInPlaceButWrittenToTheOutputFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write every file; tests/faults covers this without privileges";
  const std::string path = Write("ro", kSjisText);
  chmod(path.c_str(), 0444);
  settings_.OutputKanjiCode = kOutEuc;
  TZELFile entry = Entry(path);
  Run(entry);
  EXPECT_EQ(entry.Reason, reason::ReadOnly);
  settings_.OutputToFile = true;
  TZELFile output = OutputEntry(dir_ + "out");
  TZELFile again = Entry(path);
  Run(again, &output);
  EXPECT_EQ(Read(dir_ + "out"), kEucText);
}

// Runs the steps up to the conversion, changes the file, then converts.
class ChangedBetweenSteps : public DriverFixture {
protected:
  // The entry is examined while it holds the first text, then the file is rewritten before
  // OpenInput, so ConvertFile reads bytes that the examination never saw.
  void ExamineThenChange(TZELFile& entry, const std::string& newContent) {
    driver_.ExamineFile(entry);
    ASSERT_EQ(entry.Status, status::Ready);
    // Write takes a name inside dir_, so only the last part of the path is passed.
    Write(FileNamePart(entry.Path), newContent);
    driver_.OpenInput(entry);
  }
  // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole string is returned;
  // "/x/f" gives "f".
  static std::string FileNamePart(const std::string& path) { return path.substr(path.rfind('/') + 1); }
};

// The file is examined as Shift-JIS but holds nothing when converted, so the conversion step
// itself must skip it as Empty.
TEST_F(ChangedBetweenSteps, AFileThatBecameEmptyIsSkipped) {
  TZELFile entry = Entry(Write("f", kSjisText));
  ExamineThenChange(entry, "");
  driver_.ConvertFile(entry, nullptr);
  driver_.CloseInput();
  EXPECT_EQ(entry.Status, status::Skipped);
  EXPECT_EQ(entry.Reason, reason::Empty);
}

// The file doubles after examination; in both ways the conversion must throw the size mismatch
// error, leave the doubled text on disk and leave no temporary file.
TEST_F(ChangedBetweenSteps, ASizeChangeAbortsAndKeepsEveryoneText) {
  settings_.OutputKanjiCode = kOutEuc;
  for (std::uint8_t way : {0, 1}) {
    settings_.WayToOverwrite = way;
    TZELFile entry = Entry(Write("f", kSjisText));
    ExamineThenChange(entry, kSjisText + kSjisText);
    try {
      driver_.ConvertFile(entry, nullptr);
      FAIL() << "no error";
    } catch (const EZELError& e) {
      EXPECT_STREQ(e.what(), "読み込んだサイズとファイルのサイズが一致しません");
    }
    driver_.CloseInput();
    EXPECT_EQ(Read(entry.Path), kSjisText + kSjisText);
    EXPECT_EQ(FilesIn(dir_ + "tmp"), 0u);
    // Each round rewrites the same "f", so the folder holds only that file and tmp/.
    EXPECT_EQ(FilesIn(dir_), 2u);  // the file and tmp/
  }
  // Appending: the output file is cut back to its earlier text.
  settings_.OutputToFile = true;
  const std::string outPath = Write("out", "earlier\n");
  TZELFile output = OutputEntry(outPath);
  // This marks the output entry Converted, the status test 140 shows after a run, and the input
  // then grows by "more" after examination.
  output.Status = status::Converted;
  TZELFile entry = Entry(Write("g", kSjisText));
  ExamineThenChange(entry, kSjisText + "more");
  EXPECT_THROW(driver_.ConvertFile(entry, &output), EZELError);
  driver_.CloseInput();
  // The failed append must cut the output file back to exactly its earlier eight bytes.
  EXPECT_EQ(Read(outPath), "earlier\n");
}

// In viewer mode the converted bytes go to a new file under tmp/ whose name ends up in
// TempFileName; the file stays there after the run and the input is left as it was.
TEST_F(DriverFixture, ViewerCopyIsMadeInTheTempFolderAndKept) {
  settings_.OutputKanjiCode = kOutEuc;
  settings_.OutputToFile = true;  // what the caller sets for the viewer
  settings_.WayToOverwrite = 1;
  driver_.ForViewer = true;
  const std::string binaryBytes = std::string("\0\1\2\3\4\5\6\7", 8) + "bin";
  for (const std::string& content : {kSjisText, binaryBytes}) {
    TZELFile entry = Entry(Write("v", content));
    // Clearing the name keeps the prefix check from passing on the name left by the previous
    // round.
    driver_.TempFileName.clear();
    Run(entry);
    // rfind with position 0 can only match at the start, so this tests for a prefix.
    ASSERT_EQ(driver_.TempFileName.rfind(dir_ + "tmp/~ZE", 0), 0u);
    // Shift-JIS text arrives as EUC; the binary bytes are copied unchanged.
    EXPECT_EQ(Read(driver_.TempFileName), content == kSjisText ? kEucText : binaryBytes);
    EXPECT_EQ(Read(entry.Path), content);
  }
  EXPECT_EQ(FilesIn(dir_ + "tmp"), 2u);
}

// Copy-back needs a temporary file in TempDir, which does not exist, so the run must fail with
// that message, mark the entry Aborted and close the input.
TEST_F(DriverFixture, EngineMessagesForFilesThatCannotBeMade) {
  settings_.OutputKanjiCode = kOutEuc;
  settings_.WayToOverwrite = 1;
  settings_.TempDir = dir_ + "missing/";
  TZELFile entry = Entry(Write("f", kSjisText));
  try {
    Run(entry);
    FAIL() << "no error";
  } catch (const EZELError& e) {
    EXPECT_STREQ(e.what(), "テンポラリファイルを作成できません");
  }
  EXPECT_EQ(entry.Status, status::Aborted);
  EXPECT_FALSE(driver_.InputOpen);

  settings_.OutputToFile = true;
  // The output file's folder is missing too; this message names the path it could not open.
  TZELFile output = OutputEntry(dir_ + "missing/out");
  TZELFile again = Entry(entry.Path);
  try {
    Run(again, &output);
    FAIL() << "no error";
  } catch (const EZELError& e) {
    EXPECT_EQ(std::string(e.what()), dir_ + "missing/out をオープンできません");
  }
  EXPECT_EQ(Read(entry.Path), kSjisText);
}

}  // namespace
}  // namespace zel::testing
