/*
 * Paints the three drag-out cursors as 32 x 32 pixmaps on a transparent background and registers
 * each in the screen cursor table under its own index. Each cursor is the arrow pointer with a
 * picture added: one sheet, three overlapping sheets, or a barred circle for any other index.
 */
#include "controls/drag_cursors.h"

#include <QBitmap>
#include <QPainter>
#include <QPixmap>

#include "ui/cursors.h"

namespace zel {

namespace {

// The standard arrow pointer, 32 x 32, hot spot at (0, 0).
void DrawArrow(QPainter& p) {
  const QPolygon arrow({{0, 0}, {0, 15}, {4, 11}, {7, 18}, {9, 17}, {6, 10}, {11, 10}});
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawPolygon(arrow);
}

void DrawSheet(QPainter& p, int x, int y) {
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawRect(x, y, 8, 10);
  // Ruled lines at y + 3, y + 5 and y + 7 inside the 10-pixel-high sheet.
  for (int line = y + 3; line < y + 9; line += 2) p.drawLine(x + 2, line, x + 6, line);
}

QCursor MakeCursor(int index) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  DrawArrow(p);
  switch (index) {
    case IDC_CURSOR_FDRAG: DrawSheet(p, 14, 18); break;
    case IDC_CURSOR_MULTIFDRAG:
      DrawSheet(p, 18, 14);
      DrawSheet(p, 16, 16);
      DrawSheet(p, 14, 18);
      break;
    default:
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(Qt::black, 2));
      p.drawEllipse(15, 17, 12, 12);
      p.drawLine(17, 27, 25, 19);
      break;
  }
  p.end();
  // The hot spot is the arrow's tip, so the drop point matches the plain pointer.
  return QCursor(pixmap, 0, 0);
}

}  // namespace

void LoadDragCursors() {
  for (int index : {IDC_CURSOR_FDRAG, IDC_CURSOR_MULTIFDRAG, IDC_CURSOR_CANTDROP})
    ui::RegisterCursor(index, MakeCursor(index));
}

}  // namespace zel
