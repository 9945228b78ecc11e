#pragma once
// What the settings store asks of the main window, its fonts and its message
// boxes. The window layer implements these; tests use fakes.
#include <string>
#include <string_view>

namespace zel {

// Left, top, width and height of a window, in screen pixels.
struct WindowBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const WindowBounds&) const = default;
};

class MainWindowPlacement {
public:
  virtual ~MainWindowPlacement() = default;
  virtual bool IsMaximized() const = 0;
  virtual bool IsMinimized() const = 0;
  // The restored (normal) position and size, also while minimized or maximized.
  virtual WindowBounds NormalBounds() const = 0;
  // Gives the window this normal position and size, with no state flags.
  virtual void SetNormalBounds(const WindowBounds& bounds) = 0;
  // Where the window is now.
  virtual WindowBounds Bounds() const = 0;
  virtual void MoveAndResize(const WindowBounds& bounds) = 0;
  virtual void Maximize() = 0;
};

struct ListFont {
  std::string Name;
  int PointSize = 0;
};

class FontQueries {
public:
  virtual ~FontQueries() = default;
  virtual bool IsInstalled(std::string_view fontName) const = 0;
  // The system's standard list font (the Japanese UI font the set-up installs).
  virtual std::string StandardListFontName() const = 0;
  // The font the two file lists use now.
  virtual ListFont CurrentListFont() const = 0;
};

class MessageBoxes {
public:
  virtual ~MessageBoxes() = default;
  // An error box with one OK button; returns when it is closed.
  virtual void ShowError(const std::string& text) = 0;
};

}  // namespace zel
