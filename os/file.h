#pragma once
// An open file with the exclusive advisory lock that stands for "no sharing".
// Every failure throws OsError naming the operation and the path.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

namespace zel::os {

// The errno values that mean "access denied" or "in use by someone else".
bool IsAccessDeniedOrInUse(int errnoValue);

class File {
public:
  File() = default;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();  // closes quietly; call Close() to see the error

  // An existing file for reading. FIFOs and devices are opened without
  // waiting and without effect; callers check IsRegular().
  static File OpenRead(const std::string& path);
  // An existing file for reading and writing, at its start.
  static File OpenReadWrite(const std::string& path);
  // Reading and writing; created (0666 less the umask) when missing,
  // emptied after the lock is taken when `empty` is set.
  static File OpenOrCreate(const std::string& path, bool empty);
  // A new private file (0600); never through an existing name or a link.
  static File CreateNew(const std::string& path);

  bool IsOpen() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }

  std::size_t Read(std::uint8_t* buffer, std::size_t capacity);  // short only at the end
  void Write(const std::uint8_t* data, std::size_t count);
  std::uint8_t ReadByteAt(std::uint64_t offset);

  struct stat Status() const;
  bool IsRegular() const { return S_ISREG(Status().st_mode); }
  std::uint64_t Size() const { return static_cast<std::uint64_t>(Status().st_size); }
  std::uint64_t SeekToEnd();
  void SeekTo(std::uint64_t offset);
  std::uint64_t Position() const;
  void Truncate(std::uint64_t length);
  void Sync();

  timespec ModTime() const { return Status().st_mtim; }
  // Sets the modification time only; the access time is left alone.
  void SetModTime(const timespec& time);
  // Gives the file the owner and group of `from` where allowed, then its permission bits.
  void TakeOwnerAndMode(const struct stat& from);

  void Close();

private:
  File(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  static File OpenLocked(const std::string& path, int flags, mode_t mode);

  int fd_ = -1;
  std::string path_;
};

}  // namespace zel::os
