/*
 * Lets the main window accept files dragged in from other applications. A drag is accepted only
 * when it comes from outside this application and carries at least one local file URL. A drop
 * fills DroppedFiles and calls OnDropFiles with the drop point relative to the central widget.
 * DroppedFiles is then cleared unless KeepDroppedFiles is set.
 */
#include "app/window/drop_form.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "ui/cursors.h"

namespace zel {

namespace {
// Local files from another application; never a drag this program started.
bool AcceptableDrop(const QDropEvent* event) {
  // A non-null source means the drag started inside this application, so such drags are refused.
  if (event->source() != nullptr || !event->mimeData()->hasUrls()) return false;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) return true;
  return false;
}
}  // namespace

TDropForm::TDropForm(QWidget* parent) : TMinForm(parent) { setAcceptDrops(true); }

void TDropForm::dragEnterEvent(QDragEnterEvent* event) {
  // Without acceptance here Qt shows the drag as refused and sends no drop.
  if (AcceptableDrop(event)) event->acceptProposedAction();
}

void TDropForm::dragMoveEvent(QDragMoveEvent* event) {
  if (AcceptableDrop(event)) event->acceptProposedAction();
}

void TDropForm::dropEvent(QDropEvent* event) {
  if (!AcceptableDrop(event)) return;
  event->acceptProposedAction();
  // Cleared on every accepted drop, so names from an earlier drop never mix with the new ones.
  DroppedFiles.clear();
  if (OnDropFiles || KeepDroppedFiles) {
    // The busy cursor is shown only while names are collected.
    ui::SetScreenCursor(ui::kHourGlass);
    for (const QUrl& url : event->mimeData()->urls())
      if (url.isLocalFile()) DroppedFiles.push_back(url.toLocalFile().toStdString());
    ui::SetScreenCursor(ui::kDefaultCursor);
  }
  if (OnDropFiles) {
    const QPoint point = event->position().toPoint();
    const QWidget* client = centralWidget();
    // With the central widget at (0, 30), a drop at (10, 50) reports (10, 20) with inClient true;
    // without a central widget inClient is false and window coordinates are passed.
    const bool inClient = client && client->geometry().contains(point);
    const QPoint clientPoint = client ? point - client->pos() : point;
    OnDropFiles(clientPoint.x(), clientPoint.y(), inClient);
  }
  // Without KeepDroppedFiles the names exist only during the OnDropFiles call.
  if (!KeepDroppedFiles) DroppedFiles.clear();
}

}  // namespace zel
