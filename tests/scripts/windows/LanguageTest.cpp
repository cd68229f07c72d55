// The Script Manager in the user's language: under a German locale its menus, windows and
// messages speak German; under C and English they stay as written.
#include "WindowTestFixture.h"

#include "scripts/windows/BrowseTypes.h"
#include "tests/support/ProgramLanguage.h"

#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

#include <optional>

namespace zyn::test {

namespace {

class LanguageTest : public WindowTest {
protected:
  void TearDown() override {
    WindowTest::TearDown();
    language_.reset();
  }
  // The language of a program started under this locale (that of an earlier one goes first).
  void StartUnder(const QLocale& locale) {
    language_.reset();
    language_.emplace(locale);
  }
  static QStringList ButtonTexts(const QWidget* window) {
    QStringList texts;
    for (const QPushButton* b : window->findChildren<QPushButton*>()) texts << b->text();
    return texts;
  }

private:
  std::optional<TProgramLanguage> language_;
};

struct Case {
  const char* name;
  QLocale locale;
  const char* menus;     // the menu bar's titles
  const char* caption;   // Browse Script Types
  const char* button;    // its Insert button
  const char* tab;       // its tab
  const char* header;    // its first column
  const char* question;  // the title of the question before a delete
  const char* text;      // and its text
};

const Case kCases[] = {
    {"German", QLocale(QLocale::German, QLocale::Germany),
     "&Datei|&Bearbeiten|&Listen|Be&richte|&Fenster|&Hilfe", "Skripttypen durchsuchen", "&Einfügen",
     "Nach Typ", "Skripttyp", "Löschen bestätigen",
     "Möchten Sie den markierten Datensatz wirklich löschen?"},
    {"C", QLocale::c(), "&File|&Edit|&Browse|&Reports|&Window|&Help", "Browse Script Types",
     "&Insert", "By Type", "Script Type", "Confirm Delete",
     "Are you sure you want to delete the highlighted record?"},
    {"English", QLocale(QLocale::English, QLocale::UnitedStates),
     "&File|&Edit|&Browse|&Reports|&Window|&Help", "Browse Script Types", "&Insert", "By Type",
     "Script Type", "Confirm Delete", "Are you sure you want to delete the highlighted record?"},
};

TEST_F(LanguageTest, MenusAWindowAndAQuestionSpeakTheLocalesLanguage) {
  AddType("Batch", "BAT");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    StartUnder(c.locale);
    messages_.clear();
    QStringList menus;
    for (const QAction* menu : FrameAgain().menuBar()->actions()) menus << menu->text();
    EXPECT_EQ(menus.join(u'|'), QString::fromUtf8(c.menus));
    for (const std::string& clash : AltLetterClashes(*Frame().menuBar()))
      ADD_FAILURE() << "one Alt letter for " << clash;

    Choose("Browse Script Types");
    auto* list = Active<TBrowseTypes>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_TRUE(ButtonTexts(list).contains(QString::fromUtf8(c.button)))
        << ButtonTexts(list).join(u',').toStdString();
    const auto* tabs = list->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(0), QString::fromUtf8(c.tab));
    EXPECT_EQ(list->Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QString::fromUtf8(c.header));

    Answer({mbNo});
    list->DeleteType();
    Settle();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].title, c.question);
    EXPECT_EQ(messages_[0].text, c.text);
    EXPECT_EQ(TypeCount(), 1);
  }
}

}  // namespace

}  // namespace zyn::test
