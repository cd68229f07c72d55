// Fixed-pitch families from QFontDatabase.
#include "editor/widget/QtFixedFamilies.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <algorithm>

namespace zyn {

std::vector<std::string> TQtFixedFamilySource::FixedPitchFamilies() const {
  std::vector<std::string> families;
  // The desktop's fixed font is often an alias ("Monospace"); what counts is the
  // family it resolves to.
  const QString preferred = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
  for (const QString& family : QFontDatabase::families()) {
    if (!QFontDatabase::isFixedPitch(family)) continue;
    std::string name = family.toStdString();
    if (family == preferred)
      families.insert(families.begin(), std::move(name));
    else
      families.push_back(std::move(name));
  }
  return families;
}

void LoadQtFixedFontFamilies() {
  LoadFixedFontFamilies(TQtFixedFamilySource());
}

}  // namespace zyn
