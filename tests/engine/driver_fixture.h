/*
 * Creates a temporary folder with a tmp subfolder, which is set as the engine's TempDir, and
 * allocates the engine's buffers before each test. Run takes one entry through the driver's steps
 * in order: examine, open, convert, close, then report the kind and mark the output. It stops at
 * the first step that leaves the entry no longer Ready. engine_ is built from settings_ and
 * driver_ from engine_, so the three members must stay declared in that order.
 */
#pragma once
// A temporary folder with real files, and one engine and driver over them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/driver.h"

namespace zel::testing {

// "日本語テキスト\n" twice, in each code.
inline const std::string kSjisText = "\x93\xfa\x96\x7b\x8c\xea\x83\x65\x83\x4c\x83\x58\x83\x67\n"
                                     "\x93\xfa\x96\x7b\x8c\xea\x83\x65\x83\x4c\x83\x58\x83\x67\n";
inline const std::string kEucText = "\xc6\xfc\xcb\xdc\xb8\xec\xa5\xc6\xa5\xad\xa5\xb9\xa5\xc8\n"
                                    "\xc6\xfc\xcb\xdc\xb8\xec\xa5\xc6\xa5\xad\xa5\xb9\xa5\xc8\n";
inline const std::string kJisText = "\x1b$BF|K\\8l%F%-%9%H\x1b(J\n\x1b$BF|K\\8l%F%-%9%H\x1b(J\n";

class DriverFixture : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zel-driver-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    // dir_ ends with "/", so file names are appended to it directly.
    dir_ = std::string(tmpl) + "/";
    std::filesystem::create_directory(dir_ + "tmp");
    settings_.TempDir = dir_ + "tmp/";
    engine_.AllocateBuffers();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ + name, std::ios::binary) << bytes;
    return dir_ + name;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static TZELFile Entry(const std::string& path) {
    TZELFile e;
    e.Path = path;
    return e;
  }
  static TZELFile OutputEntry(const std::string& path) {
    TZELFile e = Entry(path);
    e.Codes = 3;
    return e;
  }
  // The steps of a run for one entry; a failure marks it aborted and continues.
  void Run(TZELFile& entry, TZELFile* output = nullptr) {
    driver_.ExamineFile(entry);
    if (entry.Status == status::Ready) driver_.OpenInput(entry);
    if (entry.Status != status::Ready) return;
    // CloseInput runs whether ConvertFile returns or throws. On a throw, the entry is marked
    // Aborted and the exception is passed on to the test.
    try {
      driver_.ConvertFile(entry, output);
      driver_.CloseInput();
    } catch (...) {
      driver_.CloseInput();
      entry.Status = status::Aborted;
      throw;
    }
    // ConvertFile can change the status without throwing. In that case the entry keeps the status
    // it was given, and none of the steps below run.
    if (entry.Status != status::Ready) return;
    driver_.ShowConvertedKind(entry);
    // The output entry is marked only when OutputToFile is set and an output entry was passed.
    if (settings_.OutputToFile && output != nullptr) driver_.MarkOutputWritten(*output);
    entry.Status = status::Converted;
  }
  // Counts the entries directly in the folder, subfolders included, without going into them.
  std::size_t FilesIn(const std::string& folder) const {
    auto it = std::filesystem::directory_iterator(folder);
    return static_cast<std::size_t>(std::distance(begin(it), end(it)));
  }

  std::string dir_;
  ConvSettings settings_;
  Engine engine_{settings_};
  Driver driver_{engine_};
};

}  // namespace zel::testing
