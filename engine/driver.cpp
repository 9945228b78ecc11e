/*
 * Takes one file through examination, conversion by the engine and placement on disk. ExamineFile
 * records the size that ConvertInto later compares with the bytes read, OpenInput starts the
 * engine's input and saves the write time that SetWriteTime restores, and ConvertFile needs both
 * first. Output goes to a temporary file, which then replaces the input by rename (possibly queued
 * in Batch) or is copied back, or is appended to one shared output file. Errors raised while a
 * temporary file is still on disk carry its name.
 */
#include "engine/driver.h"

#include "engine/path_utils.h"
#include "engine/temp_names.h"
#include "engine/zel_error.h"
#include "os/dir_search.h"
#include "os/fs_ops.h"
#include "os/os_error.h"

namespace zel {

namespace {
constexpr char kGetTimeFailed[] = "タイムスタンプの取得に失敗しました";
constexpr char kSetTimeFailed[] = "タイムスタンプのセットに失敗しました";
constexpr char kSizeMismatch[] = "読み込んだサイズとファイルのサイズが一致しません";
constexpr char kCopyFailed[] = "テンポラリファイルのコピーに失敗しました";
constexpr char kCannotOpen[] = " をオープンできません";

void Skip(TZELFile& entry, std::uint8_t why) {
  entry.Status = status::Skipped;
  entry.Reason = why;
}

FileImage ImageOfOutputCode(std::uint8_t outputKanjiCode) {
  switch (outputKanjiCode) {
    case kOutShiftJis: return FileImage::ShiftJIS;
    case kOutEuc: return FileImage::EUC;
    default: return FileImage::JIS;
  }
}

// The note that tells the user where the converted text was left.
std::string TempFileNote(const std::string& name) { return " (テンポラリファイル: " + name + ")"; }
}  // namespace

void Driver::ExamineFile(TZELFile& entry) {
  std::optional<os::FoundFile> found = os::FindFile(entry.Path);
  if (!found) {
    Skip(entry, reason::NotFound);
    entry.Bitmap = FileImage::Isnt;
    return;
  }
  // Recorded for ConvertInto, which refuses a conversion whose byte count differs.
  SizeAtExamine = found->Size;
  if (found->NotRegular) {
    Skip(entry, reason::VolumeLabel);
    entry.Bitmap = FileImage::Isnt;
  } else if (found->Directory) {
    Skip(entry, reason::Directory);
    entry.Bitmap = FileImage::Dir;
  } else if (found->ReadOnly && !engine_.Settings().OutputToFile) {
    Skip(entry, reason::ReadOnly);
  } else if (found->Size == 0) {
    Skip(entry, reason::Empty);
  } else {
    entry.Status = status::Ready;
    entry.Reason = reason::Convertible;
  }
}

void Driver::OpenInput(TZELFile& entry) {
  try {
    input_ = os::File::OpenRead(entry.Path);
  } catch (const os::OsError& e) {
    // Only access-denied or in-use turns into a skip; any other open error propagates.
    if (!os::IsAccessDeniedOrInUse(e.Errno())) throw;
    Skip(entry, reason::AccessDenied);
    return;
  }
  InputOpen = true;
  try {
    inputStatus_ = input_.Status();
  } catch (const os::OsError&) {
    CloseInput();
    // When timestamps are preserved the failure is reported as the time error, since the saved
    // time is needed later.
    if (engine_.Settings().PreserveTimestamp) throw EZELError(kGetTimeFailed);
    throw;
  }
  // Something that is no longer a regular file (swapped in since the examination) is never read.
  if (!S_ISREG(inputStatus_.st_mode)) {
    CloseInput();
    throw EZELError(entry.Path + kCannotOpen);
  }
  SavedWriteTime = inputStatus_.st_mtim;
  source_.emplace(input_);
  engine_.BeginInput(*source_);
}

void Driver::CloseInput() {
  if (!InputOpen) return;
  InputOpen = false;
  source_.reset();
  input_.Close();
}

void Driver::ConvertFile(TZELFile& entry, TZELFile* output) {
  // No bytes at all: the file has emptied since ExamineFile saw a nonzero size.
  if (engine_.ReadBlock()) {
    Skip(entry, reason::Empty);
    return;
  }
  engine_.ClassifyInput(entry);
  // ClassifyInput may have skipped it (binary, or nothing to change), and then no output is
  // opened.
  if (entry.Status != status::Ready) return;

  const ConvSettings& s = engine_.Settings();
  // A symbolic link is converted where it points, and stays a link.
  const std::string target = os::FollowLinks(entry.Path);
  Output out = OpenOutput(target, output);
  // Errors from here on name the temporary file when it is left on disk, so the message says where
  // the text remains.
  try {
    ConvertInto(out);
    CloseInput();
    if (!s.OutputToFile) PutInPlace(entry, target);
  } catch (const os::OsError& e) {
    if (out.IsTemp && os::NameExists(TempFileName)) throw os::OsError(e, TempFileNote(TempFileName));
    throw;
  } catch (const EZELError& e) {
    if (out.IsTemp && os::NameExists(TempFileName)) throw EZELError(e.what() + TempFileNote(TempFileName));
    throw;
  }
}

Driver::Output Driver::OpenOutput(const std::string& inputTarget, TZELFile* output) {
  const ConvSettings& s = engine_.Settings();
  Output out;
  // A viewer always gets a temporary file, even when an output file is set.
  if (!s.OutputToFile || ForViewer) {
    // Rename mode creates the temporary file in the target's folder, so the rename stays within
    // one folder; copy mode uses TempDir.
    const std::string folder = s.WayToOverwrite == 0 ? FolderPart(inputTarget) : s.TempDir;
    TempFile temp = CreateTempFile("ZE", folder);
    TempFileName = std::move(temp.Name);
    out.File = std::move(temp.File);
    out.IsTemp = out.Created = true;
    return out;
  }
  // Appends when an earlier input already went into this output; FormerSize then records where
  // this file's text starts, for DiscardOutput.
  const bool append = output->Status == status::Converted;
  try {
    out.File = os::File::OpenOrCreate(output->Path, !append);
    out.FormerSize = append ? out.File.SeekToEnd() : 0;
  } catch (const os::OsError&) {
    throw EZELError(output->Path + kCannotOpen);
  }
  out.Created = !append;
  return out;
}

void Driver::ConvertInto(Output& out) {
  const ConvSettings& s = engine_.Settings();
  FileSink sink(out.File);
  engine_.BeginOutput(sink);
  engine_.Dispatch();
  engine_.FlushOutput();
  if (s.RemoveCtrlZ) engine_.RemoveTrailingCtrlZ();

  // The file may have changed between the examination and the reading.
  if (engine_.TotalRead != SizeAtExamine) {
    DiscardOutput(out);
    throw EZELError(kSizeMismatch);
  }
  if (out.IsTemp && !ForViewer) {
    // In rename mode the temporary file becomes the input: it takes the
    // input's permissions, and its text and mode reach the disk before the
    // rename. In copy mode the text is on disk before the input is touched.
    const bool byRename = !s.OutputToFile && s.WayToOverwrite == 0;
    if (byRename) {
      out.File.TakeOwnerAndMode(inputStatus_);
      // The time goes with the text, so the file never shows a wrong one.
      if (s.PreserveTimestamp) SetWriteTime(out.File);
    }
    if (!(byRename && Batch != nullptr)) out.File.Sync();  // a batch flushes all its files at once
  }
  out.File.Close();
}

void Driver::DiscardOutput(Output& out) {
  // Created covers the temporary file and an output opened fresh; both hold only this conversion's
  // text, so the whole file goes.
  if (out.Created) {
    out.File.Close();
    os::RemoveFile(out.File.Path());
  } else {
    // Appending: the earlier text of the output file is kept as it was.
    out.File.Truncate(out.FormerSize);
    out.File.Close();
  }
}

void Driver::PutInPlace(const TZELFile& entry, const std::string& target) {
  const ConvSettings& s = engine_.Settings();
  if (s.WayToOverwrite == 1) {
    CopyBack(entry.Path);
  } else if (Batch != nullptr) {
    Batch->Add({TempFileName, target});
  } else {
    // The rename replaces the target in one step, and syncing the folder makes the new entry reach
    // the disk.
    os::RenameOver(TempFileName, target);
    os::SyncFolder(FolderPart(target));
  }
}

void Driver::CopyBack(const std::string& path) {
  os::File temp = os::File::OpenRead(TempFileName);
  const std::uint64_t size = temp.Size();
  os::File dest = os::File::OpenReadWrite(path);
  std::uint8_t* buffer = engine_.InputBuffer.get();
  std::uint64_t copied = 0;
  // Reuses the engine's input buffer, which ConvertFile no longer needs because CloseInput ran
  // before PutInPlace.
  while (std::size_t n = temp.Read(buffer, Engine::kInputBufferSize)) {
    dest.Write(buffer, n);
    copied += n;
  }
  dest.Truncate(copied);  // a shorter text leaves none of the old tail
  if (engine_.Settings().PreserveTimestamp) SetWriteTime(dest);
  dest.Sync();
  dest.Close();
  temp.Close();
  // A short copy keeps the temporary file and throws, so ConvertFile adds its name to the error.
  if (copied != size) throw EZELError(kCopyFailed);
  os::RemoveFile(TempFileName);
}

void Driver::SetWriteTime(os::File& file) {
  try {
    file.SetModTime(SavedWriteTime);
  } catch (const os::OsError&) {
    throw EZELError(kSetTimeFailed);
  }
}

void Driver::ShowConvertedKind(TZELFile& entry) {
  const ConvSettings& s = engine_.Settings();
  const auto code = static_cast<std::uint8_t>(engine_.FileCode);
  // Input code in the low four bits, output code in the high four, as ConversionLabel reads them:
  // e.g. EUC (2) to JIS (2) gives 0x22.
  entry.Codes = static_cast<std::uint8_t>((code & 0x0F) | (s.OutputKanjiCode << 4));
  // Written back in place, the image shows the code the file now has; Ascii and Unknown keep their
  // own images.
  if (!s.OutputToFile) {
    if (engine_.FileCode == CodeKind::Ascii) {
      entry.Bitmap = FileImage::Ascii;
    } else if (engine_.FileCode == CodeKind::Unknown) {
      entry.Bitmap = FileImage::CantIdent;
    } else {
      entry.Bitmap = ImageOfOutputCode(s.OutputKanjiCode);
    }
    return;
  }
  switch (engine_.FileCode) {
    case CodeKind::ShiftJis: entry.Bitmap = FileImage::ShiftJIS; break;
    case CodeKind::Euc: entry.Bitmap = FileImage::EUC; break;
    case CodeKind::Jis: entry.Bitmap = FileImage::JIS; break;
    case CodeKind::Ascii: entry.Bitmap = FileImage::Ascii; break;
    case CodeKind::Unknown: entry.Bitmap = FileImage::CantIdent; break;
    case CodeKind::Binary: entry.Bitmap = FileImage::Binary; break;
    case CodeKind::NotExamined: break;
  }
}

bool Driver::MarkOutputWritten(TZELFile& output) {
  bool changed = false;
  if (output.Status != status::Converted) {
    output.Status = status::Converted;
    changed = true;
  }
  // With Codes below 3 the image is left as it is; otherwise a kanji input sets both to the output
  // code, e.g. OutputKanjiCode 1 gives the EUC image and Codes 1.
  if (output.Codes < 3) return changed;
  const CodeKind code = engine_.FileCode;
  if (code == CodeKind::ShiftJis || code == CodeKind::Euc || code == CodeKind::Jis) {
    const std::uint8_t out = engine_.Settings().OutputKanjiCode;
    output.Bitmap = ImageOfOutputCode(out);
    output.Codes = out;
    return true;
  }
  return changed;
}

}  // namespace zel
