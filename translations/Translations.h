// The user's language for the programs' texts: the suite's own catalogue and Qt's.
#pragma once

#include <QLocale>
#include <QTranslator>

namespace zyn {

// Installs, for as long as it lives, the catalogues for the language of locale: Qt's own
// (the words of its standard dialogs and buttons, where the system ships them) and the
// suite's, which lies among the data files under "translations" (beside the programs in a
// build tree, under share/zyn when installed). English needs neither: its texts are the
// ones in the code.
class TTranslations {
public:
  explicit TTranslations(const QLocale& locale = QLocale());
  ~TTranslations();
  TTranslations(const TTranslations&) = delete;
  TTranslations& operator=(const TTranslations&) = delete;
  TTranslations(TTranslations&&) = delete;
  TTranslations& operator=(TTranslations&&) = delete;

  // Whether the suite's catalogue for the language was found and installed.
  [[nodiscard]] bool Installed() const noexcept { return ownInstalled_; }

private:
  QTranslator qt_;
  QTranslator own_;
  bool qtInstalled_ = false;
  bool ownInstalled_ = false;
};

}  // namespace zyn
