/*
 * Decides from the environment whether a display exists and, before Qt starts, selects the
 * offscreen platform when none does.
 */
#include "ui/headless.h"

#include <QGuiApplication>
#include <cstdlib>

namespace zel::ui {

namespace {
// An empty value counts as unset.
bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}
}  // namespace

bool DisplayAvailable() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY"); }

void ChooseQtPlatform() {
  if (!DisplayAvailable() && !Set("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

bool IsHeadless() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

}  // namespace zel::ui
