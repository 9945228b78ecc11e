#pragma once
// Running with or without a display.

namespace zel::ui {

// True when DISPLAY or WAYLAND_DISPLAY is set.
bool DisplayAvailable();

// Called before the application object exists: with no display the program
// runs on Qt's offscreen platform (unless a platform was chosen explicitly).
void ChooseQtPlatform();

// True when the application runs on a platform that shows nothing.
bool IsHeadless();

}  // namespace zel::ui
