#include "app/window/min_form.h"

namespace zel {

void TMinForm::SetMinTrackSize(QSize outer) {
  minTrackSize_ = outer;
  minTrackSizeSet_ = true;
  ApplyMinTrackSize();
}

void TMinForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  ApplyMinTrackSize();  // the frame is known once the window is shown
}

void TMinForm::ApplyMinTrackSize() {
  if (!minTrackSizeSet_) return;
  const QSize frame = frameGeometry().size() - size();
  setMinimumSize((minTrackSize_ - frame).expandedTo(QSize(0, 0)));
}

}  // namespace zel
