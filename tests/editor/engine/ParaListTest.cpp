// Tests of the paragraph list: totals, limits, the position cache, every editing operation,
// markers and the notifications of the acting view.
#include "editor/engine/ParaList.h"

#include "TextStoreSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zyn;
using namespace zyn::test;

using Calls = std::vector<std::string>;

namespace {

TEST(TParaList, NewListHoldsOneEmptyParagraph) {
  TParaList list(nullptr, 8192, false);
  EXPECT_EQ(list.ParaCount(), 1);
  EXPECT_EQ(list.LineCount(), 1);
  EXPECT_EQ(list.ByteCount(), 0);
  EXPECT_FALSE(list.Modified());
  const char* text = nullptr;
  // Starts at -1 so that the 0 expected below must have been written by GetLine.
  std::int32_t length = -1;
  EXPECT_NE(list.GetLine(1, text, length), nullptr);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(length, 0);
  EXPECT_EQ(list.GetLine(2, text, length), nullptr);
  EXPECT_EQ(list.Check(), "");
}

TEST(TParaList, CheckLimitsNamesTheFirstLimitPassed) {
  // para is 0 where a row adds a paragraph, as no single one is meant then. "abc" with a byte
  // limit of 5 takes 2 more bytes, 3 + 2 = 5, but not 3.
  struct Case {
    const char* name;
    const char* text;
    std::int32_t paraLimit, byteLimit, paraLengthLimit;
    std::int32_t para, addParas, addBytes;
    TEditorErrorCode expected;
  };
  const Case cases[] = {
      {"one empty paragraph, limit 1, one more", "", 1, MaxLongInt, 32767, 0, 1, 2, oeOk},
      {"last paragraph not empty, limit 1", "x", 1, MaxLongInt, 32767, 0, 1, 2, oeTooManyParas},
      {"two paragraphs, limit 2, last empty", "x\n", 2, MaxLongInt, 32767, 0, 1, 2, oeOk},
      {"two paragraphs, limit 2, last not empty", "x\ny", 2, MaxLongInt, 32767, 0, 1, 2,
       oeTooManyParas},
      {"bytes exactly at the limit", "abc", MaxLongInt, 5, 32767, 1, 0, 2, oeOk},
      {"bytes one past the limit", "abc", MaxLongInt, 5, 32767, 1, 0, 3, oeTooManyBytes},
      {"paragraph exactly at its limit", "abc", MaxLongInt, MaxLongInt, 5, 1, 0, 2, oeOk},
      {"paragraph one past its limit", "abc", MaxLongInt, MaxLongInt, 5, 1, 0, 3, oeParaTooLong},
      {"para number beyond the paragraph limit", "abc\ndef", 1, MaxLongInt, 32767, 2, 0, 0,
       oeTooManyParas},
      {"large additions are not cut to 16 bits", "abc", MaxLongInt, 70000, 32767, 0, 0, 70000,
       oeTooManyBytes},
  };
  // Limits are set after the text is loaded, so a row can start with more paragraphs than its
  // limit allows. The last row would pass if 70000 were cut to 16 bits: it would become 4464.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = MakeList(c.text);
    list->SetParaLimit(c.paraLimit);
    list->SetByteLimit(c.byteLimit);
    list->SetParaLengthLimit(c.paraLengthLimit);
    EXPECT_EQ(list->CheckLimits(c.para, c.addParas, c.addBytes), c.expected);
  }
}

TEST(TParaList, InsertBeyondTheEndFillsBlanksAndUndoesAsOne) {
  auto list = MakeList("");
  TRecordingView view;
  // Position 5 of an empty paragraph needs four blanks before the x. The view hears only of the x,
  // and one record holds both.
  ASSERT_EQ(list->InsertChars(&view, 1, 5, "x", 1), oeOk);
  EXPECT_EQ(Text(*list), "    x");
  EXPECT_EQ(list->ByteCount(), 5);
  EXPECT_TRUE(list->Modified());
  EXPECT_EQ(view.Calls, (Calls{"CharsInserted(1,5,1)"}));
  EXPECT_EQ(list->UndoBuffer().UndoCount(), 1);
  std::int32_t para = 0;
  std::int32_t pos = 0;
  // Undo returns the Modified state from before the insertion, here false, and sets para and pos
  // to where the undone change began: the first blank, not the x.
  EXPECT_FALSE(list->Undo(&view, para, pos));
  EXPECT_EQ(Text(*list), "");
  EXPECT_EQ(para, 1);
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(list->Check(), "");
}

TEST(TParaList, LimitFailuresChangeNothing) {
  auto list = MakeList("abc\ndef");
  list->SetParaLengthLimit(4);
  // 3 + 2 = 5 bytes pass the paragraph limit of 4.
  EXPECT_EQ(list->InsertChars(nullptr, 1, 2, "xy", 2), oeParaTooLong);
  list->SetByteLimit(8);
  // The text already has 3 + 3 + 2 = 8 bytes, so even an empty paragraph is too much: its break
  // adds two.
  EXPECT_EQ(list->InsertParagraphBefore(nullptr, 1, "", 0), oeTooManyBytes);
  EXPECT_EQ(Text(*list), "abc\ndef");
  EXPECT_EQ(list->UndoBuffer().UndoCount(), 0);
  EXPECT_FALSE(list->Modified());
  EXPECT_EQ(list->Check(), "");
}

TEST(TParaList, SplitParagraph) {
  struct Case {
    const char* name;
    const char* text;
    // pos is where the new paragraph begins; at 1 an empty paragraph goes in front, and a value
    // behind the end, such as 9 in "abc", is taken as the end, 4.
    std::int32_t pos;
    bool trim;
    std::int32_t indent, indentTab;
    const char* expected;
    // The indent that went in, in bytes: 6 columns with tabs of 4 become a tab and two blanks, so
    // 3. The same number stands in the ParaSplit call.
    std::int32_t indentOut;
    // Records, not undo steps. In these rows a split at the end writes 3, moved text makes it 4
    // and an indent 5, while the case at position 1 needs just one. A single undo takes back all
    // of them.
    std::uint16_t records;
    Calls calls;
  };
  const Case cases[] = {
      {"abc   | at the end keeps blanks",
       "abc   ",
       7,
       true,
       0,
       0,
       "abc   \n",
       0,
       3,
       {"ParaSplit(1,7,0)"}},
      {"abc   |def trims", "abc   def", 7, true, 0, 0, "abc\ndef", 0, 4, {"ParaSplit(1,7,0)"}},
      {"abc \\t|def keeps", "abc \tdef", 6, false, 0, 0, "abc \t\ndef", 0, 4, {"ParaSplit(1,6,0)"}},
      {"|abc at 1 inserts in front", "abc", 1, true, 4, 0, "\nabc", 0, 1, {"ParaSplit(1,1,0)"}},
      {"ab|cd indent 6 with tabs of 4",
       "abcd",
       3,
       true,
       6,
       4,
       "ab\n\t  cd",
       3,
       5,
       {"ParaSplit(1,3,3)"}},
      {"ab|cd indent 3 blanks", "abcd", 3, true, 3, 0, "ab\n   cd", 3, 5, {"ParaSplit(1,3,3)"}},
      {"abc|| beyond the end", "abc", 9, true, 0, 0, "abc\n", 0, 3, {"ParaSplit(1,4,0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = MakeList(c.text);
    TRecordingView view;
    // The argument is both input and output, and the table is const, so each case works on a copy.
    std::int32_t indent = c.indent;
    EXPECT_EQ(list->SplitParagraph(&view, 1, c.pos, c.trim, indent, c.indentTab), oeOk);
    EXPECT_EQ(Text(*list), c.expected);
    EXPECT_EQ(indent, c.indentOut);
    EXPECT_EQ(list->UndoBuffer().UndoCount(), c.records);
    EXPECT_EQ(view.Calls, c.calls);
    EXPECT_EQ(list->Check(), "");
    std::int32_t para = 0;
    std::int32_t pos = 0;
    list->Undo(&view, para, pos);
    EXPECT_EQ(Text(*list), c.text) << "one undo reverts the split";
    EXPECT_EQ(list->Check(), "");
  }
}

TEST(TParaList, JoinParagraphs) {
  struct Case {
    const char* name;
    const char* text;
    // Where the second paragraph's text begins in the joined one. A value behind the end is
    // reached with blanks: 5 for "ab" gives "ab  cd".
    std::int32_t joinPos;
    std::int32_t paraLengthLimit;
    TEditorErrorCode code;
    const char* expected;
    Calls calls;
  };
  // With a length limit of 5, "abc" and "de" just fit, while "abc" and "def" would make 6 and are
  // refused with no call to the view. The last paragraph has nothing to join, which is not an
  // error.
  const Case cases[] = {
      {"ab|cd", "ab\ncd\nef", 3, 32767, oeOk, "abcd\nef", {"ParasJoined(1,3)"}},
      {"ab  |cd beyond the end fills", "ab\ncd", 5, 32767, oeOk, "ab  cd", {"ParasJoined(1,5)"}},
      {"empty first", "\ncd", 1, 32767, oeOk, "cd", {"ParasJoined(1,1)"}},
      {"join at 1 of a paragraph with text joins at its end",
       "ab\ncd",
       1,
       32767,
       oeOk,
       "abcd",
       {"ParasJoined(1,3)"}},
      {"exactly at the length limit", "abc\nde", 4, 5, oeOk, "abcde", {"ParasJoined(1,4)"}},
      {"one past the length limit", "abc\ndef", 4, 5, oeCantJoin, "abc\ndef", {}},
      {"last paragraph has no successor", "abc", 4, 32767, oeOk, "abc", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = MakeList(c.text);
    list->SetParaLengthLimit(c.paraLengthLimit);
    TRecordingView view;
    EXPECT_EQ(list->JoinParagraphs(&view, 1, c.joinPos), c.code);
    EXPECT_EQ(Text(*list), c.expected);
    EXPECT_EQ(view.Calls, c.calls);
    EXPECT_EQ(list->Check(), "");
    // A join that changed the text is recorded, and one undo gives the text back.
    const bool changed = Text(*list) != c.text;
    EXPECT_EQ(list->UndoBuffer().UndoCount() > 0, changed);
    if (changed) {
      std::int32_t para = 0;
      std::int32_t pos = 0;
      list->Undo(&view, para, pos);
      EXPECT_EQ(Text(*list), c.text);
      EXPECT_EQ(list->Check(), "");
    }
  }
}

TEST(TParaList, InsertTextBreaksAtLineFeeds) {
  struct Case {
    const char* name;
    std::int32_t para, pos;
    std::string text;
    const char* expected;
    // Where the insertion ended, behind the last inserted byte, or at the start of the next
    // paragraph if the text ended in a break.
    std::int32_t paraOut, posOut;
  };
  // Traced for "u  \nv\n\nw" at (2,3): "u  " goes to the end of p2 and the split there keeps its
  // blanks. "v" and an empty paragraph are then put in front of the new paragraph 3, which becomes
  // 5 and takes the w, so the end is (5,2).
  const Case cases[] = {
      {"a CR LF b at (3,5)", 3, 5, "a\r\nb", "p1\np2\nabcda\nbefgh", 4, 2},
      {"a CR LF b at (3,1)", 3, 1, "a\r\nb", "p1\np2\na\nbabcdefgh", 4, 2},
      {"a CR b inserts three characters", 3, 2, "a\rb", "p1\np2\naa\rbbcdefgh", 3, 5},
      {"ends in a line feed", 1, 3, "x\n", "p1x\n\np2\nabcdefgh", 2, 1},
      {"bare line feeds; a break at the very end keeps blanks", 2, 3, "u  \nv\n\nw",
       "p1\np2u  \nv\n\nw\nabcdefgh", 5, 2},
      {"blanks before a break inside a paragraph are trimmed", 3, 3, "u  \nv",
       "p1\np2\nabu\nvcdefgh", 4, 2},
      {"ends in a carriage return", 1, 1, "z\r", "z\np1\np2\nabcdefgh", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = MakeList("p1\np2\nabcdefgh");
    std::int32_t para = c.para;
    std::int32_t pos = c.pos;
    EXPECT_EQ(list->InsertText(nullptr, para, pos, c.text), oeOk);
    EXPECT_EQ(Text(*list), c.expected);
    EXPECT_EQ(para, c.paraOut);
    EXPECT_EQ(pos, c.posOut);
    EXPECT_EQ(list->Check(), "");
    std::int32_t p = 0;
    std::int32_t x = 0;
    list->Undo(nullptr, p, x);
    EXPECT_EQ(Text(*list), "p1\np2\nabcdefgh") << "one undo removes the whole insertion";
  }
}

TEST(TParaList, InsertTextStopsAtTheFirstErrorKeepingWhatWentIn) {
  auto list = MakeList("abc");
  list->SetParaLengthLimit(5);
  std::int32_t para = 1;
  std::int32_t pos = 4;
  // "x" makes 4 bytes and the break is carried out; the eight bytes that follow pass the limit of
  // 5 in the new paragraph.
  EXPECT_EQ(list->InsertText(nullptr, para, pos, "x\nyyyyyyyy"), oeParaTooLong);
  EXPECT_EQ(Text(*list), "abcx\n");
  // The break added a paragraph before the error, so the lines below moved and the changed range
  // must stay open at its end.
  EXPECT_EQ(list->ChangedLastLine(), MaxLongInt);
  EXPECT_EQ(list->Check(), "");
}

TEST(TParaList, DeleteBlock) {
  struct Case {
    const char* name;
    // The end position is the first byte that stays. From (2,2) to (2,4) "efgh" loses positions 2
    // and 3 and becomes "eh".
    std::int32_t para1, pos1, para2, pos2;
    const char* expected;
  };
  // The rows cover a cut with a whole paragraph in between, both ends at position 1, where no join
  // is needed, an end at the close of a paragraph, and a block within one paragraph.
  const Case cases[] = {
      {"ab[cd efgh ij]kl", 1, 3, 3, 3, "abkl"},
      {"[abcd efgh ]ijkl whole paragraphs", 1, 1, 3, 1, "ijkl"},
      {"abcd[ efgh] ijkl only the break before", 1, 5, 2, 5, "abcd\nijkl"},
      {"[abcd e]fgh", 1, 1, 2, 2, "fgh\nijkl"},
      {"inside one paragraph", 2, 2, 2, 4, "abcd\neh\nijkl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = MakeList("abcd\nefgh\nijkl");
    list->DeleteBlock(nullptr, c.para1, c.pos1, c.para2, c.pos2);
    EXPECT_EQ(Text(*list), c.expected);
    EXPECT_EQ(list->Check(), "");
    std::int32_t p = 0;
    std::int32_t x = 0;
    // The deletions and the join of one block must come back together.
    list->Undo(nullptr, p, x);
    EXPECT_EQ(Text(*list), "abcd\nefgh\nijkl");
    EXPECT_EQ(list->Check(), "");
  }
}

TEST(TParaList, InsertedTextEndsAtItsFirstZeroByte) {
  // A paragraph ends at a zero byte, as a created one does: a zero inside it would split
  // the old and new texts of an undo record in the wrong place.
  struct Case {
    const char* name;
    bool replace;
    std::int32_t pos, oldCount;
    // Built with an explicit length, because a string made from the literal alone would end at the
    // zero byte.
    std::string text;
    const char* expected;
    Calls calls;
  };
  // Text starting with a zero byte counts as empty: inserting it does nothing and tells nothing,
  // while replacing a byte by it is a deletion.
  const Case cases[] = {
      {"insert x, zero, y", false, 2, 0, std::string("x\0y", 3), "axbcd", {"CharsInserted(1,2,1)"}},
      {"insert a lone zero", false, 2, 0, std::string("\0", 1), "abcd", {}},
      {"replace b by x, zero, y",
       true,
       2,
       1,
       std::string("x\0y", 3),
       "axcd",
       {"CharsInserted(1,2,0)"}},
      {"replace b by a lone zero",
       true,
       2,
       1,
       std::string("\0", 1),
       "acd",
       {"CharsDeleted(1,2,1)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = MakeList("abcd");
    TRecordingView view;
    // The full size, zero byte included, is passed on, so it is the list that has to shorten it.
    const auto count = static_cast<std::int32_t>(c.text.size());
    EXPECT_EQ(c.replace ? list->ReplaceChars(&view, 1, c.pos, c.oldCount, c.text.data(), count)
                        : list->InsertChars(&view, 1, c.pos, c.text.data(), count),
              oeOk);
    EXPECT_EQ(Text(*list), c.expected);
    EXPECT_EQ(view.Calls, c.calls);
    // Overwriting the character after the edit, then undoing both, gives the start again.
    ASSERT_EQ(list->ReplaceChars(nullptr, 1, c.pos, 1, "z", 1), oeOk);
    std::int32_t p = 0;
    std::int32_t x = 0;
    while (list->UndoBuffer().UndoCount() > 0) list->Undo(nullptr, p, x);
    EXPECT_EQ(Text(*list), "abcd");
    EXPECT_EQ(list->Check(), "");
  }
}

TEST(TParaList, ReplaceCharsNotifiesTheChangeInLength) {
  struct Case {
    const char* name;
    std::int32_t pos, oldCount;
    std::string text;
    const char* expected;
    Calls calls;
  };
  // The call covers only the difference in length. "X" for three bytes at 1 leaves its byte in
  // place and deletes 2 at 2; "XYZ" for one byte at 2 inserts 2 at 3.
  const Case cases[] = {
      {"equal", 2, 2, "XY", "aXYd", {"CharsInserted(1,2,0)"}},
      {"longer", 2, 1, "XYZ", "aXYZcd", {"CharsInserted(1,3,2)"}},
      {"shorter", 1, 3, "X", "Xd", {"CharsDeleted(1,2,2)"}},
      {"beyond the end inserts", 7, 1, "X", "abcd  X", {"CharsInserted(1,7,1)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = MakeList("abcd");
    TRecordingView view;
    EXPECT_EQ(list->ReplaceChars(&view, 1, c.pos, c.oldCount, c.text.data(),
                                 static_cast<std::int32_t>(c.text.size())),
              oeOk);
    EXPECT_EQ(Text(*list), c.expected);
    EXPECT_EQ(view.Calls, c.calls);
    std::int32_t p = 0;
    std::int32_t x = 0;
    list->Undo(nullptr, p, x);
    EXPECT_EQ(Text(*list), "abcd");
    EXPECT_EQ(list->Check(), "");
  }
}

TEST(TParaList, MarkersFollowTheTextAndClearWhenItGoes) {
  auto list = MakeList("abcdef\nghij\nklmn");
  list->SetMarker(0, 1, 3);   // inside the deleted characters
  list->SetMarker(1, 1, 6);   // behind them
  list->SetMarker(2, 2, 2);   // in the paragraph that goes
  list->SetMarker(3, 3, 4);   // behind that paragraph
  // An index without a marker is ignored here and reads as (0,0) below.
  list->SetMarker(10, 1, 1);  // not a marker
  TRecordingView view;
  // Positions 2 to 4 go: the marker at 3 was inside and is cleared, the one at 6 moves to 3.
  list->DeleteChars(&view, 1, 2, 3);
  EXPECT_EQ(list->Marker(0), (TParaPos{0, 0}));
  EXPECT_EQ(list->Marker(1), (TParaPos{1, 3}));
  list->DeleteParagraph(&view, 2);
  EXPECT_EQ(list->Marker(2), (TParaPos{0, 0}));
  EXPECT_EQ(list->Marker(3), (TParaPos{2, 4}));
  std::int32_t indent = 0;
  // The markers now follow a split and a join at the same place, which must cancel out: position 4
  // split at 3 becomes 4 - 3 + 1 = 2 in paragraph 3, and joining at 3 gives 2 + 3 - 1 = 4 again.
  ASSERT_EQ(list->SplitParagraph(&view, 2, 3, true, indent, 0), oeOk);
  EXPECT_EQ(list->Marker(3), (TParaPos{3, 2}));
  ASSERT_EQ(list->JoinParagraphs(&view, 2, 3), oeOk);
  EXPECT_EQ(list->Marker(3), (TParaPos{2, 4}));
  ASSERT_EQ(list->InsertChars(&view, 2, 1, "xy", 2), oeOk);
  EXPECT_EQ(list->Marker(3), (TParaPos{2, 6}));
  EXPECT_EQ(list->Marker(10), (TParaPos{0, 0}));
  EXPECT_EQ(view.Calls, (Calls{"CharsDeleted(1,2,3)", "ParaDeleted(2)", "ParaSplit(2,3,0)",
                               "ParasJoined(2,3)", "CharsInserted(2,1,2)"}));
}

TEST(TParaList, PositionsAndLinesConvertBothWays) {
  auto list = MakeList("aaaa bbbb cccc\nx\ndddd eeee ffff gggg", true, 10);
  // The bar in the dump marks a wrap inside a paragraph. The numbers below depend on these five
  // lines.
  ASSERT_EQ(Dump(*list), "aaaa bbbb |cccc\nx\ndddd eeee |ffff gggg");
  EXPECT_EQ(list->LineCount(), 5);
  std::int32_t col = 0;
  EXPECT_EQ(list->ParaPosToLine(1, 12, col), 2);
  EXPECT_EQ(col, 2);
  EXPECT_EQ(list->ParaPosToLine(9, 2, col), 4)
      << "a paragraph above ParaCount answers for the last";
  EXPECT_EQ(col, 2);
  std::int32_t offset = -1;
  EXPECT_EQ(list->LineToParaPos(5, offset), 3);
  EXPECT_EQ(offset, 10);
  list->SetMarkerAtLine(4, 5, 3);
  EXPECT_EQ(list->Marker(4), (TParaPos{3, 13}));
  // Every line read in an order that uses each way of the cache.
  const std::vector<std::string> lines = {"aaaa bbbb ", "cccc", "x", "dddd eeee ", "ffff gggg"};
  // Steps of one, jumps and repeats, forwards and backwards, so that a lookup starts from
  // different remembered places. Check follows each because a lookup may change what is
  // remembered.
  for (std::int32_t line : {3, 4, 5, 2, 1, 2, 3, 5, 1, 4, 3}) {
    SCOPED_TRACE(line);
    const char* text = nullptr;
    std::int32_t length = 0;
    ASSERT_NE(list->GetLine(line, text, length), nullptr);
    EXPECT_EQ(std::string(text, static_cast<std::size_t>(length)),
              lines[static_cast<std::size_t>(line - 1)]);
    EXPECT_EQ(list->Check(), "");
  }
  // The blank that hangs at the end of the line is counted in the width.
  EXPECT_EQ(list->LineWidth(4), 10);
  list->SetWordWrap(false);
  // Without word wrap each paragraph is one line, so line and paragraph numbers agree and the
  // offset is 0.
  EXPECT_EQ(list->LineToParaPos(3, offset), 3);
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(list->LineLength(3), 19);
}

TEST(TParaList, ChangedLinesOfACharacterEdit) {
  auto list = MakeList("l1\naaaa bbbb cccc dddd\nl3", true, 10);
  ASSERT_EQ(list->InsertChars(nullptr, 2, 17, "x", 1), oeOk);
  EXPECT_EQ(list->ChangedFirstLine(), 3);
  EXPECT_EQ(list->ChangedLastLine(), 3);
  ASSERT_EQ(list->InsertChars(nullptr, 2, 1, "zzzzzz ", 7), oeOk);
  EXPECT_EQ(list->ChangedFirstLine(), 2);
  EXPECT_EQ(list->ChangedLastLine(), MaxLongInt) << "a line appeared, so the lines below moved";
  EXPECT_EQ(list->Check(), "");
}

TEST(TParaList, SettingsRewrapEveryViewOfTheRing) {
  auto list = MakeList(std::string(12000, 'a'), false, 10);
  TRecordingView first;
  TRecordingView second;
  // The two views form a closed ring, and the list is given only the first. The second can hear of
  // the change only through next.
  first.next = &second;
  second.next = &first;
  list->SetOwner(&first);
  list->SetWrapColumn(20);
  EXPECT_TRUE(first.Calls.empty())
      << "the wrap column alone does not rewrap while word wrap is off";
  list->SetWordWrap(true);
  // 12000 characters without a blank are cut at each column limit: 600 lines at 20, and 400 at 30
  // below.
  EXPECT_EQ(list->LineCount(), 600);
  // The waiting calls go to the owner alone, TextRewrapped to each view in the ring.
  EXPECT_EQ(first.Calls, (Calls{"WaitOn", "WaitOff", "TextRewrapped"}));
  EXPECT_EQ(second.Calls, (Calls{"TextRewrapped"}));
  list->SetTabSize(4);
  list->SetWrapColumn(30);
  EXPECT_EQ(list->LineCount(), 400);
  EXPECT_EQ(list->Check(), "");
}

TEST(TParaList, AppendParagraphLoadsInFrontOfTheLastParagraph) {
  TParaList list(nullptr, 8192, false);
  // With true, blanks and tabs at the end are trimmed, leaving "one"; with false "two" keeps its
  // two blanks. The third text ends at its zero byte although 6 bytes are given.
  ASSERT_EQ(list.AppendParagraph("one  \t", 6, true), oeOk);
  ASSERT_EQ(list.AppendParagraph("two  ", 5, false), oeOk);
  ASSERT_EQ(list.AppendParagraph("th\0ree", 6, false), oeOk);
  // The empty paragraph of a new list stays last, which is why the text ends in a break and there
  // are four paragraphs.
  EXPECT_EQ(Text(list), "one\ntwo  \nth\n");
  EXPECT_EQ(list.ParaCount(), 4);
  EXPECT_EQ(list.ByteCount(), 3 + 5 + 2 + 3 * 2);
  // Loading is not editing: it leaves Modified false and the history empty.
  EXPECT_FALSE(list.Modified());
  EXPECT_EQ(list.UndoBuffer().UndoCount(), 0);
  const std::string huge(MaxParaLength + 1, 'x');
  // One byte over the largest paragraph length is refused.
  EXPECT_EQ(list.AppendParagraph(huge.data(), MaxParaLength + 1, false), oeParaTooLong);
  EXPECT_EQ(list.Check(), "");
}

TEST(TParaList, TheOnlyParagraphIsNeverRemoved) {
  auto list = MakeList("abc");
  list->DeleteParagraph(nullptr, 1);
  EXPECT_EQ(list->ParaCount(), 1);
  EXPECT_EQ(Text(*list), "abc");
  EXPECT_EQ(list->Check(), "");
}

TEST(TParaList, ComparePositionsOrdersByParagraphThenPosition) {
  // The paragraph decides first, so (1,9) comes before (2,1) in spite of its larger position.
  EXPECT_EQ(TParaList::ComparePositions({1, 9}, {2, 1}), -1);
  EXPECT_EQ(TParaList::ComparePositions({2, 3}, {2, 1}), 1);
  EXPECT_EQ(TParaList::ComparePositions({2, 3}, {2, 3}), 0);
}

TEST(TParaList, OutOfMemoryGives263AndKeepsTheText) {
  auto list = MakeList("abc\ndef");
  // The budget is set to what the list holds already, after the text is loaded, so a request for
  // 5000 more bytes can't be met.
  list->Heap().SetBudget(list->HeldBytes());
  const std::string big(5000, 'x');
  EXPECT_EQ(list->InsertChars(nullptr, 1, 2, big.data(), 5000), oeOutOfMemory);
  EXPECT_EQ(list->InsertParagraphAfter(nullptr, 1, big.data(), 5000), oeOutOfMemory);
  EXPECT_EQ(Text(*list), "abc\ndef");
  // A failed edit must not count as a change, so the flag is tested as well as the text.
  EXPECT_FALSE(list->Modified());
  EXPECT_EQ(list->Check(), "");
}

}  // namespace
