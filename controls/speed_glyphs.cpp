/*
 * Draws each toolbar glyph into an 18 x 18 transparent pixmap and wraps it in an icon. The
 * pictures are a two-part folder, sheets with a maroon arrow, or a centred bold label whose size
 * depends on its length. The helpers share the painter's pen and brush state, so each one sets its
 * own before drawing.
 */
#include "controls/speed_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zel {

namespace {

constexpr int kSize = 18;

void DrawSheet(QPainter& p, QRect r) {
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawRect(r);
  // Lines every 3 pixels, starting 3 below the top and stopping 2 rows above the bottom. For
  // QRect(3, 1, 11, 15) the bottom is 15, so the lines fall at y 4, 7, 10 and 13.
  for (int y = r.top() + 3; y < r.bottom() - 1; y += 3) p.drawLine(r.left() + 2, y, r.right() - 2, y);
}

void DrawArrow(QPainter& p, QPoint from, QPoint to, QColor color) {
  p.setPen(QPen(color, 2));
  p.drawLine(from, to);
  const QPointF tip = to;
  // The unit vector along the shaft. Taking the max with 1.0 keeps equal end points from dividing
  // by zero.
  const QPointF dir = QPointF(to - from) / std::max(1.0, QLineF(from, to).length());
  // The perpendicular of the direction, used to spread the arrowhead to both sides.
  const QPointF side(-dir.y(), dir.x());
  QPainterPath head;
  // The head's point lies 2 pixels beyond the shaft end and its base 3 pixels back, 3 to either
  // side, so it covers the 2-pixel line's square end.
  head.moveTo(tip + dir * 2);
  head.lineTo(tip - dir * 3 + side * 3);
  head.lineTo(tip - dir * 3 - side * 3);
  head.closeSubpath();
  p.fillPath(head, color);
}

void DrawLabel(QPainter& p, const QString& text, QColor color) {
  QFont font(QStringLiteral("DejaVu Sans"));
  // The size depends on the label's length: 13 pixels for one letter ("S"), 8 for two or three
  // ("LF", "CR"), and 6 for four ("CRLF"), so every label fits the 18-pixel square.
  font.setPixelSize(text.size() > 3 ? 6 : text.size() > 1 ? 8 : 13);
  font.setBold(true);
  p.setFont(font);
  p.setPen(color);
  p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, text);
}

}  // namespace

QIcon SpeedButtonGlyph(SpeedGlyph glyph) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  // Keeps pixel-exact edges for these small pictures.
  p.setRenderHint(QPainter::Antialiasing, false);
  const QColor navy(0, 0, 128), teal(0, 128, 128), maroon(128, 0, 0);
  switch (glyph) {
    case SpeedGlyph::Select:  // an open folder
      p.setPen(Qt::black);
      p.setBrush(QColor(255, 255, 128));
      p.drawPolygon(QPolygon({{1, 5}, {6, 5}, {7, 7}, {15, 7}, {15, 15}, {1, 15}}));
      p.setBrush(QColor(192, 192, 64));
      // The darker front flap, slanted and drawn over the back of the folder.
      p.drawPolygon(QPolygon({{3, 9}, {17, 9}, {15, 15}, {1, 15}}));
      break;
    case SpeedGlyph::Overwrite:  // a sheet written back onto itself
      DrawSheet(p, QRect(3, 1, 11, 15));
      DrawArrow(p, QPoint(16, 4), QPoint(10, 10), maroon);
      break;
    case SpeedGlyph::OutputToFile:  // one sheet into another
      DrawSheet(p, QRect(1, 1, 8, 10));
      DrawSheet(p, QRect(9, 7, 8, 10));
      DrawArrow(p, QPoint(5, 13), QPoint(9, 13), maroon);
      break;
    case SpeedGlyph::ShiftJIS: DrawLabel(p, QStringLiteral("S"), navy); break;
    case SpeedGlyph::EUC: DrawLabel(p, QStringLiteral("E"), navy); break;
    case SpeedGlyph::JIS: DrawLabel(p, QStringLiteral("J"), navy); break;
    case SpeedGlyph::CRLF: DrawLabel(p, QStringLiteral("CRLF"), teal); break;
    case SpeedGlyph::LF: DrawLabel(p, QStringLiteral("LF"), teal); break;
    case SpeedGlyph::CR: DrawLabel(p, QStringLiteral("CR"), teal); break;
  }
  p.end();
  return QIcon(pixmap);
}

}  // namespace zel
