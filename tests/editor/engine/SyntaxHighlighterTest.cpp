// The highlighter's states follow the text through edits, undo and language switches.
#include "editor/engine/SyntaxHighlighter.h"

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace zyn::test {
namespace {

// One letter per byte of every paragraph, "|" between paragraphs: k keyword, t type,
// s string, c comment, n number, p preprocessor, o symbol, f function, v variable,
// x special, . normal.
std::string StylesOf(TZynCustomEditor& editor) {
  static constexpr char letters[SyntaxStyleCount + 1] = ".ktscnpofvx";
  std::string out;
  for (std::int32_t p = 1; p <= editor.ParaCount(); ++p) {
    if (p > 1) out += '|';
    for (const TZynSyntaxSpan& s : editor.Syntax().SpansOfPara(editor.Text(), p))
      out.append(static_cast<std::size_t>(s.Length), letters[s.Style]);
  }
  return out;
}

// Paragraph para's letters alone.
std::string StylesOfPara(TZynCustomEditor& editor, std::int32_t para) {
  std::string all = StylesOf(editor);
  std::size_t begin = 0;
  for (std::int32_t p = 1; p < para; ++p) begin = all.find('|', begin) + 1;
  return all.substr(begin, all.find('|', begin) - begin);
}

TEST(TZynSyntaxHighlighter, LanguageComesFromTheExtension) {
  struct Case {
    const char* name;
    const char* file;
    const char* language;
  };
  const Case cases[] = {
      {"main.c", "main.c", "c.lang"},  {"dir/tool.py", "/home/someone/dir/tool.py", "python.lang"},
      {"run.sh", "run.sh", "sh.lang"}, {"notes.qqzz (unknown)", "notes.qqzz", ""},
      {"no extension", "README", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TZynSyntaxHighlighter::LanguageForFile(c.file), c.language);
  }
  const auto languages = TZynSyntaxHighlighter::Languages();
  EXPECT_NE(std::find(languages.begin(), languages.end(), "c.lang"), languages.end());
}

TEST(TZynSyntaxHighlighter, UnknownLanguageLeavesPlainText) {
  TEditorFixture f("int a; /* x */");
  EXPECT_TRUE(f.editor->Syntax().SetLanguage(""));
  EXPECT_EQ(StylesOf(*f.editor), "..............");
  EXPECT_FALSE(f.editor->Syntax().SetLanguage("no-such-language.lang"));
  EXPECT_FALSE(f.editor->Syntax().SetLanguage("../../etc/passwd"));
  EXPECT_FALSE(f.editor->Syntax().Active());
  EXPECT_EQ(StylesOf(*f.editor), "..............");
}

TEST(TZynSyntaxHighlighter, CommentStateFollowsJoinsSplitsAndUndo) {
  TEditorFixture f("int a;\n/* one\ntwo\nthree\nfour */ int b;\nint c;");
  ASSERT_TRUE(f.editor->Syntax().SetLanguage("c.lang"));
  const std::string before = StylesOf(*f.editor);
  EXPECT_EQ(StylesOfPara(*f.editor, 3), "ccc");
  EXPECT_EQ(StylesOfPara(*f.editor, 5), "ccccccc.ttt..o");
  EXPECT_EQ(StylesOfPara(*f.editor, 6), "ttt..o");

  // Deleting the line that opens the comment uncolours the three lines after it.
  f.editor->MoveCaretTo(2, 1, smCollapse);
  f.Do(ccDelLine);
  ASSERT_EQ(TextOf(*f.editor), "int a;\ntwo\nthree\nfour */ int b;\nint c;");
  EXPECT_EQ(StylesOfPara(*f.editor, 2), "...");
  EXPECT_EQ(StylesOfPara(*f.editor, 3), ".....");
  EXPECT_NE(StylesOfPara(*f.editor, 4).substr(0, 4), "cccc");
  EXPECT_EQ(StylesOfPara(*f.editor, 5), "ttt..o");

  f.Do(ccUndo);
  ASSERT_EQ(TextOf(*f.editor), "int a;\n/* one\ntwo\nthree\nfour */ int b;\nint c;");
  EXPECT_EQ(StylesOf(*f.editor), before);

  // Splitting the opening line keeps the comment open across the new paragraph; joining
  // it back gives the first colours again.
  f.editor->MoveCaretTo(2, 3, smCollapse);
  f.Do(ccNewLine);
  ASSERT_EQ(TextOf(*f.editor), "int a;\n/*\n one\ntwo\nthree\nfour */ int b;\nint c;");
  EXPECT_EQ(StylesOfPara(*f.editor, 3), "cccc");
  EXPECT_EQ(StylesOfPara(*f.editor, 4), "ccc");
  f.Do(ccUndo);
  EXPECT_EQ(StylesOf(*f.editor), before);
  f.ExpectSound();
}

TEST(TZynSyntaxHighlighter, DeletingTheFirstLineStartsTheNextInTheFirstState) {
  TEditorFixture f("/* a\nb */\nint c;");
  ASSERT_TRUE(f.editor->Syntax().SetLanguage("c.lang"));
  EXPECT_EQ(StylesOf(*f.editor), "cccc|cccc|ttt..o");
  f.editor->MoveCaretTo(1, 1, smCollapse);
  f.Do(ccDelLine);
  ASSERT_EQ(TextOf(*f.editor), "b */\nint c;");
  EXPECT_EQ(StylesOfPara(*f.editor, 1).substr(0, 1), ".");
  f.Do(ccUndo);
  EXPECT_EQ(StylesOf(*f.editor), "cccc|cccc|ttt..o");
}

TEST(TZynSyntaxHighlighter, LanguageSwitchRecolours) {
  TEditorFixture f("# note\nx=1");
  ASSERT_TRUE(f.editor->Syntax().SetLanguage("sh.lang"));
  EXPECT_EQ(StylesOfPara(*f.editor, 1), "cccccc");
  ASSERT_TRUE(f.editor->Syntax().SetLanguage("c.lang"));
  EXPECT_NE(StylesOfPara(*f.editor, 1), "cccccc");
  EXPECT_EQ(f.editor->Syntax().Language(), "c.lang");
  ASSERT_TRUE(f.editor->Syntax().SetLanguage(""));
  EXPECT_EQ(StylesOf(*f.editor), "......|...");
}

TEST(TZynSyntaxHighlighter, KeystrokeRecoloursOnlyUntilTheStateAgrees) {
  std::string text;
  for (int i = 0; i < 2000; ++i)
    text += "int v" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
  TEditorFixture f(text);
  TZynSyntaxHighlighter& syntax = f.editor->Syntax();
  ASSERT_TRUE(syntax.SetLanguage("c.lang"));
  while (!syntax.ColourAhead(f.editor->Text(), 500)) {}
  const std::string styles1000 = StylesOfPara(*f.editor, 1000);

  // A character typed in line 10 re-colours that line alone, then a paint of line 1000
  // finds its state still known.
  f.editor->MoveCaretTo(10, 1, smCollapse);
  f.Type("x");
  std::int64_t start = syntax.ParasColoured();
  (void)syntax.SpansOfPara(f.editor->Text(), 1000);
  EXPECT_LE(syntax.ParasColoured() - start, 2);
  EXPECT_EQ(StylesOfPara(*f.editor, 1000), styles1000);

  // An opened comment runs to the end of the text; closing it again brings back the
  // old colours.
  f.Type("/*");
  EXPECT_EQ(StylesOfPara(*f.editor, 1000).substr(0, 3), "ccc");
  f.editor->MoveCaretTo(20, 1, smCollapse);
  f.Type("*/");
  EXPECT_EQ(StylesOfPara(*f.editor, 1000), styles1000);
  f.ExpectSound();
}

TEST(TZynSyntaxHighlighter, LinesTheLibraryCannotMatchStayPlain) {
  struct Case {
    const char* name;
    std::size_t letters;
  };
  // A word of a thousand letters makes the library's matcher give up; a line longer than
  // the coloured limit is not given to it at all.
  const Case cases[] = {{"a word of 1000 letters", 1000}, {"a line of 5000 letters", 5000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f("/* x */ int a;\nfor (" + std::string(c.letters, 'a') + "\nint b;");
    ASSERT_TRUE(f.editor->Syntax().SetLanguage("c.lang"));
    EXPECT_EQ(StylesOfPara(*f.editor, 2), std::string(c.letters + 5, '.'));
    EXPECT_EQ(StylesOfPara(*f.editor, 3), "ttt..o");
  }
}

TEST(TZynSyntaxHighlighter, FarParagraphIsGuessedWithinTheLimit) {
  TEditorFixture f("/*\na\nb\nc\nint d;");
  TZynSyntaxHighlighter& syntax = f.editor->Syntax();
  ASSERT_TRUE(syntax.SetLanguage("c.lang"));
  EXPECT_EQ(syntax.SpansOfPara(f.editor->Text(), 5, 2).front().Style, ssType);
  EXPECT_EQ(syntax.KnownParas(), 1);
  EXPECT_EQ(syntax.SpansOfPara(f.editor->Text(), 5).front().Style, ssComment);
  EXPECT_EQ(syntax.KnownParas(), 5);
}

}  // namespace
}  // namespace zyn::test
