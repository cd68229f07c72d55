// The language a program started under a locale speaks, for the window tests: the locale
// as the default and the catalogues the program installs for it; both go with it. And the
// check that a translation kept each menu's Alt letters apart.
#pragma once

#include "translations/Translations.h"

#include <QAction>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>

#include <map>
#include <optional>
#include <string>
#include <vector>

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

// The letter after "&" in a menu text, upper case; a null character when there is none.
inline QChar AltLetter(const QString& text) {
  const qsizetype amp = text.indexOf(u'&');
  return amp >= 0 && amp + 1 < text.size() ? text.at(amp + 1).toUpper() : QChar();
}

// The items that share an Alt letter with an item before them in the same menu: the menu
// bar's titles, each menu and each submenu.
inline std::vector<std::string> AltLetterClashes(const QMenuBar& bar) {
  std::vector<std::string> clashes;
  const auto check = [&clashes](const QList<QAction*>& items, const auto& self) -> void {
    std::map<QChar, QString> taken;
    for (const QAction* item : items) {
      if (item->isSeparator()) continue;
      const QChar letter = AltLetter(item->text());
      if (!letter.isNull() && !taken.emplace(letter, item->text()).second)
        clashes.push_back(item->text().toStdString() + " and " + taken[letter].toStdString());
      if (item->menu() != nullptr) self(item->menu()->actions(), self);
    }
  };
  check(bar.actions(), check);
  return clashes;
}

}  // namespace zyn::test
