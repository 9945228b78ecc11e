// Keyboard and mouse of the file list: navigation keys and add mode,
// type-ahead, and the press that is held back while it may become a drag.
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "controls/drag_cursors.h"
#include "controls/zel_list_box.h"
#include "ui/cursors.h"

namespace zel {

namespace {

// ASCII-only upper case, independent of the locale.
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool TypeAheadCharacter(char c) {
  // Type-ahead accepts digits, upper-case letters and these punctuation characters.
  constexpr std::string_view kPunctuation = "!#$%&'()-@_{}~";
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || kPunctuation.find(c) != std::string_view::npos;
}

}  // namespace

// ---- keyboard ----

void TZELListBox::keyPressEvent(QKeyEvent* event) {
  // Accepted keys stop here; the cases that should reach the parent widget call ignore explicitly.
  event->accept();
  // During a capture, only Escape does anything: it ends the capture as a release would.
  if (capturing_) {
    if (event->key() == Qt::Key_Escape) EndCapture();
    return;
  }
  const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The Shift state is passed as the second argument to OnOpen.
      if (!items_.empty() && OnOpen) OnOpen(caret_, shift);
      return;
    case Qt::Key_Space: return Navigate(NavKind::Current, shift);
    case Qt::Key_PageUp: return Navigate(NavKind::PageUp, shift);
    case Qt::Key_PageDown: return Navigate(NavKind::PageDown, shift);
    case Qt::Key_End: return Navigate(NavKind::Last, shift);
    case Qt::Key_Home: return Navigate(NavKind::First, shift);
    case Qt::Key_Left:
    case Qt::Key_Up: return Navigate(NavKind::Previous, shift);
    case Qt::Key_Right:
    case Qt::Key_Down: return Navigate(NavKind::Next, shift);
    case Qt::Key_F1:
    case Qt::Key_Menu: return event->ignore();  // help and the context menu belong to the window
    case Qt::Key_F8:
      if (shift) {
        // Shift+F8 toggles add mode, and the key is still ignored so it also reaches the parent.
        event->ignore();
        addMode_ = !addMode_;
      }
      return;
    // Any other key is tried as a type-ahead letter.
    default: TypeAhead(event->text(), shift);
  }
}

void TZELListBox::keyReleaseEvent(QKeyEvent* event) {
  if (capturing_) return event->accept();
  QAbstractScrollArea::keyReleaseEvent(event);
}

bool TZELListBox::TypeAhead(const QString& text, bool shift) {
  // Only a single typed character in the 0x20 to 0x7F range is considered.
  if (text.size() != 1 || text.at(0).unicode() < 0x20 || text.at(0).unicode() > 0x7F) return false;
  const char ch = AsciiUpper(static_cast<char>(text.at(0).unicode()));
  if (!TypeAheadCharacter(ch)) return false;
  typeAheadChar_ = ch;
  Navigate(NavKind::TypeAhead, shift);
  return true;
}

void TZELListBox::Navigate(NavKind kind, bool shift) {
  const int t = NavigationTarget(kind);
  if (t < 0) return;
  // Shift extends the selection to the target. Outside add mode, the target becomes the only
  // selection. In add mode, Space toggles the caret item and the other keys only move the caret.
  if (shift)
    ExtendTo(t);
  else if (!addMode_)
    SelectOnly(t);
  else if (kind == NavKind::Current)
    ToggleItem(t);
  else
    MoveCaret(t);
}

int TZELListBox::NavigationTarget(NavKind kind) const {
  const int last = Count() - 1;
  const int c = caret_;
  if (last < 0) return -1;
  switch (kind) {
    case NavKind::Current: return c;
    case NavKind::Previous: return c > 0 ? c - 1 : c;
    case NavKind::Next: return c < last ? c + 1 : c;
    // Paging moves one row less than the number of visible rows. With 10 visible rows, caret 25
    // goes to 16, clamped at 0.
    case NavKind::PageUp: return c <= 0 ? c : std::max(0, c - (VisibleRows() - 1));
    case NavKind::PageDown: return c >= last ? c : std::min(last, c + (VisibleRows() - 1));
    case NavKind::First: return 0;
    case NavKind::Last: return last;
    case NavKind::TypeAhead: return FindByInitial(typeAheadChar_);
  }
  return -1;
}

int TZELListBox::FindByInitial(char ch) const {
  auto matches = [&](int i) {
    const TZELFile* entry = items_[i].entry;
    return entry && !entry->Name.empty() && AsciiUpper(entry->Name[0]) == ch;
  };
  // The search starts after the caret and wraps around, ending with the caret itself. With names
  // "a", "b", "a2" and the caret at 0, 'A' finds index 2.
  for (int i = caret_ + 1; i < Count(); ++i)
    if (matches(i)) return i;
  if (caret_ >= 0)
    for (int i = 0; i <= caret_; ++i)
      if (matches(i)) return i;
  return -1;
}

// ---- mouse ----

void TZELListBox::mousePressEvent(QMouseEvent* event) {
  event->accept();  // the other buttons, and any while capturing, do nothing here
  if (event->button() != Qt::LeftButton || capturing_) return;
  // A mouse press ends add mode.
  LeaveAddMode();
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  pressPoint_ = event->position().toPoint();
  pressedIndex_ = ItemAtPoint(pressPoint_);
  if (pressedIndex_ < 0) return;
  pressKeys_ = event->modifiers();
  PressItem();
}

void TZELListBox::ApplyClick(Qt::KeyboardModifiers keys) {
  if (keys & Qt::ShiftModifier)
    ExtendTo(pressedIndex_);
  else if (keys & Qt::ControlModifier)
    ToggleItem(pressedIndex_);
  else
    SelectOnly(pressedIndex_);
}

void TZELListBox::PressItem() {
  // An unselected item takes the click's selection at once. A press on a selected item is held
  // back until release, so dragging a multiple selection does not collapse it.
  pressedWasSelected_ = items_[pressedIndex_].selected;
  if (!pressedWasSelected_) ApplyClick(pressKeys_);
  bool allowDragDrop = true;
  if (OnQueryDragDrop) OnQueryDragDrop(allowDragDrop);
  // When the owner refuses a drag, the held-back click is applied now.
  if (!allowDragDrop) {
    if (pressedWasSelected_) ApplyClick(pressKeys_);
    return;
  }
  // Only a press that leaves the item selected starts a capture.
  if (!items_[pressedIndex_].selected) return;
  if (OnCapture) OnCapture();
  multiDrag_ = SelCount() > 1;
  capturing_ = true;
  // Grabbing the viewport delivers moves and the release even when the pointer is outside the
  // list.
  viewport()->grabMouse();
}

void TZELListBox::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (!capturing_) return;
  // If another widget has taken the grab, the capture ends.
  if (QWidget::mouseGrabber() != viewport()) return EndCapture();
  if (fileDragging_) return;  // the drag cursor follows the drop target once dropping exists
  const QPoint moved = event->position().toPoint() - pressPoint_;
  // A drag starts once the pointer moves more than DragDistance pixels on either axis; with 12, a
  // move of 13 pixels to the right starts it.
  if (std::abs(moved.x()) > DragDistance || std::abs(moved.y()) > DragDistance) StartFileDrag();
}

void TZELListBox::StartFileDrag() {
  if (OnFileDrag) OnFileDrag();
  fileDragging_ = true;
  // EndCapture puts this cursor back.
  savedCursor_ = ui::ScreenCursor();
  ui::SetScreenCursor(IDC_CURSOR_CANTDROP);
}

void TZELListBox::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (capturing_ && event->button() == Qt::LeftButton) EndCapture();
}

void TZELListBox::EndCapture() {
  viewport()->releaseMouse();
  // Without a drag, the held-back click on a selected item is applied now, so a plain click inside
  // a multiple selection selects just that item on release.
  if (fileDragging_)
    ui::SetScreenCursor(savedCursor_);  // a drag released here lands nowhere yet
  else if (pressedWasSelected_)
    ApplyClick(pressKeys_);
  fileDragging_ = false;
  capturing_ = false;
  if (OnEndCapture) OnEndCapture();
}

void TZELListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const int index = ItemAtPoint(event->position().toPoint());
  // A double-click opens the item under the pointer, not the caret.
  if (index >= 0 && OnOpen) OnOpen(index, (event->modifiers() & Qt::ShiftModifier) != 0);
}

}  // namespace zel
