/*
 * Opens the two start-up named mutexes in the runtime folder; any OS error means running on
 * without that mutex rather than failing.
 */
#include "app/startup/startup_locks.h"

#include "os/os_error.h"

namespace zel {

std::string RuntimeFolderOrNone() {
  try {
    // An OsError from the lookup becomes an empty folder, which turns both locks into no-ops.
    return os::RuntimeFolder();
  } catch (const os::OsError&) {
    return {};
  }
}

bool StartupLocks::OpenInstanceMutex() {
  if (folder_.empty()) return false;
  try {
    instance_ = os::NamedMutex::OpenPresence(folder_, kInstanceMutexName);
  } catch (const os::OsError&) {
    return false;  // no mutex: run on without it
  }
  // Existed is consulted only after a successful open; a failed open reports no other instance.
  return instance_.Existed();
}

void StartupLocks::LockMainWindowCreation(const os::WaitClock& clock) {
  if (folder_.empty()) return;
  try {
    creation_ = os::NamedMutex::OpenOwned(folder_, kCreationMutexName);
  } catch (const os::OsError&) {
    return;
  }
  // Waits only when another instance had already created the mutex; whether the wait succeeded is
  // not checked.
  if (creation_.Existed()) creation_.Wait(kCreationWait, clock);
}

}  // namespace zel
