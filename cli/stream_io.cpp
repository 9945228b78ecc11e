/*
 * Sources and sinks over file descriptors, each with its own thread and BlockQueue, so that
 * reading and writing overlap the conversion. The source's reader thread fills whole blocks and
 * ends the stream with a block of zero bytes. NextBlock then hands out pieces of the current
 * block. The sink copies writes into blocks for a writer thread; Finish sends the end block, joins
 * the thread and rethrows any write error. The sink can also hold back a final ^Z for
 * CutTrailingByteIf.
 */
#include "cli/stream_io.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "os/fd_io.h"
#include "os/os_error.h"

namespace zel::cli {

namespace {
constexpr std::uint8_t kCtrlZ = 0x1A;
// Blocks of 256 KiB: few enough hand-overs between the threads (each may cost a
// context switch), and a ring of four that stays in the processor's caches
// (1 MiB blocks measured slower). A multiple of the engine's 32 KiB blocks, so
// that those stay whole.
constexpr std::size_t kQueueBlocks = 4;
// 1 << 18 is 262144 bytes, which is 256 KiB or eight 32 KiB engine blocks.
constexpr std::size_t kQueueBlockSize = 1 << 18;
}  // namespace

// ---- reading ahead ----

DescriptorSource::DescriptorSource(int fd, std::string name)
    : fd_(fd), name_(std::move(name)), queue_(kQueueBlocks, kQueueBlockSize) {
  // The pipe lets the destructor wake the reader out of poll; a read already blocked on the input
  // could not be woken that way.
  if (::pipe2(cancel_, O_CLOEXEC) != 0) os::ThrowLastError("pipe", name_);
  reader_ = std::thread([this] { ReadAhead(); });
}

DescriptorSource::~DescriptorSource() {
  // Stop wakes a reader waiting in AcquireFree, and the byte on the pipe wakes one waiting in
  // poll. Both are needed before join can return.
  queue_.Stop(nullptr);
  const char wake = 0;
  (void)!::write(cancel_[1], &wake, 1);
  reader_.join();
  ::close(cancel_[0]);
  ::close(cancel_[1]);
}

void DescriptorSource::ReadAhead() {
  try {
    for (bool end = false; !end;) {
      BlockQueue::Block block = queue_.AcquireFree();
      std::size_t filled = 0;
      // A block is filled completely unless the input ends, so small reads from a pipe still give
      // full blocks.
      while (filled < block.size && !end) {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {cancel_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
          if (errno == EINTR) continue;
          os::ThrowLastError("poll", name_);
        }
        // Checked before reading, so a cancel wins even when input is ready too.
        if (fds[1].revents != 0) return;  // the converter has stopped
        ssize_t got = ::read(fd_, block.data + filled, block.size - filled);
        if (got < 0) {
          if (errno == EINTR || errno == EAGAIN) continue;
          os::ThrowLastError("read", name_);
        }
        if (got == 0) end = true;
        filled += static_cast<std::size_t>(got);
      }
      queue_.Publish(filled);  // a block of 0 bytes marks the end
      // When the last read ended a non-empty block, a separate empty block follows as the marker.
      // A 10-byte file publishes one block of 10 bytes, then one of 0 bytes.
      if (end && filled > 0) {
        queue_.AcquireFree();
        queue_.Publish(0);
      }
    }
  } catch (...) {
    queue_.Stop(std::current_exception());
  }
}

// The buffer argument is unused: `data` points into the queue's block and stays valid until the
// next call. A 256 KiB block with a capacity of 32 KiB is handed out in 8 pieces.
std::size_t DescriptorSource::NextBlock(const std::uint8_t*& data, std::uint8_t*, std::size_t capacity) {
  // After the end, each call returns 0 without touching the queue.
  if (ended_) return 0;
  // The release waits for the next call, so the piece returned last time stays readable while the
  // caller uses it.
  if (current_.data != nullptr && taken_ == current_.size) {
    queue_.Release();
    current_ = {};
  }
  if (current_.data == nullptr) {
    // The reader's read or poll error is rethrown here, on the converter's thread.
    current_ = queue_.AcquireFilled();
    taken_ = 0;
    if (current_.size == 0) {
      ended_ = true;
      return 0;
    }
  }
  std::size_t n = std::min(capacity, current_.size - taken_);
  data = current_.data + taken_;
  taken_ += n;
  return n;
}

std::size_t DescriptorSource::Read(std::uint8_t* buffer, std::size_t capacity) {
  const std::uint8_t* data = nullptr;
  std::size_t n = NextBlock(data, buffer, capacity);
  std::memcpy(buffer, data, n);
  return n;
}

// ---- writing behind ----

DescriptorSink::DescriptorSink(int fd, std::string name, bool holdBackCtrlZ)
    : fd_(fd), name_(std::move(name)), holdBackCtrlZ_(holdBackCtrlZ), queue_(kQueueBlocks, kQueueBlockSize) {
  writer_ = std::thread([this] { WriteBehind(); });
}

DescriptorSink::~DescriptorSink() {
  // Without Finish, Stop still lets the writer write the blocks already published, but the partly
  // filled current block is dropped.
  if (!finished_) {
    queue_.Stop(nullptr);
    writer_.join();
  }
}

void DescriptorSink::WriteBehind() {
  try {
    for (;;) {
      BlockQueue::Block block = queue_.AcquireFilled();
      // The end marker is never released; Finish joins after it.
      if (block.size == 0) return;
      os::WriteAll(fd_, block.data, block.size, name_);
      queue_.Release();
    }
  } catch (...) {
    queue_.Stop(std::current_exception());
  }
}

// Each block is published as soon as it is full; a partial block stays current for the next call.
void DescriptorSink::Queue(const std::uint8_t* data, std::size_t count) {
  while (count > 0) {
    if (current_.data == nullptr) {
      current_ = queue_.AcquireFree();
      used_ = 0;
    }
    std::size_t n = std::min(count, current_.size - used_);
    std::memcpy(current_.data + used_, data, n);
    used_ += n;
    data += n;
    count -= n;
    if (used_ == current_.size) {
      queue_.Publish(used_);
      current_ = {};
    }
  }
}

void DescriptorSink::Write(const std::uint8_t* data, std::size_t count) {
  if (count == 0) return;
  // A ^Z held back by the previous write is emitted first, because more data followed it.
  if (holding_) {
    Queue(&kCtrlZ, 1);
    holding_ = false;
  }
  // Only the last byte of a write is held back: writing "ab^Z" queues "ab" and holds the ^Z.
  if (holdBackCtrlZ_ && data[count - 1] == kCtrlZ) {
    --count;
    holding_ = true;
  }
  Queue(data, count);
}

void DescriptorSink::CutTrailingByteIf(std::uint8_t byte) {
  // Only a held-back ^Z can be the last byte that matches.
  if (holding_ && byte == kCtrlZ) holding_ = false;
}

void DescriptorSink::Finish() {
  if (holding_) {
    Queue(&kCtrlZ, 1);
    holding_ = false;
  }
  if (current_.data != nullptr) {
    queue_.Publish(used_);
    current_ = {};
  }
  // If the writer already stopped on an error, AcquireFree rethrows that error here.
  queue_.AcquireFree();
  queue_.Publish(0);
  writer_.join();
  // Set only after the join, so if Finish throws earlier, the destructor still stops and joins the
  // writer.
  finished_ = true;
  if (std::exception_ptr error = queue_.Error()) std::rethrow_exception(error);
}

}  // namespace zel::cli
