#pragma once
// The two named mutexes of start-up: "ZELW32_MUTEX" exists while any instance
// runs; "ZELW32FORM_MUTEX" is owned by the instance whose main window is being
// created, and a starting instance waits for it at most 3000 ms.
#include <chrono>
#include <string>

#include "os/named_mutex.h"

namespace zel {

inline constexpr const char* kInstanceMutexName = "ZELW32_MUTEX";
inline constexpr const char* kCreationMutexName = "ZELW32FORM_MUTEX";
inline constexpr std::chrono::milliseconds kCreationWait{3000};

class StartupLocks {
public:
  // The runtime folder; empty when there is none, and then nothing is locked.
  explicit StartupLocks(std::string folder) : folder_(std::move(folder)) {}

  // Opens the instance mutex; true when another instance already had it.
  bool OpenInstanceMutex();
  void CloseInstanceMutex() { instance_.Close(); }

  // Takes the creation lock, waiting at most kCreationWait when another
  // instance holds it; the handle is kept whether or not the wait succeeded.
  void LockMainWindowCreation(const os::WaitClock& clock = os::SystemWaitClock());
  // Gives the creation lock back; may be called any number of times.
  void UnlockMainWindowCreation() { creation_.Close(); }
  bool CreationLockOwned() const { return creation_.Owned(); }

private:
  std::string folder_;
  os::NamedMutex instance_;
  os::NamedMutex creation_;
};

// The runtime folder, or empty when it cannot be used (start-up then runs
// without the protection of the mutexes).
std::string RuntimeFolderOrNone();

}  // namespace zel
