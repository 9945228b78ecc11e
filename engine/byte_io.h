#pragma once
// Where the engine's blocks come from and go to: open files, pipes or memory.
// Called once per block, so the virtual call costs nothing in the byte loop.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zel {

class ByteSource {
public:
  virtual ~ByteSource() = default;
  // Reads up to `capacity` bytes; 0 means the end of the input.
  virtual std::size_t Read(std::uint8_t* buffer, std::size_t capacity) = 0;

  // The next block of up to `capacity` bytes, in `buffer` or, for a source that
  // already holds its bytes, in its own memory (`data` tells where). The bytes
  // stay valid until the next call. 0 means the end of the input.
  virtual std::size_t NextBlock(const std::uint8_t*& data, std::uint8_t* buffer, std::size_t capacity) {
    data = buffer;
    return Read(buffer, capacity);
  }
};

class ByteSink {
public:
  virtual ~ByteSink() = default;
  // Writes all `count` bytes or throws.
  virtual void Write(const std::uint8_t* data, std::size_t count) = 0;
  // Removes the last byte of everything written so far when it equals `byte`.
  virtual void CutTrailingByteIf(std::uint8_t byte) = 0;
};

// A source over bytes in memory, delivered in blocks like a file.
class MemorySource final : public ByteSource {
public:
  MemorySource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  explicit MemorySource(const std::vector<std::uint8_t>& bytes)
      : MemorySource(bytes.data(), bytes.size()) {}
  std::size_t Read(std::uint8_t* buffer, std::size_t capacity) override;
  std::size_t NextBlock(const std::uint8_t*& data, std::uint8_t* buffer, std::size_t capacity) override;

private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// A sink that collects the bytes in memory.
class MemorySink final : public ByteSink {
public:
  void Write(const std::uint8_t* data, std::size_t count) override;
  void CutTrailingByteIf(std::uint8_t byte) override;
  std::vector<std::uint8_t>& Bytes() { return bytes_; }

private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace zel
