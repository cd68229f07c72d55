// The name locator window driven from the keyboard: the locator text key by key, Backspace,
// the literal comparison, the other keys of the list, and the form called from the list.
#include "ScriptListProbe.h"
#include "WindowTestFixture.h"

#include "scripts/windows/LocateScript.h"
#include "scripts/windows/NameLocator.h"
#include "scripts/windows/UpdateScripts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace zyn::test {

namespace {

// The tests type into the list itself and not into a field, then wait for the rows before they
// compare, because the list is filled again after a change of the locator.
class LocateScriptTest : public WindowTest {
protected:
  void Add(std::initializer_list<const char*> names) {
    for (const char* name : names) AddScript(name, "", "");
  }
  // A missing window is recorded and returned as null, and the wait is skipped then because it
  // needs the window's list.
  TLocateScript* Open() {
    Choose("Locate Script by Name");
    auto* window = Active<TLocateScript>();
    EXPECT_NE(window, nullptr);
    if (window != nullptr) {
      EXPECT_TRUE(WaitForRows(window->Scripts()));
    }
    return window;
  }
  // Types into the list as the keyboard does and waits for the list to show the result.
  static void Keys(TLocateScript* window, const QString& text) {
    TypeText(window->List()->View(), text);
    EXPECT_TRUE(WaitForRows(window->Scripts()));
  }
  static void Backspaces(TLocateScript* window, int count) {
    // The presses follow each other without a wait, so just the list after the last one is looked
    // at.
    for (int i = 0; i < count; ++i) QTest::keyClick(window->List()->View(), Qt::Key_Backspace);
    EXPECT_TRUE(WaitForRows(window->Scripts()));
  }
  // The text as typed, in its own letter case; Text() of the locator gives capitals instead.
  static QString Shown(TLocateScript* window) { return window->Locator().Field()->text(); }
};

TEST_F(LocateScriptTest, OpensWithEveryScriptAndTheControlsOfTheWindow) {
  Add({"beta", "alpha"});
  TLocateScript* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(),
            QStringLiteral("Locate a Script by Name - Start Typing Text in the Name to Locate"));
  // PageOf() puts the highlighted row in brackets. beta was added first but is listed second, so
  // the order comes from the names.
  EXPECT_EQ(PageOf(window->Scripts()), "[alpha] beta");
  EXPECT_EQ(window->Tabs()->tabText(0), QStringLiteral("Locate a Script by Name"));
  EXPECT_EQ(window->Locator().Panel()->title(), QStringLiteral("Locate a Script"));
  for (const char* text : {"&Print Script", "&Insert", "&Change", "&Delete", "Close", "Help"})
    EXPECT_NE(ButtonOf(window, text), nullptr) << text;
  QStringList labels;
  for (const QLabel* label : window->findChildren<QLabel*>()) labels << label->text();
  EXPECT_TRUE(labels.contains(QStringLiteral("Locate:")));
  EXPECT_TRUE(labels.contains(
      QStringLiteral("Hint: Type text in a name to find the script.  Use backspace to clear.")));
  EXPECT_TRUE(
      labels.contains(QStringLiteral("  To locate a script start typing in its name.\n"
                                     "With each key you press the search list will\n"
                                     "shrink to fit the chosen pattern.")));
  EXPECT_EQ(QApplication::focusWidget(), window->List()->View());
  EXPECT_EQ(TProcedureWindow::StatusTextOf(window->List()->View()),
            QStringLiteral("Browsing Records"));
}

TEST_F(LocateScriptTest, EditFindsBothCasesAndFourBackspacesListEverything) {
  Add({"MyEditor", "EDITLOG", "Other", "credit", "edam"});
  TLocateScript* window = Open();
  ASSERT_NE(window, nullptr);
  struct Step {
    const char* keys;
    const char* shown;
    const char* listed;
  };
  // The letters add up from step to step. "ed" drops Other, "edi" drops edam, and "ediT" still
  // finds credit, EDITLOG and MyEditor. The match may lie anywhere in the name, and the highlight
  // is on the first row after each key.
  const Step steps[] = {
      // Shown as typed; the match is blind to letter case.
      {"e", "e", "[credit] edam EDITLOG MyEditor Other"},
      {"d", "ed", "[credit] edam EDITLOG MyEditor"},
      {"i", "edi", "[credit] EDITLOG MyEditor"},
      {"T", "ediT", "[credit] EDITLOG MyEditor"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.keys);
    Keys(window, QString::fromUtf8(s.keys));
    EXPECT_EQ(Shown(window), QString::fromUtf8(s.shown));
    EXPECT_EQ(PageOf(window->Scripts()), s.listed);
  }
  Backspaces(window, 4);
  EXPECT_EQ(Shown(window), QString());
  EXPECT_EQ(PageOf(window->Scripts()), "[credit] edam EDITLOG MyEditor Other");
  // One more Backspace has nothing to take.
  Backspaces(window, 1);
  EXPECT_EQ(PageOf(window->Scripts()), "[credit] edam EDITLOG MyEditor Other");
}

TEST_F(LocateScriptTest, TypedCharactersAreNeverPatternSyntax) {
  // Most names come with a near twin that a pattern would also match: with % as a wildcard "0%"
  // would find 100done too, and with _ as one "a_" would find axb. école and ecole show that an
  // accent is not ignored.
  Add({"O'Brien", "OBrien", "say \"hi\"", "100%done", "100done", "a_b", "axb", "star*", "stars",
       "back\\slash", "backslash", "two words", "twowords", "école", "ecole", "日本語"});
  TLocateScript* window = Open();
  ASSERT_NE(window, nullptr);
  struct Case {
    const char* name;
    const char* typed;
    const char* listed;
  };
  const Case cases[] = {
      {"apostrophe", "'", "[O'Brien]"},
      {"double quote", "\"", "[say \"hi\"]"},
      {"percent", "0%", "[100%done]"},
      {"underscore", "a_", "[a_b]"},
      {"star", "r*", "[star*]"},
      {"backslash", "k\\", "[back\\slash]"},
      {"a blank as a blank", "o w", "[two words]"},
      {"accented letter in lower case", "éc", "[école]"},
      {"wide characters", "本語", "[日本語]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Keys(window, QString::fromUtf8(c.typed));
    EXPECT_EQ(PageOf(window->Scripts()), c.listed);
    // Backspace takes one character at a time, so characters are counted and not bytes: "本語" has
    // six bytes in UTF-8 but needs two presses.
    Backspaces(window, static_cast<int>(QString::fromUtf8(c.typed).toUcs4().size()));
    EXPECT_EQ(Shown(window), QString());
  }
}

TEST_F(LocateScriptTest, TheTextStopsAtThirtyNineCharacters) {
  Add({"x"});
  TLocateScript* window = Open();
  ASSERT_NE(window, nullptr);
  // 45 characters are typed and the last six are dropped. No name contains the 39 that stay, so
  // the list is empty, which must not be an error.
  Keys(window, QString(45, QLatin1Char('q')));
  EXPECT_EQ(Shown(window), QString(39, QLatin1Char('q')));
  EXPECT_EQ(window->Locator().Text(), std::string(39, 'Q'));
  EXPECT_EQ(PageOf(window->Scripts()), "");
}

TEST_F(LocateScriptTest, OtherKeysKeepTheirMeaningInTheList) {
  Add({"one", "two", "three"});
  TLocateScript* window = Open();
  ASSERT_NE(window, nullptr);
  // "three" has no o, so two rows stay. Down then highlights the second one, which lets the check
  // on the form tell the highlighted script from the first in the list.
  Keys(window, QStringLiteral("o"));
  EXPECT_EQ(PageOf(window->Scripts()), "[one] two");
  QTest::keyClick(window->List()->View(), Qt::Key_Down);
  EXPECT_EQ(PageOf(window->Scripts()), "one [two]");
  EXPECT_EQ(Shown(window), QStringLiteral("o")) << "a move is not typed into the locator";
  // Enter acts on the default button: the form for the highlighted script.
  QTest::keyClick(window->List()->View(), Qt::Key_Return);
  Settle();
  auto* form = Active<TUpdateScripts>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->NameField()->text(), QStringLiteral("two"));
  // Saved under a new name the locator still holds, it is listed highlighted.
  form->NameField()->setText(QStringLiteral("twofold"));
  QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  Settle();
  ASSERT_EQ(Active<TLocateScript>(), window);
  EXPECT_TRUE(WaitForRows(window->Scripts()));
  EXPECT_EQ(PageOf(window->Scripts()), "one [twofold]");
  EXPECT_EQ(QApplication::focusWidget(), window->List()->View());
}

TEST_F(LocateScriptTest, CloseEndsWithResponseTwo) {
  Add({"x"});
  TLocateScript* window = Open();
  ASSERT_NE(window, nullptr);
  QTest::mouseClick(ButtonOf(window, "Close"), Qt::LeftButton);
  Settle();
  // The response is kept in the program's globals, so it can be read after the window has ended;
  // the window pointer itself must not be used any more.
  EXPECT_EQ(Globals().LastResponse, RequestCancelled);
  EXPECT_EQ(Active<TLocateScript>(), nullptr);
}

}  // namespace

}  // namespace zyn::test
