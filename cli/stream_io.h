#pragma once
// The engine's source and sink over already open descriptors such as pipes.
// Reading ahead and writing behind run on threads of their own in 256 KiB
// blocks, so that the conversion overlaps the copying in and out of the kernel.
#include <string>
#include <thread>

#include "cli/block_queue.h"
#include "engine/byte_io.h"

namespace zel::cli {

class DescriptorSource final : public ByteSource {
public:
  DescriptorSource(int fd, std::string name);
  ~DescriptorSource() override;
  std::size_t Read(std::uint8_t* buffer, std::size_t capacity) override;
  // Blocks straight out of the read-ahead memory: whole blocks of `capacity`
  // bytes as long as the stream has them.
  std::size_t NextBlock(const std::uint8_t*& data, std::uint8_t* buffer, std::size_t capacity) override;

private:
  void ReadAhead();

  int fd_;
  std::string name_;
  int cancel_[2] = {-1, -1};  // a pipe that wakes a reader blocked on fd_
  BlockQueue queue_;
  BlockQueue::Block current_;  // the filled block being handed out
  std::size_t taken_ = 0;      // bytes of it already handed out
  bool ended_ = false;
  std::thread reader_;
};

// A sink that cannot seek back: to be able to drop a trailing ^Z, it holds back
// a ^Z that ends a write until more output follows or Finish is called.
class DescriptorSink final : public ByteSink {
public:
  DescriptorSink(int fd, std::string name, bool holdBackCtrlZ);
  ~DescriptorSink() override;
  void Write(const std::uint8_t* data, std::size_t count) override;
  void CutTrailingByteIf(std::uint8_t byte) override;
  // Writes what is still held back and waits until everything is written;
  // throws the error of any write that failed.
  void Finish();

private:
  void Queue(const std::uint8_t* data, std::size_t count);
  void WriteBehind();

  int fd_;
  std::string name_;
  bool holdBackCtrlZ_;
  bool holding_ = false;
  BlockQueue queue_;
  BlockQueue::Block current_;  // the block being filled, not yet handed over
  std::size_t used_ = 0;
  bool finished_ = false;
  std::thread writer_;
};

}  // namespace zel::cli
