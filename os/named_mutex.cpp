/*
 * Cross-process named mutexes built as lock files in a per-user folder and held with flock on the
 * descriptor each one opens. Both factories first take the folder's .guard lock, then open the
 * mutex file and probe it with a non-blocking exclusive lock to learn whether another process
 * holds it. The guard is released when the factory returns. A presence mutex then keeps a shared
 * lock, so later probes see it as existing. An owned mutex keeps the exclusive lock when it won
 * it, Wait retries that lock by polling, and closing the descriptor drops whatever lock it held.
 */
#include "os/named_mutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <thread>
#include <utility>

#include "os/os_error.h"

namespace zel::os {

namespace {

int OpenLockFile(const std::string& path) {
  // O_NOFOLLOW refuses a symbolic link at the final name; mode 0600 applies only when the file is
  // created.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) ThrowLastError("open", path);
  return fd;
}

bool TryLock(int fd, int operation) {
  // EINTR retries the call; EWOULDBLOCK means another open file holds a conflicting lock.
  while (::flock(fd, operation | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return false;
    if (errno != EINTR) ThrowLastError("flock", "");
  }
  return true;
}

// Holds the folder's guard lock, so that opening and the question whether
// the mutex existed happen as one step for every process.
class FolderGuard {
public:
  // Blocks with no timeout; on failure the descriptor is closed here because a destructor does not
  // run for a constructor that throws.
  explicit FolderGuard(const std::string& folder) : fd_(OpenLockFile(folder + "/.guard")) {
    while (::flock(fd_, LOCK_EX) != 0)
      if (errno != EINTR) {
        ::close(fd_);
        ThrowLastError("flock", folder + "/.guard");
      }
  }
  ~FolderGuard() { ::close(fd_); }
  FolderGuard(const FolderGuard&) = delete;
  FolderGuard& operator=(const FolderGuard&) = delete;

private:
  int fd_;
};

}  // namespace

std::string RuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // Example: XDG_RUNTIME_DIR=/run/user/1000 gives /run/user/1000/zel; unset or relative, uid 1000
  // gives /tmp/zel-1000.
  const std::string folder = (runtime && runtime[0] == '/') ? std::string(runtime) + "/zel"
                                                             : "/tmp/zel-" + std::to_string(::getuid());
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) ThrowLastError("mkdir", folder);
  struct stat info {};
  // lstat refuses a symbolic link at the name, and the check after it covers the EEXIST case,
  // where something already there must be this user's directory.
  if (::lstat(folder.c_str(), &info) != 0) ThrowLastError("lstat", folder);
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) throw OsError(EPERM, "use the runtime folder", folder);
  return folder;
}

WaitClock SystemWaitClock() {
  return {[] { return std::chrono::steady_clock::now(); },
          [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); }};
}

NamedMutex::NamedMutex(NamedMutex&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), existed_(other.existed_), owned_(std::exchange(other.owned_, false)) {}

NamedMutex& NamedMutex::operator=(NamedMutex&& other) noexcept {
  if (this != &other) {
    // Releases any lock this object held before taking over the other's descriptor.
    Close();
    fd_ = std::exchange(other.fd_, -1);
    existed_ = other.existed_;
    owned_ = std::exchange(other.owned_, false);
  }
  return *this;
}

NamedMutex::~NamedMutex() { Close(); }

NamedMutex NamedMutex::OpenPresence(const std::string& folder, const std::string& name) {
  FolderGuard guard(folder);
  NamedMutex mutex;
  mutex.fd_ = OpenLockFile(folder + "/" + name);
  // Nobody else holding it, exclusively or shared, means it did not exist.
  mutex.existed_ = !TryLock(mutex.fd_, LOCK_EX);
  // On the same descriptor this converts the exclusive lock just won, or takes a fresh shared one,
  // and throws when neither can be had.
  if (!TryLock(mutex.fd_, LOCK_SH)) ThrowLastError("flock", folder + "/" + name);
  return mutex;
}

NamedMutex NamedMutex::OpenOwned(const std::string& folder, const std::string& name) {
  FolderGuard guard(folder);
  NamedMutex mutex;
  mutex.fd_ = OpenLockFile(folder + "/" + name);
  // When the probe fails, the descriptor stays open without the lock, so Wait can retry on it.
  mutex.owned_ = TryLock(mutex.fd_, LOCK_EX);
  mutex.existed_ = !mutex.owned_;
  return mutex;
}

bool NamedMutex::Wait(std::chrono::milliseconds timeout, const WaitClock& clock) {
  if (fd_ < 0) return false;
  const auto deadline = clock.Now() + timeout;
  // owned_ is set on every try, so it is true exactly when the loop ends by winning.
  while (!(owned_ = TryLock(fd_, LOCK_EX))) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock.Now());
    // A zero or negative timeout still makes one attempt before returning false.
    if (left.count() <= 0) return false;
    // Sleeps at most 10 ms and never past the deadline; with 25 ms left and no other delay, it
    // sleeps 10, 10, then 5.
    clock.Sleep(std::min(left, std::chrono::milliseconds(10)));
  }
  return true;
}

void NamedMutex::Close() {
  if (fd_ < 0) return;
  ::close(fd_);  // gives back the lock with the last descriptor
  fd_ = -1;
  owned_ = false;
}

}  // namespace zel::os
