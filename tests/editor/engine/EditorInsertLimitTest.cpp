// A multi-line insertion (paste) against the paragraph and byte limits: a text that cannot
// fit whole goes in not at all, and a replaced selection makes room first.
#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace zyn;
using namespace zyn::test;

TEST(TZynCustomEditorInsertLimits, AMultiLineTextPastTheLimitsGoesInNotAtAll) {
  struct Case {
    const char* name;
    const char* text;
    std::int32_t paraLimit, byteLimit;
    bool selectAll;
    const char* paste;
    // What InsertTextAtCaret returns: 0 when the text went in, otherwise the error code of the
    // limit it would break.
    std::uint16_t code;
    const char* after;
  };
  const Case cases[] = {
      {"three paragraphs into a limit of three", "a", 3, MaxLongInt, false, "x\ny\nz", 0,
       "x\ny\nza"},
      {"four paragraphs into a limit of three", "a", 3, MaxLongInt, false, "w\nx\ny\nz", 265, "a"},
      {"CR LF breaks count once each", "a", 3, MaxLongInt, false, "w\r\nx\r\ny\r\nz", 265, "a"},
      {"a selection of two paragraphs makes room", "a\nb\nc", 3, MaxLongInt, true, "w\nx\ny", 0,
       "w\nx\ny"},
      {"bytes exactly at the limit", "abc", MaxLongInt, 13, false, "defg\nhijk", 0,
       "defg\nhijkabc"},
      {"one byte past the limit", "abc", MaxLongInt, 12, false, "defg\nhijk", 267, "abc"},
      {"the replaced selection's bytes are freed", "abc\ndef", MaxLongInt, 9, true, "ghi\njkl", 0,
       "ghi\njkl"},
      {"one line past the byte limit", "abc", MaxLongInt, 5, false, "def", 267, "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f(c.text);
    TZynCustomEditor& e = *f.editor;
    e.SetParaLimit(c.paraLimit);
    // A paragraph break counts as two bytes here: "abc" with "defg\nhijk" makes 3 + 4 + 4 + 2 =
    // 13, which fits a limit of 13 but not one of 12.
    e.SetByteLimit(c.byteLimit);
    if (c.selectAll) e.SelectAll(ceAtEnd);
    // Taken after the setup, so that only the insertion can change the count.
    const auto undoBefore = e.Text().UndoBuffer().UndoCount();
    EXPECT_EQ(e.InsertTextAtCaret(c.paste), c.code);
    EXPECT_EQ(TextOf(e), c.after);
    EXPECT_LE(e.ParaCount(), c.paraLimit);
    EXPECT_LE(e.ByteCount(), c.byteLimit);
    if (c.code != 0) {
      EXPECT_EQ(e.Text().UndoBuffer().UndoCount(), undoBefore) << "nothing to undo";
      // A selection deleted to make room before the limit check would be lost here, although
      // nothing was pasted.
      EXPECT_EQ(e.HasSelection(), c.selectAll) << "a refused paste keeps the selection";
    }
    f.ExpectSound();
  }
}

TEST(TZynCustomEditorInsertLimits, ARefusedPasteReportsItsCode) {
  TEditorFixture f("one\ntwo");
  TZynCustomEditor& e = *f.editor;
  e.SetParaLimit(5);
  std::string clip;
  // Ten breaks on top of two paragraphs would make twelve, well past the limit of five.
  for (int i = 0; i < 10; ++i) clip += "line\r\n";
  f.window.clipboard = clip;
  std::uint16_t reported = 0;
  // PasteFromClipboard is called for no result here, so the code is picked up from the error
  // event; reported starts at 0 to show whether it fired.
  e.OnError = [&](TZynCustomEditor&, std::uint16_t& code) { reported = code; };
  e.MoveCaretTo(2, 4, smCollapse);
  e.PasteFromClipboard();
  EXPECT_EQ(reported, 265);
  EXPECT_EQ(TextOf(e), "one\ntwo");
  // A refused paste must not leave the text marked as changed.
  EXPECT_FALSE(e.Modified());
  // A shorter text that fits goes in whole.
  f.window.clipboard = "x\r\ny\r\nz";
  e.PasteFromClipboard();
  // The first piece joins the caret's paragraph and the two breaks add two more, which makes four
  // within the limit of five.
  EXPECT_EQ(TextOf(e), "one\ntwox\ny\nz");
  EXPECT_EQ(e.ParaCount(), 4);
}
