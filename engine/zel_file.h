#pragma once
// One file entry of the input list (or the output entry), and the index that
// finds an input entry by its path so that a file is never listed twice.
#include <array>
#include <cstdint>
#include <string>

namespace zel {

// The nine icons an entry can show; the window maps each to its image.
enum class FileImage : std::uint8_t {
  Unknown,    // not examined yet
  ShiftJIS,
  EUC,
  JIS,
  Ascii,
  CantIdent,
  Binary,
  Dir,        // a directory
  Isnt,       // not found, or not a file
};

// TZELFile::Status values.
namespace status {
inline constexpr std::uint8_t New = 0;        // output entry: nothing written yet
inline constexpr std::uint8_t Ready = 1;
inline constexpr std::uint8_t Aborted = 2;
inline constexpr std::uint8_t Converted = 3;  // output entry: later files append
inline constexpr std::uint8_t Skipped = 4;
}  // namespace status

// TZELFile::Reason values (why an entry with Status 4 was skipped).
namespace reason {
inline constexpr std::uint8_t NotFound = 0;
inline constexpr std::uint8_t VolumeLabel = 1;
inline constexpr std::uint8_t Directory = 2;
inline constexpr std::uint8_t ReadOnly = 3;
inline constexpr std::uint8_t Empty = 4;
inline constexpr std::uint8_t AccessDenied = 5;
inline constexpr std::uint8_t MaybeBinary = 6;
inline constexpr std::uint8_t AlreadyShiftJis = 7;
inline constexpr std::uint8_t AlreadyEuc = 8;
inline constexpr std::uint8_t AlreadyJis = 9;
inline constexpr std::uint8_t NoKanji = 10;
inline constexpr std::uint8_t CannotIdentify = 11;
inline constexpr std::uint8_t NothingToDo = 12;
inline constexpr std::uint8_t Convertible = 13;
}  // namespace reason

// The text shown behind "Skipped:" for a Reason; empty outside the table.
const char* ReasonText(std::uint8_t reasonValue);

struct TZELFile {
  std::string Path;         // full path as added
  std::string Name;         // file-name part of Path
  std::string DiskName;     // on-disk spelling when Path was re-cased; always empty here
  std::string DisplayName;  // the name as the list shows it
  FileImage Bitmap = FileImage::Unknown;
  TZELFile* Next = nullptr;  // next entry in the same index bucket
  std::uint8_t Status = status::New;
  std::uint8_t Reason = reason::NotFound;
  // Input: low nibble the CodeKind found, high nibble the OutputKanjiCode used.
  // Output: the OutputKanjiCode first written, or 3 while none has been.
  std::uint8_t Codes = 0;
};

// 1001 chained buckets keyed by path; entries are only referred to, never owned.
class EntryIndex {
public:
  static constexpr std::uint32_t kBuckets = 1001;

  EntryIndex() { ClearEntryIndex(); }

  static std::uint32_t EntryHash(const std::string& key);
  void ClearEntryIndex();
  // The first entry of the key's bucket whose Path equals the key byte for byte.
  TZELFile* FindEntry(const std::string& key) const;
  void AddEntry(TZELFile* entry, const std::string& key);

private:
  std::array<TZELFile*, kBuckets> buckets_{};
};

}  // namespace zel
