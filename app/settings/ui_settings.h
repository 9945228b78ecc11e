#pragma once
// The shell's own settings, which the conversion engine never reads.
#include <cstdint>
#include <string>

#include "engine/os_kind.h"

namespace zel {

struct UISettings {
  bool ConvWhenExecuted = false;     // start a run as soon as the main window is up
  bool ConvWhenSelected = false;     // start a run after files were chosen in the file dialog
  bool ConvWhenDropped = false;      // start a run after files were dropped on the window
  bool QuitWhenConverted = false;    // end the program after a run that was not aborted
  bool DontShortenFileName = false;  // show long names in full instead of shortening them
  std::string ViewerPath;            // program started to view a file
  std::string ViewerCmdLineOption;   // words placed between the viewer and the file name
  std::string FontName;              // font of the two file lists; empty: their default
  int FontSize = 0;                  // points; 0: the default size
  std::uint8_t GUIStyle = 0;         // 1 old style, 2 new style
  std::string LastDir;               // current folder at the last exit
};

// The record as the program starts: all empty, with the look chosen by the system kind.
inline UISettings InitialUISettings(std::uint8_t osKind) {
  UISettings settings;
  settings.GUIStyle = DefaultGUIStyle(osKind);
  return settings;
}

}  // namespace zel
