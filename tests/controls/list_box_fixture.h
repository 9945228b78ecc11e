/*
 * Builds one TZELListBox that is shown, focused and active, with a 12-pixel font and a height of 5
 * × 16 + 4 pixels, and records every index that OnChange reports in changes. Tests add named
 * entries with Fill. They read the selection back as a digit string with Selection, and aim the
 * mouse with RowPoint.
 */
#pragma once
// A shown, focused file list of named entries, 16-pixel rows, five rows high.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <deque>
#include <string>
#include <vector>

#include "controls/zel_list_box.h"

namespace zel {

struct ListBoxFixture : ::testing::Test {
  TZELListBox list;
  // A deque, because push_back at the end keeps earlier elements where they are, and the list
  // holds a pointer to each of them from AddItem.
  std::deque<TZELFile> entries;
  std::vector<int> changes;

  void Fill(const std::vector<std::string>& names) {
    for (const auto& name : names) {
      entries.push_back(TZELFile{});
      entries.back().Name = name;
      list.AddItem(QString::fromStdString(name), &entries.back());
    }
  }
  // Names the entries file0 up to file{count-1}, so Fill(10) gives file0 to file9.
  void Fill(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("file" + std::to_string(i));
    Fill(names);
  }

  void SetUp() override {
    QFont font = list.font();
    font.setPixelSize(12);
    list.setFont(font);
    list.resize(200, 5 * 16 + 4);
    list.OnChange = [this](int index) { changes.push_back(index); };
    list.show();
    list.activateWindow();
    list.setFocus();
    // An ASSERT in SetUp ends the test before its body if the window never becomes active, since
    // key clicks need the focus to reach the list.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
  }

  // "01100...": one digit per item, 1 = selected.
  std::string Selection() const {
    std::string s;
    for (int i = 0; i < list.Count(); ++i) s += list.Selected(i) ? '1' : '0';
    return s;
  }
  // Returns the centre of the item's rectangle, moved by (dx, dy). The mouse tests use these
  // offsets to move just inside or just past the drag distance.
  QPoint RowPoint(int index, int dx = 0, int dy = 0) const {
    return list.ItemRect(index).center() + QPoint(dx, dy);
  }
};

}  // namespace zel
