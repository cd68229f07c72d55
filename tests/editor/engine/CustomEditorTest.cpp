// The editor model's caret, selection and command handling through a fake window.
#include "EditorTestSupport.h"

#include "editor/engine/ZynExceptions.h"

#include <gtest/gtest.h>

using namespace zyn;
using namespace zyn::test;

namespace {

// Joins the numbered lines with breaks between them and none after the last, so Lines(3) is
// "line1\nline2\nline3". The number in a line is therefore its line number, and Lines(50) has
// exactly 50 lines with no empty one at the end. A count of 0 gives an empty text.
std::string Lines(int count, std::string_view stem = "line") {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) text += '\n';
    text += std::string(stem) + std::to_string(i);
  }
  return text;
}

// One row of a command table: the text and caret before, the command, and both after it. Lines and
// columns count from 1, and a column counts bytes, so the place behind the last letter of "abc" is
// column 4. In the case names a bar marks the caret.
struct CommandCase {
  const char* name;
  const char* text;
  std::int32_t line, col;  // caret before the command
  std::uint16_t cmd;
  // Read by commands that carry a character, such as ccTypedChar; the other rows pass 0.
  char32_t ch;
  const char* textAfter;
  // Compared with what CaretOf returns: "line:col", followed by " sel start-end" when something is
  // selected. The start is the earlier place even if the caret sits there, as in "1:1 sel 1:1-1:4"
  // after extending home.
  const char* caretAfter;
};

// Runs each row in a fixture of its own, so no text, undo step or setting passes from one case to
// the next. The command must also be answered with true, so commands the editor turns down cannot
// be tabled here.
void RunCases(const CommandCase* begin, const CommandCase* end,
              const std::function<void(TZynCustomEditor&)>& setup = {}) {
  for (const CommandCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->name);
    TEditorFixture f(c->text);
    // Runs before the caret is placed, so that a setting which affects where the caret may stand
    // already holds when MoveCaretTo is called.
    if (setup) setup(*f.editor);
    f.editor->MoveCaretTo(c->line, c->col, smCollapse);
    EXPECT_TRUE(f.Do(c->cmd, c->ch));
    EXPECT_EQ(TextOf(*f.editor), c->textAfter);
    EXPECT_EQ(CaretOf(*f.editor), c->caretAfter);
    f.ExpectSound();
  }
}

}  // namespace

// Even an empty text has one paragraph and one line, which is what makes 1:1 a valid caret place
// with a byte count of 0.
TEST(TZynCustomEditor, StartsEmptyWithDefaults) {
  TEditorFixture f;
  const TZynCustomEditor& e = *f.editor;
  EXPECT_EQ(e.ParaCount(), 1);
  EXPECT_EQ(e.LineCount(), 1);
  EXPECT_EQ(e.ByteCount(), 0);
  EXPECT_EQ(CaretOf(e), "1:1");
  EXPECT_TRUE(e.InsertMode());
  EXPECT_EQ(e.ByteLimit(), MaxLongInt);
  EXPECT_EQ(e.ParaLengthLimit(), 32767);
  EXPECT_EQ(e.UndoBufferSize(), 8192);
  EXPECT_EQ(e.TabSize(), 8);
  EXPECT_EQ(e.WrapColumn(), 80);
  EXPECT_EQ(e.VisibleRows(), 20);
  EXPECT_EQ(e.VisibleColumns(), 80);
  f.ExpectSound();
}

// A break closes a line and does not open another: "ab\ncd\n" counts 2, the same as "ab\ncd". The
// empty text counts 0 although its ParaCount is 1, so the two counts cannot stand in for each
// other.
TEST(TZynCustomEditor, TextLineCountCountsTheFilesLinesNotTheWrappedRows) {
  struct Case {
    const char* name;
    const char* text;
    std::int32_t lines;
  };
  const Case cases[] = {
      {"empty", "", 0},
      {"ab (no break at the end)", "ab", 1},
      {"ab|cd| (a break after the last line)", "ab\ncd\n", 2},
      {"ab|cd", "ab\ncd", 2},
      {"ab||| (empty lines before the end)", "ab\n\n\n", 3},
      {"a line of 25 wrapped at 10|x", "aaaa bbbb cccc dddd eeeee\nx", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f(c.text);
    f.editor->SetWrapColumn(10);
    f.editor->SetWordWrap(true);
    EXPECT_EQ(f.editor->TextLineCount(), c.lines);
  }
  // The table would also pass if wrapping never took place, since it expects 2 either way. Here
  // the 25 characters are shown to take several rows at wrap column 10, which proves that
  // TextLineCount left those rows out.
  TEditorFixture wrapped("aaaa bbbb cccc dddd eeeee\nx");
  wrapped.editor->SetWrapColumn(10);
  wrapped.editor->SetWordWrap(true);
  EXPECT_GT(wrapped.editor->LineCount(), 2) << "the case above wraps";
}

TEST(TZynCustomEditor, SettersIgnoreOutOfRangeValuesAndCarryTheirRules) {
  TEditorFixture f;
  TZynCustomEditor& e = *f.editor;
  // A value out of range leaves the old one in place and is not moved to the nearest valid one: a
  // tab size of 0 keeps 8, not 1, and a left margin of -3 keeps 15, not 0.
  e.SetByteLimit(-1);
  e.SetParaLengthLimit(0);
  e.SetParaLengthLimit(40000);
  e.SetParaLimit(0);
  e.SetTabSize(0);
  e.SetWrapColumn(0);
  e.SetLeftMargin(-3);
  EXPECT_EQ(e.ByteLimit(), MaxLongInt);
  EXPECT_EQ(e.ParaLengthLimit(), 32767);
  EXPECT_EQ(e.ParaLimit(), MaxLongInt);
  EXPECT_EQ(e.TabSize(), 8);
  EXPECT_EQ(e.WrapColumn(), 80);
  EXPECT_EQ(e.LeftMargin(), 15);
  // Word wrap forces WrapAtLeft on and holds it there, so the second attempt to switch it off has
  // no effect while wrapping lasts.
  e.SetWrapAtLeft(false);
  e.SetWordWrap(true);
  EXPECT_TRUE(e.WrapAtLeft());
  e.SetWrapAtLeft(false);
  EXPECT_TRUE(e.WrapAtLeft()) << "forced while wrapping";
  // ScrollPastEnd and WordWrap exclude each other, and the one switched on last wins. The two
  // steps check this in both directions.
  e.SetScrollPastEnd(true);
  EXPECT_FALSE(e.WordWrap());
  e.SetWordWrap(true);
  EXPECT_FALSE(e.ScrollPastEnd());
  // Asking for permanent scroll bars is refused when there are none to show, so the order of these
  // two calls matters.
  e.SetScrollBars(ssNone);
  e.SetScrollBarsAlways(true);
  EXPECT_FALSE(e.ScrollBarsAlways());
}

// Left and Back at a paragraph start go up here because WrapAtLeft is on by default. For word
// right in "one, two" from column 2, the rest of the word ends before column 4, the comma and
// blank take columns 4 and 5, and the caret lands on column 6.
TEST(TZynCustomEditor, MovesAtTheEndsOfTheText) {
  const CommandCase cases[] = {
      {"|abc: left at 1:1 stays", "abc\ndef", 1, 1, ccLeft, 0, "abc\ndef", "1:1"},
      {"def|: right at the end of the last line stays", "abc\ndef", 2, 4, ccRight, 0, "abc\ndef",
       "2:4"},
      {"de|f: down on the last line keeps the column", "abc\ndef", 2, 3, ccDown, 0, "abc\ndef",
       "2:3"},
      {"ab|c: up on the first line keeps the column", "abc\ndef", 1, 3, ccUp, 0, "abc\ndef", "1:3"},
      {"abc|: right at a paragraph end goes to the next line", "abc\ndef", 1, 4, ccRight, 0,
       "abc\ndef", "2:1"},
      {"|def: left at a paragraph start goes to the line above", "abc\ndef", 2, 1, ccLeft, 0,
       "abc\ndef", "1:4"},
      {"|def: back joins to the paragraph above", "abc\ndef", 2, 1, ccBack, 0, "abcdef", "1:4"},
      {"|abc: back at 1:1 does nothing", "abc", 1, 1, ccBack, 0, "abc", "1:1"},
      {"ab|c: end", "abc\ndef", 1, 2, ccEnd, 0, "abc\ndef", "1:4"},
      {"ab|c: home", "abc\ndef", 1, 3, ccHome, 0, "abc\ndef", "1:1"},
      {"a|bc: last page", "abc\ndefg", 1, 2, ccLastPage, 0, "abc\ndefg", "2:5"},
      {"de|f: first page", "abc\ndef", 2, 3, ccFirstPage, 0, "abc\ndef", "1:1"},
      {"one |two: word left", "one two", 1, 5, ccWordLeft, 0, "one two", "1:1"},
      {"o|ne, two: word right skips word then delimiters", "one, two", 1, 2, ccWordRight, 0,
       "one, two", "1:6"},
      {"two|: word right at the paragraph end goes to the next", "two\nx", 1, 4, ccWordRight, 0,
       "two\nx", "2:1"},
      {"|x: word left at a paragraph start goes up", "two\nx", 2, 1, ccWordLeft, 0, "two\nx",
       "1:4"},
      {"|abc: extend right", "abc", 1, 1, ccExtendRight, 0, "abc", "1:2 sel 1:1-1:2"},
      {"abc|: extend home", "abc", 1, 4, ccExtendHome, 0, "abc", "1:1 sel 1:1-1:4"},
  };
  RunCases(std::begin(cases), std::end(cases));
}

// The counterpart of the two cases above that go to the paragraph above: with WrapAtLeft off, both
// commands stop at column 1. They can share a fixture because the first must leave text and caret
// as they were.
TEST(TZynCustomEditor, BackDoesNothingAtAParagraphStartWithoutWrapAtLeft) {
  TEditorFixture f("abc\ndef");
  f.editor->SetWrapAtLeft(false);
  f.editor->MoveCaretTo(2, 1, smCollapse);
  f.Do(ccBack);
  f.Do(ccLeft);
  EXPECT_EQ(TextOf(*f.editor), "abc\ndef");
  EXPECT_EQ(CaretOf(*f.editor), "2:1");
}

// No wish column is remembered. From column 20 the caret drops to column 6, the end of the five
// letters, and the next step down starts from 6 and not from 20, although the third line is long
// enough.
TEST(TZynCustomEditor, ColumnCarriedThroughAShortLineIsTheShortLines) {
  TEditorFixture f(std::string(30, 'a') + "\nbbbbb\n" + std::string(30, 'c'));
  f.editor->MoveCaretTo(1, 20, smCollapse);
  f.Do(ccDown);
  EXPECT_EQ(CaretOf(*f.editor), "2:6");
  f.Do(ccDown);
  EXPECT_EQ(CaretOf(*f.editor), "3:6");
}

TEST(TZynCustomEditor, VerticalMovesKeepTheDisplayColumnAcrossTabsAndWideBytes) {
  // Tab to column 9, then "x"; below, eight letters then "y": display column 10 both times.
  TEditorFixture f("\tx\nabcdefghy\n\xC3\xA9\xC3\xA9\xC3\xA9");
  // The tab fills display columns 1 to 8, so byte column 2 shows at display column 9, and on the
  // line below that is byte column 9.
  f.editor->MoveCaretTo(1, 2, smCollapse);  // on the x, display column 9
  f.Do(ccDown);
  EXPECT_EQ(CaretOf(*f.editor), "2:9");
  // The third line holds two-byte characters starting at bytes 1, 3 and 5. Display column 3 is
  // thus the third character, and carrying the byte column over unchanged would land on the second
  // one.
  f.editor->MoveCaretTo(2, 3, smCollapse);  // display column 3
  f.Do(ccDown);
  EXPECT_EQ(CaretOf(*f.editor), "3:5") << "the third character starts at byte 5";
}

// With 20 visible rows a page is 19 lines, so one line stays in view: the caret goes from 5 to 24
// and the top from 1 to 20. The next top would be 39 but is held at 50 - 20 + 1 = 31, while the
// caret still gets its full 19 lines, to 43. Going back takes 19 from both, 50 to 31 and 31 to 12.
TEST(TZynCustomEditor, PageCommandsKeepTheScreenRow) {
  TEditorFixture f(Lines(50));
  TZynCustomEditor& e = *f.editor;
  e.MoveCaretTo(5, 1, smCollapse);
  f.Do(ccNextPage);
  EXPECT_EQ(e.View().CaretLine, 24);
  EXPECT_EQ(e.TopLine(), 20);
  f.Do(ccNextPage);
  EXPECT_EQ(e.View().CaretLine, 43);
  EXPECT_EQ(e.TopLine(), 31) << "the last line never scrolls above the last row";
  f.Do(ccNextPage);
  EXPECT_EQ(e.View().CaretLine, 50) << "on the last page the caret goes to the last line";
  f.Do(ccPrevPage);
  EXPECT_EQ(e.View().CaretLine, 31);
  EXPECT_EQ(e.TopLine(), 12);
  f.ExpectSound();
}

TEST(TZynCustomEditor, TopAndBottomOfPage) {
  TEditorFixture f(Lines(50));
  TZynCustomEditor& e = *f.editor;
  e.MoveCaretTo(5, 1, smCollapse);
  f.Do(ccBotOfPage);
  EXPECT_EQ(e.View().CaretLine, 20);
  f.Do(ccTopOfPage);
  EXPECT_EQ(e.View().CaretLine, 1);

  e.MoveCaretTo(5, 1, smCollapse);
  e.SetTopLine(30);
  f.Do(ccTopOfPage);
  EXPECT_EQ(e.TopLine(), 5) << "caret outside the view: the caret line becomes the top line";
  EXPECT_EQ(e.View().CaretLine, 5);

  e.MoveCaretTo(3, 1, smCollapse);
  e.SetTopLine(10);
  f.Do(ccBotOfPage);
  EXPECT_EQ(e.TopLine(), 1) << "a caret line above the first page's last row shows the first page";
  EXPECT_EQ(e.View().CaretLine, 3);

  e.MoveCaretTo(1, 1, smCollapse);
  f.Do(ccScrollDown);
  EXPECT_EQ(e.TopLine(), 2);
  EXPECT_EQ(e.View().CaretLine, 1) << "scrolling leaves the caret where it is";
}

// The commands differ in how they treat a break. Del and delete-word join at a paragraph end,
// delete to end of line never does, and delete-line takes the break only if a paragraph follows.
// On the last line it just empties the line, so "abc\ndef" becomes "abc\n" and keeps its empty
// last paragraph.
TEST(TZynCustomEditor, LineWiseDeletes) {
  const CommandCase cases[] = {
      {"ab|c: del bol", "abc\ndef", 1, 3, ccDelBol, 0, "c\ndef", "1:1"},
      {"|abc: del bol in column 1 deletes nothing", "abc", 1, 1, ccDelBol, 0, "abc", "1:1"},
      {"a|bc: del eol", "abc\ndef", 1, 2, ccDelEol, 0, "a\ndef", "1:2"},
      {"abc|: del eol at the end never joins", "abc\ndef", 1, 4, ccDelEol, 0, "abc\ndef", "1:4"},
      {"a|bc / def: del line takes the break along", "abc\ndef", 1, 2, ccDelLine, 0, "def", "1:1"},
      {"abc / d|ef: del line on the last line keeps the break", "abc\ndef", 2, 2, ccDelLine, 0,
       "abc\n", "2:1"},
      {"abc / |: del line on an empty last line does nothing", "abc\n", 2, 1, ccDelLine, 0, "abc\n",
       "2:1"},
      {"|one  two: del word takes the word and its blanks", "one  two", 1, 1, ccDelWord, 0, "two",
       "1:1"},
      {"a|,b: del word on a comma takes the comma", "a,b", 1, 2, ccDelWord, 0, "ab", "1:2"},
      {"ab|: del word at the end joins", "ab\ncd", 1, 3, ccDelWord, 0, "abcd", "1:3"},
      {"|x / y: del joins an empty first paragraph away", "\ny", 1, 1, ccDel, 0, "y", "1:1"},
      {"a|bc: del", "abc", 1, 2, ccDel, 0, "ac", "1:2"},
      {"abc|: del at the last paragraph's end does nothing", "abc", 1, 4, ccDel, 0, "abc", "1:4"},
  };
  RunCases(std::begin(cases), std::end(cases));
}

TEST(TZynCustomEditor, DeleteLineOnAWrappedLineTakesOnlyItsCharacters) {
  TEditorFixture f("aaaa bbbb cccc\nz");
  f.editor->SetWordWrap(true);
  f.editor->SetWrapColumn(10);
  // The first paragraph wraps into "aaaa bbbb " and "cccc", and "z" is the third line. An ASSERT
  // is used because the steps below mean nothing if the text did not wrap this way.
  ASSERT_EQ(f.editor->LineCount(), 3);
  f.editor->MoveCaretTo(1, 3, smCollapse);
  // This line is not the last of its paragraph, so there is no break to take and only its ten
  // characters go. The next delete-line meets "cccc", now a whole paragraph, and removes the break
  // as well.
  f.Do(ccDelLine);
  EXPECT_EQ(TextOf(*f.editor), "cccc\nz");
  f.editor->MoveCaretTo(1, 1, smCollapse);
  f.Do(ccDelLine);
  EXPECT_EQ(TextOf(*f.editor), "z");
  f.Do(ccUndo);
  EXPECT_EQ(TextOf(*f.editor), "cccc\nz") << "one undo step per delete-line";
  f.ExpectSound();
}

// Overwriting replaces a character, never a break: at a paragraph end there is nothing to replace
// and the letter is inserted. New line does not split in this mode; it moves to the next
// paragraph, or to the end of the text if there is none.
TEST(TZynCustomEditor, TypingInsertAndOverwrite) {
  const auto overwrite = [](TZynCustomEditor& e) { e.SetInsertMode(false); };
  const CommandCase cases[] = {
      {"a|c: overwrite the last character", "ac", 1, 2, ccTypedChar, 'b', "ab", "1:3"},
      {"|ab: overwrite replaces", "ab", 1, 1, ccTypedChar, 'x', "xb", "1:2"},
      {"ab|: overwrite at the paragraph end inserts", "ab", 1, 3, ccTypedChar, 'x', "abx", "1:4"},
      {"|\xC3\xA9"
       "b: overwrite replaces a whole character",
       "\xC3\xA9"
       "b",
       1, 1, ccTypedChar, 'x', "xb", "1:2"},
      {"|ab / cd: new line in overwrite only moves", "ab\ncd", 1, 1, ccNewLine, 0, "ab\ncd", "2:1"},
      {"a|b: new line in the last paragraph moves to the end", "ab", 1, 2, ccNewLine, 0, "ab",
       "1:3"},
  };
  RunCases(std::begin(cases), std::end(cases), overwrite);
}

TEST(TZynCustomEditor, TypedCharactersArriveAsUtf8) {
  TEditorFixture f("ab");
  f.editor->MoveCaretTo(1, 2, smCollapse);
  // The euro sign takes three bytes in UTF-8, so the caret moves from column 2 to 5. Left, Right
  // and Back must cross all three at once, or the text would be left with part of a character.
  f.Do(ccTypedChar, U'\u20AC');
  EXPECT_EQ(TextOf(*f.editor),
            "a\xE2\x82\xAC"
            "b");
  EXPECT_EQ(CaretOf(*f.editor), "1:5");
  f.Do(ccLeft);
  EXPECT_EQ(CaretOf(*f.editor), "1:2") << "left steps over the whole sequence";
  f.Do(ccRight);
  EXPECT_EQ(CaretOf(*f.editor), "1:5");
  f.Do(ccBack);
  EXPECT_EQ(TextOf(*f.editor), "ab");
  f.editor->MoveCaretTo(1, 2, smCollapse);
  f.Do(ccTypedChar, U'\u00E9');
  f.editor->MoveCaretTo(1, 2, smCollapse);
  f.Do(ccDel);
  EXPECT_EQ(TextOf(*f.editor), "ab") << "delete removes the whole character";
  f.ExpectSound();
}

// Auto-indent copies the leading blanks as they stand, so a tab stays a tab. Blanks in front of
// the caret are dropped only when text follows to go onto the new line; at the paragraph's end
// they are kept.
TEST(TZynCustomEditor, NewLineSplitsWithAutoIndentAndTrimsBlanks) {
  struct Case {
    const char* name;
    const char* text;
    std::int32_t col;
    bool autoIndent;
    const char* textAfter;
    const char* caretAfter;
  };
  const Case cases[] = {
      {"    abc| with auto-indent", "    abc", 8, true, "    abc\n    ", "2:5"},
      {"\\tabc| with auto-indent keeps a tab", "\tabc", 5, true, "\tabc\n\t", "2:2"},
      {"word   |word drops the blanks", "word   word", 8, false, "word\nword", "2:1"},
      {"abc   | keeps trailing blanks at the end", "abc   ", 7, false, "abc   \n", "2:1"},
      {"|abc puts an empty paragraph in front", "abc", 1, true, "\nabc", "2:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f(c.text);
    f.editor->SetAutoIndent(c.autoIndent);
    f.editor->MoveCaretTo(1, c.col, smCollapse);
    // Counted from here on, so placing the caret and changing the setting do not matter.
    // Splitting, trimming and indenting together must raise OnChange once, and one undo must bring
    // back the dropped blanks too.
    int changes = 0;
    f.editor->OnChange = [&](TZynCustomEditor&) { ++changes; };
    f.Do(ccNewLine);
    EXPECT_EQ(TextOf(*f.editor), c.textAfter);
    EXPECT_EQ(CaretOf(*f.editor), c.caretAfter);
    EXPECT_EQ(changes, 1);
    f.Do(ccUndo);
    EXPECT_EQ(TextOf(*f.editor), c.text) << "a split is one undo step";
    f.ExpectSound();
  }
}

// With tab size 8 the stops are columns 1, 9, 17, so a fixed tab in column 3 inserts 6 blanks. A
// smart tab goes to the next word start of a neighbouring line: "def" starts in column 6 of "abc
// def", hence 5 blanks from column 1. Without such a word it falls back to the fixed stop, from
// column 4 to 9.
TEST(TZynCustomEditor, TabTypes) {
  struct Case {
    const char* name;
    TTabType type;
    const char* text;
    std::int32_t line, col;
    const char* textAfter;
    const char* caretAfter;
  };
  const Case cases[] = {
      {"fixed in column 1: 8 blanks", ttFixed, "x", 1, 1, "        x", "1:9"},
      {"fixed in column 3: 6 blanks", ttFixed, "abx", 1, 3, "ab      x", "1:9"},
      {"real: a tab character", ttReal, "x", 1, 1, "\tx", "1:2"},
      {"smart: next word of the line above", ttSmart, "abc  def\nx", 2, 1, "abc  def\n     x",
       "2:6"},
      {"smart: line above too short, fixed", ttSmart, "ab\nxxxx", 2, 4, "ab\nxxx     x", "2:9"},
      {"smart: empty line above, the line below", ttSmart, "\n\nab  cd", 2, 1, "\n    \nab  cd",
       "2:5"},
      {"smart: first paragraph acts as fixed", ttSmart, "x", 1, 1, "        x", "1:9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f(c.text);
    f.editor->SetTabType(c.type);
    f.editor->MoveCaretTo(c.line, c.col, smCollapse);
    f.Do(ccTab);
    EXPECT_EQ(TextOf(*f.editor), c.textAfter);
    EXPECT_EQ(CaretOf(*f.editor), c.caretAfter);
    f.ExpectSound();
  }
}

TEST(TZynCustomEditor, FixedTabInOverwriteReplacesAndUndoesInOneStep) {
  TEditorFixture f("abcdefghij");
  f.editor->SetTabType(ttFixed);
  f.editor->SetInsertMode(false);
  f.editor->MoveCaretTo(1, 3, smCollapse);
  // The tab runs from column 3 to 9, so the six letters c to h give way to six blanks and the
  // length stays 10. One undo must reverse both the removal and the insertion.
  f.Do(ccTab);
  EXPECT_EQ(TextOf(*f.editor), "ab      ij");
  f.Do(ccUndo);
  EXPECT_EQ(TextOf(*f.editor), "abcdefghij");
}

TEST(TZynCustomEditor, BookmarksSetGoneAndClearedByDeletion) {
  TEditorFixture f("one\ntwo\nthree");
  TZynCustomEditor& e = *f.editor;
  e.MoveCaretTo(2, 2, smCollapse);
  f.Do(ccSetMarker3, '3');
  EXPECT_EQ(e.Text().Marker(3), (TParaPos{2, 2}));
  // The character has to be a digit for a marker to be set; with 'x' the command sets none. The
  // loop below checks the nine other markers, where {0, 0} stands for one that is not set.
  f.Do(ccSetMarker5, 'x');
  for (int i = 0; i < 10; ++i) {
    if (i != 3) {
      EXPECT_EQ(e.Text().Marker(i), (TParaPos{0, 0})) << "marker " << i;
    }
  }
  e.MoveCaretTo(1, 1, smCollapse);
  f.Do(ccGotoMarker3, '3');
  EXPECT_EQ(CaretOf(e), "2:2");
  // Removing the text a marker stands in clears the marker; it is not moved to a neighbouring
  // line.
  f.Do(ccDelLine);
  EXPECT_EQ(e.Text().Marker(3), (TParaPos{0, 0}));
  EXPECT_THROW(e.SetMarkerAt(1, 9, 1), EInvalidLineOrCol);
  EXPECT_THROW(e.SetMarkerAt(1, 1, 0), EInvalidLineOrCol);
  // The marker number is judged before the place: paragraph 9 does not exist, yet with number 12
  // the call is ignored where the same paragraph raised an exception above.
  e.SetMarkerAt(12, 9, 1);  // ignored
  e.SetMarkerAt(1, 2, 3);
  EXPECT_EQ(e.Text().Marker(1), (TParaPos{2, 3}));
}

TEST(TZynCustomEditor, SelectAllOnAnEmptyTextChangesNothing) {
  TEditorFixture f;
  f.editor->SelectAll(ceAtStart);
  EXPECT_FALSE(f.editor->HasSelection());
  EXPECT_EQ(CaretOf(*f.editor), "1:1");
  // Nothing may be announced either, so the call has to end before it reports a caret place.
  EXPECT_TRUE(f.window.statusNotices.empty());
}

TEST(TZynCustomEditor, SelectAllAndSetSelectionClamp) {
  TEditorFixture f("abc\nde");
  TZynCustomEditor& e = *f.editor;
  e.SelectAll(ceAtStart);
  EXPECT_EQ(CaretOf(e), "1:1 sel 1:1-2:3");
  e.SelectAll(ceAtEnd);
  EXPECT_EQ(CaretOf(e), "2:3 sel 1:1-2:3");
  std::int32_t l1 = 0, c1 = 0, l2 = 0, c2 = 0;
  ASSERT_TRUE(e.GetSelection(l1, c1, l2, c2));
  EXPECT_EQ((std::vector<std::int32_t>{l1, c1, l2, c2}), (std::vector<std::int32_t>{1, 1, 2, 3}));
  // Both ends are out of order and the first is too large. 9:9 is clamped to 2:3 and the two ends
  // are sorted, but ceAtEnd puts the caret at the second place passed in, 1:2, even though it is
  // the earlier one.
  e.SetSelection(9, 9, 1, 2, ceAtEnd);
  EXPECT_EQ(CaretOf(e), "1:2 sel 1:2-2:3");
}

TEST(TZynCustomEditor, ColumnsInsideACharacterLandOnItsStart) {
  // "a", e-acute (bytes 2-3), euro sign (4-6), an emoji (7-10), "b" (11).
  const char* text =
      "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"
      "b";
  struct Case {
    const char* name;
    std::int32_t col;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"second byte of e-acute", 3, 2},
      {"second byte of the euro sign", 5, 4},
      {"third byte of the euro sign", 6, 4},
      {"second byte of the emoji", 8, 7},
      {"third byte of the emoji", 9, 7},
      {"fourth byte of the emoji", 10, 7},
      {"on b", 11, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f(text);
    // Moving the caret and setting a selection end must round the same way, back to the first byte
    // of the character. Otherwise an edit could cut a sequence in two.
    f.editor->MoveCaretTo(1, c.col, smCollapse);
    EXPECT_EQ(f.editor->View().CaretCol, c.expected);
    f.editor->SetSelection(1, 1, 1, c.col, ceAtEnd);
    EXPECT_EQ(f.editor->View().SelEnd, (TParaPos{1, c.expected}));
    f.ExpectSound();
  }
}

TEST(TZynCustomEditor, TheLengthLimitOnlyEverLowersTheLastColumn) {
  // Lines wider than ParaLengthLimit (5): beyond the line's end the caret stops at the
  // character found at display column 5, but every position of the text stays reachable.
  struct Case {
    const char* name;
    const char* text;
    bool scrollPastEnd;
    std::int32_t expectedCol;
  };
  const Case cases[] = {
      {"eight letters: the end stays reachable", "abcdefgh", false, 9},
      {"two tabs: the first covers column 5", "\t\t", false, 3},
      {"a letter and a tab reaching column 16", "a\t", false, 3},
      {"a letter and a tab, scrolling past the end", "a\t", true, 6},
      {"eight letters, scrolling past the end", "abcdefgh", true, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f(c.text);
    f.editor->SetScrollPastEnd(c.scrollPastEnd);
    f.editor->SetParaLengthLimit(5);
    // Column 40 lies beyond each of these texts, so the result is the last column that can be
    // reached. Scrolling past the end takes "a\t" to 6, just behind the limit of 5, while the
    // eight letters already end at 9 and keep it.
    f.editor->MoveCaretTo(1, 40, smCollapse);
    EXPECT_EQ(f.editor->View().CaretCol, c.expectedCol);
    f.ExpectSound();
  }
}

// In the refused join the first paragraph has 9 bytes and the second 18, and 27 is over the limit
// of 24. The text then stays as it was, but the caret still moves up to the end of the first
// paragraph.
TEST(TZynCustomEditor, EditsOnLinesWiderThanTheLengthLimitLandAtTheCaret) {
  // Tabs make these lines wider on screen (26 and more columns) than the limit of 24 bytes
  // they keep to; what is done at their end happens at their end, with or without
  // multi-byte characters in them.
  struct Case {
    const char* name;
    const char* text;
    TParaPos selStart, selEnd;  // the caret is at selEnd
    std::uint16_t cmd;
    char32_t ch;
    const char* textAfter;
    TParaPos caretAfter;
    // The code expected through OnError, or 0 when the command must report nothing.
    std::uint16_t error;
  };
  const Case cases[] = {
      {"wo>>a>\xC3\xA9z | q: back joins",
       "wo\t\ta\t\xC3\xA9z\nq",
       {2, 1},
       {2, 1},
       ccBack,
       0,
       "wo\t\ta\t\xC3\xA9zq",
       {1, 10},
       0},
      {"wo>>a>ez | q: back joins",
       "wo\t\ta\tez\nq",
       {2, 1},
       {2, 1},
       ccBack,
       0,
       "wo\t\ta\tezq",
       {1, 9},
       0},
      {"wo>>a>\xC3\xA9z | 16 blanks -> : back cannot join, nothing changes",
       "wo\t\ta\t\xC3\xA9z\n                -\t",
       {2, 1},
       {2, 1},
       ccBack,
       0,
       "wo\t\ta\t\xC3\xA9z\n                -\t",
       {1, 10},
       266},
      {"> x\xE2\x82\xAC>>  [axa]: typed b replaces the selection",
       "\t x\xE2\x82\xAC\t\t  axa",
       {1, 11},
       {1, 14},
       ccTypedChar,
       U'b',
       "\t x\xE2\x82\xAC\t\t  b",
       {1, 12},
       0},
      {"> x\xE2\x82\xAC>>  |: typed b at the end",
       "\t x\xE2\x82\xAC\t\t  ",
       {1, 11},
       {1, 11},
       ccTypedChar,
       U'b',
       "\t x\xE2\x82\xAC\t\t  b",
       {1, 12},
       0},
      {"> x\xE2\x82\xAC>>  |: new line at the end",
       "\t x\xE2\x82\xAC\t\t  ",
       {1, 11},
       {1, 11},
       ccNewLine,
       0,
       "\t x\xE2\x82\xAC\t\t  \n",
       {2, 1},
       0},
      {"wo>>a>\xC3\xA9z|: back deletes the z",
       "wo\t\ta\t\xC3\xA9z",
       {1, 10},
       {1, 10},
       ccBack,
       0,
       "wo\t\ta\t\xC3\xA9",
       {1, 9},
       0},
      {"wo>>a>\xC3\xA9z | q: end reaches the end",
       "wo\t\ta\t\xC3\xA9z\nq",
       {1, 1},
       {1, 1},
       ccEnd,
       0,
       "wo\t\ta\t\xC3\xA9z\nq",
       {1, 10},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f(c.text);
    f.editor->SetParaLengthLimit(24);
    std::vector<std::uint16_t> codes;
    f.editor->OnError = [&](TZynCustomEditor&, std::uint16_t& code) { codes.push_back(code); };
    // Equal start and end give a plain caret with no selection, so one call serves both kinds of
    // case.
    f.editor->SetSelectionPara(c.selStart.Para, c.selStart.Pos, c.selEnd.Para, c.selEnd.Pos,
                               ceAtEnd);
    // Without this check, a caret stopped short by the limit would let the command run at another
    // place and the failure would point at the command.
    ASSERT_EQ(f.editor->CaretParaPos(), c.selEnd) << "the caret reaches where the case starts";
    f.Do(c.cmd, c.ch);
    EXPECT_EQ(TextOf(*f.editor), c.textAfter);
    EXPECT_EQ(f.editor->CaretParaPos(), c.caretAfter);
    EXPECT_EQ(codes, c.error ? std::vector<std::uint16_t>{c.error} : std::vector<std::uint16_t>{});
    f.ExpectSound();
  }
}

TEST(TZynCustomEditor, ProcessCommandAnswersAndRaisesOnChangeAsTabled) {
  TEditorFixture f("abc");
  int changes = 0;
  std::vector<std::uint16_t> userCommands;
  f.editor->OnChange = [&](TZynCustomEditor&) { ++changes; };
  f.editor->OnUserCommand = [&](TZynCustomEditor&, std::uint16_t cmd) {
    userCommands.push_back(cmd);
  };
  // These commands are answered with false, which tells the caller that the editor did not use
  // them, and they raise no change event.
  for (std::uint16_t cmd : {ccNone, ccBotRightCell, ccCompleteDate, ccCompleteTime, ccDec, ccInc,
                            ccPageLeft, ccPageRight, ccRestore, ccTableEdit, ccTopLeftCell,
                            std::uint16_t(100), ccNoCommand, ccPendingSequence}) {
    SCOPED_TRACE(cmd);
    EXPECT_FALSE(f.Do(cmd));
  }
  EXPECT_EQ(changes, 0);
  const std::uint16_t changing[] = {ccBack,    ccCut,   ccDel,  ccDelBol, ccDelEol, ccDelLine,
                                    ccDelWord, ccPaste, ccRedo, ccTab,    ccUndo,   ccTypedChar};
  // OnChange follows the command and not its effect: each of these raises it once though the text
  // stays "abc". A handler therefore cannot take the event as proof that the text differs.
  f.editor->SetReadOnly(true);  // nothing changes, the event comes all the same
  for (std::uint16_t cmd : changing) {
    SCOPED_TRACE(cmd);
    const int before = changes;
    EXPECT_TRUE(f.Do(cmd, 'x'));
    EXPECT_EQ(changes, before + 1);
  }
  EXPECT_EQ(TextOf(*f.editor), "abc");
  // The second ccIns puts insert mode back. New line is in this group because in a read-only
  // control it is answered with true but raises no change event.
  for (std::uint16_t cmd : {ccLeft, ccRight, ccCtrlChar, ccNewLine, ccCopy, ccIns, ccIns}) {
    SCOPED_TRACE(cmd);
    EXPECT_TRUE(f.Do(cmd));
  }
  EXPECT_EQ(changes, static_cast<int>(std::size(changing)));
  // Both reach OnUserCommand and count as handled. As the list holds just these two, none of the
  // commands tried earlier was passed on, the unused number 100 included.
  EXPECT_TRUE(f.Do(256));
  EXPECT_TRUE(f.Do(700));
  EXPECT_EQ(userCommands, (std::vector<std::uint16_t>{256, 700}));
}

TEST(TZynCustomEditor, UndoAndRedoInAReadOnlyControlOnlyBeep) {
  TEditorFixture f("abc");
  f.Type("x");
  f.editor->SetReadOnly(true);
  // The step made by typing still exists, but CanUndo must answer for what the user may do now,
  // and a read-only control allows no undo.
  EXPECT_FALSE(f.editor->CanUndo());
  f.Do(ccUndo);
  f.Do(ccRedo);
  EXPECT_EQ(f.window.beeps, 2);
  EXPECT_EQ(TextOf(*f.editor), "xabc");
  f.editor->SetReadOnly(false);
  f.Do(ccRedo);
  EXPECT_EQ(f.window.beeps, 3) << "nothing to redo";
}

TEST(TZynCustomEditor, StoreErrorsGoToTheErrorEventOrRaise) {
  TEditorFixture f("abcde");
  f.editor->SetParaLengthLimit(5);
  f.editor->MoveCaretTo(1, 6, smCollapse);
  // With no OnError handler a store error is raised as an exception; once a handler is set below,
  // the same command only passes its code there.
  try {
    f.Do(ccTypedChar, 'x');
    ADD_FAILURE() << "no exception";
  } catch (const EEditorError& e) {
    EXPECT_EQ(e.ErrorCode(), 268);
    EXPECT_STREQ(e.what(), "Current operation will exceed the maximum paragraph size");
  }
  std::vector<std::uint16_t> codes;
  f.editor->OnError = [&](TZynCustomEditor&, std::uint16_t& code) { codes.push_back(code); };
  f.Do(ccTypedChar, 'x');
  f.Do(ccTab);
  EXPECT_EQ(codes, (std::vector<std::uint16_t>{268, 268}));
  EXPECT_EQ(TextOf(*f.editor), "abcde");
  EXPECT_EQ(CaretOf(*f.editor), "1:6") << "a failed step does not move the caret";
  // The limit may be set below the length of a paragraph already present. The five letters are not
  // cut, and steps that make no paragraph longer can still be done.
  f.editor->SetParaLengthLimit(3);
  f.editor->MoveCaretTo(1, 1, smCollapse);
  f.Do(ccNewLine);  // "abcde" -> "" / "abcde" needs no join
  f.editor->MoveCaretTo(1, 1, smCollapse);
  f.Do(ccDel);  // empty first paragraph is removed
  f.editor->InsertTextAtCaret("ab\ncd");
  f.editor->MoveCaretTo(1, 3, smCollapse);
  f.Do(ccDel);
  // Only the last code matters here, so codes recorded by the steps before it do not affect the
  // check.
  EXPECT_EQ(codes.back(), 266) << "join beyond the paragraph limit";
  f.ExpectSound();
}

TEST(TZynCustomEditor, DeleteLineThatCannotTakeTheBreakAlongSaysSo) {
  // "aaaa bbbb" wraps after "aaaa " at column 5; with the last line gone, joining the next
  // paragraph of 8 letters would give 13 characters against a limit of 10.
  TEditorFixture f("aaaa bbbb\ncccccccc");
  f.editor->SetParaLengthLimit(10);
  f.editor->SetWordWrap(true);
  f.editor->SetWrapColumn(5);
  std::vector<std::uint16_t> codes;
  f.editor->OnError = [&](TZynCustomEditor&, std::uint16_t& code) { codes.push_back(code); };
  f.editor->MoveCaretTo(2, 2, smCollapse);
  f.Do(ccDelLine);
  EXPECT_EQ(TextOf(*f.editor), "aaaa \ncccccccc");
  EXPECT_EQ(codes, (std::vector<std::uint16_t>{266}));
  f.ExpectSound();
}

// SetCaretPosition raises on a place outside the text, where MoveCaretTo clamps it. Column 0
// raises the same type as a wrong line, and after the exceptions a valid call works as usual.
TEST(TZynCustomEditor, InvalidArgumentsRaise) {
  TEditorFixture f("abc\ndef");
  EXPECT_THROW(f.editor->SetCaretPosition(0, 1), EInvalidLineOrPara);
  EXPECT_THROW(f.editor->SetCaretPosition(3, 1), EInvalidLineOrPara);
  EXPECT_THROW(f.editor->SetCaretPosition(1, 0), EInvalidLineOrPara);
  EXPECT_THROW(f.editor->SetTopLine(3), EInvalidLineOrPara);
  EXPECT_THROW((void)f.editor->GetPara(0), EInvalidLineOrPara);
  EXPECT_THROW((void)f.editor->GetPrintableLine(3, 1024), EInvalidLineOrPara);
  f.editor->SetCaretPosition(2, 1);
  EXPECT_EQ(CaretOf(*f.editor), "2:1");
}

TEST(TZynCustomEditor, PrintableLineExpandsTabs) {
  TEditorFixture f("ab\tc\n\t\xC3\xA9x");
  EXPECT_EQ(f.editor->GetPrintableLine(1, 1024), "ab      c");
  // The second argument limits the display columns and may cut through a tab: of the six blanks it
  // expands to, two fit. In the call below, the two-byte character counts as one column, so 9
  // columns give 10 bytes.
  EXPECT_EQ(f.editor->GetPrintableLine(1, 4), "ab  ");
  EXPECT_EQ(f.editor->GetPrintableLine(2, 9), "        \xC3\xA9");
}

TEST(TZynCustomEditor, BackBeyondTheEndOnlyMovesTheCaret) {
  TEditorFixture f("ab\ncd");
  f.editor->SetScrollPastEnd(true);
  f.editor->MoveCaretTo(1, 6, smCollapse);
  EXPECT_EQ(CaretOf(*f.editor), "1:6");
  // The text ends at column 3, so from column 6 Back has nothing to delete and just steps left to
  // 5.
  f.Do(ccBack);
  EXPECT_EQ(TextOf(*f.editor), "ab\ncd");
  EXPECT_EQ(CaretOf(*f.editor), "1:5");
  f.editor->MoveCaretTo(1, 3, smCollapse);
  f.Do(ccBack);
  EXPECT_EQ(TextOf(*f.editor), "a\ncd") << "just past the end Back deletes as usual";
  // The paragraph is now "a", ending at column 2. Typing in column 4 has to fill columns 2 and 3
  // first, which gives "a", two blanks and "z".
  f.editor->MoveCaretTo(1, 4, smCollapse);
  f.Do(ccTypedChar, 'z');
  EXPECT_EQ(TextOf(*f.editor), "a  z\ncd") << "typing beyond the end fills with blanks";
  f.ExpectSound();
}

TEST(TZynCustomEditor, StatusNoticeReportsTheDisplayColumn) {
  TEditorFixture f("\tx");
  f.editor->MoveCaretTo(1, 2, smCollapse);
  ASSERT_FALSE(f.window.statusNotices.empty());
  // The notice carries the column first and then the line, and the column is the display column: 9
  // behind the tab. GetCaretPosition returns the line and hands out the byte column, 2, for the
  // same place.
  EXPECT_EQ(f.window.statusNotices.back(), (TFakeEditorPlatform::StatusNotice{9, 1}));
  std::int32_t col = 0;
  EXPECT_EQ(f.editor->GetCaretPosition(col), 1);
  EXPECT_EQ(col, 2);
  std::vector<std::pair<std::int32_t, int>> shown;
  f.editor->OnShowStatus = [&](TZynCustomEditor&, std::int32_t line, int c) {
    shown.emplace_back(line, c);
  };
  // The arguments change places on the way: the call takes column and line, the event passes line
  // and column.
  f.editor->ShowStatusNotice(9, 1);
  EXPECT_EQ(shown, (std::vector<std::pair<std::int32_t, int>>{{1, 9}}));
}

TEST(TZynCustomEditor, CaretShapesAreSharedAndTheirChangesReachTheWindow) {
  TEditorFixture f;
  // Declared ahead of the editor that uses it, so that it is destroyed after that editor.
  TFakeEditorPlatform other;
  TZynCustomEditor second(&other);
  EXPECT_EQ(f.editor->CaretIns()->Shape(), csVertLine);
  EXPECT_EQ(f.editor->CaretOvr()->Shape(), csBlock);
  TZynCaret* shared = f.editor->CaretOvr();
  second.SetCaretOvr(shared);
  EXPECT_EQ(second.CaretOvr(), shared);
  // One reference for each editor. The shape currently in use is not counted again, and the plain
  // pointer held by this test does not count.
  EXPECT_EQ(shared->RefCount(), 2);
  second.SetCaretOvr(nullptr);
  EXPECT_EQ(second.CaretOvr(), shared) << "null is ignored";
  EXPECT_EQ(f.editor->ActiveCaret(), f.editor->CaretIns());
  f.Do(ccIns);
  EXPECT_FALSE(f.editor->InsertMode());
  EXPECT_EQ(f.editor->ActiveCaret(), shared);
}

TEST(TZynCustomEditor, ColourAndFontChangesRepaint) {
  TEditorFixture f;
  f.window.onPaint = {};  // keep the whole-view request pending so that it can be seen
  // Clears what is still pending from setting up, so that the next change has to make a request of
  // its own. The call further down does the same between the two changes.
  f.editor->PaintFinished();
  f.window.ClearLog();
  f.editor->HighlightColors().SetBackColor(0x123456);
  EXPECT_EQ(f.window.invalidateAllCount, 1);
  f.editor->PaintFinished();
  // The new size is taken from the present one, so it is a real change whatever size the font
  // starts with.
  f.editor->FixedFont().SetSize(f.editor->FixedFont().Size() + 2);
  EXPECT_EQ(f.window.invalidateAllCount, 2);
}

TEST(TZynCustomEditor, ForgetsAControllerThatGoesFirst) {
  TEditorFixture f;
  auto controller = std::make_unique<TZynController>();
  f.editor->SetController(controller.get());
  EXPECT_EQ(f.editor->Controller(), controller.get());
  // The controller goes while the editor still points at it, so it has to clear the editor's
  // pointer as it ends.
  controller.reset();
  EXPECT_EQ(f.editor->Controller(), nullptr);
  TZynController kept;
  f.editor->SetController(&kept);
  // The other order of ending. Locals are destroyed in reverse order, so without this reset the
  // controller would again go before the editor and the test would repeat its first half.
  f.editor.reset();  // unregisters, so the controller's end touches nothing freed
}
