// The Find and Replace dialogs driven with keys and clicks over editor widgets.
#include "DialogTestSupport.h"
#include "editor/app/dialogs/SearchDialogs.h"
#include "editor/widget/QtEditorWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace zyn;
using namespace zyn::test;

namespace {

// Drives the Find and Replace dialogs with keys and clicks and checks the selection, the text and
// the message boxes that follow. The fixture holds two editor widgets and the dialogs, which ask
// it for the current editor; actions that may raise a box go through Step, which records the box
// and closes it. The helpers turn an editor's state into strings: a selection reads
// line:column-line:column, the end column lying just behind the last character. The dialogs share
// the last search, so the order of steps within a test matters.
std::string Selected(const TZynCustomEditor& editor) {
  std::int32_t l1 = 0, c1 = 0, l2 = 0, c2 = 0;
  if (!editor.GetSelection(l1, c1, l2, c2)) return "none";
  return std::to_string(l1) + ":" + std::to_string(c1) + "-" + std::to_string(l2) + ":" +
         std::to_string(c2);
}

std::string Text(const TZynCustomEditor& editor) {
  std::string out;
  // Paragraphs count from 1, and the break goes in front of all but the first, so no newline
  // trails the text.
  for (std::int32_t p = 1; p <= editor.ParaCount(); ++p) {
    if (p > 1) out += '\n';
    out += editor.GetPara(p);
  }
  return out;
}

// A box ticked from the keyboard.
void PressSpaceOn(QCheckBox* box) {
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Space);
}

// Two documents under one owner window, and the dialogs acting on the current one.
struct TDialogsFixture {
  QWidget owner;
  TQtEditorWidget first;
  TQtEditorWidget second;
  TQtEditorWidget* current = &first;
  // The lambda reads current at the moment it is called, so a test switches documents by assigning
  // the pointer, without telling the dialogs. Null stands for no open document.
  TSearchDialogs dialogs{&owner, [this] { return current ? &current->Editor() : nullptr; }};
  QStringList messages;
  int stateChanges = 0;

  explicit TDialogsFixture(std::string_view text1 = {}, std::string_view text2 = {}) {
    TestApplication();
    first.Editor().InsertTextAtCaret(text1);
    // Searches run from the caret, so both documents have to start with it at the top, not behind
    // the inserted text.
    first.Editor().MoveCaretTo(1, 1, smCollapse);
    second.Editor().InsertTextAtCaret(text2);
    second.Editor().MoveCaretTo(1, 1, smCollapse);
    dialogs.OnSearchStateChanged = [this] { ++stateChanges; };
  }

  // Runs the step; the "not found" boxes it raises are read and closed.
  template <typename F>
  void Step(F&& step) {
    // The watcher must exist before the step starts and outlive it: a modal box holds the step up
    // until something closes it, and here the Return key does.
    const TModalWatcher<QMessageBox> watcher([this](QMessageBox& box) {
      messages << box.windowTitle() + ": " + box.text();
      QTest::keyClick(&box, Qt::Key_Return);
    });
    step();
  }
  void Click(QPushButton* button) {
    Step([button] { QTest::mouseClick(button, Qt::LeftButton); });
  }
  void FindNext() {
    Step([this] { dialogs.FindNext(); });
  }
};

TEST(TSearchDialogs, AbcNotFoundShowsItsMessageOverTheFindDialog) {
  TDialogsFixture f("xyz ab c");
  f.dialogs.ShowFind();
  TFindDialog& find = f.dialogs.FindDialog();
  EXPECT_TRUE(find.isVisible());
  EXPECT_EQ(find.pos(), TSearchDialogs::DialogPosition);
  EXPECT_FALSE(find.FindNextButton()->isEnabled()) << "nothing to look for yet";
  TypeInto(find.FindEdit(), "abc");
  // Typing alone makes Find next available; no search has run yet.
  EXPECT_TRUE(f.dialogs.CanFindNext());
  f.Click(find.FindNextButton());
  EXPECT_EQ(f.messages, QStringList{"Information: Search string 'abc' not found"});
  EXPECT_TRUE(find.isVisible()) << "the dialog stays for the next try";
  EXPECT_EQ(Selected(f.first.Editor()), "none");
}

TEST(TSearchDialogs, FindNextInAnotherDocumentUsesTheLastSearch) {
  TDialogsFixture f("one abc ABC", "ABC\nxx abc");
  f.dialogs.ShowFind();
  TFindDialog& find = f.dialogs.FindDialog();
  TypeInto(find.FindEdit(), "abc");
  Tick(find.MatchCaseBox());
  ASSERT_TRUE(find.MatchCaseBox()->isChecked());
  f.Click(find.FindNextButton());
  EXPECT_TRUE(f.messages.isEmpty());
  EXPECT_EQ(Selected(f.first.Editor()), "1:5-1:8");

  f.current = &f.second;
  f.FindNext();
  EXPECT_EQ(Selected(f.second.Editor()), "2:4-2:7") << "ABC on line 1 differs in case";
  EXPECT_TRUE(f.messages.isEmpty());
}

TEST(TSearchDialogs, FindNextInTheReplaceDialogWithMatchCase) {
  TDialogsFixture f("Word word WORD word");
  // The Find dialog's settings say backward, any case.
  f.dialogs.ShowFind();
  TFindDialog& find = f.dialogs.FindDialog();
  TypeInto(find.FindEdit(), "WORD");
  Tick(find.UpButton());
  // The dialog closes without searching, so its text and direction are merely set. The Replace
  // dialog must neither search upward nor look for WORD.
  find.close();

  f.dialogs.ShowReplace();
  TReplaceDialog& replace = f.dialogs.ReplaceDialog();
  EXPECT_EQ(replace.pos(), TSearchDialogs::DialogPosition);
  TypeInto(replace.FindEdit(), "word");
  Tick(replace.MatchCaseBox());
  f.Click(replace.FindNextButton());
  EXPECT_EQ(Selected(f.first.Editor()), "1:6-1:10");
  EXPECT_TRUE(replace.isVisible()) << "the Replace dialog stays open";
  EXPECT_EQ(find.FindEdit()->text(), "word") << "F3 repeats the Replace dialog's search";

  f.FindNext();
  EXPECT_EQ(Selected(f.first.Editor()), "1:16-1:20");
  f.FindNext();
  EXPECT_EQ(f.messages, QStringList{"Information: Search string 'word' not found"});
  EXPECT_GT(f.stateChanges, 0);
}

TEST(TSearchDialogs, WholeWordTickedBeforeReplaceAll) {
  TDialogsFixture f("cat cats cat concat");
  f.dialogs.ShowReplace();
  TReplaceDialog& replace = f.dialogs.ReplaceDialog();
  TypeInto(replace.FindEdit(), "cat");
  TypeInto(replace.ReplaceEdit(), "dog");
  Tick(replace.WholeWordBox());
  f.Click(replace.ReplaceAllButton());
  EXPECT_EQ(Text(f.first.Editor()), "dog cats dog concat");
  EXPECT_TRUE(f.messages.isEmpty());
  // After the first pass just cats and concat still contain cat, and neither is a whole word, so
  // the second pass finds nothing and says so.
  f.Click(replace.ReplaceAllButton());
  EXPECT_EQ(f.messages, QStringList{"Information: Search string 'cat' not found"});
}

TEST(TSearchDialogs, ReplaceOneAtATime) {
  TDialogsFixture f("a-a-a");
  f.dialogs.ShowReplace();
  TReplaceDialog& replace = f.dialogs.ReplaceDialog();
  TypeInto(replace.FindEdit(), "a");
  TypeInto(replace.ReplaceEdit(), "bb");
  f.Click(replace.ReplaceButton());
  EXPECT_EQ(Selected(f.first.Editor()), "1:1-1:2") << "the first Replace finds";
  // The second click replaces the selected a and moves on: in "bb-a-a" the next a is at column 4,
  // because the replacement is one character longer.
  f.Click(replace.ReplaceButton());
  EXPECT_EQ(Text(f.first.Editor()), "bb-a-a");
  EXPECT_EQ(Selected(f.first.Editor()), "1:4-1:5");
}

// The "Regular expression" box ticked from the keyboard: a bad pattern is said in the dialog and
// nothing is searched; a good one finds, and Replace All fills in the groups.
TEST(TSearchDialogs, PatternSearchWithKeys) {
  TDialogsFixture f("cat cot\nann@host bo@lan");
  f.dialogs.ShowFind();
  TFindDialog& find = f.dialogs.FindDialog();
  TypeInto(find.FindEdit(), "c(t");
  PressSpaceOn(find.RegexBox());
  ASSERT_TRUE(find.RegexBox()->isChecked());
  // Ticking the box does not judge the pattern; the error appears once a search is asked for.
  EXPECT_FALSE(find.PatternErrorLabel()->isVisible());
  f.Step([&] { QTest::keyClick(find.FindEdit(), Qt::Key_Return); });
  EXPECT_TRUE(find.PatternErrorLabel()->isVisible());
  // The pattern has three characters, so character 4 is the place just behind it, where the
  // closing parenthesis is missing.
  EXPECT_TRUE(find.PatternErrorLabel()->text().contains("at character 4"))
      << find.PatternErrorLabel()->text().toStdString();
  EXPECT_TRUE(f.messages.isEmpty()) << "no search, so no \"not found\"";
  EXPECT_EQ(Selected(f.first.Editor()), "none");

  // Both cat and cot fit the letters, but the $ rules out cat, which a blank follows. That leaves
  // columns 5 to 7.
  TypeInto(find.FindEdit(), "c[aeiou]t$");
  f.Step([&] { QTest::keyClick(find.FindEdit(), Qt::Key_Return); });
  EXPECT_FALSE(find.PatternErrorLabel()->isVisible());
  EXPECT_EQ(Selected(f.first.Editor()), "1:5-1:8") << "$ is the paragraph's end";
  find.close();

  f.dialogs.ShowReplace();
  TReplaceDialog& replace = f.dialogs.ReplaceDialog();
  TypeInto(replace.FindEdit(), "(\\w+)@(\\w+)");
  // The pattern has groups 1 and 2, so $9 refers to nothing. The replacement is refused as a whole
  // and the text stays as it was.
  TypeInto(replace.ReplaceEdit(), "$9");
  PressSpaceOn(replace.RegexBox());
  ASSERT_TRUE(replace.RegexBox()->isChecked());
  f.Click(replace.ReplaceAllButton());
  EXPECT_TRUE(replace.PatternErrorLabel()->isVisible()) << "the pattern has two groups";
  EXPECT_EQ(Text(f.first.Editor()), "cat cot\nann@host bo@lan");

  // Both ways of naming a group are used. For ann@host group 1 is ann and group 2 is host, which
  // gives host:ann.
  TypeInto(replace.ReplaceEdit(), "$2:${1}");
  f.Click(replace.ReplaceAllButton());
  EXPECT_FALSE(replace.PatternErrorLabel()->isVisible());
  EXPECT_EQ(Text(f.first.Editor()), "cat cot\nhost:ann lan:bo");
  EXPECT_TRUE(f.messages.isEmpty());
}

TEST(TSearchDialogs, WithoutADocumentNothingHappens) {
  TDialogsFixture f("abc");
  // With no editor to act on, the click and F3 must end quietly, without even a "not found" box.
  f.current = nullptr;
  f.dialogs.ShowFind();
  TypeInto(f.dialogs.FindDialog().FindEdit(), "abc");
  f.Click(f.dialogs.FindDialog().FindNextButton());
  f.FindNext();
  EXPECT_TRUE(f.messages.isEmpty());
}

}  // namespace
