#pragma once
// What the windowed program's start-up hands to the main window.
#include <cstdint>
#include <functional>

#include "app/settings/settings_store.h"
#include "app/settings/ui_settings.h"
#include "engine/conv_settings.h"

namespace zel {

struct ZelwProcess {
  ConvSettings Conv;
  UISettings UI;
  std::uint8_t OsKind = 3;
  bool UseIniFile = false;
  bool NoSaveSettings = false;  // -B
  SettingsLocations Locations;
  // Gives back the creation lock; may be called any number of times.
  std::function<void()> UnlockMainWindowCreation = [] {};
};

}  // namespace zel
