/*
 * Builds help-page paths under the program's folder and opens them with the desktop's URL handler.
 */
#include "ui/help.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace zel::ui {

std::string HelpPagePath(const std::string& programFolder, int context) {
  const std::string folder = programFolder + "/help/";
  const std::string page = folder + std::to_string(context) + ".html";
  // Context 0 always gets index.html; context 42 gives help/42.html if that file exists, else
  // help/index.html.
  if (context != 0 && QFileInfo(QString::fromStdString(page)).isFile()) return page;
  return folder + "index.html";
}

bool OpenHelp(int context) {
  const std::string page = HelpPagePath(QCoreApplication::applicationDirPath().toStdString(), context);
  // index.html itself may be absent.
  if (!QFileInfo(QString::fromStdString(page)).isFile()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page)));
}

}  // namespace zel::ui
