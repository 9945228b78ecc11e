// Files dropped from a file manager reach the form as local paths, in order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "app/window/drop_form.h"

namespace zel {
namespace {

// Drops `urls` on the form at `point` the way a file manager does: the drag
// enters first (Qt delivers a drop only where the drag was let in).
void Drop(TDropForm& form, const QList<QUrl>& urls, QPointF point = {5, 5}) {
  QMimeData data;
  data.setUrls(urls);
  QDragEnterEvent enter(point.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&form, &enter);
  QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&form, &drop);
}

TEST(DropForm, LocalFilesArriveInOrderAndOthersAreLeftOut) {
  TDropForm form;
  int calls = 0;
  std::vector<std::string> seen;
  form.OnDropFiles = [&](int, int, bool) {
    ++calls;
    seen = form.DroppedFiles;
  };
  Drop(form, {QUrl::fromLocalFile("/tmp/b.txt"), QUrl("https://example.invalid/x.txt"),
              QUrl::fromLocalFile("/tmp/a folder/日本語.txt")});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"/tmp/b.txt", "/tmp/a folder/日本語.txt"}));
}

TEST(DropForm, ADropWithoutLocalFilesIsRefused) {
  TDropForm form;
  int calls = 0;
  form.OnDropFiles = [&](int, int, bool) { ++calls; };
  Drop(form, {QUrl("https://example.invalid/x.txt")});
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(form.DroppedFiles.empty());
}

}  // namespace
}  // namespace zel
