#pragma once
// Loads the user's settings once while the main window is created and saves
// them once when it is destroyed: the conversion settings, the shell's own
// settings and the main window's placement, in the per-user hive or, when
// chosen, in the .INI file beside the program.
#include <cstdint>
#include <functional>
#include <string>

#include "app/settings/ui_settings.h"
#include "app/settings/window_services.h"
#include "engine/conv_settings.h"

namespace zel {

// Shown after the error's own text when loading failed.
inline constexpr const char* kLoadFailedMessage = "レジストリ情報の読み込みに失敗しました。";

struct SettingsLocations {
  std::string HivePath;     // the per-user hive file
  std::string ProgramPath;  // the .INI file lies beside it
};

class SettingsStore {
public:
  SettingsStore(ConvSettings& conv, UISettings& ui, const FontQueries& fonts, std::uint8_t osKind,
                SettingsLocations locations);

  bool UseIniFile = false;      // set once at start (SelectStore), never changed
  bool NoSaveSettings = false;  // -B: SaveSettings writes nothing

  // "ConvWhenExecuted" alone, for deciding the hand-off to a running instance.
  // An error is shown (its text and "。") and counts as 0.
  bool ReadConvWhenExecuted(MessageBoxes& messages) const;

  // Reads every value, places the window and fills the settings. Throws on
  // failure; values not yet taken over keep what they had.
  void LoadSettings(MainWindowPlacement& window);

  // Writes the saved values unless NoSaveSettings. Failures propagate.
  void SaveSettings(const MainWindowPlacement& window) const;

private:
  class Reader;
  std::string IniPath() const;

  ConvSettings& conv_;
  UISettings& ui_;
  const FontQueries& fonts_;
  std::uint8_t osKind_;
  SettingsLocations locations_;
};

// LoadSettings inside the guard of the window's creation: on failure
// `beforeReport` runs (the start-up lock is released and the window disabled
// there), the error's text with "。" and kLoadFailedMessage are shown, and
// `afterReport` enables the window again. Returns whether loading succeeded.
bool LoadSettingsReportingFailure(SettingsStore& store, MainWindowPlacement& window, MessageBoxes& messages,
                                  const std::function<void()>& beforeReport,
                                  const std::function<void()>& afterReport);

}  // namespace zel
