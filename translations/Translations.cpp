// Loading the catalogues for the user's language.
#include "translations/Translations.h"

#include "common/DataFiles.h"
#include "common/Translate.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>

namespace zyn {

namespace {

// The folder of the suite's catalogues; empty when none is shipped.
QString CatalogueFolder() {
  const std::filesystem::path folder = FindDataFile("translations");
  return folder.empty() ? QString() : QString::fromStdString(folder.string());
}

// The texts of the layers without Qt go through the same catalogues.
std::string TranslateMarked(const char* context, const char* text) {
  return QCoreApplication::translate(context, text).toStdString();
}

}  // namespace

TTranslations::TTranslations(const QLocale& locale) {
  SetTranslator(&TranslateMarked);
  // QTranslator::load tries each of the locale's languages in turn (de_DE, then de); an
  // English locale finds no catalogue and the texts stay as written.
  if (qt_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    qtInstalled_ = QCoreApplication::installTranslator(&qt_);
  const QString folder = CatalogueFolder();
  if (!folder.isEmpty() && own_.load(locale, QStringLiteral("zyn"), QStringLiteral("_"), folder))
    ownInstalled_ = QCoreApplication::installTranslator(&own_);
}

TTranslations::~TTranslations() {
  SetTranslator(nullptr);
  if (ownInstalled_) QCoreApplication::removeTranslator(&own_);
  if (qtInstalled_) QCoreApplication::removeTranslator(&qt_);
}

}  // namespace zyn
