// ZynEdit in the user's language: under a German locale its menus, status panels, questions
// and dialogs speak German, Qt's own buttons too; under C and English they stay as written.
#include "MainFormFixture.h"

#include "editor/app/dialogs/RotateLabel.h"
#include "editor/app/dialogs/ZynAbout.h"

#include "tests/support/ProgramLanguage.h"

#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include <optional>

namespace zyn::test {

namespace {

class LanguageTest : public MainFormTest {
protected:
  ~LanguageTest() override { form.reset(); }
  // The language of a program started under this locale (that of an earlier one goes first).
  void StartUnder(const QLocale& locale) {
    form.reset();
    language_.reset();
    language_.emplace(locale);
  }

private:
  std::optional<TProgramLanguage> language_;
};

struct Case {
  const char* name;
  QLocale locale;
  const char* menus;     // the menu bar's titles
  const char* changed;   // the status panel of a changed text
  const char* question;  // the question before a changed text is closed
  const char* yes;       // its Yes button, a word of Qt's own
  const char* goTo;      // the title of the Go to line dialog
};

const Case kCases[] = {
    {"German", QLocale(QLocale::German, QLocale::Germany),
     "&Datei|&Bearbeiten|&Suchen|&Optionen|&Fenster|&Hilfe", "Geändert",
     "wurde geändert. Möchten Sie speichern?", "&Ja", "Gehe zu Zeilennummer"},
    {"C", QLocale::c(), "&File|&Edit|&Search|&Options|&Window|&Help", "Changed",
     "has changed, do you wish to save?", "&Yes", "Go to Line Number"},
    {"English", QLocale(QLocale::English, QLocale::UnitedStates),
     "&File|&Edit|&Search|&Options|&Window|&Help", "Changed", "has changed, do you wish to save?",
     "&Yes", "Go to Line Number"},
};

TEST_F(LanguageTest, MenusStatusQuestionsAndDialogsSpeakTheLocalesLanguage) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    StartUnder(c.locale);
    dialogs.clear();
    Make();
    QStringList menus;
    for (const QAction* menu : form->menuBar()->actions()) menus << menu->text();
    EXPECT_EQ(menus.join(u'|'), QString::fromUtf8(c.menus));
    for (const std::string& clash : AltLetterClashes(*form->menuBar()))
      ADD_FAILURE() << "one Alt letter for " << clash;

    NewDocument("abc");
    EXPECT_EQ(Panel(spChanged), c.changed);

    ASSERT_TRUE(Choose("Go to line"));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, c.goTo);

    QString yes;
    answer = [&yes](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog))
        if (QAbstractButton* button = box->button(QMessageBox::Yes)) yes = button->text();
      return static_cast<int>(QMessageBox::Cancel);
    };
    ASSERT_TRUE(Choose("Close"));
    answer = nullptr;
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_NE(dialogs[1].text.find(c.question), std::string::npos) << dialogs[1].text;
    EXPECT_EQ(yes, QString::fromUtf8(c.yes));
    EXPECT_EQ(form->Documents().size(), 1u) << "Cancel keeps the text open";
  }
}

// The About box is laid out by pixels: a longer German word must still fit its place.
TEST_F(LanguageTest, TheGermanAboutBoxShowsEveryTextWhole) {
  StartUnder(QLocale(QLocale::German, QLocale::Germany));
  edit::TAboutBox box;
  EXPECT_EQ(box.windowTitle(), QStringLiteral("Über Zyn Edit"));
  for (const TRotateLabel* label : box.findChildren<TRotateLabel*>()) {
    SCOPED_TRACE(label->Caption().toStdString());
    EXPECT_LE(label->TextBoxSize().width(), label->width());
  }
  const QPushButton* close = box.CloseButton();
  EXPECT_EQ(close->text(), QStringLiteral("&Schließen"));
  EXPECT_GE(close->width(), close->sizeHint().width());
  EXPECT_TRUE(box.rect().contains(close->geometry()));
}

}  // namespace

}  // namespace zyn::test
