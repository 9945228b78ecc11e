/*
 * Checks how the list handles mouse presses, drags and captures. Each test starts with six files,
 * with rows 1 to 3 selected by a click and a Shift-click. The OnCapture, OnFileDrag and
 * OnEndCapture callbacks are logged as C, D and E in events. Press, Move and Release send
 * left-button events to the list's viewport, at row centres plus offsets.
 */
#include <QLineEdit>

#include "controls/drag_cursors.h"
#include "list_box_fixture.h"
#include "ui/cursors.h"

namespace zel {
namespace {

struct ListMouse : ListBoxFixture {
  std::string events;
  void SetUp() override {
    ListBoxFixture::SetUp();
    Fill(6);
    list.OnCapture = [this] { events += "C"; };
    list.OnFileDrag = [this] { events += "D"; };
    list.OnEndCapture = [this] { events += "E"; };
    // Items 1, 2 and 3 selected, caret on 3.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ShiftModifier, RowPoint(3));
    // Clears the C and E that the two setup clicks logged, so each test sees only its own events.
    events.clear();
  }
  void Press(int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::mousePress(list.viewport(), Qt::LeftButton, mods, RowPoint(row));
  }
  // No button is passed, so this sends a plain mouse move while the press from Press is still
  // held.
  void Move(int row, int dx, int dy) { QTest::mouseMove(list.viewport(), RowPoint(row, dx, dy)); }
  void Release(int row, int dx = 0, int dy = 0, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, mods, RowPoint(row, dx, dy));
  }
};

TEST_F(ListMouse, APressOnAMultipleSelectionIsHeldBackUntilReleaseWithinDragDistance) {
  ASSERT_EQ(Selection(), "011100");
  // Each case reselects rows 1 to 3 first, because the case before changed the selection. With
  // anchor 1, a plain release leaves row 2 alone, Ctrl toggles row 2 off, and Shift selects rows 1
  // to 2.
  struct Case {
    Qt::KeyboardModifiers mods;
    const char* after;
  } cases[] = {{Qt::NoModifier, "001000"}, {Qt::ControlModifier, "010100"}, {Qt::ShiftModifier, "011000"}};
  for (const Case& c : cases) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ShiftModifier, RowPoint(3));
    events.clear();
    Press(2, c.mods);
    EXPECT_TRUE(list.Capturing());
    Move(2, 12, -12);  // not more than DragDistance
    EXPECT_EQ(Selection(), "011100");
    Release(2, 12, -12, c.mods);
    EXPECT_EQ(Selection(), c.after);
    EXPECT_EQ(events, "CE");
    EXPECT_FALSE(list.Capturing());
  }
}

// Together with the test above, this shows the threshold: a move of 12 pixels on each axis stays a
// click, while 13 pixels on one axis starts a drag.
TEST_F(ListMouse, MovingBeyondDragDistanceStartsTheDragAndKeepsTheSelection) {
  Press(2);
  Move(2, 0, 13);
  EXPECT_EQ(events, "CD");
  EXPECT_TRUE(list.FileDragging());
  // Over the list itself the drag shows the cannot-drop cursor. The release brings back the
  // default cursor.
  EXPECT_EQ(ui::ScreenCursor(), IDC_CURSOR_CANTDROP);
  Release(2, 0, 13);
  EXPECT_EQ(events, "CDE");
  EXPECT_EQ(Selection(), "011100");
  EXPECT_EQ(ui::ScreenCursor(), ui::kDefaultCursor);
}

TEST_F(ListMouse, APressOnAnUnselectedItemSelectsItAtOnceAndMayThenDrag) {
  // An unselected row takes the press at once, so Ctrl adds row 5 before any release. A later
  // 20-pixel move still starts a drag.
  Press(5, Qt::ControlModifier);
  EXPECT_EQ(Selection(), "011101");
  Move(5, 20, 0);
  Release(5, 20, 0);
  EXPECT_EQ(events, "CDE");
  EXPECT_EQ(Selection(), "011101");
}

TEST_F(ListMouse, WithoutDragDropAPressOnASelectedItemActsAtOnce) {
  // With drag and drop refused, a press on a selected row is not held back. There is no capture
  // and no callback, even after a long move.
  list.OnQueryDragDrop = [](bool& allow) { allow = false; };
  Press(2);
  EXPECT_EQ(Selection(), "001000");
  EXPECT_FALSE(list.Capturing());
  Move(2, 30, 0);
  Release(2, 30, 0);
  EXPECT_EQ(events, "");
}

TEST_F(ListMouse, EscapeAppliesTheHeldBackClickBeforeADragAndCancelsADrag) {
  // Escape during a held-back press applies the plain click at once (only row 2 stays selected)
  // and ends the capture.
  Press(2);
  QTest::keyClick(&list, Qt::Key_Escape);
  EXPECT_EQ(Selection(), "001000");
  EXPECT_EQ(events, "CE");
  Release(2);

  // With row 2 as the anchor, a Shift-click on 4 selects rows 2 to 4. During the drag that
  // follows, Down leaves the caret on 4, and Escape ends the drag with the selection kept.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ShiftModifier, RowPoint(4));
  events.clear();
  Press(3);
  Move(3, -13, 0);
  QTest::keyClick(&list, Qt::Key_Down);  // swallowed during the capture
  QTest::keyClick(&list, Qt::Key_Escape);
  EXPECT_EQ(events, "CDE");
  EXPECT_EQ(Selection(), "001110");
  EXPECT_EQ(list.ItemIndex(), 4);
  Release(3, -13, 0);
  EXPECT_EQ(events, "CDE");
}

TEST_F(ListMouse, APressBelowTheLastItemOnlyTakesFocusAndLeavesAddMode) {
  QTest::keyClick(&list, Qt::Key_F8, Qt::ShiftModifier);
  ASSERT_TRUE(list.AddMode());
  // Ten rows of height leave empty space below the sixth item. The click at y = 6 × 16 + 5 lands
  // in that space.
  list.resize(200, 10 * 16 + 4);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 6 * 16 + 5));
  EXPECT_FALSE(list.AddMode());
  EXPECT_EQ(Selection(), "011100");
  EXPECT_EQ(events, "");
}

TEST_F(ListMouse, LosingTheFocusDuringAPressEndsTheCaptureAndAddMode) {
  QLineEdit other;
  other.show();
  // Add mode, a pending focus refresh and a capture are all set up first, so the test can see that
  // one loss of focus ends all three.
  QTest::keyClick(&list, Qt::Key_F8, Qt::ShiftModifier);
  QTest::keyClick(&list, Qt::Key_Down);
  ASSERT_TRUE(list.FocusRefreshPending());
  Press(2);
  other.activateWindow();
  other.setFocus();
  QTRY_VERIFY(!list.hasFocus());
  EXPECT_EQ(events, "CE");
  EXPECT_FALSE(list.Capturing());
  EXPECT_FALSE(list.AddMode());
  EXPECT_FALSE(list.FocusRefreshPending());
  // No widget still holds the mouse grab that the capture took.
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

}  // namespace
}  // namespace zel
