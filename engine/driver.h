#pragma once
// Converting one file: examine it, open it, convert it into a temporary file
// or the output file, and put the result in place of the input. Every outcome
// is recorded in the entry; failures are EZELError or os::OsError.
//
// Replacing the input never loses its text: the temporary file is new and
// private, flushed to disk before the input is touched, and in rename mode
// takes the input's permissions and replaces it in one step.
#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/file_streams.h"
#include "engine/replacement_batch.h"
#include "os/file.h"

namespace zel {

class Driver {
public:
  explicit Driver(Engine& engine) : engine_(engine) {}

  void ExamineFile(TZELFile& entry);
  void OpenInput(TZELFile& entry);
  // Only when entry.Status is 1 after OpenInput; `output` is null unless OutputToFile.
  void ConvertFile(TZELFile& entry, TZELFile* output);
  void CloseInput();
  void ShowConvertedKind(TZELFile& entry);
  // True when the output entry changed and must be shown again.
  bool MarkOutputWritten(TZELFile& output);

  std::uint64_t SizeAtExamine = 0;
  timespec SavedWriteTime{};
  bool InputOpen = false;
  // The temporary file of the last conversion that made one; the viewer reads it.
  std::string TempFileName;
  // A temporary conversion for the viewer: the caller also sets OutputToFile
  // and WayToOverwrite to 1 for the call, and deletes the file afterwards.
  bool ForViewer = false;
  // When set, a replacement by rename is queued here instead of being made at
  // once; the caller commits the batch before it reports the file as done.
  ReplacementBatch* Batch = nullptr;

private:
  struct Output {
    os::File File;
    bool IsTemp = false;
    bool Created = false;          // this conversion created or emptied it
    std::uint64_t FormerSize = 0;  // length before appending
  };
  Output OpenOutput(const std::string& inputTarget, TZELFile* output);
  void ConvertInto(Output& out);
  void DiscardOutput(Output& out);
  void PutInPlace(const TZELFile& entry, const std::string& target);
  void CopyBack(const std::string& path);
  void SetWriteTime(os::File& file);

  Engine& engine_;
  os::File input_;
  std::optional<FileSource> source_;
  struct stat inputStatus_{};
};

}  // namespace zel
