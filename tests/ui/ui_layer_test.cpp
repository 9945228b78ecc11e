/*
 * Tests for the UI layer, run under the Qt test main and its single Application. They cover
 * headless message boxes, the application's idle and error hooks, the hourglass cursor, the screen
 * work area and pixel density, font name resolution and help page lookup. The tests share that
 * application's state, so each test sets back the handlers, cursor and pixel density it changes.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "engine/work_area.h"
#include "ui/application.h"
#include "ui/cursors.h"
#include "ui/fonts.h"
#include "ui/help.h"
#include "ui/message_boxes.h"
#include "ui/screen.h"

namespace zel::ui {
namespace {

TEST(MessageBoxes, HeadlessBoxesWriteOneLineAndAnswerWhatChangesNothing) {
  struct Case {
    MessageKind kind;
    MessageButtons buttons;
    bool answer;
    const char* line;
  };
  // Each box writes one line, "ZEL: <kind>: text", and a CR in the text becomes a space. The
  // answer is true for a plain Ok notice, and false for a confirmation or for OkCancel.
  const Case cases[] = {
      {MessageKind::Warning, MessageButtons::Ok, true, "ZEL: warning: w\n"},
      {MessageKind::Error, MessageButtons::Ok, true, "ZEL: error: 変換中です。\n"},
      {MessageKind::Information, MessageButtons::Ok, true, "ZEL: information: /tmp/a.txt 削除\n"},
      {MessageKind::Confirmation, MessageButtons::Ok, false, "ZEL: confirmation: 終了しますか。\n"},
      {MessageKind::Warning, MessageButtons::OkCancel, false, "ZEL: warning: w\n"},
  };
  // Matched to the cases by index.
  const char* texts[] = {"w", "変換中です。", "/tmp/a.txt\r削除", "終了しますか。", "w"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    testing::internal::CaptureStderr();
    const bool answer = ShowMessageBox(cases[i].kind, texts[i], cases[i].buttons);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), cases[i].line) << i;
    EXPECT_EQ(answer, cases[i].answer) << i;
  }
}

TEST(Application, IdleHandlerRunsAtTheFirstIdleMomentAndErrorsReachTheHandler) {
  auto* app = Application::Instance();
  ASSERT_NE(app, nullptr);
  int idleRuns = 0;
  std::string reported;
  app->SetErrorHandler([&](const std::exception& e) { reported = ErrorMessageText(e); });
  // The handler removes itself before throwing, so it runs only once, and the throw must reach the
  // error handler rather than escape the event loop.
  app->SetIdleHandler([&] {
    app->RemoveIdleHandler();
    ++idleRuns;
    throw std::runtime_error("失敗しました");
  });
  // QTRY_COMPARE runs the event loop until the count is 1. The extra processEvents then shows that
  // it does not run again.
  QTRY_COMPARE(idleRuns, 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(idleRuns, 1);
  // The reported text gains a closing "。" that the thrown message did not have.
  EXPECT_EQ(reported, "失敗しました。");
  app->SetErrorHandler({});
}

TEST(Cursors, HourglassIsOneOverrideAndNormalCursorWhileRestoresIt) {
  SetScreenCursor(kHourGlass);
  // The hourglass is one application override cursor of shape Qt::WaitCursor.
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  {
    NormalCursorWhile normal;
    // NormalCursorWhile lifts the override for its scope, and its end puts the hourglass back.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(ScreenCursor(), kHourGlass);
  SetScreenCursor(kDefaultCursor);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Screen, WorkAreaComesFromThePrimaryScreen) {
  InstallWorkAreaQueries();
  const ScreenRect area = GetWorkArea();
  EXPECT_GT(area.Right - area.Left, 0);
  EXPECT_GT(area.Bottom - area.Top, 0);
  // The override is checked and then set to 0 again, so that later tests are not affected.
  SetPixelsPerInchForTests(120);
  EXPECT_EQ(ScreenPixelsPerInch(), 120);
  SetPixelsPerInchForTests(0);
}

TEST(Fonts, DesignNamesResolveToTheInstalledJapaneseFont) {
  for (const char* name : {kDesignFormFontName, kDesignUIFontName}) {
    EXPECT_TRUE(FontInstalled(name)) << name;
    // Both design names resolve to the standard list font through the substitutions that main
    // installs.
    EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(name))).family(), QString::fromUtf8(kStandardListFontFamily));
  }
  EXPECT_TRUE(FontInstalled("ipapgothic"));
  EXPECT_FALSE(FontInstalled("No Such Font Family"));
  EXPECT_FALSE(FontInstalled(""));
}

TEST(Help, AContextOpensItsPageOrTheContents) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath(QStringLiteral("help"));
  QFile page(dir.path() + QStringLiteral("/help/2400.html"));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  const std::string folder = dir.path().toStdString();
  // A context with a page gets that page. Context 2100 has no page and 0 is no page, so both fall
  // back to index.html.
  EXPECT_EQ(HelpPagePath(folder, 2400), folder + "/help/2400.html");
  EXPECT_EQ(HelpPagePath(folder, 2100), folder + "/help/index.html");
  EXPECT_EQ(HelpPagePath(folder, 0), folder + "/help/index.html");
}

}  // namespace
}  // namespace zel::ui
