// The main window's layout: fixed positions for the standard list font on a
// standard screen, measured ones otherwise; the name column; the list font;
// the two looks and the scaling for the screen's resolution.
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QPushButton>
#include <cmath>

#include "app/window/zelw_form.h"
#include "ui/fonts.h"
#include "ui/screen.h"

namespace zel {

namespace {

// Scales a 96 ppi size to the screen, rounded: 75 at 120 ppi gives 93.75, so 94.
int ScaledToScreen(int value) { return static_cast<int>(std::lround(value * ui::ScreenPixelsPerInch() / 96.0)); }

int FontPointSize(const QFont& font) {
  if (font.pointSize() > 0) return font.pointSize();
  // A font set in pixels reports pointSize -1, so the size comes from pixels: 12 px at 96 ppi
  // gives 9 points.
  return static_cast<int>(std::lround(QFontInfo(font).pixelSize() * 72.0 / ui::ScreenPixelsPerInch()));
}

}  // namespace

void TZELWClass::FormResize() {
  // Resizes before both lists exist return here; minimized windows are not laid out.
  if (!ConvListBox || !OutputListBox || isMinimized()) return;
  const int width = Client->width(), height = Client->height();
  SpeedBar->setGeometry(0, 0, width, SpeedBar->height());
  StatusLine->setGeometry(0, height - StatusLine->height(), width, StatusLine->height());
  if (NonStandardMetrics) return LayOutForMetrics();
  const int left = (width - ConvButton->width()) / 2;
  // On standard metrics a client shorter than 148 hides the status line and puts the button at a
  // fixed height.
  if (height < 148) {
    StatusLine->hide();
    ConvButton->move(left, process_.UI.GUIStyle == 2 ? 97 : 101);
  } else {
    StatusLine->show();
    ConvButton->move(left, StatusLine->y() - ConvButton->height() - 4);
  }
  LayOutLists();
}

void TZELWClass::LayOutForMetrics() {
  const int width = Client->width(), height = Client->height();
  // The least height that fits one input row, the button and the status line, plus one output row
  // and the arrow when writing to a file.
  int needed = ConvListBox->ItemHeight() + ConvListBox->y() + ConvButton->height() + StatusLine->height() + 12;
  if (process_.Conv.OutputToFile) needed += OutputListBox->ItemHeight() + ConvArrow->height() + 12;
  const int left = (width - ConvButton->width()) / 2;
  if (needed <= height) {
    StatusLine->show();
    ConvButton->move(left, StatusLine->y() - ConvButton->height() - 4);
  } else {
    StatusLine->hide();
    // Too short: the button goes where it would be if the client were exactly the needed height,
    // with the status line hidden.
    ConvButton->move(left, needed - StatusLine->height() - 4 - ConvButton->height());
  }
  LayOutLists();
}

void TZELWClass::LayOutLists() {
  const int width = Client->width();
  const bool toFile = process_.Conv.OutputToFile;
  if (toFile) {
    const int h = OutputListBox->ItemHeight() + 4;
    OutputListBox->setGeometry(OutputListBox->x(), ConvButton->y() - 4 - h, width - 8, h);
  }
  const int top = ConvListBox->y();
  const int available = toFile ? OutputListBox->y() - ConvArrow->height() - 8 - top : ConvButton->y() - 4 - top;
  const int rowHeight = ConvListBox->ItemHeight();
  // Rounded down to whole rows plus 4: 90 available with 16 pixel rows gives 5 rows, 84.
  ConvListBox->setGeometry(ConvListBox->x(), top, width - 8, ((available - 4) / rowHeight) * rowHeight + 4);
  // The arrow is centred between the bottom of the input list and the top of the output list.
  if (toFile)
    ConvArrow->move((width - ConvArrow->width()) / 2,
                    (OutputListBox->y() + top + ConvListBox->height() - ConvArrow->height()) / 2);
}

void TZELWClass::ResetNameColumn() {
  const QFontMetrics metrics(ConvListBox->font());
  const int x = metrics.horizontalAdvance(QStringLiteral("x"));
  const int converted = metrics.horizontalAdvance(QStringLiteral("Converted:"));
  // Sixteen x widths, with 6 and 54 used when a measurement is zero; with x 6 and Converted 54 the
  // column is 96 and the stops 104 and 162.
  NameColumnWidth = 16 * (x > 0 ? x : 6);
  TabStops[0] = NameColumnWidth + 8;
  TabStops[1] = NameColumnWidth + (converted > 0 ? converted : 54) + 12;
}

void TZELWClass::FitNameColumn() {
  const int target = std::max(WidestName, NameColumnWidth);
  // Both stops move by the same shift: widest 120, column 96 and first stop 104 give 24.
  const int shift = target + 8 - TabStops[0];
  if (shift == 0) return;
  TabStops[0] += shift;
  TabStops[1] += shift;
  ConvListBox->viewport()->update();
  OutputListBox->viewport()->update();
}

void TZELWClass::InitListFont() {
  UISettings& ui = process_.UI;
  const int ppi = ui::ScreenPixelsPerInch();
  // The font is changed only when a name or size is set or the screen is not 96 ppi; on such a
  // screen without a size the list uses 9 points.
  if (ui.FontSize != 0 || !ui.FontName.empty() || ppi != 96) {
    QFont font = ConvListBox->font();
    if (!ui.FontName.empty()) font.setFamily(QString::fromStdString(ui.FontName.substr(0, 255)));
    if (ui.FontSize != 0)
      font.setPointSize(ui.FontSize);
    else if (ppi != 96)
      font.setPointSize(9);
    ApplyListFont(font);
  }
  // The font actually in use is written back, so the settings hold the values in use.
  ui.FontName = ConvListBox->font().family().toStdString();
  ui.FontSize = FontPointSize(ConvListBox->font());
}

void TZELWClass::ApplyListFont(const QFont& font) {
  ConvListBox->setFont(font);
  OutputListBox->setFont(font);
  // Standard means the standard family at 9 points on a 96 ppi screen; anything else uses
  // LayOutForMetrics.
  NonStandardMetrics = !(ui::IsStandardListFontName(font.family().toStdString()) && FontPointSize(font) == 9 &&
                         ui::ScreenPixelsPerInch() == 96);
  FormResize();
  ConvListBox->viewport()->update();
  OutputListBox->viewport()->update();
  if (process_.UI.DontShortenFileName) FitNameColumn();
}

void TZELWClass::ApplyGUIStyle() {
  if (process_.UI.GUIStyle != 2) return;
  SpeedBar->setFrameStyle(QFrame::NoFrame);
  SpeedBar->resize(SpeedBar->width(), 31);
  SpeedBarBevel->show();
  for (auto* button : SpeedBar->findChildren<TSpeedButtonEx*>()) button->move(button->x(), 6);
}

void TZELWClass::ScaleConvButton() {
  if (ui::ScreenPixelsPerInch() == 96) return;
  ConvButton->resize(ScaledToScreen(ConvButton->width()), ScaledToScreen(ConvButton->height()));
  QFont font = ConvButton->font();
  font.setPixelSize(ScaledToScreen(QFontInfo(font).pixelSize()));
  ConvButton->setFont(font);
}

void TZELWClass::ScaleStatusLine() {
  // Style 1 gets 18 first; on a non-96 screen the scaled height, at least 16, replaces it.
  if (process_.UI.GUIStyle == 1) StatusLine->setFixedHeight(18);
  if (ui::ScreenPixelsPerInch() == 96) return;
  StatusLine->setFixedHeight(std::max(16, ScaledToScreen(20)));
  QFont font = StatusLine->font();
  font.setPixelSize(ScaledToScreen(QFontInfo(font).pixelSize()));
  StatusLine->setFont(font);
}

}  // namespace zel
