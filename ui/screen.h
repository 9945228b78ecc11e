#pragma once
// Screen resolution and the desktop work area.

namespace zel::ui {

// Logical dots per inch of the primary screen (96 on a standard screen).
int ScreenPixelsPerInch();
// Replaces the measured resolution, for tests; 0 measures again.
void SetPixelsPerInchForTests(int ppi);

// Answers the engine's GetWorkArea from the primary screen.
void InstallWorkAreaQueries();

}  // namespace zel::ui
