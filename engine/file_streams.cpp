/*
 * Writes through the file sink while counting bytes from the sink's start position, so that a
 * trailing byte it wrote can be checked and cut.
 */
#include "engine/file_streams.h"

namespace zel {

void FileSink::Write(const std::uint8_t* data, std::size_t count) {
  file_.Write(data, count);
  written_ += count;
}

void FileSink::CutTrailingByteIf(std::uint8_t byte) {
  if (written_ == 0) return;
  const std::uint64_t last = start_ + written_ - 1;
  if (file_.ReadByteAt(last) != byte) return;
  file_.Truncate(last);
  file_.SeekTo(last);
  --written_;
}

}  // namespace zel
