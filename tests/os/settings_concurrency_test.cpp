// Several processes saving into one hive at once: every read-modify-write is
// kept, and a process killed while holding the lock does not block the rest.
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "os/settings_file_io.h"
#include "os/settings_hive.h"
#include "temp_folder.h"

namespace zel::os {
namespace {

// The one key shared by every writer and by the kill test.
constexpr const char* kKey = "Software\\ZEL\\Options";

// Runs `body` in a child process; returns its pid. The child's exit status is 0 when `body` returned.
pid_t RunChild(const std::function<void()>& body) {
  // The child leaves through _exit, so it never returns into the test framework and never runs the
  // parent's exit handlers twice.
  pid_t pid = ::fork();
  if (pid == 0) {
    int status = 0;
    try {
      body();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "child: %s\n", e.what());
      status = 1;
    }
    ::_exit(status);
  }
  return pid;
}

int WaitExitCode(pid_t pid) {
  int status = 0;
  // A failed wait and a death by signal both give -1, so 0 means only that body returned.
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SettingsConcurrency, EightWritersLoseNoUpdate) {
  constexpr int kWriters = 8;
  constexpr int kCycles = 200;
  // 8 writers × 200 cycles makes 1600 saves, so the folder is memory-backed where possible.
  test::TempFolder dir(test::MemoryBackedBase());
  const std::string path = dir / "user.reg";

  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    // w is copied because the loop moves on. The other captures are references into the child's
    // own copy of memory after fork.
    children.push_back(RunChild([&, w] {
      const std::string own = "Writer" + std::to_string(w);
      for (int cycle = 1; cycle <= kCycles; ++cycle) {
        UpdateHive(path, [&](SettingsHive& hive) {
          const HiveValue* shared = hive.FindValue(kKey, "Shared");
          // The count is read and raised inside one UpdateHive. If two writers ever overlapped,
          // both would read the same count, one increment would be lost, and the final total would
          // fall short of 1600.
          hive.SetValue(kKey, "Shared", HiveValue::FromNumber(shared ? shared->Number + 1 : 1));
          // The last cycle is written each time, so every writer must end at "200".
          hive.SetValue(kKey, own, HiveValue::FromText(std::to_string(cycle)));
        });
        // Readers never see a torn file, even without the lock.
        if (LoadHive(path).FindValue(kKey, own) == nullptr) throw std::runtime_error("own value lost");
      }
    }));
  }
  // A lost own value throws in the child, which then exits with 1.
  for (pid_t child : children) EXPECT_EQ(WaitExitCode(child), 0);

  SettingsHive hive = LoadHive(path);
  ASSERT_NE(hive.FindValue(kKey, "Shared"), nullptr);
  EXPECT_EQ(hive.FindValue(kKey, "Shared")->Number, static_cast<std::uint32_t>(kWriters * kCycles));
  for (int w = 0; w < kWriters; ++w) {
    EXPECT_EQ(hive.FindValue(kKey, "Writer" + std::to_string(w))->Text, std::to_string(kCycles));
  }
}

TEST(SettingsConcurrency, KilledLockHolderDoesNotBlockOthers) {
  test::TempFolder dir;
  const std::string path = dir / "user.reg";
  // This value is saved before the holder starts, to show that the killed writer leaves earlier
  // content intact.
  UpdateHive(path, [](SettingsHive& hive) { hive.SetValue(kKey, "Before", HiveValue::FromText("kept")); });

  // The child writes to locked once it is inside the callback. Nothing ever writes to never, so
  // the child's read blocks until it is killed.
  int locked[2];
  int never[2];
  ASSERT_EQ(::pipe(locked), 0);
  ASSERT_EQ(::pipe(never), 0);
  pid_t holder = RunChild([&] {
    UpdateHive(path, [&](SettingsHive& hive) {
      hive.SetValue(kKey, "Half", HiveValue::FromText("never written"));
      char byte = 1;
      // Exit 2 if the signal to the parent cannot be sent.
      if (::write(locked[1], &byte, 1) != 1) ::_exit(2);
      ::read(never[0], &byte, 1);  // holds the lock until killed
    });
  });
  ::close(locked[1]);
  char byte = 0;
  // The parent has closed its write end, so a child that dies before signalling gives end of file
  // here instead of a hang.
  ASSERT_EQ(::read(locked[0], &byte, 1), 1) << "the child never took the lock";

  // The lock really is held now.
  int probe = ::open(SettingsLockPath(path).c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(probe, 0);
  // A non-blocking exclusive flock must fail while the child still holds the lock.
  EXPECT_NE(::flock(probe, LOCK_EX | LOCK_NB), 0);

  ::kill(holder, SIGKILL);
  EXPECT_EQ(WaitExitCode(holder), -1);
  // This must not block: a flock lock goes away when the killed holder's descriptors are closed.
  UpdateHive(path, [](SettingsHive& hive) { hive.SetValue(kKey, "After", HiveValue::FromText("saved")); });
  SettingsHive hive = LoadHive(path);
  EXPECT_EQ(hive.FindValue(kKey, "Before")->Text, "kept");
  EXPECT_EQ(hive.FindValue(kKey, "After")->Text, "saved");
  // The callback never returned, so its value was never saved.
  EXPECT_EQ(hive.FindValue(kKey, "Half"), nullptr);
  ::close(probe);
  ::close(locked[0]);
  ::close(never[0]);
  ::close(never[1]);
}

}  // namespace
}  // namespace zel::os
