/*
 * Keeps one process-wide table that maps cursor indices to cursors, seeded with the busy pointer
 * at kHourGlass, together with the index now shown. SetScreenCursor turns each index change into a
 * Qt override-cursor call. NormalCursorWhile uses it to switch to the ordinary pointer and back.
 */
#include "ui/cursors.h"

#include <QGuiApplication>
#include <map>

namespace zel::ui {

namespace {

struct CursorTable {
  std::map<int, QCursor> cursors{{kHourGlass, QCursor(Qt::WaitCursor)}};
  int current = kDefaultCursor;
};

CursorTable& Table() {
  static CursorTable table;
  return table;
}

}  // namespace

void RegisterCursor(int index, const QCursor& cursor) { Table().cursors[index] = cursor; }

QCursor CursorAt(int index) {
  const auto& cursors = Table().cursors;
  auto it = cursors.find(index);
  return it == cursors.end() ? QCursor(Qt::ArrowCursor) : it->second;
}

void SetScreenCursor(int index) {
  CursorTable& table = Table();
  // Repeating the current index returns early, so no override is pushed or popped twice.
  if (index == table.current) return;
  // One override cursor at most, so the stack Qt keeps never grows.
  if (index == kDefaultCursor)
    QGuiApplication::restoreOverrideCursor();
  else if (table.current == kDefaultCursor)
    QGuiApplication::setOverrideCursor(CursorAt(index));
  else
    QGuiApplication::changeOverrideCursor(CursorAt(index));
  table.current = index;
}

int ScreenCursor() { return Table().current; }

// Guards nest: an inner one saves kDefaultCursor, so its destructor hits the early return and
// changes nothing.
NormalCursorWhile::NormalCursorWhile() : saved_(ScreenCursor()) { SetScreenCursor(kDefaultCursor); }
NormalCursorWhile::~NormalCursorWhile() { SetScreenCursor(saved_); }

}  // namespace zel::ui
