// The row model splits the runs outside the selection where the language's style changes,
// over tabs, the horizontal offset and the selection.
#include "EditorTestSupport.h"
#include "editor/engine/EditorRows.h"

#include <gtest/gtest.h>

#include <string>

namespace zyn::test {
namespace {

// A row's runs as text: each run in quotes after its style letter (k keyword, t type,
// c comment, o symbol, . normal), a highlighted run in brackets.
std::string Picture(const std::vector<TZynTextRun>& runs) {
  static constexpr char letters[SyntaxStyleCount + 1] = ".ktscnpofvx";
  std::string out;
  for (const TZynTextRun& r : runs) {
    if (!out.empty()) out += ' ';
    out += r.Highlighted ? "[" + r.Text + "]"
                         : std::string(1, letters[r.Syntax]) + "\"" + r.Text + "\"";
  }
  return out;
}

TEST(TZynRowModel, ColouredRunsFollowTheLanguage) {
  struct Case {
    const char* name;
    std::string text;
    std::int32_t col1, col2;  // selection on line 1; col1 0 for none
    std::int32_t horz;
    std::string picture;
  };
  const Case cases[] = {
      {"int x; no selection", "int x;", 0, 0, 0, "t\"int\" .\" x\" o\";\""},
      {"<tab>int x; the tab's blanks are normal", "\tint x;", 0, 0, 0,
       ".\"        \" t\"int\" .\" x\" o\";\""},
      {"in|t x|; selected over two styles", "int x;", 3, 6, 0, "t\"in\" [t x] o\";\""},
      {"offset 2 inside the keyword", "int x; // c", 0, 0, 2,
       "t\"t\" .\" x\" o\";\" .\" \" c\"// c\""},
      {"trailing blanks after a comment stay in the comment", "/* a */  ", 0, 0, 0,
       "c\"/* a */\" .\"  \""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f(c.text);
    TZynCustomEditor& e = *f.editor;
    ASSERT_TRUE(e.Syntax().SetLanguage("c.lang"));
    e.SetTrimWhiteSpace(false);
    if (c.col1 != 0) e.SetSelection(1, c.col1, 1, c.col2, ceAtEnd);
    e.Scroll(c.horz - e.HorzOffset(), 0);
    ASSERT_EQ(e.HorzOffset(), c.horz);
    const TZynRowModel model(e);
    TZynPaintOptions o;
    o.Focused = true;
    o.ClientWidth = f.window.clientWidth;
    o.ClientHeight = f.window.clientHeight;
    const std::vector<TZynTextRun> runs = model.RunsOfLine(1, model.HighlightFor(o), o);
    EXPECT_EQ(Picture(runs), c.picture);
    // The runs tile the row from the text area's left edge to its right one.
    int x = e.LeftMargin();
    for (const TZynTextRun& r : runs) {
      EXPECT_EQ(r.Left, x);
      x = r.Right;
    }
    EXPECT_EQ(x, e.LeftMargin() + e.VisibleColumns() * e.ScrollState().CharWidth);
  }
}

}  // namespace
}  // namespace zyn::test
