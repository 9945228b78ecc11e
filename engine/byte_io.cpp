/*
 * In-memory byte source and sink: the source hands out successive slices of a fixed byte range by
 * advancing pos_, and the sink appends every write to its vector.
 */
#include "engine/byte_io.h"

#include <algorithm>
#include <cstring>

namespace zel {

std::size_t MemorySource::Read(std::uint8_t* buffer, std::size_t capacity) {
  std::size_t n = std::min(capacity, size_ - pos_);
  if (n != 0) std::memcpy(buffer, data_ + pos_, n);
  pos_ += n;
  return n;
}

std::size_t MemorySource::NextBlock(const std::uint8_t*& data, std::uint8_t*, std::size_t capacity) {
  std::size_t n = std::min(capacity, size_ - pos_);
  // No copy is made: the caller reads straight from the source's own memory.
  data = data_ + pos_;
  pos_ += n;
  return n;
}

void MemorySink::Write(const std::uint8_t* data, std::size_t count) {
  bytes_.insert(bytes_.end(), data, data + count);
}

void MemorySink::CutTrailingByteIf(std::uint8_t byte) {
  if (!bytes_.empty() && bytes_.back() == byte) bytes_.pop_back();
}

}  // namespace zel
