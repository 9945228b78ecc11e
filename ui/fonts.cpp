/*
 * Maps the design's font names onto the installed Japanese font through Qt's substitution table,
 * and answers whether a family can be used.
 */
#include "ui/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace zel::ui {

void InstallFontSubstitutions() {
  for (const char* name : {kDesignFormFontName, kDesignUIFontName})
    QFont::insertSubstitution(QString::fromUtf8(name), QString::fromUtf8(kStandardListFontFamily));
}

bool FontInstalled(std::string_view family) {
  const QString name = QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()));
  if (name.isEmpty()) return false;
  // Any substituted name counts, so both design names pass after InstallFontSubstitutions, whether
  // or not the target font exists.
  if (!QFont::substitutes(name).isEmpty()) return true;
  return QFontDatabase::families().contains(name, Qt::CaseInsensitive);
}

bool IsStandardListFontName(std::string_view family) {
  return family == kStandardListFontFamily || family == kDesignFormFontName || family == kDesignUIFontName;
}

}  // namespace zel::ui
