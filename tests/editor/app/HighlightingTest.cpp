// A document's language: from its file's extension, from the Options menu's Highlighting
// choice, and in both panes of a split window.
#include "tests/editor/app/MainFormFixture.h"

#include "editor/engine/EditorRows.h"

#include <QMenu>

using namespace zyn;
using namespace zyn::test;

namespace {

class HighlightingTest : public MainFormTest {
protected:
  TChildWindow& OpenFile(const std::string& name, const std::string& bytes) {
    WriteFile(dir / name, bytes);
    Make();
    form->OpenOrShow({QString::fromStdString(dir / name)});
    Settle();
    return Active();
  }
  // The styles of line 1's runs as the widget is handed them, k keyword, t type, . normal.
  static std::string FirstRowStyles(TQtTextFileEditor& editor) {
    const TZynRowModel model(editor.Editor());
    TZynPaintOptions o;
    std::string out;
    for (const TZynTextRun& r : model.RunsOfLine(1, {}, o))
      if (r.Count > 0) out += ".ktscnpofvx"[r.Syntax];
    return out;
  }
};

TEST_F(HighlightingTest, ExtensionGivesTheLanguageAndTheMenuOverridesIt) {
  struct Case {
    const char* name;
    const char* file;
    const char* language;
  };
  const Case cases[] = {
      {"a C file", "main.c", "c.lang"},
      {"a shell script", "run.sh", "sh.lang"},
      {"a Python script", "tool.py", "python.lang"},
      {"an unknown extension", "notes.qqzz", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TChildWindow& d = OpenFile(c.file, "int x;\n");
    EXPECT_EQ(d.Highlighting(), c.language);
    EXPECT_EQ(d.Editor1().Editor().Syntax().Active(), *c.language != '\0');
  }
}

TEST_F(HighlightingTest, NoneAndALanguageFromTheMenuReachBothPanes) {
  TChildWindow& d = OpenFile("main.c", "int x;\n");
  EXPECT_EQ(FirstRowStyles(d.Editor1()), "t.o");
  ASSERT_TRUE(Choose("None"));
  EXPECT_EQ(d.Highlighting(), "");
  EXPECT_EQ(FirstRowStyles(d.Editor1()), ".");
  EXPECT_TRUE(form->MenuAction("None")->isChecked());

  form->MenuAction("Split Active Window")->trigger();
  ASSERT_TRUE(d.IsSplit());
  EXPECT_FALSE(d.SecondEditor()->Editor().Syntax().Active());
  ASSERT_TRUE(Choose("cpp"));
  EXPECT_EQ(d.Highlighting(), "cpp.lang");
  EXPECT_EQ(d.SecondEditor()->Editor().Syntax().Language(), "cpp.lang");
  EXPECT_EQ(FirstRowStyles(*d.SecondEditor()), "t.o");
  EXPECT_TRUE(form->MenuAction("cpp")->isChecked());
}

}  // namespace
