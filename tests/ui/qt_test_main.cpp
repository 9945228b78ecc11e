// GoogleTest main for widget tests: Qt's offscreen platform when there is no
// display, and the application object with its hooks.
#include <gtest/gtest.h>

#include <cstdio>

#include "ui/application.h"
#include "ui/fonts.h"
#include "ui/headless.h"

namespace {
QtMessageHandler previousHandler = nullptr;

// The offscreen platform cannot grab the pointer and says so on every grab;
// the grab itself still works inside the application.
void QuietGrabWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support grabbing"))) return;
  if (previousHandler)
    previousHandler(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(message));
}
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  zel::ui::ChooseQtPlatform();
  previousHandler = qInstallMessageHandler(QuietGrabWarnings);
  zel::ui::Application app(argc, argv);
  zel::ui::InstallFontSubstitutions();
  return RUN_ALL_TESTS();
}
