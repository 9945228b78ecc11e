// The list's selection operations. Each is applied in place when its target
// row is visible: only the rows whose look changes are redrawn. Otherwise it
// is applied by scrolling, through the list's own selection and caret
// changes, which bring the target into view; the caret's focus rectangle then
// comes back with the focus refresh.
#include <QWidget>
#include <algorithm>

#include "controls/zel_list_box.h"

namespace zel {

namespace {
struct UpdatingScope {
  bool& flag;
  explicit UpdatingScope(bool& f) : flag(f) { flag = true; }
  ~UpdatingScope() { flag = false; }
};
}  // namespace

void TZELListBox::SetRange(int lo, int hi, bool selected) {
  for (int i = std::max(lo, 0); i <= std::min(hi, Count() - 1); ++i) {
    if (items_[i].selected == selected) continue;
    items_[i].selected = selected;
    RowChanged(i);
  }
}

void TZELListBox::SetCaret(int index) {
  const int former = caret_;
  if (former == index) return;
  caret_ = index;
  RowChanged(former);
  RowChanged(index);
  if (OnChange) OnChange(index);
}

void TZELListBox::EndByScrolling() {
  // Rows drawn by the scroll lack the focus rectangle until the refresh.
  focusHidden_ = true;
  noFocusRect_ = false;
  viewport()->update();
}

void TZELListBox::SelectOnly(int t) {
  const int former = caret_;
  if (RowVisible(t)) {
    UpdatingScope updating(updating_);
    SetRange(0, t - 1, false);
    SetRange(t + 1, Count() - 1, false);
    SetRange(t, t, true);
    SetCaret(t);
  } else {
    UpdatingScope updating(updating_);
    noFocusRect_ = true;
    ListSelRange(false, 0, Count() - 1);
    ListSetSel(true, t);
    EndByScrolling();
    if (former != caret_ && OnChange) OnChange(caret_);
  }
  anchor_ = t;
  anchorSelects_ = true;
}

void TZELListBox::ExtendTo(int t) {
  const bool wholeRange = anchorSelects_ || addMode_;
  const int lo = wholeRange ? std::min(anchor_, t) : t;
  const int hi = wholeRange ? std::max(anchor_, t) : t;
  const int former = caret_;
  UpdatingScope updating(updating_);
  if (RowVisible(t)) {
    if (!addMode_) {
      SetRange(0, lo - 1, false);
      SetRange(hi + 1, Count() - 1, false);
    }
    SetRange(lo, hi, anchorSelects_);
    SetCaret(t);
  } else {
    noFocusRect_ = true;
    if (!addMode_) {
      ListSelRange(false, 0, lo - 1);
      ListSelRange(false, hi + 1, Count() - 1);
    }
    ListSelRange(anchorSelects_, lo, hi);
    ListSetSel(true, t);  // the last change selects the target and scrolls to it
    EndByScrolling();
    if (former != caret_ && OnChange) OnChange(caret_);
  }
}

void TZELListBox::ToggleItem(int t) {
  const bool nowSelected = !items_[t].selected;
  const int former = caret_;
  if (RowVisible(t)) {
    UpdatingScope updating(updating_);
    SetRange(t, t, nowSelected);
    SetCaret(t);
  } else {
    if (nowSelected) {
      ListSetSel(true, t);
    } else {
      ListSelRange(false, t, t);
      ListSetCaret(t);
    }
    if (former != caret_ && OnChange) OnChange(caret_);
  }
  anchor_ = t;
  anchorSelects_ = nowSelected;
}

void TZELListBox::MoveCaret(int t) {
  const int former = caret_;
  if (RowVisible(t)) {
    SetCaret(t);
  } else {
    ListSetCaret(t);
    if (former != caret_ && OnChange) OnChange(caret_);
  }
}

}  // namespace zel
