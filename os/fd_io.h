#pragma once
// Whole-block reads and writes on a file descriptor, retried across signals.
#include <cstddef>
#include <cstdint>
#include <string>

namespace zel::os {

// Reads up to `capacity` bytes; returns fewer only at the end of the input.
// Throws OsError naming `path` on failure.
std::size_t ReadFull(int fd, std::uint8_t* buffer, std::size_t capacity, const std::string& path);

// Writes all `count` bytes or throws OsError (a short write counts as ENOSPC).
void WriteAll(int fd, const std::uint8_t* data, std::size_t count, const std::string& path);

}  // namespace zel::os
