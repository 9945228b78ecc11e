#include "cli/convert_files.h"

#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <optional>
#include <set>
#include <utility>

#include "engine/conversion_label.h"
#include "engine/driver.h"
#include "engine/path_utils.h"
#include "engine/temp_names.h"
#include "engine/zel_file.h"

namespace zel::cli {

namespace {
volatile std::sig_atomic_t g_stopRequested = 0;

void RequestStop(int) { g_stopRequested = 1; }

// A signal lets the file in hand finish; a second one ends the process at
// once, which never costs the user's text either.
void StopAfterTheFileInHandOnSignals() {
  struct sigaction action {};
  action.sa_handler = RequestStop;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
}

// Replacements waiting for one flush of the file system at most.
constexpr std::size_t kBatchFiles = 500;

void Report(const std::string& line) { std::fwrite(line.data(), 1, line.size(), stderr); }

void ReportAborted(const std::string& path, const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Report(path + ": Aborted.\n" + e.what() + "\n");
  }
}

std::string Outcome(const TZELFile& entry) {
  if (entry.Status == status::Converted) return "Converted: " + ConversionLabel(entry.Codes);
  return std::string("Skipped: ") + ReasonText(entry.Reason);
}

// The steps of a run for one entry; the entry ends converted or skipped, or the failure is passed on.
void ConvertEntry(Driver& driver, TZELFile& entry, TZELFile* output) {
  driver.ExamineFile(entry);
  if (entry.Status == status::Ready) driver.OpenInput(entry);
  if (entry.Status != status::Ready) return;
  try {
    driver.ConvertFile(entry, output);
  } catch (...) {
    try {
      driver.CloseInput();
    } catch (const std::exception&) {
      // The conversion's own failure is the one to report.
    }
    throw;
  }
  driver.CloseInput();
  if (entry.Status != status::Ready) return;
  driver.ShowConvertedKind(entry);
  if (output != nullptr) driver.MarkOutputWritten(*output);
  entry.Status = status::Converted;
}

constexpr char kIsTheOutputFile[] = "このファイルは、すでに出力先として指定されているため、入力元には指定できません。";

// The identity of an existing file, so that two names of one file count once.
std::optional<std::pair<dev_t, ino_t>> FileIdentity(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return std::make_pair(st.st_dev, st.st_ino);
}

// The files in the order given, each once, without the output file (warned about).
std::vector<std::string> InputList(const std::vector<std::string>& files, const ConvSettings& settings,
                                   const std::string& outputFile) {
  const auto outputId = settings.OutputToFile ? FileIdentity(outputFile) : std::nullopt;
  const std::string outputPath = settings.OutputToFile ? ToLongPath(outputFile) : std::string();
  std::set<std::string> seenPaths;
  std::set<std::pair<dev_t, ino_t>> seenFiles;
  std::vector<std::string> inputs;
  for (const std::string& file : files) {
    const auto id = FileIdentity(file);
    const std::string longPath = ToLongPath(file);
    if ((outputId && id == outputId) || (!outputPath.empty() && longPath == outputPath)) {
      Report("zel: " + file + "\n" + kIsTheOutputFile + "\n");
      continue;
    }
    if (!seenPaths.insert(longPath).second) continue;
    if (id && !seenFiles.insert(*id).second) continue;
    inputs.push_back(file);
  }
  return inputs;
}
}  // namespace

int RunConvertFiles(ConvSettings& settings, const std::vector<std::string>& files,
                    const std::string& outputFile) {
  TZELFile output;
  output.Path = outputFile;
  output.Codes = 3;
  if (settings.TempDir.empty()) settings.TempDir = TempFolder();
  settings.ApplyEscapeSequence();
  Engine engine(settings);
  engine.AllocateBuffers();
  Driver driver(engine);
  ReplacementBatch batch;
  if (!settings.OutputToFile && settings.WayToOverwrite == 0) driver.Batch = &batch;
  StopAfterTheFileInHandOnSignals();

  // A file's line is printed only once its replacement is durable; lines of
  // later files wait behind it so that the order stays that of the files.
  struct Line {
    std::string Path;
    std::string Text;
  };
  std::vector<Line> waiting;
  std::vector<std::size_t> lineOfReplacement;
  auto commitBatch = [&]() -> bool {
    std::optional<ReplacementBatch::Failure> failure = batch.Commit();
    const std::size_t printed = failure ? lineOfReplacement[failure->Index] : waiting.size();
    for (std::size_t i = 0; i < printed; ++i) Report(waiting[i].Text);
    if (failure) ReportAborted(waiting[printed].Path, failure->Error);
    waiting.clear();
    lineOfReplacement.clear();
    return !failure;
  };

  for (const std::string& path : InputList(files, settings, outputFile)) {
    if (g_stopRequested) break;
    TZELFile entry;
    entry.Path = path;
    const std::size_t queued = batch.Size();
    try {
      ConvertEntry(driver, entry, settings.OutputToFile ? &output : nullptr);
    } catch (const std::exception&) {
      const std::exception_ptr error = std::current_exception();
      if (commitBatch()) ReportAborted(path, error);
      return 1;
    }
    Line line{path, path + ": " + Outcome(entry) + "\n"};
    if (batch.Size() != queued) lineOfReplacement.push_back(waiting.size());
    if (batch.Size() == 0) {
      Report(line.Text);
    } else {
      waiting.push_back(std::move(line));
    }
    if (batch.Size() >= kBatchFiles && !commitBatch()) return 1;
  }
  if (!commitBatch()) return 1;
  if (g_stopRequested) {
    Report("zel: stopped by a signal; the files after this point were not converted\n");
    return 1;
  }
  return 0;
}

}  // namespace zel::cli
