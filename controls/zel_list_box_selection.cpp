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
    ListSelRange(false, 0, t - 1);
    ListSelRange(false, t + 1, Count() - 1);
    ListSelRange(true, t, t);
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
  const bool inPlace = RowVisible(t);
  UpdatingScope updating(updating_);
  noFocusRect_ = !inPlace;
  if (!addMode_) {
    ListSelRange(false, 0, lo - 1);
    ListSelRange(false, hi + 1, Count() - 1);
  }
  ListSelRange(anchorSelects_, lo, hi);
  if (inPlace) return SetCaret(t);
  ListSetSel(true, t);  // the last change selects the target and scrolls to it
  EndByScrolling();
  if (former != caret_ && OnChange) OnChange(caret_);
}

void TZELListBox::ToggleItem(int t) {
  const bool nowSelected = !items_[t].selected;
  const int former = caret_;
  if (RowVisible(t)) {
    UpdatingScope updating(updating_);
    ListSelRange(nowSelected, t, t);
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
