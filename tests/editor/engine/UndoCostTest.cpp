// The undo record bytes worked out before an edit, against what the paragraph list's edits
// write into an empty history.
#include "editor/engine/UndoCost.h"

#include "TextStoreSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace zyn;
using namespace zyn::test;

namespace {

// Compares the byte counts that DeleteRecordBytes and InsertRecordBytes work out beforehand with
// what the same edit then takes from the history. Each case starts from a new list with an empty
// history, so the used bytes belong to that edit alone. The size is the largest a 16-bit value can
// hold, to keep records from being dropped, which would make the measured figure too small.
constexpr std::uint16_t HistorySize = 65535;

std::int64_t UsedBytes(const TParaList& list) {
  return list.UndoBuffer().BufSize() - list.UndoBuffer().FreeBytes();
}

TEST(UndoCost, DeletingABlockWritesWhatWasWorkedOut) {
  struct Case {
    const char* name;
    // The end is exclusive: {1, 2} to {1, 3} removes the single character "b".
    TParaPos start;
    TParaPos end;
  };
  const Case cases[] = {
      {"a|bc def gh|i (middle to middle)", {1, 2}, {3, 3}},
      {"|abc def |ghi (whole paragraphs)", {1, 1}, {3, 1}},
      {"|abc def g|hi (from a paragraph's start)", {1, 1}, {3, 2}},
      {"abc| def |ghi (from a paragraph's end)", {1, 4}, {3, 1}},
      {"abc| |def (a break alone)", {1, 4}, {2, 1}},
      {"abc def| ghi| (to the end)", {2, 4}, {3, 4}},
      {"a|b|c (in one paragraph)", {1, 2}, {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = MakeList("abc\ndef\nghi", false, 80, HistorySize);
    const std::int64_t worked = DeleteRecordBytes(*list, c.start, c.end);
    if (c.start.Para == c.end.Para)
      list->DeleteChars(nullptr, c.start.Para, c.start.Pos, c.end.Pos - c.start.Pos);
    else
      list->DeleteBlock(nullptr, c.start.Para, c.start.Pos, c.end.Para, c.end.Pos);
    // A deletion must match exactly, whereas an insertion may be overestimated.
    EXPECT_EQ(worked, UsedBytes(*list));
    EXPECT_EQ(list->Check(), "");
  }
}

TEST(UndoCost, InsertingATextWritesAtMostWhatWasWorkedOut) {
  struct Case {
    const char* name;
    const char* para;
    std::int32_t pos;
    std::string text;
  };
  std::string lines;
  for (int k = 0; k < 40; ++k) lines += "line " + std::to_string(k) + "  \n";
  const Case cases[] = {
      {"abc|def + x|y|z", "abcdef", 4, "x\ny\nz"},
      {"|abcdef + x|y|", "abcdef", 1, "x\ny\n"},
      {"abcdef| + x|y", "abcdef", 7, "x\ny"},
      {"ab  |cd + blanks|z (blanks trimmed at the break)", "ab  cd", 5, "  \nz"},
      {"ab|cd + x CR LF y CR LF", "abcd", 3, "x\r\ny\r\n"},
      {"ab|cd + a lone CR at the end", "abcd", 3, "x\r"},
      {"ab|cd + letters", "abcd", 3, "xyz"},
      {"ab|cd + 40 lines ending in blanks", "abcd", 3, lines},
      {"|(empty) + 40 lines", "", 1, lines},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The large size passes the text whole; 7 cuts the longer texts in the middle of lines, which
    // can add records that one call would not need.
    for (const std::size_t pieceSize : {std::size_t{61440}, std::size_t{7}}) {
      SCOPED_TRACE("pieces of " + std::to_string(pieceSize));
      auto list = MakeList(c.para, false, 80, HistorySize);
      // The estimate gets the text before the caret and the length behind it: for "abcdef" at 4
      // these are "abc" and 6 - 4 + 1 = 3.
      const std::int64_t worked =
          InsertRecordBytes(c.text, std::string_view(c.para).substr(0, c.pos - 1),
                            list->ParaLength(1) - c.pos + 1, pieceSize);
      std::int32_t para = 1;
      std::int32_t pos = c.pos;
      bool wasInGroup = false;
      list->UndoBuffer().BeginGroup(wasInGroup);
      // InsertText moves para and pos to the end of what it inserted, so the next piece goes on
      // from there.
      for (std::size_t from = 0; from < c.text.size(); from += pieceSize)
        ASSERT_EQ(
            list->InsertText(nullptr, para, pos, std::string_view(c.text).substr(from, pieceSize)),
            oeOk);
      list->UndoBuffer().EndGroup(wasInGroup);
      ASSERT_EQ(list->UndoBuffer().Overflow(), false);
      // Too low an estimate would let an edit begin that the history can't hold, so the bound has
      // to lie on the high side.
      EXPECT_GE(worked, UsedBytes(*list));
      // In one piece the reckoning is close.
      if (c.text.size() <= pieceSize) {
        EXPECT_LE(worked, UsedBytes(*list) + 32);
      }
      EXPECT_EQ(list->Check(), "");
    }
  }
}

}  // namespace
