/*
 * Tests StartupLocks in a temporary folder: the instance mutex reports whether another instance
 * already has it open, the main-window creation lock waits a bounded time through an injected
 * clock, and a runtime folder that is a link is refused. FakeClock makes those waits exact by
 * advancing time only when the wait sleeps.
 */
#include "app/startup/startup_locks.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>

#include "os/os_error.h"

namespace zel {
namespace {

using namespace std::chrono_literals;

// A clock that moves only when the wait sleeps; `onSleep` runs at each sleep.
struct FakeClock {
  // Starts at the clock's epoch and changes only through the sleep callback.
  std::chrono::steady_clock::time_point now{};
  std::chrono::milliseconds slept{0};
  std::function<void()> onSleep = [] {};
  // Both callbacks capture this, so the FakeClock must outlive the wait that uses them.
  os::WaitClock Clock() {
    return {[this] { return now; },
            [this](std::chrono::milliseconds pause) {
              now += pause;
              slept += pause;
              onSleep();
            }};
  }
};

struct Locks : ::testing::Test {
  QTemporaryDir dir;
  std::string folder = dir.path().toStdString();
};

// OpenInstanceMutex returns true only when another holder had it open, so the third start still
// sees the second, and a start after every close sees none.
TEST_F(Locks, TheInstanceMutexExistsWhileAnyInstanceHasItOpen) {
  StartupLocks first(folder), second(folder);
  EXPECT_FALSE(first.OpenInstanceMutex());
  EXPECT_TRUE(second.OpenInstanceMutex());
  first.CloseInstanceMutex();
  StartupLocks third(folder);
  EXPECT_TRUE(third.OpenInstanceMutex());  // the second still runs
  second.CloseInstanceMutex();
  third.CloseInstanceMutex();
  EXPECT_FALSE(StartupLocks(folder).OpenInstanceMutex());
}

// The starter sleeps 3000 ms in total and then gives up without owning the lock; unlocking a lock
// it does not own may be repeated.
TEST_F(Locks, TheCreationWaitIsBoundedBy3000Ms) {
  StartupLocks creator(folder), starter(folder);
  creator.LockMainWindowCreation();
  ASSERT_TRUE(creator.CreationLockOwned());
  FakeClock fake;
  starter.LockMainWindowCreation(fake.Clock());
  EXPECT_FALSE(starter.CreationLockOwned());
  EXPECT_EQ(fake.slept, 3000ms);
  starter.UnlockMainWindowCreation();
  starter.UnlockMainWindowCreation();  // any number of times
}

// The creator lets go once 500 ms have been slept, and the starter owns the lock with exactly 500
// ms slept, so it tries again right after each sleep.
TEST_F(Locks, AWaitingStarterOwnsTheLockOnceTheCreatorGivesItBack) {
  StartupLocks creator(folder), starter(folder);
  creator.LockMainWindowCreation();
  FakeClock fake;
  fake.onSleep = [&] {
    if (fake.slept >= 500ms) creator.UnlockMainWindowCreation();
  };
  starter.LockMainWindowCreation(fake.Clock());
  EXPECT_TRUE(starter.CreationLockOwned());
  EXPECT_EQ(fake.slept, 500ms);
}

// Points XDG_RUNTIME_DIR at a folder whose zel entry is a directory link: the lookup throws
// OsError and the fallback returns "", and once the link is gone the folder is created with
// owner-only permissions; the variable is restored at the end.
TEST_F(Locks, ARuntimeFolderThatIsALinkIsRefused) {
  const std::string runtime = folder + "/run";
  std::filesystem::create_directory(folder + "/elsewhere");
  std::filesystem::create_directory(runtime);
  std::filesystem::create_directory_symlink(folder + "/elsewhere", runtime + "/zel");
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string savedValue = saved ? saved : "";
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  EXPECT_THROW(os::RuntimeFolder(), os::OsError);
  EXPECT_EQ(RuntimeFolderOrNone(), "");
  std::filesystem::remove(runtime + "/zel");
  EXPECT_EQ(os::RuntimeFolder(), runtime + "/zel");
  EXPECT_EQ(std::filesystem::status(runtime + "/zel").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  saved ? setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1) : unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace zel
