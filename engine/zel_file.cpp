/*
 * Provides the texts for skip reasons and a chained hash index over TZELFile entries, keyed by
 * path.
 */
#include "engine/zel_file.h"

namespace zel {

const char* ReasonText(std::uint8_t reasonValue) {
  static constexpr const char* kTexts[] = {
      "File not found.",
      "Is not a file.",
      "Is not a file.",
      "File is read only.",
      "File is empty.",
      "File access denied. Maybe file is being used.",
      "May be binary file.",
      "Shift-JIS code already exists.",
      "EUC already exists.",
      "JIS code already exists.",
      "No KANJI code exists.",
      "Cannot identify KANJI code.",
      "Nothing to do.",
  };
  // The index is the reason value, so Directory and VolumeLabel share one text; Convertible (13)
  // and anything higher give "".
  return reasonValue < std::size(kTexts) ? kTexts[reasonValue] : "";
}

std::uint32_t EntryIndex::EntryHash(const std::string& key) {
  std::uint32_t h = 0;
  // Example: "ab" gives 97*31+98 = 3105, and 3105 % 1001 = 102.
  for (unsigned char b : key) h = h * 31u + b;  // wraps modulo 2^32
  return h % kBuckets;
}

void EntryIndex::ClearEntryIndex() { buckets_.fill(nullptr); }

// Paths are case-sensitive here, so the key is the path itself.
TZELFile* EntryIndex::FindEntry(const std::string& key) const {
  for (TZELFile* e = buckets_[EntryHash(key)]; e != nullptr; e = e->Next) {
    if (e->Path == key) return e;
  }
  return nullptr;
}

void EntryIndex::AddEntry(TZELFile* entry, const std::string& key) {
  std::uint32_t bucket = EntryHash(key);
  // Pushes onto the front of the chain without checking for duplicates, so FindEntry returns the
  // newest entry with a given key.
  entry->Next = buckets_[bucket];
  buckets_[bucket] = entry;
}

}  // namespace zel
