/*
 * Implements a bounded ring of fixed-size blocks shared by one producer and one consumer under a
 * single mutex and condition variable. The producer fills the slot just past the filled ones, at
 * (head_ + count_) modulo the ring size, and Publish records its byte count there. The consumer
 * reads the slot at head_, and Release advances head_. Each acquire must be followed by its
 * Publish or Release before the next acquire on that side, because slots are located only through
 * head_ and count_.
 */
#include "cli/block_queue.h"

#include <stdexcept>

namespace zel::cli {

BlockQueue::BlockQueue(std::size_t blocks, std::size_t blockSize) : blockSize_(blockSize), sizes_(blocks) {
  for (std::size_t i = 0; i < blocks; ++i) storage_.push_back(std::make_unique<std::uint8_t[]>(blockSize));
}

void BlockQueue::ThrowStopped() {
  if (error_) std::rethrow_exception(error_);
  throw std::runtime_error("the stream was stopped");
}

BlockQueue::Block BlockQueue::AcquireFree() {
  std::unique_lock lock(mutex_);
  // With 4 blocks, head_ 3 and count_ 2, the free slot handed out is (3 + 2) % 4 = 1.
  changed_.wait(lock, [&] { return count_ < storage_.size() || stopped_; });
  if (stopped_) ThrowStopped();
  return {storage_[(head_ + count_) % storage_.size()].get(), blockSize_};
}

void BlockQueue::Publish(std::size_t size) {
  {
    std::lock_guard lock(mutex_);
    sizes_[(head_ + count_) % storage_.size()] = size;
    ++count_;
  }
  changed_.notify_all();
}

BlockQueue::Block BlockQueue::AcquireFilled() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return count_ > 0 || stopped_; });
  if (count_ == 0) ThrowStopped();  // blocks filled before a stop are still delivered
  return {storage_[head_].get(), sizes_[head_]};
}

void BlockQueue::Release() {
  {
    std::lock_guard lock(mutex_);
    head_ = (head_ + 1) % storage_.size();
    --count_;
  }
  changed_.notify_all();
}

void BlockQueue::Stop(std::exception_ptr error) {
  {
    std::lock_guard lock(mutex_);
    // Only the first error is kept, so a later Stop(nullptr) from a destructor does not hide a
    // real failure.
    if (!error_) error_ = error;
    stopped_ = true;
  }
  changed_.notify_all();
}

std::exception_ptr BlockQueue::Error() {
  std::lock_guard lock(mutex_);
  return error_;
}

}  // namespace zel::cli
