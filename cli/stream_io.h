#pragma once
// The engine's source and sink over an already open descriptor such as a pipe.
#include <string>

#include "engine/byte_io.h"

namespace zel::cli {

class DescriptorSource final : public ByteSource {
public:
  DescriptorSource(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  std::size_t Read(std::uint8_t* buffer, std::size_t capacity) override;

private:
  int fd_;
  std::string name_;
};

// A sink that cannot seek back: to be able to drop a trailing ^Z, it holds back
// a ^Z that ends a write until more output follows or Finish is called.
class DescriptorSink final : public ByteSink {
public:
  DescriptorSink(int fd, std::string name, bool holdBackCtrlZ)
      : fd_(fd), name_(std::move(name)), holdBackCtrlZ_(holdBackCtrlZ) {}
  void Write(const std::uint8_t* data, std::size_t count) override;
  void CutTrailingByteIf(std::uint8_t byte) override;
  // Writes what is still held back.
  void Finish();

private:
  int fd_;
  std::string name_;
  bool holdBackCtrlZ_;
  bool holding_ = false;
};

}  // namespace zel::cli
