// Tests of the column rules, word wrap and character edits of one paragraph.
#include "editor/engine/ParaNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zyn;

namespace {

// Builds single paragraphs on a heap and checks column counting, line breaking and edits against
// tables of expected values. Make hands back a paragraph that returns itself to its heap, so each
// test declares the heap first and lets it outlive the node. Lines writes the line table as text
// with bars, to be compared with a hand-written row. The edit tests wrap, edit and then check with
// the same wrap and tab values, because the edit calls take both as arguments.
struct TNodeDeleter {
  TParaHeap* heap;
  void operator()(TParaNode* node) const { TParaNode::Destroy(*heap, node); }
};
using TNodePtr = std::unique_ptr<TParaNode, TNodeDeleter>;

// When Create gives null the pointer is empty and the deleter never runs, so a test can still
// compare the result with nullptr.
TNodePtr Make(TParaHeap& heap, const std::string& text, int wrap, int tab = 8) {
  return TNodePtr(
      TParaNode::Create(heap, text.data(), static_cast<std::int32_t>(text.size()), wrap, tab),
      TNodeDeleter{&heap});
}

// GetLine numbers lines from 1, unlike LineStart, which starts at 0. Bytes are taken by the
// reported length, so the blanks at a line's end stay visible before the bar.
std::string Lines(const TParaNode& node) {
  std::string out;
  for (std::int32_t k = 1; k <= node.LineCount(); ++k) {
    std::int32_t length = 0;
    const char* line = node.GetLine(k, length);
    if (k > 1) out += '|';
    out.append(line, static_cast<std::size_t>(length));
  }
  return out;
}

// Positions count bytes and columns count characters, both from 1. In "ab\tc" with tab 8 the tab
// starts in column 3 and the next stop is column 9, so c has position 4 and column 9. A euro sign
// takes three bytes but one column; the tab after it runs from column 2 to the stop at 5, where x
// stands at position 5. Past the end, each further position adds one column.
TEST(TParaNodeColumns, TabsAndCharactersCountAsTheRuleSays) {
  struct Case {
    const char* name;
    std::string text;
    int tab;
    int pos;
    int col;
  };
  // Every row: PosToCol(pos) == col and ColToPos(col) == pos.
  const Case cases[] = {
      {"ab|<tab>c pos 1", "ab\tc", 8, 1, 1},
      {"ab<tab>|c tab start", "ab\tc", 8, 3, 3},
      {"ab<tab>c| after tab", "ab\tc", 8, 4, 9},
      {"ab<tab>c past end", "ab\tc", 8, 5, 10},
      {"ab<tab>c tab 4", "ab\tc", 4, 4, 5},
      {"a e-acute b: b",
       "a\xC3\xA9"
       "b",
       8, 4, 3},
      {"a e-acute b: e-acute",
       "a\xC3\xA9"
       "b",
       8, 2, 2},
      {"a e-acute b past end",
       "a\xC3\xA9"
       "b",
       8, 5, 4},
      {"lone latin-1 byte",
       "a\xE9"
       "b",
       8, 3, 3},
      {"euro sign then tab", "\xE2\x82\xAC\tx", 4, 5, 5},
      {"empty line", "", 8, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto len = static_cast<std::int32_t>(c.text.size());
    EXPECT_EQ(PosToCol(c.text.data(), len, c.pos, c.tab), c.col);
    EXPECT_EQ(ColToPos(c.text.data(), len, c.col, c.tab), c.pos);
  }
}

// The tab in "ab\tc" fills columns 3 to 8, and all of them lead back to its own position 3, not to
// the c behind it. The width is 2 for the letters, 6 for the tab and 1 for c, which makes 9.
TEST(TParaNodeColumns, ColumnsCoveredByATabGiveTheTabsPosition) {
  const std::string text = "ab\tc";
  for (int col = 3; col <= 8; ++col) {
    SCOPED_TRACE(col);
    EXPECT_EQ(ColToPos(text.data(), 4, col, 8), 3);
  }
  EXPECT_EQ(DisplayWidth(text.data(), 4, 8), 9);
  EXPECT_EQ(CharsInColumns(text.c_str(), 9, 8), 4);
  EXPECT_EQ(CharsInColumns(text.c_str(), 5, 8), 3) << "a tab jumping across the limit fits";
  EXPECT_EQ(CharsInColumns(text.c_str(), 40, 8), 5) << "the terminator first gives length + 1";
  EXPECT_EQ(CharsInColumns("a\xC3\xA9"
                           "b",
                           2, 8),
            3)
      << "a UTF-8 sequence is consumed whole";
  EXPECT_EQ(DisplayWidth("ab\0cd", 5, 8), 2) << "a zero byte ends the text";
}

// A line ends behind the last blank, tab or hyphen that lets it fit, and a word too long for the
// column is cut. Blanks never open a new line here: they hang over the edge of the upper one. Tab
// stops count from the start of the line: in "bbbbbb\tc" the tab fills columns 7 and 8 and c
// stands in column 9, so the line fits in 10; counted from the paragraph's start, c would lie in
// column 17.
TEST(TParaNodeWrap, BreaksWhereTheRuleSays) {
  struct Case {
    const char* name;
    std::string text;
    int wrap;
    int tab;
    std::string lines;
  };
  const Case cases[] = {
      {"aaaa bbbb |cccc dddd @10", "aaaa bbbb cccc dddd", 10, 8, "aaaa bbbb |cccc dddd"},
      {"15 a cut @10", "aaaaaaaaaaaaaaa", 10, 8, "aaaaaaaaaa|aaaaa"},
      {"aaaaaa-|bbbbbbb @10", "aaaaaa-bbbbbbb", 10, 8, "aaaaaa-|bbbbbbb"},
      {"blanks stay on the upper line @10", "aaaa bbbb    cccc", 10, 8, "aaaa bbbb    |cccc"},
      {"rest only blanks adds no line @10", "aaaaaaaaa      ", 10, 8, "aaaaaaaaa      "},
      {"tab at column 9 fits @10", "aaaaaaaa\tbbbbbbb", 10, 8, "aaaaaaaa\t|bbbbbbb"},
      {"tab stops restart per line @10", "aaaa bbbbbb\tc", 10, 8, "aaaa |bbbbbb\tc"},
      {"hyphen then blanks @10", "aaaaaaa-  bbbb", 10, 8, "aaaaaaa-  |bbbb"},
      {"no wrap", "aaaa bbbb cccc dddd", NoWrap, 8, "aaaa bbbb cccc dddd"},
      {"wrap 0 is no wrap", "aaaa bbbb cccc dddd", 0, 8, "aaaa bbbb cccc dddd"},
      {"UTF-8 counts characters @5", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9", 5,
       8, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 |\xC3\xA9\xC3\xA9"},
      {"UTF-8 word cut between characters @3", "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",
       3, 8, "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC|\xE2\x82\xAC"},
      {"wrap 1", "ab c", 1, 8, "a|b |c"},
      // Paragraphs of no more bytes than the wrap column.
      {"exactly the wrap column is one line @10", "aaaa bbbbb", 10, 8, "aaaa bbbbb"},
      {"tabs carry a short paragraph past the column @10", "\t\tab cd", 10, 8, "\t\t|ab cd"},
      {"tabs that just fit @10", "\tab", 10, 8, "\tab"},
      {"tab size 1 keeps a tab one column @4", "a\tb\t", 4, 1, "a\tb\t"},
  };
  TParaHeap heap;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto node = Make(heap, c.text, c.wrap, c.tab);
    EXPECT_EQ(Lines(*node), c.lines);
    EXPECT_EQ(node->Check(c.wrap, c.tab), "");
  }
}

TEST(TParaNodeWrap, LineAndPositionLookups) {
  TParaHeap heap;
  auto node = Make(heap, "aaaa bbbb cccc dddd", 10);
  std::int32_t col = 0;
  EXPECT_EQ(node->PosToLine(1, col), 1);
  EXPECT_EQ(col, 1);
  EXPECT_EQ(node->PosToLine(10, col), 1);
  EXPECT_EQ(col, 10);
  EXPECT_EQ(node->PosToLine(11, col), 2);
  EXPECT_EQ(col, 1);
  EXPECT_EQ(node->PosToLine(40, col), 2) << "positions past the end belong to the last line";
  EXPECT_EQ(col, 30);
  // Starts at -1 so that the 0 checked below can only come from GetLine, which must set the length
  // for a line that does not exist too.
  std::int32_t length = -1;
  EXPECT_STREQ(node->GetLine(3, length), "");
  EXPECT_EQ(length, 0);
  EXPECT_EQ(node->LineStart(2), 0) << "entries past the last line read 0";
}

// Each edit is applied at several wrap widths; the incremental re-wrap must give the table
// of a full wrap of the new text every time.
TEST(TParaNodeEdit, IncrementalWrapMatchesAFullWrap) {
  enum TOp { opInsert, opDelete, opReplace };
  struct Case {
    const char* name;
    std::string text;
    TOp op;
    int pos;
    int count;  // deleted or replaced bytes
    std::string source;
    std::string expected;
  };
  // Positions past the end differ by operation: inserting at 5 into an empty text first fills four
  // blanks, while deleting there does nothing. A delete count may overshoot: 100 bytes from
  // position 3 cuts the rest and leaves "aa".
  const Case cases[] = {
      {"x into empty @5", "", opInsert, 5, 0, "x", "    x"},
      {"delete first blank", "aaaa bbbb cccc", opDelete, 5, 1, "", "aaaabbbb cccc"},
      {"overwrite a blank", "aaaa bbbb cccc", opReplace, 5, 1, "x", "aaaaxbbbb cccc"},
      {"type in the middle", "aaaa bbbb cccc dddd eeee", opInsert, 7, 0, "XXXXXXX ",
       "aaaa bXXXXXXX bbb cccc dddd eeee"},
      {"delete a word making a line vanish", "aa bb cc dd ee ff gg hh", opDelete, 4, 3, "",
       "aa cc dd ee ff gg hh"},
      {"insert a word making a line appear", "aa bb cc dd ee ff", opInsert, 4, 0, "zz ",
       "aa zz bb cc dd ee ff"},
      {"delete to the end", "aaaa bbbb cccc dddd", opDelete, 3, 100, "", "aa"},
      {"replace longer", "aaaa bbbb cccc", opReplace, 6, 4, "b-b-b-b-b", "aaaa b-b-b-b-b cccc"},
      {"replace shorter", "aaaa bbbbbbbbbbbbbb cccc", opReplace, 6, 14, "b", "aaaa b cccc"},
      {"insert a tab", "aaaa bbbb cccc dddd", opInsert, 3, 0, "\t", "aa\taa bbbb cccc dddd"},
      {"insert UTF-8", "aaaa bbbb cccc dddd", opInsert, 6, 0, "\xC3\xA9\xC3\xA9",
       "aaaa \xC3\xA9\xC3\xA9"
       "bbbb cccc dddd"},
      {"delete at the end does nothing", "abc", opDelete, 5, 1, "", "abc"},
      {"join words across the break", "aaaa bbbb cccc", opDelete, 4, 3, "", "aaabbb cccc"},
      {"blank at start of a line removed", "aaaa bbbb  cccc dddd", opDelete, 11, 1, "",
       "aaaa bbbb cccc dddd"},
      // Words pushed on to lines further on that hold a tab or a multi-byte character.
      {"push words towards a tab", "aa bb cc dd ee\tff gg\thh", opInsert, 1, 0, "xxxx ",
       "xxxx aa bb cc dd ee\tff gg\thh"},
      {"push words towards UTF-8", "aa bb cc dd \xC3\xA9\xC3\xA9\xC3\xA9 ee ff", opInsert, 4, 0,
       "yyy ", "aa yyy bb cc dd \xC3\xA9\xC3\xA9\xC3\xA9 ee ff"},
  };
  // The widths change which lines an edit disturbs. At 1 nearly each character has its own line,
  // so an edit shifts many of them; at 20 a text of 19 bytes such as "aaaa bbbb cccc dddd" starts
  // as one line and may gain a second.
  const int wraps[] = {NoWrap, 1, 3, 5, 8, 10, 12, 20};
  TParaHeap heap;
  for (const Case& c : cases) {
    for (int wrap : wraps) {
      SCOPED_TRACE(std::string(c.name) + " @" + std::to_string(wrap));
      // Built anew for each width, since the edit below changes the text and would spoil the next
      // round.
      auto node = Make(heap, c.text, wrap);
      std::int32_t first = 0;
      std::int32_t last = 0;
      const auto n = static_cast<std::int32_t>(c.source.size());
      if (c.op == opInsert)
        EXPECT_EQ(node->InsertChars(heap, c.pos, c.source.data(), n, wrap, 8, first, last), oeOk);
      else if (c.op == opDelete)
        node->DeleteChars(heap, c.pos, c.count, wrap, 8, first, last);
      else
        EXPECT_EQ(
            node->ReplaceChars(heap, c.pos, c.count, c.source.data(), n, wrap, 8, first, last),
            oeOk);
      // The string is built with TextLength, so a length that no longer agrees with the bytes
      // shows up as well as a wrong byte.
      EXPECT_EQ(std::string(node->Text(), static_cast<std::size_t>(node->TextLength())),
                c.expected);
      EXPECT_EQ(node->Check(wrap, 8), "");
      // Lines are numbered from 1. The second bound lets first be 1 while last is 0; for a greater
      // last, first may not pass it.
      EXPECT_GE(first, 1);
      EXPECT_LE(first, std::max(last, 1));
    }
  }
}

TEST(TParaNodeEdit, DeletingTheFirstBlankRewrapsAsTheExampleSays) {
  TParaHeap heap;
  auto node = Make(heap, "aaaa bbbb cccc", 10);
  std::int32_t first = 0;
  std::int32_t last = 0;
  node->DeleteChars(heap, 5, 1, 10, 8, first, last);
  EXPECT_EQ(Lines(*node), "aaaabbbb |cccc");
}

// Tabs count as blanks. The count runs backwards from the byte before the given position: before 3
// stands b, which gives 0, and before 6 stand blank, tab, blank, which gives 3. Position 99 is
// taken as the end, with three blanks behind c. After the trim the line table must match the six
// bytes left.
TEST(TParaNodeEdit, BlanksAtTheEnd) {
  TParaHeap heap;
  auto node = Make(heap, "ab \t c \t ", 3);
  EXPECT_EQ(node->TrailingBlanksBefore(3), 0);
  EXPECT_EQ(node->TrailingBlanksBefore(4), 1);
  EXPECT_EQ(node->TrailingBlanksBefore(6), 3);
  EXPECT_EQ(node->TrailingBlanksBefore(99), 3);
  EXPECT_EQ(node->TrimTrailingBlanks(), 3);
  EXPECT_STREQ(node->Text(), "ab \t c");
  EXPECT_EQ(node->Check(3, 8), "");
  auto empty = Make(heap, "", 3);
  EXPECT_EQ(empty->TrailingBlanksBefore(1), 0);
  EXPECT_STREQ(empty->Text(), "");
  EXPECT_EQ(empty->TextCapacity(), 0) << "a paragraph without text has no buffer";
}

TEST(TParaNodeEdit, BuffersGrowAsTheRuleSays) {
  TParaHeap heap;
  auto node = Make(heap, "abcdefghijk", NoWrap);
  EXPECT_EQ(node->TextCapacity(), 16) << "(11 + 8) rounded down to 8";
  std::int32_t first = 0;
  std::int32_t last = 0;
  // Position 12 is one past the eleven bytes, so this appends, as does position 16 below.
  ASSERT_EQ(node->InsertChars(heap, 12, "1234", 4, NoWrap, 8, first, last), oeOk);
  EXPECT_EQ(node->TextCapacity(), 16) << "15 bytes and the terminator still fit";
  ASSERT_EQ(node->InsertChars(heap, 16, "5", 1, NoWrap, 8, first, last), oeOk);
  EXPECT_EQ(node->TextCapacity(), 32) << "grown to 17 rounded up to 16";
}

// The 19 bytes get a room of 24, that is 19 + 8 rounded down to 8. At width 5 each word with its
// blank fills a line, which makes four. Table entries take two bytes each, hence the factor 2 in
// the capacity check.
TEST(TParaNodeEdit, TheLineTableLivesBehindTheTextAndMovesWithIt) {
  TParaHeap heap;
  auto node = Make(heap, "aaaa bbbb cccc dddd", NoWrap);
  EXPECT_EQ(node->TextCapacity(), 24) << "one line: the buffer holds the text only";
  node->Wrap(heap, 5, 8);
  ASSERT_EQ(node->LineCount(), 4);
  EXPECT_GE(node->TextCapacity(), 24 + 2 * node->LineStartCapacity())
      << "the table follows the text's room";
  std::int32_t first = 0;
  std::int32_t last = 0;
  // Growing the text moves text and table together; growing the table moves the text.
  struct Edit {
    std::int32_t pos;
    std::string text;
  };
  // The first edit puts 30 bytes in front of the 19, giving 49. The second one aims at position
  // 60, so positions 50 to 59 are filled with blanks before the new words, and the line table has
  // to cover these too.
  for (const Edit& edit :
       {Edit{1, "eeee ffff gggg hhhh iiii jjjj "}, Edit{60, " kk ll mm nn oo pp"}}) {
    SCOPED_TRACE(edit.text);
    ASSERT_EQ(node->InsertChars(heap, edit.pos, edit.text.data(),
                                static_cast<std::int32_t>(edit.text.size()), 5, 8, first, last),
              oeOk);
    EXPECT_EQ(node->Check(5, 8), "");
    // Wrapped in one go from the edited text, this node is the measure for the table that was kept
    // up through the edits.
    auto fresh = Make(heap, node->Text(), 5);
    ASSERT_EQ(node->LineCount(), fresh->LineCount());
    for (std::int32_t k = 0; k < fresh->LineCount(); ++k)
      EXPECT_EQ(node->LineStart(k), fresh->LineStart(k)) << k;
  }
  node->Wrap(heap, NoWrap, 8);
  EXPECT_EQ(node->LineCount(), 1);
  EXPECT_EQ(node->Check(NoWrap, 8), "");
}

// The 3 bytes of "abc" plus MaxParaLength new ones pass the bound, and so do the 2 left by the
// replacement. The text and table are looked at after all three refused edits, so a trace left by
// any of them would show.
TEST(TParaNodeEdit, FailuresChangeNothing) {
  TParaHeap heap;
  auto node = Make(heap, "abc", 2);
  std::int32_t first = 0;
  std::int32_t last = 0;
  const std::string big(MaxParaLength, 'x');
  EXPECT_EQ(node->InsertChars(heap, 2, big.data(), MaxParaLength, 2, 8, first, last),
            oeParaTooLong);
  EXPECT_EQ(node->ReplaceChars(heap, 1, 1, big.data(), MaxParaLength, 2, 8, first, last),
            oeParaTooLong);
  heap.SetBudget(heap.HeldBytes());
  const std::string more(3000, 'y');  // beyond the slab blocks, so it needs fresh memory
  EXPECT_EQ(node->InsertChars(heap, 2, more.data(), 3000, 2, 8, first, last), oeOutOfMemory);
  EXPECT_STREQ(node->Text(), "abc");
  EXPECT_EQ(node->Check(2, 8), "");
  EXPECT_EQ(TParaNode::Create(heap, big.data(), MaxParaLength + 1, NoWrap, 8), nullptr);
}

// The source pointer aims into the buffer that the insertion has to outgrow: "abcdefg" and its
// terminator fill 8 bytes, and 14 letters need 15. The source bytes must therefore be read before
// the old buffer is given up or overwritten.
TEST(TParaNodeEdit, SourceInsideTheOwnBufferSurvivesGrowth) {
  TParaHeap heap;
  auto node = Make(heap, "abcdefg", NoWrap);
  std::int32_t first = 0;
  std::int32_t last = 0;
  ASSERT_EQ(node->InsertChars(heap, 8, node->Text(), 7, NoWrap, 8, first, last), oeOk);
  EXPECT_STREQ(node->Text(), "abcdefgabcdefg");
}

}  // namespace

namespace {

// A paragraph near the length bound, wrapped narrowly: tens of thousands of lines, a line
// table far beyond the node's own entries, and edits that add or remove hundreds of lines.
TEST(TParaNodeEdit, LongParagraphsKeepAFullWrapThroughLargeEdits) {
  // The 12-byte piece repeats 5000 times. At width 5 with tab 4 it breaks into "ab ", "cde\t" and
  // "f-gh ", so there are about 15000 lines.
  TParaHeap heap;
  std::string text;
  while (text.size() < 60000) text += "ab cde\tf-gh ";
  auto node = Make(heap, text, 5, 4);
  ASSERT_EQ(node->Check(5, 4), "");
  EXPECT_GT(node->LineCount(), 10000);
  std::int32_t first = 0;
  std::int32_t last = 0;
  const std::string block(3000, 'x');
  ASSERT_EQ(node->InsertChars(heap, 30001, block.data(), 3000, 5, 4, first, last), oeOk);
  EXPECT_EQ(node->Check(5, 4), "");
  // 3000 letters without a break make 600 lines of 5, which leaves a margin of 100 for neighbours.
  EXPECT_LT(last - first, 700) << "only the lines around the change are named";
  node->DeleteChars(heap, 100, 5000, 5, 4, first, last);
  EXPECT_EQ(node->Check(5, 4), "");
  ASSERT_EQ(node->ReplaceChars(heap, 2, 1000, "a b c d e f g h", 15, 5, 4, first, last), oeOk);
  EXPECT_EQ(node->Check(5, 4), "");
  node->Wrap(heap, NoWrap, 4);
  EXPECT_EQ(node->LineCount(), 1);
  EXPECT_EQ(node->Check(NoWrap, 4), "");
}

TEST(TParaNodeEdit, ALineTableNearTheLengthBoundFitsItsSixteenBitCount) {
  // Wrap column 1 gives one line per character; the table's planned size must not pass
  // what its 16-bit capacity can name.
  TParaHeap heap;
  for (const std::int32_t length : {54613, 54614, 60000, MaxParaLength}) {
    SCOPED_TRACE(length);
    auto node = Make(heap, std::string(static_cast<std::size_t>(length), 'x'), 1);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->LineCount(), length);
    EXPECT_GE(node->LineStartCapacity(), node->LineCount());
    EXPECT_EQ(node->Check(1, 8), "");
  }
}

}  // namespace
