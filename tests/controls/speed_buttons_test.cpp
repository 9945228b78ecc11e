/*
 * Places five buttons 25 pixels apart on a frame. sjis and euc form option group 3, with sjis
 * down. crlf and lf form group 4, which may have every button up. outputToFile sits alone in group
 * 2. The tests check that a down option button swallows clicks, that each group keeps one button
 * down unless all-up is allowed, that SetHint splits its text into a tooltip and a status tip, and
 * what IgnoreMouse and SuppressPaint do.
 */
#include "controls/speed_buttons.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QSignalSpy>
#include <QTest>

#include "controls/speed_glyphs.h"

namespace zel {
namespace {

// The toolbar's kinds of buttons: an option group of TZELSpeedButton and a
// newline group of TSpeedButtonEx that allows all up.
struct Toolbar : ::testing::Test {
  QFrame bar;
  TZELSpeedButton sjis{&bar}, euc{&bar};
  TSpeedButtonEx crlf{&bar}, lf{&bar};
  TOFSpeedButton outputToFile{&bar};

  void SetUp() override {
    int left = 4;
    // The casts give the braced list one element type, which std::initializer_list needs for its
    // deduction.
    for (TSpeedButtonEx* b : {static_cast<TSpeedButtonEx*>(&sjis), static_cast<TSpeedButtonEx*>(&euc), &crlf, &lf,
                              static_cast<TSpeedButtonEx*>(&outputToFile)}) {
      b->setGeometry(left, 5, 25, 25);
      left += 25;
    }
    sjis.SetGroupIndex(3);
    euc.SetGroupIndex(3);
    crlf.SetGroupIndex(4);
    lf.SetGroupIndex(4);
    crlf.SetAllowAllUp(true);
    lf.SetAllowAllUp(true);
    outputToFile.SetGroupIndex(2);
    sjis.SetDown(true);
    bar.resize(200, 35);
    bar.show();
  }
};

TEST_F(Toolbar, APressedOptionButtonSwallowsClicksAndTheGroupMovesAsUsual) {
  QSignalSpy sjisClicks(&sjis, &QAbstractButton::clicked), eucClicks(&euc, &QAbstractButton::clicked);
  QTest::mouseClick(&sjis, Qt::LeftButton);
  QTest::mouseDClick(&sjis, Qt::LeftButton);
  // A click and a double click on the down sjis button emit no clicked signal and leave it down.
  EXPECT_EQ(sjisClicks.count(), 0);
  EXPECT_TRUE(sjis.Down());

  // Clicking euc emits its signal once and raises sjis, because both share group 3.
  QTest::mouseClick(&euc, Qt::LeftButton);
  EXPECT_EQ(eucClicks.count(), 1);
  EXPECT_TRUE(euc.Down());
  EXPECT_FALSE(sjis.Down());
}

TEST_F(Toolbar, NewlineButtonsCanAllBeRaisedAgain) {
  QSignalSpy lfClicks(&lf, &QAbstractButton::clicked);
  QTest::mouseClick(&lf, Qt::LeftButton);
  EXPECT_TRUE(lf.Down());
  QTest::mouseClick(&crlf, Qt::LeftButton);
  EXPECT_TRUE(crlf.Down());
  EXPECT_FALSE(lf.Down());
  // A second click raises crlf, so no button in the group stays down, which AllowAllUp permits.
  // lf's one click is the only one counted for it.
  QTest::mouseClick(&crlf, Qt::LeftButton);
  EXPECT_FALSE(crlf.Down());
  EXPECT_FALSE(lf.Down());
  EXPECT_EQ(lfClicks.count(), 1);
}

TEST_F(Toolbar, IgnoreMouseMakesEveryButtonDeafButKeepsItsHint) {
  // The text before '|' becomes the tooltip. The rest, with its leading space, becomes the status
  // tip.
  lf.SetHint(QStringLiteral("LF| 改行コードを UNIX 形式 (LF) に設定します。"));
  EXPECT_EQ(lf.toolTip(), QStringLiteral("LF"));
  EXPECT_EQ(lf.statusTip(), QStringLiteral(" 改行コードを UNIX 形式 (LF) に設定します。"));
  for (TSpeedButtonEx* b : {static_cast<TSpeedButtonEx*>(&euc), &lf, static_cast<TSpeedButtonEx*>(&outputToFile)}) {
    // Left, right and middle buttons, single and double clicks: none of them emits a signal or
    // presses the button. sjis is not set to ignore the mouse, so it stays down.
    b->IgnoreMouse = true;
    QSignalSpy clicks(b, &QAbstractButton::clicked);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
      QTest::mouseClick(b, button);
      QTest::mouseDClick(b, button);
    }
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(b->Down());
  }
  EXPECT_TRUE(sjis.Down());
}

// The first grab is taken with the button drawn, and it differs from the grab with the button
// hidden. So the equality at the end shows that SuppressPaint draws nothing of the button.
TEST_F(Toolbar, SuppressPaintShowsOnlyTheToolbarBackground) {
  outputToFile.setIcon(SpeedButtonGlyph(SpeedGlyph::OutputToFile));
  outputToFile.SetDown(true);
  const QRect area = outputToFile.geometry();
  const QImage background = bar.grab(area).toImage();
  outputToFile.SuppressPaint = true;
  const QImage suppressed = bar.grab(area).toImage();
  outputToFile.hide();
  const QImage empty = bar.grab(area).toImage();
  EXPECT_NE(background, empty);
  EXPECT_EQ(suppressed, empty);
}

}  // namespace
}  // namespace zel
