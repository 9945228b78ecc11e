/*
 * Reports the primary screen's resolution, with an override, and plugs two primary-screen queries
 * into the engine's work-area lookup.
 */
#include "ui/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "engine/work_area.h"

namespace zel::ui {

namespace {
int& PpiOverride() {
  static int ppi = 0;
  return ppi;
}

// Converts Qt's left/top/width/height to right and bottom edges one past the last pixel: a
// 1920×1080 rect at 0,0 gives {0, 0, 1920, 1080}.
ScreenRect ToScreenRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
}  // namespace

int ScreenPixelsPerInch() {
  if (PpiOverride() != 0) return PpiOverride();
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen the value falls back to 96.
  return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
}

void SetPixelsPerInchForTests(int ppi) { PpiOverride() = ppi; }

void InstallWorkAreaQueries() {
  SetWorkAreaQueries({
      []() -> std::optional<ScreenRect> {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return std::nullopt;
        return ToScreenRect(screen->availableGeometry());
      },
      []() {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? ToScreenRect(QRect(QPoint(0, 0), screen->size())) : ScreenRect{};
      },
  });
}

}  // namespace zel::ui
