// Go to line, Tab Size and Wrap at Column, answered with the keyboard.
#include "DialogTestSupport.h"
#include "editor/app/dialogs/InputBoxes.h"
#include "editor/widget/QtEditorWidget.h"

#include <QInputDialog>
#include <QMessageBox>

#include <gtest/gtest.h>

using namespace zyn;
using namespace zyn::test;

namespace {

// What the box showed, and its answer: the text typed and Enter, or Escape when answer is
// null.
struct TAnswer {
  const char* answer;
  QString caption, prompt, initial;
  // Counts the boxes, so that a call that shows none, or asks a second time, is noticed.
  int boxes = 0;
};

// The watcher is returned without a copy or move, which its timer would not allow and which would
// break the pointer its timer callback holds. It refers to a, so a must outlive it.
TModalWatcher<QInputDialog> Answering(TAnswer& a) {
  return TModalWatcher<QInputDialog>([&a](QInputDialog& box) {
    ++a.boxes;
    a.caption = box.windowTitle();
    a.prompt = box.labelText();
    a.initial = box.textValue();
    auto* edit = box.findChild<QLineEdit*>();
    if (!a.answer) {
      QTest::keyClick(edit, Qt::Key_Escape);
      return;
    }
    TypeInto(edit, a.answer);
    QTest::keyClick(edit, Qt::Key_Return);
  });
}

TEST(GoToLine, MovesOnlyToALineOfTheText) {
  TestApplication();
  struct Case {
    const char* answer;
    int line, col;        // the caret after
    const char* message;  // the message box's text, or null when none comes
  };
  const Case cases[] = {
      {"2", 2, 1, nullptr},
      {"3", 3, 1, nullptr},
      {"0", 3, 2, "There is no line 0: the text has lines 1 to 3."},
      {"4", 3, 2, "There is no line 4: the text has lines 1 to 3."},
      {"abc", 3, 2, "\"abc\" is not a line number: enter a number from 1 to 3."},
      {"-1", 3, 2, "There is no line -1: the text has lines 1 to 3."},
      {nullptr, 3, 2, nullptr},
      {" 1", 1, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer ? c.answer : "cancelled");
    TQtEditorWidget widget;
    TZynCustomEditor& editor = widget.Editor();
    ASSERT_EQ(editor.InsertTextAtCaret("one\ntwo\nthree"), 0);
    editor.MoveCaretTo(3, 2, smCollapse);
    TAnswer a{c.answer, {}, {}, {}};
    QStringList messages;
    {
      // Both watchers must be alive during the call: one answers the input box, the other closes
      // the message box that may follow. The block ends them before the results are checked.
      const auto watcher = Answering(a);
      const TModalWatcher<QMessageBox> told([&messages](QMessageBox& box) {
        messages << box.windowTitle() + ": " + box.text();
        QTest::keyClick(&box, Qt::Key_Return);
      });
      GoToLine(&widget, editor);
    }
    EXPECT_EQ(a.boxes, 1);
    // Cancelling must give no message at all, just like a valid line.
    EXPECT_EQ(messages, c.message ? QStringList{QStringLiteral("Go to Line Number: ") + c.message}
                                  : QStringList{});
    EXPECT_EQ(a.caption, "Go to Line Number");
    EXPECT_EQ(a.prompt, "Enter Line Number (1 to 3)");
    EXPECT_EQ(a.initial, "1");
    std::int32_t col = 0;
    EXPECT_EQ(editor.GetCaretPosition(col), c.line);
    EXPECT_EQ(col, c.col);
  }
}

TEST(AskTabSizeAndWrapColumn, AnyIntegerAndNothingElse) {
  TestApplication();
  struct Case {
    const char* answer;
    std::optional<std::int32_t> value;
  };
  // No range is applied, so 0 and -3 come back as typed. 99999999999 does not fit in 32 bits and
  // gives no value, the same as a cancelled box.
  const Case cases[] = {{"0", 0},  {"260", 260}, {"-3", -3},    {"12", 12},
                        {"x", {}}, {"", {}},     {nullptr, {}}, {"99999999999", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer ? c.answer : "cancelled");
    TAnswer tab{c.answer, {}, {}, {}};
    {
      const auto watcher = Answering(tab);
      EXPECT_EQ(AskTabSize(nullptr, 8), c.value);
    }
    EXPECT_EQ(tab.caption, "Tab Size");
    EXPECT_EQ(tab.prompt, "Enter Tab Size");
    EXPECT_EQ(tab.initial, "8");
    TAnswer wrap{c.answer, {}, {}, {}};
    {
      // The first watcher ended with its block. Were it still running, it would react to this box
      // too and type into it.
      const auto watcher = Answering(wrap);
      EXPECT_EQ(AskWrapColumn(nullptr, 72), c.value);
    }
    EXPECT_EQ(wrap.caption, "Word Wrap Column");
    EXPECT_EQ(wrap.prompt, "Word Wrap at Column:");
    EXPECT_EQ(wrap.initial, "72");
  }
}

}  // namespace
