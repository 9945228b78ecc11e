// Deciding what a file is from its first block, and choosing the converter.
#include "engine/detect.h"
#include "engine/engine.h"

namespace zel {

namespace {
// Maps a detected code to the list's image; NotExamined falls through to Unknown.
FileImage ImageOfCode(CodeKind code) {
  switch (code) {
    case CodeKind::ShiftJis: return FileImage::ShiftJIS;
    case CodeKind::Euc: return FileImage::EUC;
    case CodeKind::Jis: return FileImage::JIS;
    case CodeKind::Ascii: return FileImage::Ascii;
    case CodeKind::Unknown: return FileImage::CantIdent;
    case CodeKind::Binary: return FileImage::Binary;
    case CodeKind::NotExamined: break;
  }
  return FileImage::Unknown;
}
}  // namespace

void Engine::ClassifyInput(TZELFile& entry) {
  const std::uint8_t* block = BlockStart;
  const std::size_t n = LastReadCount;
  const ConvSettings& s = settings_;

  // Binary detection runs only when the input code is left to detection (InputKanjiCode 0); a
  // forced code never counts as binary.
  bool binary = s.InputKanjiCode == 0 && IsBinary(block, n);
  // A binary file is skipped unless everything goes into one output file, where Dispatch then
  // copies it through.
  if (binary && !s.OutputToFile) {
    entry.Status = status::Skipped;
    entry.Reason = reason::MaybeBinary;
    entry.Bitmap = FileImage::Binary;
    return;
  }

  // The newline mode is settled before the skip test below, which reads NewlineMode.
  DecideNewlineMode(binary);

  if (binary) {
    FileCode = CodeKind::Binary;
  } else if (s.InputKanjiCode != 0) {
    FileCode = static_cast<CodeKind>(s.InputKanjiCode);
  } else {
    FileCode = DetectCode(block, n);
    // Into one output file an unidentified text is handled as Shift-JIS, so Dispatch converts or
    // copies it as such.
    if (FileCode == CodeKind::Unknown && s.OutputToFile) FileCode = CodeKind::ShiftJis;
  }

  // same means the detected code already is the requested output code, e.g. Euc with
  // OutputKanjiCode 1.
  const bool same = (FileCode == CodeKind::ShiftJis && s.OutputKanjiCode == kOutShiftJis) ||
                    (FileCode == CodeKind::Euc && s.OutputKanjiCode == kOutEuc) ||
                    (FileCode == CodeKind::Jis && s.OutputKanjiCode == kOutJis);
  const bool noCode = FileCode == CodeKind::Ascii || FileCode == CodeKind::Unknown;
  // Returns with the entry left Ready unless writing back would change nothing: no kanji code or
  // the same code, the file written back in place, and no newline conversion.
  if (!((noCode || same) && !s.OutputToFile && NewlineMode == NewlineKind::None)) return;

  // Nothing would change in the file written back.
  if (s.InputKanjiCode == 0) {
    entry.Status = status::Skipped;
    switch (FileCode) {
      case CodeKind::ShiftJis: entry.Reason = reason::AlreadyShiftJis; break;
      case CodeKind::Euc: entry.Reason = reason::AlreadyEuc; break;
      case CodeKind::Jis: entry.Reason = reason::AlreadyJis; break;
      case CodeKind::Ascii: entry.Reason = reason::NoKanji; break;
      case CodeKind::Unknown: entry.Reason = reason::CannotIdentify; break;
      default: entry.Reason = reason::NothingToDo; return;
    }
    entry.Bitmap = ImageOfCode(FileCode);
  } else if (same && s.OutputKanjiCode != kOutJis) {
    // A JIS file written as JIS is re-written so its escapes follow the settings.
    entry.Status = status::Skipped;
    entry.Reason = reason::NothingToDo;
  }
}

// Picks the converter from the input code and OutputKanjiCode; a kanji code equal to the output is
// copied unchanged, except JIS, which goes through ConvertJisToJis, and Ascii, Unknown and Binary
// are always copied.
void Engine::Dispatch() {
  switch (FileCode) {
    case CodeKind::ShiftJis:
      if (settings_.OutputKanjiCode == kOutEuc) return ConvertSjisToEuc();
      if (settings_.OutputKanjiCode == kOutJis) return ConvertSjisToJis();
      return CopyThrough();
    case CodeKind::Euc:
      if (settings_.OutputKanjiCode == kOutShiftJis) return ConvertEucToSjis();
      if (settings_.OutputKanjiCode == kOutJis) return ConvertEucToJis();
      return CopyThrough();
    case CodeKind::Jis:
      if (settings_.OutputKanjiCode == kOutShiftJis) return ConvertJisToSjis();
      if (settings_.OutputKanjiCode == kOutEuc) return ConvertJisToEuc();
      return ConvertJisToJis();
    default:
      return CopyThrough();
  }
}

}  // namespace zel
