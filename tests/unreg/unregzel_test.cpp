// unregzel run as a process against a hive in a temporary XDG_CONFIG_HOME.
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "os/settings_hive.h"
#include "os/settings_keys.h"
#include "temp_folder.h"

// Used to copy the test's environment into the child's.
extern char** environ;

namespace zel::os {
namespace {

struct RunResult {
  // Stays -1 when unregzel does not exit normally.
  int exitCode = -1;
  std::string out;
};

// Runs unregzel with XDG_CONFIG_HOME = `configHome`; standard input is
// `input` through a pipe, or /dev/null when there is none.
RunResult RunUnregzel(const std::string& configHome, const std::optional<std::string>& input = std::nullopt,
                      const char* argument = nullptr) {
  // The temporary folder comes first, and any inherited XDG_CONFIG_HOME is dropped so that only
  // one is seen.
  std::vector<std::string> env{"XDG_CONFIG_HOME=" + configHome};
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0) env.emplace_back(*e);
  }
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  int out[2];
  int in[2];
  if (::pipe(out) != 0 || ::pipe(in) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With input, standard input is the pipe. Without it, /dev/null gives end of file at once when
  // the prompt waits for Enter.
  if (input) {
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  }
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  // The child closes the parent's ends, so its input ends when the parent closes in[1].
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, in[1]);
  std::string program = UNREGZEL_PATH;
  std::vector<char*> argv{program.data()};
  std::string arg = argument ? argument : "";
  if (argument) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn returns an error number instead of setting errno. The child's pipe ends are closed
  // in the parent before any throw.
  int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(in[0]);
  if (spawned != 0) throw std::runtime_error("spawn failed");
  // The inputs here are at most one byte, so writing before reading the output cannot block.
  if (input && !input->empty()) {
    if (::write(in[1], input->data(), input->size()) < 0) throw std::runtime_error("write");
  }
  ::close(in[1]);

  RunResult result;
  char buffer[4096];
  // Reads until end of file, which comes when unregzel exits and closes its output.
  for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) result.out.append(buffer, got);
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// A temporary XDG_CONFIG_HOME and the hive in it.
class ConfigHome {
public:
  std::string Path() const { return folder_.Path().string(); }
  // The hive sits at zel/user.reg under the config home.
  std::string HivePath() const { return folder_ / "zel/user.reg"; }
  // Each call saves a value "1", which also creates the key and its parents.
  void Store(const char* key, const char* name) const {
    UpdateHive(HivePath(), [&](SettingsHive& h) { h.SetValue(key, name, HiveValue::FromText("1")); });
  }
  SettingsHive Hive() const { return LoadHive(HivePath()); }

private:
  test::TempFolder folder_;
};

// The prompt comes last, with no line end, just before unregzel waits for Enter.
const std::string kPrompt = "Press Enter key...";

TEST(Unregzel, RemovesBothSubkeysAndTheKeyThenHasNothingToDo) {
  ConfigHome home;
  home.Store(kMainWindowKey, "PosX");
  home.Store(kOptionsKey, "ViewerPath");
  home.Store("Software\\Other", "Kept");

  RunResult first = RunUnregzel(home.Path(), "\n");
  EXPECT_EQ(first.exitCode, 0);
  // The two subkeys go first, and Software\ZEL only after them, once it has no subkeys left.
  EXPECT_EQ(first.out,
            "Deleted the key 'HKEY_CURRENT_USER\\Software\\ZEL\\MainWindow'.\n"
            "Deleted the key 'HKEY_CURRENT_USER\\Software\\ZEL\\Options'.\n"
            "Deleted the key 'HKEY_CURRENT_USER\\Software\\ZEL'.\n" + kPrompt);
  EXPECT_FALSE(home.Hive().KeyExists(kSettingsKey));
  EXPECT_NE(home.Hive().FindValue("Software\\Other", "Kept"), nullptr) << "other programs' keys stay";

  // Without input the prompt reads end of file from /dev/null, and the run still exits 0.
  RunResult second = RunUnregzel(home.Path());  // standard input at its end
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(second.out, "Nothing to do.\n" + kPrompt);
}

TEST(Unregzel, NothingToDoWithoutAHive) {
  ConfigHome home;
  RunResult run = RunUnregzel(home.Path(), "");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "Nothing to do.\n" + kPrompt);
  // Finding nothing to do creates no hive.
  EXPECT_FALSE(std::filesystem::exists(home.HivePath()));
}

TEST(Unregzel, StopsAtTheFirstKeyThatCannotBeDeleted) {
  struct Case {
    const char* what;
    std::vector<const char*> keys;
    std::string out;
    std::vector<const char*> left;
  } cases[] = {
      {"no MainWindow", {kOptionsKey},
       "Error: Failed to delete the key 'HKEY_CURRENT_USER\\Software\\ZEL\\MainWindow'.\n",
       {kOptionsKey, kSettingsKey}},
      {"a foreign subkey", {kMainWindowKey, kOptionsKey, "Software\\ZEL\\Plugin"},
       "Deleted the key 'HKEY_CURRENT_USER\\Software\\ZEL\\MainWindow'.\n"
       "Deleted the key 'HKEY_CURRENT_USER\\Software\\ZEL\\Options'.\n"
       "Error: Failed to delete the key 'HKEY_CURRENT_USER\\Software\\ZEL'.\n",
       {"Software\\ZEL\\Plugin", kSettingsKey}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConfigHome home;
    for (const char* key : c.keys) home.Store(key, "Value");
    RunResult run = RunUnregzel(home.Path(), "\n");
    // A failed delete gives exit status 1, and the prompt is still printed.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, c.out + kPrompt);
    for (const char* key : c.left) EXPECT_TRUE(home.Hive().KeyExists(key)) << key;
  }
}

TEST(Unregzel, HelpAndVersionDeleteNothing) {
  ConfigHome home;
  home.Store(kOptionsKey, "ViewerPath");
  for (const char* option : {"--help", "--version"}) {
    // Standard input is /dev/null, so neither option waits for Enter.
    RunResult run = RunUnregzel(home.Path(), std::nullopt, option);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.find("Deleted"), std::string::npos);
  }
  EXPECT_NE(RunUnregzel(home.Path(), std::nullopt, "--version").out.find("ZEL Registry Remover"),
            std::string::npos);
  // The stored key outlives both runs.
  EXPECT_TRUE(home.Hive().KeyExists(kOptionsKey));
}

}  // namespace
}  // namespace zel::os
