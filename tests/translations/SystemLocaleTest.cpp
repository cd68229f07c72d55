// A program started with LANG=de_DE.UTF-8 speaks German without being told anything else:
// the catalogues follow the locale of the environment.
#include "translations/Translations.h"

#include "common/Translate.h"
#include "editor/engine/InOutError.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

namespace zyn {
namespace {

TEST(SystemLocale, LangOfTheEnvironmentChoosesTheCatalogues) {
  const TTranslations translations;
  EXPECT_TRUE(translations.Installed());
  EXPECT_EQ(QCoreApplication::translate("MessageTable", "Confirm Delete"),
            QStringLiteral("Löschen bestätigen"));
  EXPECT_EQ(Translate("ImportExportMessages", "Export Complete"), "Export abgeschlossen");
  // The editor engine's words, which include no Qt, reach the same catalogue.
  EXPECT_EQ(InOutErrorMessage(ENOENT), "Datei nicht gefunden");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
}

}  // namespace
}  // namespace zyn

int main(int argc, char** argv) {
  // As the desktop starts a program for a German user; the locale is read when the
  // application object starts.
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  ::unsetenv("LANGUAGE");
  ::setenv("LANG", "de_DE.UTF-8", 1);
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
