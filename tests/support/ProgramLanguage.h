// The language a program started under a locale speaks, for the window tests: the locale
// as the default and the catalogues the program installs for it; both go with it.
#pragma once

#include "translations/Translations.h"

#include <QLocale>

#include <optional>

namespace zyn::test {

class TProgramLanguage {
public:
  explicit TProgramLanguage(const QLocale& locale) {
    QLocale::setDefault(locale);
    translations_.emplace();
  }
  ~TProgramLanguage() {
    translations_.reset();
    QLocale::setDefault(saved_);
  }
  TProgramLanguage(const TProgramLanguage&) = delete;
  TProgramLanguage& operator=(const TProgramLanguage&) = delete;
  TProgramLanguage(TProgramLanguage&&) = delete;
  TProgramLanguage& operator=(TProgramLanguage&&) = delete;

private:
  QLocale saved_;
  std::optional<TTranslations> translations_;
};

}  // namespace zyn::test
