#pragma once
// A main window with a smallest size the user can drag it to (outer size).
#include <QMainWindow>

namespace zel {

class TMinForm : public QMainWindow {
  Q_OBJECT
public:
  using QMainWindow::QMainWindow;
  void SetMinTrackSize(QSize outer);

protected:
  void showEvent(QShowEvent* event) override;

private:
  void ApplyMinTrackSize();
  bool minTrackSizeSet_ = false;
  QSize minTrackSize_;
};

}  // namespace zel
