/*
 * Tests the main window through WindowFixture, which keeps the hive in a fresh folder and records
 * each message box as "kind:text". The tests cover the fixed layout against font and DPI changes,
 * the close confirmation during a conversion, the idle startup step that releases the creation
 * lock, saving at destruction and loading at creation, and a failed load.
 */
#include <QPushButton>
#include <fstream>
#include <unistd.h>

#include "ui/screen.h"
#include "window_fixture.h"

namespace zel {
namespace {

using Window = WindowFixture;

// The button's top is the height minus status line, 25 px button and 4 px, which stays put when
// the status line hides: style 2 at 148 gives 148-22-25-4 = 97, the same as at 147; style 1 gives
// 101 both times.
TEST_F(Window, FixedLayoutHidesTheStatusLineBelowClientHeight148) {
  struct Case {
    std::uint8_t style;
    int height;
    bool statusShown;
    int buttonTop;
  } cases[] = {{2, 147, false, 97}, {2, 148, true, 148 - 22 - 25 - 4},
               {1, 147, false, 101}, {1, 148, true, 148 - 18 - 25 - 4}};
  for (const Case& c : cases) {
    // The old look only when the user asked for it in the settings.
    std::ofstream(process.Locations.HivePath)
        << "ZEL settings hive 1\n[Software\\ZEL\\Options]\n\"GUIStyle\"=\"" << int(c.style) << "\"\n";
    Open();
    ASSERT_FALSE(window->NonStandardMetrics);
    SetClientSize(428, c.height);
    EXPECT_EQ(window->StatusLine->isVisible(), c.statusShown) << c.height;
    EXPECT_EQ(window->ConvButton->pos(), QPoint((428 - 75) / 2, c.buttonTop)) << c.height;
    // Destroying the window before the next case makes the next Open read the rewritten hive.
    window.reset();
  }
}

// For each height, the list height minus 4 is a whole number of 16 px rows, its bottom stays at
// least 4 px above the button, one more row would cross that line, and the width is the client
// width minus 8.
TEST_F(Window, TheInputListIsAlwaysWholeRowsPlusFour) {
  Open();
  const int rowHeight = window->ConvListBox->ItemHeight();
  EXPECT_EQ(rowHeight, 16);
  for (int height = 148; height < 600; height += 37) {
    SetClientSize(300 + height / 3, height);
    const QRect list = window->ConvListBox->geometry();
    EXPECT_EQ((list.height() - 4) % rowHeight, 0) << height;
    EXPECT_LE(list.bottom() + 1, window->ConvButton->y() - 4) << height;
    EXPECT_GT(list.bottom() + 1 + rowHeight, window->ConvButton->y() - 4) << height;
    EXPECT_EQ(list.width(), window->Client->width() - 8);
  }
}

// Only MS UI Gothic or IPAPGothic at 9 points keeps standard metrics; with a 14 point font the
// status line shows only if one row, the list top, button, status line and 12 px fit in 200.
TEST_F(Window, OnlyTheStandardFontAtNinePointsOn96DpiUsesTheFixedLayout) {
  Open();
  EXPECT_FALSE(window->NonStandardMetrics);
  struct Case {
    const char* family;
    int points;
    bool nonStandard;
  } cases[] = {{"DejaVu Sans", 9, true}, {"IPAPGothic", 10, true}, {"MS UI Gothic", 9, false},
               {"IPAPGothic", 9, false}};
  for (const Case& c : cases) {
    window->ApplyListFont(QFont(QString::fromUtf8(c.family), c.points));
    EXPECT_EQ(window->NonStandardMetrics, c.nonStandard) << c.family << c.points;
  }
  window->ApplyListFont(QFont(QStringLiteral("DejaVu Sans"), 14));
  SetClientSize(428, 200);
  const int needed = window->ConvListBox->ItemHeight() + window->ConvListBox->y() + 25 + 22 + 12;
  EXPECT_EQ(window->StatusLine->isVisible(), needed <= 200);
}

// The button matches 75 by 25 scaled by 120/96 and rounded, 93.75 to 94 and 31.25 to 31; the DPI
// override is cleared right after Open.
TEST_F(Window, At120DpiTheButtonAndStatusLineGrow) {
  ui::SetPixelsPerInchForTests(120);
  Open();
  ui::SetPixelsPerInchForTests(0);
  EXPECT_EQ(window->ConvButton->size(), QSize(94, 31));
  EXPECT_EQ(window->StatusLine->height(), 25);
  EXPECT_TRUE(window->NonStandardMetrics);
}

// While Converting, each close asks with a kind 3 box: a no keeps the window open, a yes closes it
// and sets AbortRequested; without a conversion nothing is asked.
TEST_F(Window, ClosingDuringARunAsksFirst) {
  Open();
  window->Converting = true;
  answer = false;
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->AbortRequested);
  answer = true;
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(window->AbortRequested);
  EXPECT_EQ(boxes, (std::vector<std::string>(2, "3:ZEL は変換中です。ZEL を終了してもよろしいですか。")));
  window->Converting = false;
  boxes.clear();
  Open();
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(boxes.empty());
}

// Right after Open the output button ignores the mouse; the first idle moment clears that and
// releases the creation lock once.
TEST_F(Window, TheStartupStepRunsAtTheFirstIdleMomentAndFreesTheCreationLock) {
  Open();
  EXPECT_TRUE(window->OutputToFileButton->IgnoreMouse);
  EXPECT_TRUE(window->ConversionEngine().BuffersAllocated());
  QTRY_VERIFY(!window->OutputToFileButton->IgnoreMouse);
  EXPECT_EQ(unlocks, 1);
}

// Destruction saves settings and deletes the view temp files, reporting the one already missing;
// reopening loads output code 1 and newline 2 back into the buttons.
TEST_F(Window, SettingsAreSavedAtDestructionAndLoadedAtCreation) {
  Open();
  window->SetOutputCode(1);
  window->SetNewline(2);
  window->ViewTempFiles = {dir.filePath(QStringLiteral("gone.tmp")).toStdString()};
  std::ofstream(dir.filePath(QStringLiteral("view.tmp")).toStdString()) << "x";
  window->ViewTempFiles.push_back(dir.filePath(QStringLiteral("view.tmp")).toStdString());
  window.reset();
  EXPECT_EQ(boxes, (std::vector<std::string>{
                       "2:1 個のテンポラリファイルは、すでに存在しないか現在使用中などの理由により、削除できませんでした。"}));
  EXPECT_NE(::access(dir.filePath(QStringLiteral("view.tmp")).toLocal8Bit().constData(), F_OK), 0);

  process.Conv = ConvSettings{};
  Open();
  EXPECT_TRUE(window->EUCButton->Down());
  EXPECT_FALSE(window->ShiftJISButton->Down());
  EXPECT_TRUE(window->LFButton->Down());
  EXPECT_EQ(process.Conv.OutputKanjiCode, 1);
  EXPECT_EQ(process.UI.FontName, "IPAPGothic");
  EXPECT_EQ(process.UI.FontSize, 9);
}

// A file without the signature fails the load with two boxes, yet the lock is released once and
// the window ends up enabled and ready.
TEST_F(Window, AFailedLoadIsReportedWithTheLockGivenBackFirst) {
  std::ofstream(process.Locations.HivePath) << "this is not a hive\n";
  Open();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], "1:レジストリ情報の読み込みに失敗しました。");
  EXPECT_EQ(unlocks, 1);
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(window->MainWindowReady);
}

}  // namespace
}  // namespace zel
