#pragma once
// A fixed ring of large blocks passed between the converting thread and one
// I/O thread, so that reading ahead and writing behind overlap the conversion.
// Its memory is the same whatever the size of the stream.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace zel::cli {

class BlockQueue {
public:
  BlockQueue(std::size_t blocks, std::size_t blockSize);

  struct Block {
    std::uint8_t* data = nullptr;
    std::size_t size = 0;  // capacity when acquired free; bytes held when filled (0: end of stream)
  };

  // Producer: a free block to fill, then hand it over with the bytes it holds.
  Block AcquireFree();
  void Publish(std::size_t size);
  // Consumer: the oldest filled block, then give it back.
  Block AcquireFilled();
  void Release();

  // Stops both sides: waits end, with `error` (if any) thrown on the other side.
  void Stop(std::exception_ptr error);
  std::exception_ptr Error();

private:
  void ThrowStopped();

  std::size_t blockSize_;
  std::vector<std::unique_ptr<std::uint8_t[]>> storage_;
  std::vector<std::size_t> sizes_;
  std::size_t head_ = 0;   // the block the consumer takes next
  std::size_t count_ = 0;  // filled blocks waiting
  bool stopped_ = false;
  std::exception_ptr error_;
  std::mutex mutex_;
  std::condition_variable changed_;
};

}  // namespace zel::cli
