#pragma once
// A main window over a settings hive in a fresh folder.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/window/zelw_form.h"
#include "ui/message_boxes.h"

namespace zel {

struct WindowFixture : ::testing::Test {
  QTemporaryDir dir;
  ZelwProcess process;
  std::unique_ptr<TZELWClass> window;
  std::vector<std::string> boxes;  // "<kind>:<text>" of every message box
  bool answer = false;
  int unlocks = 0;

  void SetUp() override {
    process.UI = InitialUISettings(process.OsKind);
    process.Locations = {dir.filePath(QStringLiteral("user.reg")).toStdString(),
                         dir.filePath(QStringLiteral("zelw")).toStdString()};
    process.UnlockMainWindowCreation = [this] { ++unlocks; };
    ui::SetMessageBoxHandler([this](ui::MessageKind kind, const std::string& text, ui::MessageButtons) {
      boxes.push_back(std::to_string(static_cast<int>(kind)) + ":" + text);
      return answer;
    });
  }
  void TearDown() override {
    window.reset();
    ui::SetMessageBoxHandler({});
  }
  TZELWClass& Open() {
    window = std::make_unique<TZELWClass>(process);
    window->show();
    return *window;
  }
  // Any client size, also below the smallest size a user can drag the window to.
  void SetClientSize(int width, int height) {
    window->setMinimumSize(0, 0);
    window->resize(width, height + window->menuBar()->height());
    QTRY_COMPARE(window->Client->size(), QSize(width, height));
  }
};

}  // namespace zel
