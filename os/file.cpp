/*
 * Wraps a POSIX descriptor in a move-only File. Every opener goes through OpenLocked, which opens
 * with close-on-exec and takes a non-blocking exclusive flock, so a file that another holder has
 * locked fails to open. Reads and writes go through ReadFull and WriteAll, and the other members
 * are single system calls. Each failure is thrown as OsError naming the operation and the path. A
 * moved-from File holds -1 and closes nothing; the destructor closes quietly, while Close reports
 * errors.
 */
#include "os/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "os/fd_io.h"
#include "os/os_error.h"

namespace zel::os {

bool IsAccessDeniedOrInUse(int errnoValue) {
  // EWOULDBLOCK is what a LOCK_NB flock gives when another holder has the lock, so lock contention
  // counts as "in use".
  return errnoValue == EACCES || errnoValue == EPERM || errnoValue == EWOULDBLOCK;
}

File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    // The self-assignment check keeps this line from closing the very descriptor about to be taken
    // over.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

File::~File() {
  if (fd_ >= 0) ::close(fd_);
}

File File::OpenLocked(const std::string& path, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) ThrowLastError("open", path);
  // Wrapping the descriptor before locking means that a failed lock closes it through the
  // destructor.
  File file(fd, path);
  int rc;
  do {
    // LOCK_NB fails at once instead of waiting for the other holder to release the lock.
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) ThrowLastError("lock", path);
  return file;
}

File File::OpenRead(const std::string& path) {
  // O_NONBLOCK lets opening a FIFO that has no writer return at once instead of hanging.
  File file = OpenLocked(path, O_RDONLY | O_NONBLOCK, 0);
  // Regular files ignore O_NONBLOCK; drop it so reads behave as usual everywhere.
  int flags = ::fcntl(file.fd_, F_GETFL);
  if (flags < 0 || ::fcntl(file.fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) ThrowLastError("open", path);
  return file;
}

File File::OpenReadWrite(const std::string& path) { return OpenLocked(path, O_RDWR, 0); }

File File::OpenOrCreate(const std::string& path, bool empty) {
  File file = OpenLocked(path, O_RDWR | O_CREAT, 0666);
  // Truncating here rather than with O_TRUNC keeps the file from being emptied when the lock then
  // fails.
  if (empty) file.Truncate(0);
  return file;
}

File File::CreateNew(const std::string& path) {
  // O_EXCL makes an existing name fail with EEXIST, which CreateTempFile treats as a taken name.
  return OpenLocked(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
}

std::size_t File::Read(std::uint8_t* buffer, std::size_t capacity) {
  return ReadFull(fd_, buffer, capacity, path_);
}

void File::Write(const std::uint8_t* data, std::size_t count) { WriteAll(fd_, data, count, path_); }

std::uint8_t File::ReadByteAt(std::uint64_t offset) {
  std::uint8_t byte = 0;
  ssize_t got;
  do {
    // pread leaves the file position alone, so this does not disturb sequential Read or Write
    // calls.
    got = ::pread(fd_, &byte, 1, static_cast<off_t>(offset));
  } while (got < 0 && errno == EINTR);
  if (got < 0) ThrowLastError("read", path_);
  // Zero bytes means the offset is at or past the end, which is reported as EIO.
  if (got == 0) throw OsError(EIO, "read", path_);
  return byte;
}

struct stat File::Status() const {
  struct stat st;
  if (::fstat(fd_, &st) != 0) ThrowLastError("stat", path_);
  return st;
}

std::uint64_t File::SeekToEnd() {
  off_t end = ::lseek(fd_, 0, SEEK_END);
  if (end < 0) ThrowLastError("seek", path_);
  return static_cast<std::uint64_t>(end);
}

void File::SeekTo(std::uint64_t offset) {
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) ThrowLastError("seek", path_);
}

std::uint64_t File::Position() const {
  off_t pos = ::lseek(fd_, 0, SEEK_CUR);
  if (pos < 0) ThrowLastError("seek", path_);
  return static_cast<std::uint64_t>(pos);
}

void File::Truncate(std::uint64_t length) {
  int rc;
  do {
    rc = ::ftruncate(fd_, static_cast<off_t>(length));
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) ThrowLastError("truncate", path_);
}

void File::Sync() {
  if (::fsync(fd_) != 0) ThrowLastError("fsync", path_);
}

void File::SetModTime(const timespec& time) {
  // UTIME_OMIT leaves the access time (the first entry) unchanged.
  const timespec times[2] = {{0, UTIME_OMIT}, time};
  if (::futimens(fd_, times) != 0) ThrowLastError("set time of", path_);
}

void File::TakeOwnerAndMode(const struct stat& from) {
  // Only a privileged process may give a file away; keeping our own owner
  // is the best that can be done otherwise. The mode follows, since a change
  // of owner clears the set-id bits.
  if (::fchown(fd_, from.st_uid, from.st_gid) != 0) {
    // Without privilege the call fails with EPERM; the group alone is then tried (uid -1 keeps the
    // owner), and EPERM from that is ignored as well.
    if (errno != EPERM) ThrowLastError("chown", path_);
    if (::fchown(fd_, static_cast<uid_t>(-1), from.st_gid) != 0 && errno != EPERM) ThrowLastError("chown", path_);
  }
  // 07777 keeps the permission, set-id and sticky bits and drops the file-type bits of st_mode.
  if (::fchmod(fd_, from.st_mode & 07777) != 0) ThrowLastError("chmod", path_);
}

void File::Close() {
  if (fd_ < 0) return;
  // fd_ is cleared before close so that a throw still leaves the File closed and the destructor
  // never closes it twice.
  int fd = std::exchange(fd_, -1);
  // The descriptor is gone even when close reports an error (EINTR included).
  if (::close(fd) != 0 && errno != EINTR) ThrowLastError("close", path_);
}

}  // namespace zel::os
