#include "os/fd_io.h"

#include <cerrno>
#include <unistd.h>

#include "os/os_error.h"

namespace zel::os {

std::size_t ReadFull(int fd, std::uint8_t* buffer, std::size_t capacity, const std::string& path) {
  std::size_t total = 0;
  // Pipes deliver short reads; keep reading so a block is as full as the file allows.
  while (total < capacity) {
    ssize_t got = ::read(fd, buffer + total, capacity - total);
    if (got < 0) {
      if (errno == EINTR) continue;
      ThrowLastError("read", path);
    }
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  return total;
}

void WriteAll(int fd, const std::uint8_t* data, std::size_t count, const std::string& path) {
  while (count > 0) {
    ssize_t put = ::write(fd, data, count);
    if (put < 0) {
      if (errno == EINTR) continue;
      ThrowLastError("write", path);
    }
    if (put == 0) throw OsError(ENOSPC, "write", path);
    data += put;
    count -= static_cast<std::size_t>(put);
  }
}

}  // namespace zel::os
