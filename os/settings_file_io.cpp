#include "os/settings_file_io.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "os/fd_io.h"
#include "os/os_error.h"

namespace zel::os {

namespace {

// Closes the descriptor when the scope ends.
class ScopedFd {
public:
  explicit ScopedFd(int fd) : fd_(fd) {}
  ScopedFd(const ScopedFd&) = delete;
  ScopedFd& operator=(const ScopedFd&) = delete;
  ~ScopedFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  // Closes now so that a failing close (delayed write error) is reported.
  void Close(const std::string& path) {
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) ThrowLastError("close", path);
  }

private:
  int fd_;
};

// Holds an exclusive flock on the lock file beside `path`. The kernel drops it
// when the process dies, so a killed writer never blocks the others.
class SettingsFileLock {
public:
  explicit SettingsFileLock(const std::string& path) : lockPath_(SettingsLockPath(path)),
      fd_(::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
    if (fd_.Get() < 0) ThrowLastError("open lock file", lockPath_);
    while (::flock(fd_.Get(), LOCK_EX) != 0) {
      if (errno != EINTR) ThrowLastError("lock", lockPath_);
    }
  }

private:
  std::string lockPath_;
  ScopedFd fd_;
};

std::string FolderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void CreateFolders(const std::string& folder) {
  struct stat st{};
  if (::stat(folder.c_str(), &st) == 0) return;
  if (errno != ENOENT) ThrowLastError("inspect folder", folder);
  CreateFolders(FolderOf(folder));
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) ThrowLastError("create folder", folder);
}

SettingsSyntaxError TooLarge() {
  return SettingsSyntaxError("larger than " + std::to_string(kMaxSettingsFileBytes >> 20) + " MiB");
}

SettingsText ReadSettingsText(const std::string& path) {
  ScopedFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.Get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowLastError("open", path);
  }
  struct stat st{};
  if (::fstat(fd.Get(), &st) != 0) ThrowLastError("inspect", path);
  if (!S_ISREG(st.st_mode)) throw SettingsSyntaxError("not a regular file");
  if (static_cast<unsigned long long>(st.st_size) > kMaxSettingsFileBytes) {
    throw TooLarge();
  }
  // Read until the end even if the file grew after fstat, but never past the cap.
  std::string text;
  std::size_t want = static_cast<std::size_t>(st.st_size) + 1;
  for (;;) {
    std::size_t have = text.size();
    text.resize(have + want);
    std::size_t got = ReadFull(fd.Get(), reinterpret_cast<std::uint8_t*>(text.data()) + have, want, path);
    text.resize(have + got);
    if (got < want) break;
    if (text.size() > kMaxSettingsFileBytes) {
      throw TooLarge();
    }
    want = 64 * 1024;
  }
  return text;
}

std::string AsideName(const std::string& path, int attempt) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string name = path + ".bad-" + stamp;
  if (attempt > 0) name += "-" + std::to_string(attempt);
  return name;
}

// Renames the damaged file to a fresh name (never replacing anything) and
// builds the error that reports it. Called with the lock held.
MalformedSettingsError MoveAside(const std::string& path, const SettingsSyntaxError& why) {
  std::string message = "The settings file '" + path + "' is damaged (" + why.what() + ")";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string aside = AsideName(path, attempt);
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
      return MalformedSettingsError(message + "; it was kept as '" + aside + "'", aside);
    }
    if (errno != EEXIST) {
      OsError failure(errno, "move aside", path);
      return MalformedSettingsError(message + "; " + failure.what(), "");
    }
  }
  return MalformedSettingsError(message + "; no free name to keep it aside", "");
}

void ReplaceAtomically(const std::string& path, const std::string& text) {
  // Only the lock holder writes this name, so one left behind is from a killed writer.
  const std::string temp = path + ".new";
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT) ThrowLastError("remove", temp);
  ScopedFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (fd.Get() < 0) ThrowLastError("create", temp);
  try {
    struct stat old{};
    if (::stat(path.c_str(), &old) == 0) ::fchmod(fd.Get(), old.st_mode & 07777);
    WriteAll(fd.Get(), reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), temp);
    if (::fsync(fd.Get()) != 0) ThrowLastError("flush", temp);
    fd.Close(temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) ThrowLastError("replace", path);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  // Make the rename itself durable.
  ScopedFd folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() >= 0) ::fsync(folder.Get());
}

}  // namespace

std::string SettingsLockPath(const std::string& path) { return path + ".lock"; }

void LoadSettingsText(const std::string& path, const std::function<void(const SettingsText&)>& parse) {
  try {
    parse(ReadSettingsText(path));
    return;
  } catch (const SettingsSyntaxError&) {
    // Looked at again under the lock: a writer may have just replaced it.
  }
  SettingsFileLock lock(path);
  try {
    parse(ReadSettingsText(path));
  } catch (const SettingsSyntaxError& why) {
    throw MoveAside(path, why);
  }
}

void UpdateSettingsText(const std::string& path,
                        const std::function<std::optional<std::string>(const SettingsText&)>& change) {
  CreateFolders(FolderOf(path));
  SettingsFileLock lock(path);
  std::optional<std::string> replacement;
  try {
    replacement = change(ReadSettingsText(path));
  } catch (const SettingsSyntaxError& why) {
    throw MoveAside(path, why);
  }
  if (replacement) ReplaceAtomically(path, *replacement);
}

}  // namespace zel::os
