// The widget's background colouring: a text is coloured while the program is idle, and a
// view scrolled far ahead of the known states is painted from a guess, then corrected.
#include "editor/widget/QtEditorWidget.h"

#include "editor/engine/EditorRows.h"
#include "tests/editor/widget/QtApplication.h"

#include <gtest/gtest.h>
#include <QTest>

#include <string>

namespace zyn::test {
namespace {

// The style of the first character of a line as the widget would be handed it.
TZynSyntaxStyle FirstStyle(const TQtEditorWidget& w, std::int32_t line) {
  const TZynRowModel model(w.Editor());
  const TZynPaintOptions o;
  return model.RunsOfLine(line, {}, o).front().Syntax;
}

TEST(TQtSyntaxColouring, TheTextIsColouredWhileIdleAndAFarViewIsCorrected) {
  TQtEditorWidget w;
  w.resize(400, 300);
  std::string text = "/* opened here\n";
  for (int i = 0; i < 6000; ++i) text += "int value;\n";
  text += "*/ int end;";
  ASSERT_EQ(w.Editor().InsertTextAtCaret(text), 0);
  ASSERT_TRUE(w.SetSyntaxLanguage("c.lang"));
  TZynSyntaxHighlighter& syntax = w.Editor().Syntax();
  // The first screen is coloured at once; a paint far past the known states colours from
  // the language's first state rather than wait...
  const std::int32_t far = 5000;
  EXPECT_EQ(FirstStyle(w, 2), ssComment);
  EXPECT_EQ(FirstStyle(w, far), ssType);
  EXPECT_LT(syntax.KnownParas(), far);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.Editor().MoveCaretTo(far, 1, smCollapse);
  // ...and the idle work brings the right one, whether it colours the whole text or, past
  // its time budget on a slow machine, only the way to the view.
  for (int i = 0; i < 5000 && syntax.KnownParas() <= far; ++i) QTest::qWait(1);
  EXPECT_GT(syntax.KnownParas(), far);
  EXPECT_EQ(FirstStyle(w, far), ssComment);
}

}  // namespace
}  // namespace zyn::test
