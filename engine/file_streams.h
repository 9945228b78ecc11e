#pragma once
// The engine's byte source and sink over open files.
#include <cstdint>

#include "engine/byte_io.h"
#include "os/file.h"

namespace zel {

class FileSource final : public ByteSource {
public:
  explicit FileSource(os::File& file) : file_(file) {}
  std::size_t Read(std::uint8_t* buffer, std::size_t capacity) override {
    return file_.Read(buffer, capacity);
  }

private:
  os::File& file_;
};

// Writes at the file's current position; only bytes written through this sink
// can be cut again.
class FileSink final : public ByteSink {
public:
  explicit FileSink(os::File& file) : file_(file), start_(file.Position()) {}
  void Write(const std::uint8_t* data, std::size_t count) override;
  void CutTrailingByteIf(std::uint8_t byte) override;

private:
  os::File& file_;
  std::uint64_t start_;
  std::uint64_t written_ = 0;
};

}  // namespace zel
