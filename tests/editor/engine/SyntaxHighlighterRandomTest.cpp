// Seeded random edits, undos and redos of a small C text: after every step the spans the
// kept state table gives agree with those of a highlighter that colours the text afresh.
#include "editor/engine/SyntaxHighlighter.h"

#include "EditorTestSupport.h"
#include "RandomRunSettings.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace zyn::test {
namespace {

// Every paragraph's spans, "|" between paragraphs, as "start+length:style".
std::string SpansOf(TZynSyntaxHighlighter& syntax, TParaList& list) {
  std::string out;
  for (std::int32_t p = 1; p <= list.ParaCount(); ++p) {
    out += '|';
    for (const TZynSyntaxSpan& s : syntax.SpansOfPara(list, p))
      out += std::to_string(s.Start) + "+" + std::to_string(s.Length) + ":" +
             std::to_string(s.Style) + " ";
  }
  return out;
}

TEST(TZynSyntaxHighlighter, RandomEditsAgreeWithColouringAfresh) {
  const TRandomRun run = RandomRunFromEnvironment({1, 20, 150});
  const char* pieces[] = {"/*", "*/", "\"", "//", "int ", "x", "\n", "#if 1\n", " ", "'"};
  for (unsigned seed = run.FirstSeed; seed < run.EndSeed(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    TEditorFixture f("int a; /* one\ntwo */ char *s = \"x\";\n// end\nint b;");
    TZynCustomEditor& e = *f.editor;
    ASSERT_TRUE(e.Syntax().SetLanguage("c.lang"));
    for (int step = 0; step < run.Steps; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      const auto line = static_cast<std::int32_t>(random() % e.LineCount()) + 1;
      const auto col = static_cast<std::int32_t>(random() % 12) + 1;
      e.MoveCaretTo(line, col, smCollapse);
      switch (random() % 6) {
        case 0:
        case 1: f.Type(pieces[random() % std::size(pieces)]); break;
        case 2: f.Do(ccDel); break;
        case 3: f.Do(ccDelLine); break;
        case 4: f.Do(ccUndo); break;
        default: f.Do(ccRedo); break;
      }
      // Some steps are painted, most are not: the table must hold up either way.
      if (random() % 3 != 0) continue;
      TZynSyntaxHighlighter fresh;
      ASSERT_TRUE(fresh.SetLanguage("c.lang"));
      ASSERT_EQ(SpansOf(e.Syntax(), e.Text()), SpansOf(fresh, e.Text())) << TextOf(e);
    }
    f.ExpectSound();
  }
}

}  // namespace
}  // namespace zyn::test
