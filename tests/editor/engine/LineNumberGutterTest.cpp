// The line-number gutter: the text's lines are numbered on the row where they start, the rows
// a long line wraps onto are not, the caret's line is marked, and the margin grows with the
// number of digits.
#include "EditorTestSupport.h"
#include "editor/engine/LineNumberGutter.h"

#include <gtest/gtest.h>

#include <string>

using namespace zyn;
using namespace zyn::test;

namespace {

// The rows as "number" per row, "." for an unnumbered one, "*" after the caret's line's rows.
std::string Picture(const std::vector<TZynGutterRow>& rows) {
  std::string out;
  for (const TZynGutterRow& r : rows) {
    if (!out.empty()) out += ' ';
    out += r.Number ? std::to_string(r.Number) : ".";
    if (r.Current) out += '*';
  }
  return out;
}

TEST(LineNumberGutter, NumbersTheTextsLinesNotTheWrappedRows) {
  const std::string longLine(170, 'x');  // three rows at 80 columns
  struct Case {
    const char* name;
    std::string text;
    bool wrap;
    std::int32_t top;
    std::int32_t caretLine;  // the caret goes to this row's line, column 1
    std::int32_t firstRow, lastRow;
    const char* picture;
  };
  const Case cases[] = {
      {"short lines", "a\nb\nc", true, 1, 2, 1, 5, "1 2* 3"},
      {"a wrapped line", "a\n" + longLine + "\nc", true, 1, 1, 1, 20, "1* 2 . . 3"},
      {"the caret on a wrapped line marks all its rows", "a\n" + longLine + "\nc", true, 1, 3, 1,
       20, "1 2* .* .* 3"},
      {"the view starts inside a wrapped line", "a\n" + longLine + "\nc" + std::string(30, '\n'),
       true, 3, 5, 1, 3, ". . 3*"},
      {"a clip of some rows", "a\nb\nc\nd\ne", true, 1, 1, 2, 3, "2 3"},
      {"the empty paragraph after the last line break has no number", "a\nb\n", true, 1, 3, 1, 5,
       "1 2 .*"},
      {"an empty text shows its first line", "", true, 1, 1, 1, 5, "1*"},
      {"without wrap every row is a line", "a\n" + longLine + "\nc", false, 1, 3, 1, 20, "1 2 3*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f(c.text);
    f.editor->SetWordWrap(c.wrap);
    f.editor->SetWrapColumn(80);
    f.editor->MoveCaretTo(c.caretLine, 1, smCollapse);
    f.editor->SetTopLine(c.top);
    EXPECT_EQ(Picture(GutterRows(*f.editor, c.firstRow, c.lastRow)), c.picture);
  }
}

TEST(LineNumberGutter, TheMarginGrowsWithTheDigits) {
  struct Case {
    std::int32_t lines;
    int digits;
  };
  const Case cases[] = {{1, 2}, {9, 2}, {99, 2}, {100, 3}, {999, 3}, {1000, 4}, {123456, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    EXPECT_EQ(GutterDigits(c.lines), c.digits);
  }
  std::string text;
  for (int n = 1; n <= 100; ++n) text += "line\n";
  TEditorFixture f(text);
  ASSERT_EQ(f.editor->TextLineCount(), 100);
  // 15 for the bookmarks, three digits of 8 and half a character either side.
  EXPECT_EQ(GutterMargin(*f.editor, 8, 15), 15 + 3 * 8 + 8);
  EXPECT_EQ(GutterMargin(*f.editor, 16, 30), 30 + 3 * 16 + 16);
}

}  // namespace
