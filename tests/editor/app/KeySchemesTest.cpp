// The key sets of the main window driven with real keys: the desktop's keys that a new user
// gets, the classic keys chosen in Options, and the menus showing the keys in force.
#include "editor/app/dialogs/FindDialogs.h"
#include "editor/app/dialogs/KeybCmd.h"
#include "editor/app/dialogs/SearchDialogs.h"
#include "tests/editor/app/MainFormFixture.h"

#include <QClipboard>
#include <QPlainTextEdit>

namespace zyn::test {
namespace {

class KeySchemesTest : public MainFormTest {
protected:
  static std::pair<std::int32_t, std::int32_t> Caret(const TQtTextFileEditor& editor) {
    std::int32_t col = 0;
    const std::int32_t line = editor.Editor().GetCaretPosition(col);
    return {line, col};
  }
  static void Press(QWidget& target, const QKeySequence& key) {
    const QKeyCombination k = key[0];
    QTest::keyClick(&target, k.key(), k.keyboardModifiers());
  }
};

// What each editing key of the desktop set does to "one two\nthree four", the caret on
// the first line after "one".
TEST_F(KeySchemesTest, TheDesktopKeysEditAsOtherProgramsDo) {
  Make();
  struct Case {
    const char* name;
    QKeySequence key;
    const char* text;
    std::pair<std::int32_t, std::int32_t> caret;
  };
  const Case cases[] = {
      {"Home", QKeySequence(Qt::Key_Home), "one two\nthree four", {1, 1}},
      {"End", QKeySequence(Qt::Key_End), "one two\nthree four", {1, 8}},
      {"Ctrl+Home", QKeySequence(Qt::CTRL | Qt::Key_Home), "one two\nthree four", {1, 1}},
      {"Ctrl+End", QKeySequence(Qt::CTRL | Qt::Key_End), "one two\nthree four", {2, 11}},
      {"Ctrl+Backspace one|",
       QKeySequence(Qt::CTRL | Qt::Key_Backspace),
       " two\nthree four",
       {1, 1}},
      {"Ctrl+Delete one| two",
       QKeySequence(Qt::CTRL | Qt::Key_Delete),
       "onetwo\nthree four",
       {1, 4}},
      {"Ctrl+Y is no line delete",
       QKeySequence(Qt::CTRL | Qt::Key_Y),
       "one two\nthree four",
       {1, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQtTextFileEditor& editor = NewDocument("one two\nthree four");
    QTest::keyClick(&editor, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Left);
    ASSERT_EQ(Caret(editor), std::make_pair(1, 4));
    Press(editor, c.key);
    EXPECT_EQ(TextOf(editor), c.text);
    EXPECT_EQ(Caret(editor), c.caret);
  }
  EXPECT_TRUE(dialogs.empty());
}

// Ctrl+Backspace at a line's start joins it to the line before, as Backspace does, and one
// Undo brings the word back.
TEST_F(KeySchemesTest, CtrlBackspaceIsOneUndoableStep) {
  Make();
  TQtTextFileEditor& editor = NewDocument("alpha beta\ngamma");
  QTest::keyClick(&editor, Qt::Key_Down);
  QTest::keyClick(&editor, Qt::Key_Backspace, Qt::ControlModifier);
  EXPECT_EQ(TextOf(editor), "alpha betagamma");
  QTest::keyClick(&editor, Qt::Key_Backspace, Qt::ControlModifier);
  EXPECT_EQ(TextOf(editor), "alpha gamma");
  QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(TextOf(editor), "alpha betagamma");
}

TEST_F(KeySchemesTest, UndoAndBothRedoKeysOfTheDesktop) {
  Make();
  TQtTextFileEditor& editor = NewDocument("");
  QTest::keyClicks(&editor, "abc");
  const struct {
    const char* name;
    QKeySequence key;
    const char* text;
  } cases[] = {
      {"Ctrl+Z", QKeySequence(Qt::CTRL | Qt::Key_Z), ""},
      {"Ctrl+Shift+Z", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), "abc"},
      {"Ctrl+Z again", QKeySequence(Qt::CTRL | Qt::Key_Z), ""},
      {"Ctrl+Y", QKeySequence(Qt::CTRL | Qt::Key_Y), "abc"},
      {"Ctrl+Y with nothing to redo", QKeySequence(Qt::CTRL | Qt::Key_Y), "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Press(editor, c.key);
    EXPECT_EQ(TextOf(editor), c.text);
  }
}

// The keys of the File, Edit and Search menus, pressed in a document: each reaches its item.
TEST_F(KeySchemesTest, TheDesktopKeysReachTheMenus) {
  Make();
  TQtTextFileEditor& editor = NewDocument("find me\nfind me too");
  const auto key = [&](QKeySequence k) {
    QWidget* focus = QApplication::focusWidget();
    Press(focus ? *focus : static_cast<QWidget&>(*form), k);
    Settle();
  };
  key(QKeySequence(Qt::CTRL | Qt::Key_A));
  std::int32_t line1 = 0, col1 = 0, line2 = 0, col2 = 0;
  ASSERT_TRUE(editor.Editor().GetSelection(line1, col1, line2, col2));
  EXPECT_EQ(std::vector<std::int32_t>({line1, col1, line2, col2}),
            std::vector<std::int32_t>({1, 1, 2, 12}));
  key(QKeySequence(Qt::CTRL | Qt::Key_G));
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs.back().title, "Go to Line Number");
  key(QKeySequence(Qt::CTRL | Qt::Key_O));
  ASSERT_EQ(dialogs.size(), 2u);
  key(QKeySequence(Qt::CTRL | Qt::Key_S));
  ASSERT_EQ(dialogs.size(), 3u) << "an untitled document is saved under a name asked for";
  EXPECT_NE(dialogs[1].title, dialogs[2].title);

  TFindDialog& find = form->SearchDialogs().FindDialog();
  key(QKeySequence(Qt::CTRL | Qt::Key_F));
  EXPECT_TRUE(find.isVisible());
  find.close();
  key(QKeySequence(Qt::CTRL | Qt::Key_H));
  EXPECT_TRUE(form->SearchDialogs().ReplaceDialog().isVisible());
  form->SearchDialogs().ReplaceDialog().close();

  // F3 finds the next "find", Shift+F3 the one before.
  editor.setFocus();
  form->SearchDialogs().Commands().SetFindText("find");
  form->SearchText = QStringLiteral("find");
  editor.Editor().MoveCaretTo(1, 1, smCollapse);
  key(QKeySequence(Qt::Key_F3));
  EXPECT_EQ(Caret(editor).first, 1);
  key(QKeySequence(Qt::Key_F3));
  EXPECT_EQ(Caret(editor).first, 2);
  key(QKeySequence(Qt::SHIFT | Qt::Key_F3));
  EXPECT_EQ(Caret(editor).first, 1);
  EXPECT_EQ(dialogs.size(), 3u) << "every search found its text";

  const std::size_t open = form->Documents().size();
  key(QKeySequence(Qt::CTRL | Qt::Key_N));
  EXPECT_EQ(form->Documents().size(), open + 1);
  key(QKeySequence(Qt::CTRL | Qt::Key_W));
  Settle();
  EXPECT_EQ(form->Documents().size(), open) << "the new, unchanged document closes unasked";
  EXPECT_TRUE(form->isVisible());
  answer = Answer(QMessageBox::No);
  key(QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(errors.empty());
}

// Ctrl+F4 closes the document window in either set, as in every multiple-document program.
TEST_F(KeySchemesTest, CtrlF4ClosesTheDocumentInBothSets) {
  Make();
  for (const TKeyScheme scheme : {ksDesktop, ksClassic}) {
    SCOPED_TRACE(std::string(KeySchemeName(scheme)));
    form->ChooseKeyScheme(scheme);
    // The item holds the key itself: the toolkit's own Ctrl+F4 of a document window is
    // there only under some desktops' themes.
    EXPECT_TRUE(
        form->MenuAction("Close")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4)));
    NewDocument("");
    NewDocument("kept");
    ASSERT_EQ(form->Documents().size(), 2u);
    QTest::keyClick(form->windowHandle(), Qt::Key_F4, Qt::ControlModifier);
    Settle();
    ASSERT_EQ(form->Documents().size(), 2u) << "a changed text is asked about first";
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back().text, "NONAME2 has changed, do you wish to save?");
    answer = Answer(QMessageBox::No);
    QTest::keyClick(form->windowHandle(), Qt::Key_F4, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(Captions(), std::vector<std::string>{"NONAME1"});
    answer = nullptr;
    form->FileNew();
    QTest::keyClick(form->windowHandle(), Qt::Key_F4, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(Captions(), std::vector<std::string>{"NONAME1"}) << "an empty one closes unasked";
    form->FrameOf(Active())->close();
    Settle();
    ASSERT_TRUE(form->Documents().empty());
  }
}

// The classic set, chosen in Options: its keys edit again (Ctrl+Y deletes the line, Ctrl+U
// undoes, F4 goes to a line) and the menus show them.
TEST_F(KeySchemesTest, TheClassicKeysCanBeChosen) {
  Make();
  ASSERT_EQ(form->KeySchemeChosen(), ksDesktop);
  ASSERT_TRUE(Choose("Classic keys (Ctrl+U Undo, Ctrl+Y Delete line)"));
  EXPECT_EQ(form->KeySchemeChosen(), ksClassic);
  EXPECT_TRUE(form->MenuAction("Classic keys (Ctrl+U Undo, Ctrl+Y Delete line)")->isChecked());
  EXPECT_FALSE(form->MenuAction("Desktop keys (Ctrl+Z Undo, Ctrl+Y Redo)")->isChecked());
  TQtTextFileEditor& editor = NewDocument("one\ntwo");
  QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(TextOf(editor), "two");
  QTest::keyClick(&editor, Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(TextOf(editor), "one\ntwo");
  QTest::keyClick(&editor, Qt::Key_F4);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs.back().title, "Go to Line Number");
  // And back: Ctrl+Y now redoes the deletion, Ctrl+Z undoes it again.
  ASSERT_TRUE(Choose("Desktop keys (Ctrl+Z Undo, Ctrl+Y Redo)"));
  editor.setFocus();
  QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(TextOf(editor), "two");
  QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(TextOf(editor), "one\ntwo");
}

// The keyboard commands window tells the keys of the set in force.
TEST_F(KeySchemesTest, TheKeyboardCommandsWindowTellsTheKeysInForce) {
  Make();
  const auto shown = [this] { return form->KeyCommandWindow().Memo()->toPlainText().split('\n'); };
  EXPECT_TRUE(shown().contains("Ctrl+Z - Undo last change"));
  EXPECT_TRUE(shown().contains("Ctrl+Backspace - Delete previous word"));
  EXPECT_FALSE(shown().contains("Ctrl+Y - Delete current line"));
  form->ChooseKeyScheme(ksClassic);
  QStringList classic;
  for (const char* line : TKeyCommand::Lines) classic << QString::fromUtf8(line);
  EXPECT_EQ(shown(), classic);
}

// Each item shows the first key of the set in force.
TEST_F(KeySchemesTest, TheMenusShowTheKeysOfTheSetInForce) {
  Make();
  struct Case {
    const char* item;
    const char* desktop;
    const char* classic;
  };
  const Case cases[] = {
      {"New", "Ctrl+N", ""},
      {"Open", "Ctrl+O", ""},
      {"Save", "Ctrl+S", ""},
      {"Save as", "", ""},
      {"Close", "Ctrl+W", "Ctrl+F4"},
      {"Exit", "Ctrl+Q", "Alt+F4"},
      {"Undo", "Ctrl+Z", "Ctrl+U"},
      {"Restore", "Ctrl+Shift+Z", "Ctrl+R"},
      {"Cut", "Ctrl+X", "Ctrl+X"},
      {"Copy", "Ctrl+C", "Ctrl+C"},
      {"Paste", "Ctrl+V", "Ctrl+V"},
      {"Delete", "Del", "Del"},
      {"Select All", "Ctrl+A", ""},
      {"Find", "Ctrl+F", ""},
      {"Replace", "Ctrl+H", ""},
      {"Find next", "F3", "F3"},
      {"Find previous", "Shift+F3", ""},
      {"Go to line", "Ctrl+G", "F4"},
  };
  for (const TKeyScheme scheme : {ksDesktop, ksClassic}) {
    form->ChooseKeyScheme(scheme);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.item) + (scheme == ksDesktop ? " desktop" : " classic"));
      QAction* item = form->MenuAction(QString::fromUtf8(c.item));
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->shortcut().toString().toStdString(),
                scheme == ksDesktop ? c.desktop : c.classic);
    }
  }
}

}  // namespace
}  // namespace zyn::test
