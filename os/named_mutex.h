#pragma once
// Named mutexes shared by the processes of one user: lock files in the
// per-user runtime folder, held with flock. Whether a mutex already existed is
// answered under a lock on the whole folder, together with its opening.
#include <chrono>
#include <functional>
#include <string>

namespace zel::os {

// $XDG_RUNTIME_DIR/zel, else /tmp/zel-<uid>: created with mode 0700; refused
// (OsError) when it is not a directory of this user.
std::string RuntimeFolder();

// How a bounded wait passes its time; tests give their own.
struct WaitClock {
  std::function<std::chrono::steady_clock::time_point()> Now;
  std::function<void(std::chrono::milliseconds)> Sleep;
};
WaitClock SystemWaitClock();

class NamedMutex {
public:
  NamedMutex() = default;
  NamedMutex(NamedMutex&& other) noexcept;
  NamedMutex& operator=(NamedMutex&& other) noexcept;
  ~NamedMutex();

  // A mutex that is never owned: it exists while some process has it open.
  static NamedMutex OpenPresence(const std::string& folder, const std::string& name);
  // A mutex that is owned at once when no process owns it.
  static NamedMutex OpenOwned(const std::string& folder, const std::string& name);

  bool IsOpen() const { return fd_ >= 0; }
  bool Existed() const { return existed_; }
  bool Owned() const { return owned_; }

  // Waits at most `timeout` to own the mutex; true when owned.
  bool Wait(std::chrono::milliseconds timeout, const WaitClock& clock = SystemWaitClock());
  // Gives back ownership and closes; the mutex can be closed any number of times.
  void Close();

private:
  int fd_ = -1;
  bool existed_ = false;
  bool owned_ = false;
};

}  // namespace zel::os
