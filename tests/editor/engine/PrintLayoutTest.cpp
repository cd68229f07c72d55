// The output lines of a print job and their placement on a text device.
#include "EditorTestSupport.h"
#include "editor/engine/PrintLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zyn;
using namespace zyn::test;

namespace {

// Printing is tested in two halves and then joined: ForEachPrintLine turns a text or its selection
// into output lines, and TTextDeviceLayout places such lines on pages through an ITextDeviceSink.
// The line tests copy what the callback receives into vectors, the layout tests read the log a
// sink has kept, and both compare whole sequences, so order and count matter as much as content.
// One test feeds the callback's lines and runs straight into WriteLine, which shows that the two
// halves agree on byte offsets.
std::vector<std::string> PrintLines(const TZynCustomEditor& editor, TPrintRange range) {
  std::vector<std::string> lines;
  ForEachPrintLine(editor, range, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

TEST(ForEachPrintLine, AllLinesWithTabsExpandedAndCut) {
  TEditorFixture f("a\tb\n\n" + std::string(2000, 'x'));
  // With stops every 4 columns the tab after "a" fills columns 2 to 4, hence three blanks and not
  // four.
  f.editor->SetTabSize(4);
  const std::vector<std::string> lines = PrintLines(*f.editor, prAll);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "a   b");
  EXPECT_EQ(lines[1], "");
  // The rest of an overlong line is dropped, not carried into a further line, so the count above
  // stays 3.
  EXPECT_EQ(lines[2], std::string(printLineLimit, 'x'));
}

TEST(ForEachPrintLine, SelectionKeepsItsColumns) {
  struct Case {
    const char* name;
    const char* text;
    int line1, col1, line2, col2;  // the selection, byte columns
    std::vector<std::string> printed;
  };
  // Columns count from 1 and the end column is exclusive: 1,4 to 2,3 takes "def" and "12". What
  // stands before the selection on its first line becomes blanks of the same display width, not
  // the same byte count: a tab gives four blanks, the two bytes of \xC3\xA9 give one. Later lines
  // get no indent. A selection that ends at column 1 still prints that last line, as an empty one.
  const Case cases[] = {
      {"abc|def\\n12|345", "abcdef\n12345", 1, 4, 2, 3, {"   def", "12"}},
      {"one line a|bc|d", "abcd", 1, 2, 1, 4, {" bc"}},
      {"tab before: \\t|x y|z", "\tx yz", 1, 2, 1, 5, {"    x y"}},
      {"utf-8 before: \xC3\xA9|t\xC3\xA9|", "\xC3\xA9t\xC3\xA9", 1, 3, 1, 6, {" t\xC3\xA9"}},
      {"three lines, middle whole", "ab\ncd\nef", 1, 2, 3, 2, {" b", "cd", "e"}},
      {"ends at a line start", "ab\ncd", 1, 1, 2, 1, {"ab", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f(c.text);
    f.editor->SetTabSize(4);
    f.editor->SetSelection(c.line1, c.col1, c.line2, c.col2, ceAtEnd);
    EXPECT_EQ(PrintLines(*f.editor, prSelection), c.printed);
  }
}

// Each output line with a letter per byte for its runs' styles ("" without runs).
struct TColouredLine {
  std::string Text;
  std::string Styles;
  // Lets EXPECT_EQ compare whole vectors of lines.
  friend bool operator==(const TColouredLine&, const TColouredLine&) = default;
  // GoogleTest finds this by argument-dependent lookup and uses it to show a line in a failure
  // message.
  friend void PrintTo(const TColouredLine& line, std::ostream* out) {
    *out << '"' << line.Text << "\" " << line.Styles;
  }
};

// Writes each run as Length copies of its style's letter, so the styles can be read byte for byte
// under the text. The checks inside fail on a gap, an overlap or an uncovered tail, which the
// letters alone could hide.
std::vector<TColouredLine> ColouredLines(const TZynCustomEditor& editor, TPrintRange range,
                                         bool coloured) {
  // The style's value is the index, so the letters must keep the order of the enumeration; the
  // extra element holds the terminating zero.
  static constexpr char letters[SyntaxStyleCount + 1] = ".ktscnpofvx";
  std::vector<TColouredLine> lines;
  ForEachPrintLine(editor, range, coloured, [&](std::string_view line, const TPrintRuns& runs) {
    TColouredLine out{std::string(line), ""};
    for (const TPrintRun& run : runs) {
      EXPECT_EQ(run.Start, out.Styles.size()) << "runs follow each other";
      out.Styles.append(run.Length, letters[run.Style]);
    }
    if (!runs.empty()) {
      EXPECT_EQ(out.Styles.size(), line.size()) << "runs cover the line";
    }
    lines.push_back(out);
  });
  return lines;
}

TEST(ForEachPrintLine, ColouredLinesCarryTheirStylesThroughTabsAndSelections) {
  struct Case {
    const char* name;
    const char* language;
    bool coloured;
    bool select;  // from line 1 column 3 to line 2 column 4
    std::vector<TColouredLine> printed;
  };
  const Case cases[] = {
      {"all lines, a tab in a comment takes its style",
       "c.lang",
       true,
       false,
       {{"int a;", "ttt..o"}, {"/*  x", "ccccc"}, {"x */ int b;", "cccc.ttt..o"}}},
      {"a selection's leading blanks are normal text",
       "c.lang",
       true,
       true,
       {{"  t a;", "..t..o"}, {"/*  ", "cccc"}}},
      {"plain on request gives no runs",
       "c.lang",
       false,
       false,
       {{"int a;", ""}, {"/*  x", ""}, {"x */ int b;", ""}}},
      {"a text without a language gives no runs",
       "",
       true,
       false,
       {{"int a;", ""}, {"/*  x", ""}, {"x */ int b;", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f("int a;\n/*\tx\nx */ int b;");
    f.editor->SetTabSize(4);
    // The empty name is accepted too and leaves the text without a language, so this assertion
    // also holds for the last case.
    ASSERT_TRUE(f.editor->Syntax().SetLanguage(c.language));
    if (c.select) f.editor->SetSelection(1, 3, 2, 4, ceAtEnd);
    EXPECT_EQ(ColouredLines(*f.editor, c.select ? prSelection : prAll, c.coloured), c.printed);
  }
}

TEST(ForEachPrintLine, SelectionRangeWithoutSelectionPrintsNothing) {
  TEditorFixture f("abc\ndef");
  // Without a selection there is no fallback to the whole text, and not even an empty line is
  // passed on.
  EXPECT_TRUE(PrintLines(*f.editor, prSelection).empty());
}

// Records what the layout draws: "page y x text" per piece, "new page" per page.
class TRecordingSink : public ITextDeviceSink {
public:
  void NewPage() override { log.push_back("new page"); }
  void DrawText(int x, int y, std::string_view text) override {
    // An entry has y before x, so the log reads by row.
    log.push_back(std::to_string(y) + " " + std::to_string(x) + " " + std::string(text));
  }
  void DrawStyledText(int x, int y, std::string_view text, TZynSyntaxStyle style) override {
    DrawText(x, y, text);
    // Adds the style to the entry that DrawText has just pushed, so that call must come first.
    log.back() += " /" + std::to_string(style);
  }
  std::vector<std::string> log;
};

// A page 100 pixels wide: 10 characters of 10 pixels, or 5 of the wide ones (two bytes).
TTextDeviceMetrics Metrics(int pageHeight) {
  // The 10 after the page height is the font height: a row with text advances by 12, an empty one
  // by 10.
  return {100, pageHeight, 10, [](std::string_view ch) { return ch.size() == 1 ? 10 : 20; }};
}

TEST(TTextDeviceLayout, PlacesLinesBreaksThemAndBeginsPages) {
  struct Case {
    const char* name;
    int pageHeight;
    std::vector<std::string> lines;
    std::vector<std::string> drawn;
  };
  // A page break reaches the sink only when text follows it, so trailing empty lines leave no "new
  // page". In the last case the limit is 40 - 2 * 10 = 20: after "2" y is 24, so the empty lines
  // move to a second page at 0, 10 and 20, and "3" at 30 needs a third. Both breaks then appear
  // before it.
  const Case cases[] = {
      {"lines advance by text height + 2", 1000, {"one", "two"}, {"0 0 one", "12 0 two"}},
      {"an empty line advances by the font height", 1000, {"a", "", "b"}, {"0 0 a", "22 0 b"}},
      {"exactly the width fits", 1000, {"0123456789"}, {"0 0 0123456789"}},
      {"one more goes on below",
       1000,
       {"0123456789X", "next"},
       {"0 0 0123456789", "12 0 X", "24 0 next"}},
      {"wide characters break after the last that fits",
       1000,
       {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
       {"0 0 \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "12 0 \xC3\xA9"}},
      // 60 - 2 * 10 = 40: the line at 36 is the last, 48 would pass.
      {"a page holds lines while y stays within two heights of the bottom",
       60,
       {"1", "2", "3", "4", "5", "6"},
       {"0 0 1", "12 0 2", "24 0 3", "36 0 4", "new page", "0 0 5", "12 0 6"}},
      {"no blank page after the last text",
       60,
       {"1", "2", "3", "4", "", ""},
       {"0 0 1", "12 0 2", "24 0 3", "36 0 4"}},
      {"a page of empty lines between texts is printed",
       40,
       {"1", "2", "", "", "", "3"},
       {"0 0 1", "12 0 2", "new page", "new page", "0 0 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRecordingSink sink;
    TTextDeviceLayout layout(Metrics(c.pageHeight), sink);
    for (const std::string& line : c.lines) layout.WriteLine(line);
    // No closing call is made: whatever a line draws must be in the log once WriteLine returns.
    EXPECT_EQ(sink.log, c.drawn);
  }
}

TEST(TTextDeviceLayout, RunsGoWithTheirPiecesAcrossABrokenLineAndAPageBreak) {
  TEditorFixture f("int a; /* wrapped comment */\nint b;");
  ASSERT_TRUE(f.editor->Syntax().SetLanguage("c.lang"));
  TRecordingSink sink;
  // Lines at 0, 12 and 24; the fourth (36) would come within two heights of 50's bottom.
  TTextDeviceLayout layout(Metrics(50), sink);
  ForEachPrintLine(*f.editor, prAll, true, [&](std::string_view line, const TPrintRuns& runs) {
    layout.WriteLine(line, runs);
  });
  const std::string type = " /" + std::to_string(ssType);
  const std::string normal = " /" + std::to_string(ssNormal);
  const std::string symbol = " /" + std::to_string(ssSymbol);
  const std::string comment = " /" + std::to_string(ssComment);
  // The first row is filled by 3 + 2 + 1 + 1 + 3 characters. The comment's run of 21 bytes is
  // therefore cut into pieces of 3, 10 and 8, each drawn with the run's style, and x starts again
  // at 0 on each new row.
  EXPECT_EQ(sink.log,
            (std::vector<std::string>{
                "0 0 int" + type, "0 30  a" + normal, "0 50 ;" + symbol, "0 60  " + normal,
                "0 70 /* " + comment, "12 0 wrapped co" + comment, "24 0 mment */" + comment,
                "new page", "0 0 int" + type, "0 30  b" + normal, "0 50 ;" + symbol}));
}

TEST(TTextDeviceLayout, APageNarrowerThanACharacterStillGetsOnePerLine) {
  TRecordingSink sink;
  // The page is 5 pixels wide and a character 10, so none fits; one must be placed per row all the
  // same, or the line would never be used up.
  TTextDeviceLayout layout({5, 1000, 10, [](std::string_view) { return 10; }}, sink);
  layout.WriteLine("abc");
  EXPECT_EQ(sink.log, (std::vector<std::string>{"0 0 a", "12 0 b", "24 0 c"}));
  // Y is where the next row would go: three rows of 12.
  EXPECT_EQ(layout.Y(), 36);
}

}  // namespace
