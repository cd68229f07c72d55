// The catalogues the programs load for the user's language.
#include "translations/Translations.h"

#include "common/Translate.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace zyn {
namespace {

// Looks text up in the one context these tests share; with no installed catalogue that has it, Qt
// hands back the source text, which the English checks rely on.
QString Table(const char* text) {
  return QCoreApplication::translate("MessageTable", text);
}

TEST(TTranslations, GermanLocaleGivesTheSuitesAndQtsGermanTexts) {
  const TTranslations translations(QLocale(QLocale::German, QLocale::Germany));
  // Installed() speaks for the suite's catalogue alone, so Qt's own needs the separate check on
  // "Cancel" below.
  EXPECT_TRUE(translations.Installed());
  EXPECT_EQ(Table("Confirm Delete"), QStringLiteral("Löschen bestätigen"));
  // The layers without Qt reach the same catalogue.
  EXPECT_EQ(Translate("MessageTable", "Confirm Delete"), "Löschen bestätigen");
  // Qt's own words, those of its standard buttons.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}

TEST(TTranslations, EnglishAndTheCLocaleKeepTheTextsAsWritten) {
  for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
    SCOPED_TRACE(locale.name().toStdString());
    // Built anew on each pass and destroyed at its end, so neither locale sees the other's
    // translators.
    const TTranslations translations(locale);
    EXPECT_FALSE(translations.Installed());
    EXPECT_EQ(Table("Confirm Delete"), QStringLiteral("Confirm Delete"));
    EXPECT_EQ(Translate("MessageTable", "Confirm Delete"), "Confirm Delete");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
  }
}

TEST(TTranslations, TextsAreEnglishAgainOnceTheCataloguesGo) {
  {
    const TTranslations translations(QLocale(QLocale::German, QLocale::Germany));
    // An assertion that stops the test: had German never loaded, the checks after the scope would
    // pass without showing that anything was removed.
    ASSERT_NE(Table("Confirm Delete"), QStringLiteral("Confirm Delete"));
  }
  EXPECT_EQ(Table("Confirm Delete"), QStringLiteral("Confirm Delete"));
  // Translate goes through the function set with SetTranslator, which the destructor resets apart
  // from removing the translators.
  EXPECT_EQ(Translate("MessageTable", "Confirm Delete"), "Confirm Delete");
}

}  // namespace
}  // namespace zyn
