/*
 * Implements the file list's items, scrolling, painting, font metrics and focus refresh, with
 * scroll positions counted in rows: the vertical scroll bar's value is the top index. Selection
 * and caret changes go through ListSetSel, ListSelRange and ListSetCaret, which update the item,
 * scroll the caret into view and hand each touched row to RowChanged, which schedules its repaint
 * and rearms the focus refresh. Painting asks RowState for each row's selected and focus bits,
 * then composes the row in one shared pixmap before copying it to the viewport.
 */
#include "controls/zel_list_box.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTimer>
#include <algorithm>

#include "controls/drag_cursors.h"

namespace zel {

TZELListBox::TZELListBox(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(2);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFocusPolicy(Qt::StrongFocus);
  setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  // Registers the drag cursors, so IDC_CURSOR_CANTDROP is in the table before any drag-out can
  // show it.
  LoadDragCursors();
  // Sets itemHeight_ from the font before any row is laid out. ApplyFontMetrics keeps it at 16 or
  // more, so the divisions by it in hit testing and painting never see zero.
  ApplyFontMetrics();
}

TZELListBox::~TZELListBox() { FreeFocusTimer(); }

// ---- items ----

void TZELListBox::AddItem(const QString& text, TZELFile* entry) {
  items_.push_back({text, entry, false});
  // The first item added to an empty list takes the caret, so caret_ is -1 only while the list is
  // empty, as ClearItems restores.
  if (caret_ < 0) caret_ = 0;
  UpdateScrollRange();
  viewport()->update(ItemRect(Count() - 1));
}

void TZELListBox::ClearItems() {
  items_.clear();
  caret_ = -1;
  anchor_ = 0;
  UpdateScrollRange();
  viewport()->update();
}

int TZELListBox::SelCount() const {
  return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.selected; }));
}

void TZELListBox::SetSelected(int index, bool selected) { ListSetSel(selected, index); }
void TZELListBox::SetItemIndex(int index) { ListSetCaret(index); }
int TZELListBox::TopIndex() const { return verticalScrollBar()->value(); }
void TZELListBox::SetTopIndex(int index) { verticalScrollBar()->setValue(index); }

int TZELListBox::ItemAtPoint(QPoint point) const {
  if (point.y() < 0 || point.x() < 0 || point.x() >= viewport()->width()) return -1;
  // Rows are counted from the top of the viewport. With itemHeight_ 16, top index 5 and y 40, this
  // gives row 2, which is index 7.
  const int index = TopIndex() + point.y() / itemHeight_;
  return index < Count() ? index : -1;
}

QRect TZELListBox::ItemRect(int index) const {
  // Rows above the top index get a negative y.
  return QRect(0, (index - TopIndex()) * itemHeight_, viewport()->width(), itemHeight_);
}

bool TZELListBox::RowVisible(int index) const {
  return index >= TopIndex() && index <= TopIndex() + VisibleRows() - 1;
}

// ---- what the list does on its own when its state changes ----

void TZELListBox::RowChanged(int index) {
  if (index < 0 || index >= Count()) return;
  viewport()->update(ItemRect(index));
  ArmFocusRefresh();
}

void TZELListBox::ScrollIntoView(int index) {
  // At least one row, so even a viewport shorter than one item scrolls the index into view. With
  // 10 rows, top 0 and index 12, the top becomes 3 and item 12 is the last visible row.
  const int rows = std::max(1, VisibleRows());
  if (index < TopIndex())
    SetTopIndex(index);
  else if (index >= TopIndex() + rows)
    SetTopIndex(index - rows + 1);
}

void TZELListBox::ListSetSel(bool selected, int index) {
  if (index < 0 || index >= Count()) return;
  items_[index].selected = selected;
  ListSetCaret(index);
  RowChanged(index);
}

void TZELListBox::ListSelRange(bool selected, int lo, int hi) {
  // The range is clamped to existing items. Rows that already have the wanted state are skipped,
  // so they are neither redrawn nor rearm the focus refresh.
  for (int i = std::max(lo, 0); i <= std::min(hi, Count() - 1); ++i) {
    if (items_[i].selected == selected) continue;
    items_[i].selected = selected;
    RowChanged(i);
  }
}

void TZELListBox::ListSetCaret(int index) {
  if (index < 0 || index >= Count()) return;
  const int former = caret_;
  caret_ = index;
  ScrollIntoView(index);
  // Both rows are redrawn so the focus rectangle moves; RowChanged ignores a former caret of -1.
  if (former != index) {
    RowChanged(former);
    RowChanged(index);
  }
}

void TZELListBox::UpdateScrollRange() {
  // The page step and range count whole rows. With 20 items, a 100-pixel viewport and 16-pixel
  // rows there are 6 rows, and the range is 0 to 14.
  const int rows = std::max(1, itemHeight_ > 0 ? viewport()->height() / itemHeight_ : 1);
  verticalScrollBar()->setRange(0, std::max(0, Count() - rows));
  verticalScrollBar()->setPageStep(rows);
}

// Scroll positions are rows, not pixels, so the whole viewport is redrawn rather than shifted.
void TZELListBox::scrollContentsBy(int, int) { viewport()->update(); }

// ---- painting ----

bool TZELListBox::FocusRectShown() const {
  return caret_ >= 0 && (RowState(caret_) & kStateFocus) != 0;
}

std::uint8_t TZELListBox::RowState(int index) const {
  // While RedrawItem repaints, its row shows the state it forced instead of the real one.
  if (index == redrawIndex_) return redrawState_;
  std::uint8_t state = items_[index].selected ? kStateSelected : 0;
  // The focus bit needs keyboard focus and a rectangle that is not currently hidden. In add mode,
  // ArmFocusRefresh hides it until the timer shows it again.
  if (index == caret_ && hasFocus_ && !noFocusRect_ && !focusHidden_) state |= kStateFocus;
  return state;
}

void TZELListBox::paintEvent(QPaintEvent* event) {
  if (items_.empty()) return;  // the erased background alone
  QPainter painter(viewport());
  const QRect area = event->rect();
  const int first = area.top() / itemHeight_;
  const int last = (area.bottom()) / itemHeight_;  // QRect::bottom() is already the last pixel row
  for (int row = first; row <= last; ++row) {
    const int index = TopIndex() + row;
    if (index >= Count()) break;
    PaintItem(painter, index, RowState(index));
  }
}

void TZELListBox::PaintItem(QPainter& painter, int index, std::uint8_t state) {
  const QRect row = ItemRect(index);
  // The shared pixmap is reallocated only when the row width or the item height has changed.
  if (itemBitmap_.width() != row.width() || itemBitmap_.height() != itemHeight_)
    itemBitmap_ = QPixmap(std::max(1, row.width()), itemHeight_);
  const QPalette& pal = palette();
  const bool selected = (state & kStateSelected) != 0;
  {
    QPainter dest(&itemBitmap_);
    QFont font = this->font();
    const TZELFile* entry = items_[index].entry;
    if (entry && entry->Status == status::Ready) font.setBold(true);  // the entry being converted
    dest.setFont(font);
    dest.setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
    dest.setBrush(pal.brush(selected ? QPalette::Highlight : QPalette::Base));
    dest.fillRect(itemBitmap_.rect(), dest.brush());
    const QRect itemRect(0, 0, row.width(), itemHeight_);
    // The owner draws the whole row if it can. Otherwise the text is placed 2 pixels in, lowered
    // by textTopBase_ and the font ascent.
    if (OnSmartDrawItem)
      OnSmartDrawItem(index, dest, itemRect, state);
    else
      dest.drawText(QPoint(2, textTopBase_ + 2 + QFontMetrics(font).ascent()), items_[index].text);
  }
  painter.drawPixmap(row.topLeft(), itemBitmap_);
  if (state & kStateFocus) {
    // The dotted focus frame inverts what lies beneath it.
    painter.save();
    // XOR with white inverts the pixels beneath, so the dotted frame stays visible on both
    // highlighted and plain rows.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(row.adjusted(0, 0, -1, -1));
    painter.restore();
  }
}

void TZELListBox::RedrawItem(int index, bool focused) {
  if (index < 0 || index >= Count()) return;
  if (RowVisible(index)) {
    // repaint is synchronous, so the forced state is seen only by this one paint; resetting it
    // afterwards gives later paints the real state.
    redrawIndex_ = index;
    redrawState_ = (items_[index].selected ? kStateSelected : 0) | (focused ? kStateFocus : 0);
    viewport()->repaint(ItemRect(index));
    redrawIndex_ = -1;
  }
  // A row off screen is scrolled to the top and the whole viewport is repainted with normal row
  // states.
  if (!RowVisible(index) && TopIndex() != index) {
    SetTopIndex(index);
    viewport()->repaint();
  }
}

void TZELListBox::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRange();
}

// ---- font ----

void TZELListBox::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() != QEvent::FontChange) return;
  ApplyFontMetrics();
  if (OnFontChanged) OnFontChanged();
  // With focus, the caret row is set again with its own selection, which scrolls it into view
  // under the new row height and redraws it; then OnChange is raised. A nonempty list always has a
  // caret here.
  if (hasFocus_ && !items_.empty()) {
    ListSetSel(items_[caret_].selected, caret_);
    if (OnChange) OnChange(caret_);
  }
  viewport()->update();
}

void TZELListBox::ApplyFontMetrics() {
  const QFont& f = font();
  const QString family = f.family();
  const bool isSystem = family == QLatin1String("System") || family == QLatin1String("@System");
  const bool isFixedSys = family == QLatin1String("FixedSys") || family == QLatin1String("@FixedSys");
  const QFontMetrics metrics(f);
  const int charHeight = QFontInfo(f).pixelSize();
  textTopBase_ = 0;
  // The default height is the font's pixel size plus 4.
  int h = 4 + charHeight;
  if (isSystem) {
    h = metrics.height() + 4;
  } else if (isFixedSys) {
    textTopBase_ = -2;
    h = metrics.size(0, QStringLiteral(" ")).height();
  } else {
    // Centres the text in the cell. For example, pixel size 12 and metrics height 15 give (12 - 15
    // - 1) / 2 = -2.
    textTopBase_ = (charHeight - metrics.height() - 1) / 2;
  }
  // Rows are at least 16 pixels high, and the text moves down by half of what was added. A height
  // of 12 gains (17 - 12) / 2 = 2 pixels of offset.
  if (h < 16) {
    textTopBase_ += (17 - h) / 2;
    h = 16;
  }
  itemHeight_ = h;
  // Only the height is fixed here; PaintItem adjusts the width on the next row it draws.
  itemBitmap_ = QPixmap(std::max(1, itemBitmap_.width()), h);
  UpdateScrollRange();
}

// ---- focus ----

void TZELListBox::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  FocusGained();
  if (OnEnter) OnEnter();
}

void TZELListBox::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  // The pointer grab does not follow the focus here; a capture ends with it.
  if (capturing_) EndCapture();
  FocusLost();
  if (OnExit) OnExit();
}

void TZELListBox::FocusGained() {
  hasFocus_ = true;
  focusHidden_ = false;
  // Redraws the caret row so its focus rectangle appears.
  if (caret_ >= 0) viewport()->update(ItemRect(caret_));
}

void TZELListBox::FocusLost() {
  addMode_ = false;
  FreeFocusTimer();
  hasFocus_ = false;
  if (caret_ >= 0) viewport()->update(ItemRect(caret_));
}

void TZELListBox::LeaveAddMode() {
  if (!addMode_) return;
  addMode_ = false;
  // Going through lost and gained stops the refresh timer and redraws the caret with its focus
  // rectangle unhidden.
  FocusLost();
  FocusGained();
}

void TZELListBox::ArmFocusRefresh() {
  if (addMode_) {
    // In add mode the rectangle disappears at once and returns after about half the cursor flash
    // time. With a 1000 ms flash and a 100 ms pause, that is 500 / 100 + 2 = 7 ticks; outside add
    // mode it is 2 ticks.
    focusHidden_ = true;
    if (caret_ >= 0) viewport()->update(ItemRect(caret_));
    const int blink = QGuiApplication::styleHints()->cursorFlashTime() / 2;
    focusCountdown_ = static_cast<std::uint16_t>(blink / std::max<int>(1, UpdateFocusPause) + 2);
  } else {
    focusCountdown_ = 2;
  }
  // Every row change restarts the redraw budget and the growing interval.
  focusRedrawsLeft_ = UpdateFocusRedrawLimit;
  focusInterval_ = UpdateFocusRedrawInterval;
  // Only one timer exists at a time; rearming a running one just resets the counters.
  if (!focusTimer_) {
    focusTimer_ = new QTimer(this);
    focusTimer_->setInterval(UpdateFocusPause);
    connect(focusTimer_, &QTimer::timeout, this, &TZELListBox::FocusTick);
    focusTimer_->start();
  }
}

void TZELListBox::FocusTick() {
  // Once the countdown has reached zero, ticks do nothing until the next rearm.
  if (updating_ || focusCountdown_ == 0) return;
  if (--focusCountdown_ != 0 || focusRedrawsLeft_ == 0) return;
  if (!noFocusRect_ && caret_ >= 0) {
    focusHidden_ = false;
    viewport()->update(ItemRect(caret_));
  }
  // Each further redraw waits longer. With the defaults (pause 100, interval 5, ratio 2, limit 4),
  // redraws fall on ticks 2, 12, 32 and 72, and then the timer is freed.
  focusInterval_ = static_cast<std::uint8_t>(focusInterval_ * UpdateFocusRedrawRatio);
  focusCountdown_ = focusInterval_;
  if (--focusRedrawsLeft_ == 0) FreeFocusTimer();
}

void TZELListBox::FreeFocusTimer() {
  if (!focusTimer_) return;
  focusTimer_->stop();
  focusTimer_->deleteLater();  // may be inside its own timeout
  focusTimer_ = nullptr;
}

}  // namespace zel
