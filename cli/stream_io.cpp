#include "cli/stream_io.h"

#include "os/fd_io.h"

namespace zel::cli {

namespace {
constexpr std::uint8_t kCtrlZ = 0x1A;
}

std::size_t DescriptorSource::Read(std::uint8_t* buffer, std::size_t capacity) {
  return os::ReadFull(fd_, buffer, capacity, name_);
}

void DescriptorSink::Write(const std::uint8_t* data, std::size_t count) {
  if (count == 0) return;
  if (holding_) {
    os::WriteAll(fd_, &kCtrlZ, 1, name_);
    holding_ = false;
  }
  if (holdBackCtrlZ_ && data[count - 1] == kCtrlZ) {
    --count;
    holding_ = true;
  }
  os::WriteAll(fd_, data, count, name_);
}

void DescriptorSink::CutTrailingByteIf(std::uint8_t byte) {
  // Only a held-back ^Z can be the last byte that matches.
  if (holding_ && byte == kCtrlZ) holding_ = false;
}

void DescriptorSink::Finish() {
  if (holding_) {
    os::WriteAll(fd_, &kCtrlZ, 1, name_);
    holding_ = false;
  }
}

}  // namespace zel::cli
