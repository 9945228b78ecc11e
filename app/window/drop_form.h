#pragma once
// A main window that accepts files dropped from a file manager: local files
// only, in the order given.
#include <functional>
#include <string>
#include <vector>

#include "app/window/min_form.h"

namespace zel {

class TDropForm : public TMinForm {
  Q_OBJECT
public:
  explicit TDropForm(QWidget* parent = nullptr);

  std::vector<std::string> DroppedFiles;  // the names of the last drop
  bool KeepDroppedFiles = true;           // collected without a handler, kept after it
  std::function<void(int x, int y, bool inClient)> OnDropFiles;

protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

}  // namespace zel
