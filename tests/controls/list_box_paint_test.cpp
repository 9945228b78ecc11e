/*
 * Checks how the list paints. Each row goes to OnSmartDrawItem, which draws it into ItemBitmap, an
 * image one row high; the result is then shown at the row's place in the viewport. Other tests
 * check that an empty list shows only the Base colour, that ItemHeight follows the font down to a
 * minimum of 16, and that RedrawItem scrolls only for valid indexes.
 */
#include <QFontMetrics>
#include <QPainter>

#include "list_box_fixture.h"

namespace zel {
namespace {

using ListPaint = ListBoxFixture;

TEST_F(ListPaint, EveryRowIsComposedInTheOneItemBitmapAndHandedToTheOwner) {
  Fill(3);
  entries[2].Status = status::Ready;  // being converted: bold
  std::vector<std::tuple<int, QRect, int, bool, bool>> calls;
  list.OnSmartDrawItem = [&](int index, QPainter& dest, const QRect& itemRect, std::uint8_t state) {
    // Records, for each call, whether the painter draws on the item bitmap and whether its font is
    // bold.
    calls.emplace_back(index, itemRect, state, dest.device() == &list.ItemBitmap(), dest.font().bold());
    dest.fillRect(itemRect, QColor(40 * index, 200, 0));
  };
  QTest::keyClick(&list, Qt::Key_Down);  // row 1 selected and focused
  list.viewport()->repaint();
  const int width = list.viewport()->width();
  ASSERT_GE(calls.size(), 3u);
  // Only the last call for each index is kept, because a row can be painted more than once before
  // the checks.
  std::map<int, std::tuple<int, QRect, int, bool, bool>> last;
  for (const auto& call : calls) last[std::get<0>(call)] = call;
  for (int i = 0; i < 3; ++i) {
    // Every row is drawn at (0, 0) in the bitmap, never at its place in the viewport.
    EXPECT_EQ(std::get<1>(last[i]), QRect(0, 0, width, 16)) << i;
    EXPECT_TRUE(std::get<3>(last[i])) << i;
    EXPECT_EQ(std::get<4>(last[i]), i == 2) << i;
  }
  EXPECT_EQ(std::get<2>(last[0]), 0);
  EXPECT_EQ(std::get<2>(last[1]), TZELListBox::kStateSelected | TZELListBox::kStateFocus);
  const QImage shown = list.viewport()->grab().toImage();
  // Row 2 was filled with red 40 × 2 = 80, and that colour shows at y = 2 × 16 + 8. So the bitmap
  // was copied to the row's place in the viewport.
  EXPECT_EQ(shown.pixelColor(width / 2, 2 * 16 + 8), QColor(80, 200, 0));
  EXPECT_EQ(shown.pixelColor(width / 2, 8), QColor(0, 200, 0));
}

TEST_F(ListPaint, AnEmptyListShowsOnlyItsBackground) {
  int draws = 0;
  list.OnSmartDrawItem = [&](int, QPainter&, const QRect&, std::uint8_t) { ++draws; };
  const QImage shown = list.viewport()->grab().toImage();
  EXPECT_EQ(draws, 0);
  const QColor base = list.palette().color(QPalette::Base);
  // Three points across the viewport, all expected to show the palette's Base colour.
  for (QPoint p : {QPoint(1, 1), QPoint(100, 40), QPoint(150, 70)}) EXPECT_EQ(shown.pixelColor(p), base);
}

TEST_F(ListPaint, ItemHeightFollowsTheFontWithAMinimumOfSixteen) {
  int fontChanges = 0;
  list.OnFontChanged = [&] { ++fontChanges; };
  // A 10-pixel font is raised to a 16-pixel row, and the extra 1 is added to the text offset. A
  // 20-pixel font gives 24-pixel rows. The three cases give three OnFontChanged calls, one per
  // setFont, even for the 12-pixel case that repeats SetUp's font.
  struct Case {
    int pixels;
    int height;
    int extra;  // added to the offset for a row raised to 16
  } cases[] = {{10, 16, 1}, {12, 16, 0}, {20, 24, 0}};
  for (const Case& c : cases) {
    QFont font = list.font();
    font.setPixelSize(c.pixels);
    list.setFont(font);
    const int textHeight = QFontMetrics(font).height();
    EXPECT_EQ(list.ItemHeight(), c.height) << c.pixels;
    EXPECT_EQ(list.TextTopBase(), (c.pixels - textHeight - 1) / 2 + c.extra) << c.pixels;
    EXPECT_EQ(list.ItemBitmap().height(), c.height) << c.pixels;
  }
  EXPECT_EQ(fontChanges, 3);
}

TEST_F(ListPaint, RedrawItemScrollsTheRowIntoViewAndIgnoresOtherIndexes) {
  Fill(12);
  // 12 is past the last index (11) and -1 is before the first, so neither scrolls, even when asked
  // to.
  list.RedrawItem(12, false);
  list.RedrawItem(-1, true);
  EXPECT_EQ(list.TopIndex(), 0);
  list.RedrawItem(9, true);
  // Twelve items minus five visible rows gives 7.
  EXPECT_EQ(list.TopIndex(), 7);  // the last row of the list's range
  list.RedrawItem(8, false);
  EXPECT_EQ(list.TopIndex(), 7);
}

}  // namespace
}  // namespace zel
