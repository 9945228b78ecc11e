/*
 * Thin wrappers over POSIX calls on file names, each of which turns a failing call into an OsError
 * through ThrowLastError. A process-wide optional lets tests override the system kind that is
 * reported.
 */
#include "os/fs_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "os/os_error.h"

namespace zel::os {

namespace {
// Empty unless SetSystemKindForTest stored a kind; while it is set, SystemKind returns it instead
// of 3.
std::optional<std::uint8_t> g_testSystemKind;
}

void RenameOver(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) ThrowLastError("rename to '" + to + "'", from);
}

void RemoveFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) ThrowLastError("delete", path);
}

void SyncFolder(const std::string& folder) {
  // An empty folder means the current directory, so a bare file name still gets its containing
  // folder flushed.
  const std::string name = folder.empty() ? "." : folder;
  int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ThrowLastError("open folder", name);
  int rc = ::fsync(fd);
  // errno is saved before close, which may overwrite it, so the thrown error reports the fsync
  // failure.
  int err = errno;
  ::close(fd);
  if (rc != 0) throw OsError(err, "fsync folder", name);
}

bool NameExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

std::string FollowLinks(const std::string& path) {
  struct stat st;
  // Only a symbolic link is resolved; a missing name or a non-link comes back unchanged rather
  // than throwing.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  std::unique_ptr<char, decltype(&free)> real(::realpath(path.c_str(), nullptr), &free);
  if (!real) ThrowLastError("resolve link", path);
  return real.get();
}

std::string SystemTempFolder() {
  std::string folder = "/tmp";
  if (const char* tmpdir = std::getenv("TMPDIR"); tmpdir != nullptr && *tmpdir != '\0') {
    struct stat st;
    if (::stat(tmpdir, &st) == 0 && S_ISDIR(st.st_mode) && ::access(tmpdir, W_OK | X_OK) == 0) folder = tmpdir;
  }
  // Example: TMPDIR=/var/tmp gives /var/tmp/; a TMPDIR that is not a writable, searchable
  // directory falls back to /tmp/.
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::uint8_t SystemKind() { return g_testSystemKind.value_or(3); }

void SetSystemKindForTest(std::optional<std::uint8_t> kind) { g_testSystemKind = kind; }

}  // namespace zel::os
