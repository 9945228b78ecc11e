/*
 * Emulates grouped speed buttons on QToolButton's checked state. SetDown unchecks the other direct
 * children of the same parent that share the group index, then checks this one, and nextCheckState
 * sends every click through SetDown. The subclasses filter events before passing them on:
 * IgnoreMouse swallows mouse buttons, TZELSpeedButton swallows left presses on a down button, and
 * TOFSpeedButton skips painting.
 */
#include "controls/speed_buttons.h"

#include <QMouseEvent>

namespace zel {

TSpeedButtonEx::TSpeedButtonEx(QWidget* parent) : QToolButton(parent) {
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
}

void TSpeedButtonEx::SetGroupIndex(int index) {
  groupIndex_ = index;
  // Only a nonzero group index makes the button checkable.
  setCheckable(index != 0);
}

void TSpeedButtonEx::SetDown(bool down) {
  // Ungrouped buttons keep no down state.
  if (groupIndex_ == 0) return;
  if (down && parentWidget()) {
    for (auto* other : parentWidget()->findChildren<TSpeedButtonEx*>(Qt::FindDirectChildrenOnly))
      if (other != this && other->groupIndex_ == groupIndex_) other->setChecked(false);
  }
  setChecked(down);
}

void TSpeedButtonEx::SetHint(const QString& hint) {
  // For "Open|Opens a file" the tool tip is "Open" and the status tip is "Opens a file"; without a
  // bar, both get the whole text.
  const qsizetype bar = hint.indexOf(QLatin1Char('|'));
  setToolTip(bar < 0 ? hint : hint.left(bar));
  setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

void TSpeedButtonEx::nextCheckState() {
  if (groupIndex_ == 0) return;
  // Qt calls this in place of toggling. An up button goes down. A down button stays down unless
  // all-up is allowed, in which case it is raised.
  SetDown(!(Down() && allowAllUp_));
}

void TSpeedButtonEx::mousePressEvent(QMouseEvent* event) {
  if (IgnoreMouse) return event->accept();
  QToolButton::mousePressEvent(event);
}

void TSpeedButtonEx::mouseReleaseEvent(QMouseEvent* event) {
  if (IgnoreMouse) return event->accept();
  QToolButton::mouseReleaseEvent(event);
}

void TSpeedButtonEx::mouseDoubleClickEvent(QMouseEvent* event) {
  if (IgnoreMouse) return event->accept();
  QToolButton::mouseDoubleClickEvent(event);
}

void TZELSpeedButton::mousePressEvent(QMouseEvent* event) {
  if (Down() && event->button() == Qt::LeftButton) return event->accept();
  TSpeedButtonEx::mousePressEvent(event);
}

void TZELSpeedButton::mouseDoubleClickEvent(QMouseEvent* event) {
  if (Down() && event->button() == Qt::LeftButton) return event->accept();
  TSpeedButtonEx::mouseDoubleClickEvent(event);
}

void TOFSpeedButton::paintEvent(QPaintEvent* event) {
  if (SuppressPaint) return event->accept();
  TZELSpeedButton::paintEvent(event);
}

}  // namespace zel
