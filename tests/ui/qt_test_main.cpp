// GoogleTest main for widget tests: Qt's offscreen platform when there is no
// display, and the application object with its hooks.
#include <gtest/gtest.h>

#include "ui/application.h"
#include "ui/fonts.h"
#include "ui/headless.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  zel::ui::ChooseQtPlatform();
  zel::ui::Application app(argc, argv);
  zel::ui::InstallFontSubstitutions();
  return RUN_ALL_TESTS();
}
