/*
 * Presses keys on the list and, after each key, checks five things: the caret, the anchor, whether
 * the anchor selects, the selection and the top row. The key scripts cover plain moves, Shift
 * ranges, add mode toggled by Shift+F8, and moves that scroll as well as moves that stay in place.
 * Other tests cover type-ahead search, opening items with Enter or a double click through OnOpen,
 * and the delayed return of the focus rectangle after a scroll.
 */
#include "list_box_fixture.h"

namespace zel {
namespace {

// The state expected after one key, with selection written as one digit per item.
struct Step {
  Qt::Key key;
  Qt::KeyboardModifiers mods;
  int caret;
  int anchor;
  bool anchorSelects;
  const char* selection;
  int top;
};

// The trace is set after the key click, so any failure names the step that caused it. All checks
// are non-fatal, so a wrong step does not hide the ones after it.
void RunScript(ListBoxFixture& f, const std::vector<Step>& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    QTest::keyClick(&f.list, s.key, s.mods);
    SCOPED_TRACE("step " + std::to_string(i));
    EXPECT_EQ(f.list.ItemIndex(), s.caret);
    EXPECT_EQ(f.list.Anchor(), s.anchor);
    EXPECT_EQ(f.list.AnchorSelects(), s.anchorSelects);
    EXPECT_EQ(f.Selection(), s.selection);
    EXPECT_EQ(f.list.TopIndex(), s.top);
  }
}

using ListKeyboard = ListBoxFixture;
constexpr auto kNone = Qt::NoModifier;
constexpr auto kShift = Qt::ShiftModifier;

TEST_F(ListKeyboard, NavigationInPlaceAndByScrollingWithShiftAndAddMode) {
  Fill(10);
  // Five visible rows come from the fixture's height. Paging and scrolling in the script depend on
  // this number.
  ASSERT_EQ(list.VisibleRows(), 5);
  // With the caret on 9 and row 5 at the top, PageUp goes to 5, the top visible row, without
  // scrolling. Shift+PageUp then moves a full page to 1, scrolls so row 1 is on top, and selects
  // the range from anchor 5 to 1.
  RunScript(*this, {
      {Qt::Key_Down, kNone, 1, 1, true, "0100000000", 0},
      {Qt::Key_Down, kNone, 2, 2, true, "0010000000", 0},
      {Qt::Key_Down, kShift, 3, 2, true, "0011000000", 0},
      {Qt::Key_Down, kShift, 4, 2, true, "0011100000", 0},
      {Qt::Key_Up, kShift, 3, 2, true, "0011000000", 0},
      {Qt::Key_F8, kShift, 3, 2, true, "0011000000", 0},   // add mode on
      {Qt::Key_Down, kNone, 4, 2, true, "0011000000", 0},  // the caret moves alone
      {Qt::Key_Space, kNone, 4, 4, true, "0011100000", 0},
      {Qt::Key_Right, kNone, 5, 4, true, "0011100000", 1},  // by scrolling
      {Qt::Key_Down, kNone, 6, 4, true, "0011100000", 2},
      {Qt::Key_Space, kNone, 6, 6, true, "0011101000", 2},
      {Qt::Key_Space, kNone, 6, 6, false, "0011100000", 2},
      {Qt::Key_Up, kShift, 5, 6, false, "0011100000", 2},  // add mode: [5, 6] deselected
      {Qt::Key_F8, kShift, 5, 6, false, "0011100000", 2},  // add mode off
      {Qt::Key_Home, kNone, 0, 0, true, "1000000000", 0},
      {Qt::Key_PageDown, kNone, 4, 4, true, "0000100000", 0},
      {Qt::Key_End, kNone, 9, 9, true, "0000000001", 5},
      {Qt::Key_PageDown, kNone, 9, 9, true, "0000000001", 5},
      {Qt::Key_PageUp, kNone, 5, 5, true, "0000010000", 5},
      {Qt::Key_PageUp, kShift, 1, 5, true, "0111110000", 1},
      {Qt::Key_Left, kNone, 0, 0, true, "1000000000", 0},
      {Qt::Key_Up, kNone, 0, 0, true, "1000000000", 0},
  });
  // Fifteen entries for twenty-two keys. OnChange fires only when the caret moves, so F8, Space,
  // PageDown at the end and Up at row 0 add nothing.
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 3, 4, 3, 4, 5, 6, 5, 0, 4, 9, 5, 1, 0}));
}

// The anchor is first made to deselect by Space in add mode. Then two Shift moves show that the
// result depends on whether the target row is already visible.
TEST_F(ListKeyboard, ShiftRangeFromADeselectingAnchorIsTheTargetAloneAndDependsOnVisibility) {
  Fill(10);
  RunScript(*this, {
      {Qt::Key_Down, kNone, 1, 1, true, "0100000000", 0},
      {Qt::Key_F8, kShift, 1, 1, true, "0100000000", 0},
      {Qt::Key_Space, kNone, 1, 1, false, "0000000000", 0},  // the anchor now deselects
      {Qt::Key_F8, kShift, 1, 1, false, "0000000000", 0},
      {Qt::Key_Down, kShift, 2, 1, false, "0000000000", 0},  // visible: ends deselected
      {Qt::Key_End, kShift, 9, 1, false, "0000000001", 5},   // scrolled to: ends selected
  });
}

TEST_F(ListKeyboard, TypeAheadWrapsAroundAndIgnoresOtherCharacters) {
  Fill({"apple", "banana", "avocado", "_cherry", "Almond"});
  QTest::keyClick(&list, Qt::Key_End);
  // Searching starts after the caret and wraps around, and case is ignored. From the caret on 4,
  // 'a' wraps to 0 and 'A' finds 2. '?', 'z' and 'c' match no first letter, so the caret stays on
  // 3.
  struct Case {
    char typed;
    int caret;
  } cases[] = {{'a', 0}, {'A', 2}, {'a', 4}, {'b', 1}, {'_', 3}, {'?', 3}, {'z', 3}, {'c', 3}};
  for (const Case& c : cases) {
    QTest::keyClick(&list, c.typed);
    EXPECT_EQ(list.ItemIndex(), c.caret) << c.typed;
    EXPECT_EQ(list.SelCount(), 1) << c.typed;
  }
}

TEST_F(ListKeyboard, EnterOpensTheCaretAndShiftAsksForAConvertedCopy) {
  std::vector<std::pair<int, bool>> opened;
  // Records the index and the conv flag of each open request.
  list.OnOpen = [&](int index, bool conv) { opened.emplace_back(index, conv); };
  // On an empty list, Return and Down do nothing, and the caret stays at -1.
  QTest::keyClick(&list, Qt::Key_Return);
  QTest::keyClick(&list, Qt::Key_Down);
  EXPECT_TRUE(opened.empty());  // an empty list does nothing
  EXPECT_EQ(list.ItemIndex(), -1);
  Fill(4);
  QTest::keyClick(&list, Qt::Key_Down);
  QTest::keyClick(&list, Qt::Key_Return);
  // Shift with the keypad Enter key asks for a converted copy, and so does Shift with a double
  // click.
  QTest::keyClick(&list, Qt::Key_Enter, kShift);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, kNone, RowPoint(3));
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, kShift, RowPoint(2));
  EXPECT_EQ(opened, (std::vector<std::pair<int, bool>>{{1, false}, {1, true}, {3, false}, {2, true}}));
}

TEST_F(ListKeyboard, TheFocusRectangleComesBackWithTheRefreshAfterAScroll) {
  list.UpdateFocusPause = 5;
  Fill(10);
  QTest::keyClick(&list, Qt::Key_End);  // by scrolling
  EXPECT_FALSE(list.FocusRectShown());
  EXPECT_TRUE(list.FocusRefreshPending());
  QTRY_VERIFY(list.FocusRectShown());
  QTRY_VERIFY(!list.FocusRefreshPending());  // four refreshes, then the timer is gone
  // Row 8 is already in view, so the focus rectangle is shown at once, with no refresh waiting.
  QTest::keyClick(&list, Qt::Key_Up);  // in place
  EXPECT_TRUE(list.FocusRectShown());
}

}  // namespace
}  // namespace zel
