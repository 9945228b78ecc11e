// unregzel: deletes the windowed program's settings keys from the current
// user's settings hive, reports each step and waits for the Enter key.
// The .INI alternative of the settings is left alone.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "os/settings_hive.h"
#include "os/settings_keys.h"

namespace {

using zel::os::HiveDeleteResult;

// Ends the program when the console cannot be written, as the console runtime would.
void CheckConsole() {
  if (!std::cout) {
    std::cerr << "unregzel: cannot write to standard output\n";
    std::exit(2);
  }
}

void Say(const std::string& line) {
  std::cout << line << '\n';
  CheckConsole();
}

int PromptAndEnd(int exitCode) {
  std::cout << "Press Enter key..." << std::flush;
  CheckConsole();
  std::string ignored;
  std::getline(std::cin, ignored);  // returns at once at the end of input
  return exitCode;
}

bool SettingsExist(const std::string& hivePath) {
  try {
    return zel::os::LoadHive(hivePath).KeyExists(zel::os::kSettingsKey);
  } catch (const std::exception& e) {
    std::cerr << "unregzel: " << e.what() << '\n';
    return false;
  }
}

bool DeleteKey(const std::string& hivePath, const char* key) {
  HiveDeleteResult result = HiveDeleteResult::Missing;
  try {
    zel::os::UpdateHive(hivePath, [&](zel::os::SettingsHive& hive) { result = hive.DeleteKey(key); });
  } catch (const std::exception& e) {
    std::cerr << "unregzel: " << e.what() << '\n';
    return false;
  }
  return result == HiveDeleteResult::Deleted;
}

}  // namespace

int main(int argc, char** argv) {
  // Other arguments are ignored; these two only inform and never delete anything.
  if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
    std::cout << "Usage: unregzel\n"
                 "Deletes ZEL's settings (the key HKEY_CURRENT_USER\\Software\\ZEL of the file\n"
              << zel::os::DefaultHivePath() << ") and waits for the Enter key.\n";
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << "ZEL Registry Remover " ZEL_VERSION "\n";
    return 0;
  }

  const std::string hivePath = zel::os::DefaultHivePath();
  if (!SettingsExist(hivePath)) {
    Say("Nothing to do.");
    return PromptAndEnd(0);
  }
  // Subkeys before their parent.
  for (const char* key : {zel::os::kMainWindowKey, zel::os::kOptionsKey, zel::os::kSettingsKey}) {
    const std::string shown = std::string("HKEY_CURRENT_USER\\") + key;
    if (!DeleteKey(hivePath, key)) {
      Say("Error: Failed to delete the key '" + shown + "'.");
      return PromptAndEnd(1);
    }
    Say("Deleted the key '" + shown + "'.");
  }
  return PromptAndEnd(0);
}
