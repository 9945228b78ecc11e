/*
 * Declares Qt-backed implementations of the settings store's window placement, font query and
 * message box interfaces; QtWindowPlacement keeps only a reference, so the widget must outlive it.
 */
#pragma once
// The settings store's questions answered by the Qt window, its lists and boxes.
#include <functional>

#include "app/settings/window_services.h"

class QWidget;

namespace zel {

class QtWindowPlacement : public MainWindowPlacement {
public:
  // The widget is held by reference, not owned.
  explicit QtWindowPlacement(QWidget& window) : window_(window) {}
  bool IsMaximized() const override;
  bool IsMinimized() const override;
  WindowBounds NormalBounds() const override;
  void SetNormalBounds(const WindowBounds& bounds) override;
  WindowBounds Bounds() const override;
  void MoveAndResize(const WindowBounds& bounds) override;
  void Maximize() override;

private:
  QWidget& window_;
};

class QtFontQueries : public FontQueries {
public:
  // The function is called on every CurrentListFont, so the answer follows font changes made after
  // construction.
  explicit QtFontQueries(std::function<ListFont()> currentListFont) : current_(std::move(currentListFont)) {}
  bool IsInstalled(std::string_view fontName) const override;
  std::string StandardListFontName() const override;
  ListFont CurrentListFont() const override { return current_(); }

private:
  std::function<ListFont()> current_;
};

class QtMessageBoxes : public MessageBoxes {
public:
  void ShowError(const std::string& text) override;
};

}  // namespace zel
