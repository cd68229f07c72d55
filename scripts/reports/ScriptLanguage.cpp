// A script's language from its extension.
#include "scripts/reports/ScriptLanguage.h"

#include "common/SyntaxLanguage.h"

namespace zyn {

std::string LanguageOfExtension(const QString& extension) {
  QString ext = extension.trimmed().toLower();
  if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
  if (ext.isEmpty()) return {};
  return TSyntaxLanguage::ForFile("script." + ext.toStdString());
}

}  // namespace zyn
