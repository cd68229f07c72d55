// Views that share one text: the ring, their adjustments, rewrap, Clear and AppendPara.
#include "EditorTestSupport.h"

#include <gtest/gtest.h>

using namespace zyn;
using namespace zyn::test;

namespace {

// Two editors on one text: the second is attached to the first.
struct TwoViews {
  // Members are destroyed in reverse order, so b goes first, while its window and the editor it is
  // attached to still exist.
  TEditorFixture a;
  TFakeEditorPlatform windowB;
  std::unique_ptr<TZynCustomEditor> b;

  explicit TwoViews(std::string_view text) : a(text) {
    // b is null until make_unique has returned, and again after a reset; a paint asked for then
    // must not reach it.
    windowB.onPaint = [this] {
      if (b) b->PaintFinished();
    };
    b = std::make_unique<TZynCustomEditor>(&windowB);
    b->Attach(a.editor.get());
  }
  // Uses both editors, so a test that resets one has to call Check on the other itself.
  void ExpectSound() const {
    EXPECT_EQ(a.editor->Check(), "");
    EXPECT_EQ(b->Check(), "");
  }
};

}  // namespace

TEST(TZynCustomEditorViews, AttachSharesTheTextAndTheHistory) {
  TwoViews v("abc");
  EXPECT_EQ(&v.a.editor->Text(), &v.b->Text());
  EXPECT_EQ(v.a.editor->NextInRing(), v.b.get());
  EXPECT_EQ(v.b->NextInRing(), v.a.editor.get());
  v.b->MoveCaretTo(1, 4, smCollapse);
  v.b->ProcessCommand(ccTypedChar, 'd');
  EXPECT_EQ(TextOf(*v.a.editor), "abcd");
  v.a.Do(ccUndo);
  EXPECT_EQ(TextOf(*v.b), "abc") << "an edit made in one pane is undone from the other";
  v.ExpectSound();
}

TEST(TZynCustomEditorViews, TypingBeforeTheOtherCaretMovesIt) {
  TwoViews v("hello world");
  v.b->MoveCaretTo(1, 7, smCollapse);
  v.b->SetSelectionPara(1, 7, 1, 12, ceAtEnd);
  v.a.editor->MoveCaretTo(1, 1, smCollapse);
  v.a.Type("Oh, ");
  EXPECT_EQ(TextOf(*v.b), "Oh, hello world");
  // Four bytes went in before b's selection: 7 + 4 = 11 and 12 + 4 = 16. The caret stands at the
  // selection's end and moves with it.
  EXPECT_EQ(CaretOf(*v.b), "1:16 sel 1:11-1:16");
  EXPECT_EQ(CaretOf(*v.a.editor), "1:5");
  v.a.Do(ccNewLine);
  // The split falls after four bytes, so b's positions lose 4 again: 11 becomes 2:7 and 16 becomes
  // 2:12.
  EXPECT_EQ(CaretOf(*v.b), "2:12 sel 2:7-2:12");
  v.a.Do(ccBack);  // the blank before the split went with it
  EXPECT_EQ(TextOf(*v.b), "Oh,hello world");
  // Paragraph 1 had shrunk to the three bytes of "Oh,", so joining adds 3, not 4: 7 becomes 10 and
  // 12 becomes 15.
  EXPECT_EQ(CaretOf(*v.b), "1:15 sel 1:10-1:15");
  v.ExpectSound();
}

TEST(TZynCustomEditorViews, BytesJoinedIntoOneCharacterMoveTheOtherViewToItsStart) {
  // Three stray bytes around an "x": deleting the x makes them one euro sign, inside which
  // the other view's positions would otherwise stand.
  struct Case {
    const char* name;
    const char* text;
    TParaPos otherCaret;
    TParaPos otherSelStart;
    std::uint16_t cmd;
    TParaPos actingCaret;
    TParaPos expectedCaret;
    TParaPos expectedSelStart;
  };
  // In the first case b's caret at 3 and selection start at 2 both come to 2 once the x at 2 is
  // gone; in the second they go from 4 and 3 to 3 and 2. Those places lie inside the character E2
  // 82 AC, so both must fall back to 1, where it begins.
  const Case cases[] = {
      {"E2 x |82 AC, x deleted", "\xE2x\x82\xAC", {1, 3}, {1, 2}, ccDel, {1, 2}, {1, 1}, {1, 1}},
      {"E2 x 82| AC, x removed by Back",
       "\xE2x\x82\xAC",
       {1, 4},
       {1, 3},
       ccBack,
       {1, 3},
       {1, 1},
       {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoViews v(c.text);
    v.b->SetSelectionPara(c.otherSelStart.Para, c.otherSelStart.Pos, c.otherCaret.Para,
                          c.otherCaret.Pos, ceAtEnd);
    v.a.editor->MoveCaretToPara(c.actingCaret.Para, c.actingCaret.Pos, smCollapse);
    v.a.Do(c.cmd);
    EXPECT_EQ(TextOf(*v.b), "\xE2\x82\xAC");
    EXPECT_EQ(v.b->CaretParaPos(), c.expectedCaret);
    EXPECT_EQ(v.b->View().SelStart, c.expectedSelStart);
    v.ExpectSound();
  }
}

TEST(TZynCustomEditorViews, DeletedParagraphClearsMarkerThreeForBothViews) {
  TwoViews v("one\ntwo\nthree");
  v.b->MoveCaretTo(2, 2, smCollapse);
  v.b->ProcessCommand(ccSetMarker3, '3');
  v.b->SetSelectionPara(2, 1, 2, 3, ceAtEnd);
  v.a.editor->MoveCaretTo(2, 1, smCollapse);
  v.a.Do(ccDelLine);
  // Markers belong to the shared text, so one set through b is cleared by a's edit. Paragraphs
  // count from 1, so {0, 0} points to none.
  EXPECT_EQ(v.a.editor->Text().Marker(3), (TParaPos{0, 0}));
  EXPECT_EQ(v.b->Text().Marker(3), (TParaPos{0, 0}));
  EXPECT_EQ(TextOf(*v.b), "one\nthree");
  EXPECT_FALSE(v.b->HasSelection()) << "its selection lay in the deleted paragraph";
  EXPECT_EQ(CaretOf(*v.b), "2:1");
  v.ExpectSound();
}

TEST(TZynCustomEditorViews, RewrapKeepsEachViewsTopLineOnItsText) {
  std::string text;
  for (int i = 1; i <= 90; ++i)
    text += "para " + std::to_string(i) + " has words enough to wrap at ten\n";
  TwoViews v(text);
  v.a.editor->SetWordWrap(true);
  // The longest paragraph has 39 characters: it fits on one line at column 40 but needs several at
  // 12, so the later rewrap shifts the line numbers of paragraphs 10 and 25.
  v.a.editor->SetWrapColumn(40);
  // ParaPosToLine also hands back a column, which is not wanted here; the temporary integer that
  // takes it lives until the whole statement ends.
  v.a.editor->SetTopLine(
      v.a.editor->Text().ParaPosToLine(10, 1, *std::make_unique<std::int32_t>()));
  v.b->SetTopLine(v.b->Text().ParaPosToLine(25, 1, *std::make_unique<std::int32_t>()));
  v.a.editor->MoveCaretToPara(12, 30, smCollapse);
  v.a.editor->SetWrapColumn(12);
  // The anchor's position counts from 0, while caret positions count from 1; both views' anchors
  // are at the start of their paragraph.
  EXPECT_EQ(v.a.editor->View().TopAnchor, (TParaPos{10, 0}));
  EXPECT_EQ(v.b->View().TopAnchor, (TParaPos{25, 0}));
  std::int32_t col = 0;
  EXPECT_EQ(v.a.editor->TopLine(), v.a.editor->Text().ParaPosToLine(10, 1, col));
  EXPECT_EQ(v.b->TopLine(), v.b->Text().ParaPosToLine(25, 1, col));
  EXPECT_EQ(v.a.editor->CaretParaPos(), (TParaPos{12, 30}));
  v.ExpectSound();
}

TEST(TZynCustomEditorViews, WordWrapOfTheTextEndsScrollingPastTheEndInEveryView) {
  // With the lines wrapped, a column past a line's end would be a position on the next
  // line, possibly inside a character there.
  TwoViews v("\txa\xC3\xA9z\nsecond");
  v.b->SetScrollPastEnd(true);
  v.a.editor->SetWordWrap(true);
  v.a.editor->SetWrapColumn(4);
  EXPECT_FALSE(v.b->ScrollPastEnd());
  EXPECT_TRUE(v.b->WrapAtLeft());
  v.b->MoveCaretTo(2, 5, smCollapse);  // on "a\xC3\xA9z", after the e-acute
  v.b->ProcessCommand(ccUp, 0);        // onto the tab alone
  // The tab's line ends at position 2. Column 5 kept from the line below would be position 5 of
  // the paragraph, which is A9, the second byte of the e-acute.
  EXPECT_EQ(v.b->CaretParaPos(), (TParaPos{1, 2}));
  v.ExpectSound();

  TEditorFixture c;
  c.editor->SetScrollPastEnd(true);
  c.editor->Attach(v.a.editor.get());
  EXPECT_FALSE(c.editor->ScrollPastEnd()) << "joining a wrapped text";
  EXPECT_EQ(c.editor->Check(), "");
}

TEST(TZynCustomEditorViews, ClearOfOnePaneGivesItAnEmptyTextOfItsOwn) {
  TwoViews v("keep me");
  v.b->SetWordWrap(true);
  v.b->SetByteLimit(1000);
  // b leaves the ring instead of emptying the shared text; the wrap and byte limit set through it
  // go along to its new text.
  v.b->Clear(true);
  EXPECT_EQ(TextOf(*v.b), "");
  EXPECT_EQ(TextOf(*v.a.editor), "keep me");
  EXPECT_NE(&v.a.editor->Text(), &v.b->Text());
  EXPECT_TRUE(v.b->WordWrap());
  EXPECT_EQ(v.b->ByteLimit(), 1000);
  EXPECT_EQ(v.a.editor->NextInRing(), v.a.editor.get());
  v.a.Type("x");
  EXPECT_EQ(TextOf(*v.b), "");
  v.ExpectSound();
}

TEST(TZynCustomEditorViews, DetachedViewWorksOnAnEmptyTextOfItsOwn) {
  struct Case {
    const char* name;
    bool shared;  // the view shares its text with another when it detaches
  };
  const Case cases[] = {{"one of two views", true}, {"a lone view", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoViews v("keep me\nline two");
    // With b gone, a is the only view of its text, and Detach must still give it a fresh one.
    if (!c.shared) v.b.reset();
    TZynCustomEditor& leaving = c.shared ? *v.b : *v.a.editor;
    leaving.SetParaLengthLimit(100);
    leaving.MoveCaretTo(2, 3, smCollapse);
    leaving.Detach();
    EXPECT_EQ(TextOf(leaving), "");
    EXPECT_EQ(CaretOf(leaving), "1:1");
    EXPECT_EQ(leaving.ParaLengthLimit(), 100) << "the settings go to the new text";
    EXPECT_FALSE(leaving.Modified());
    EXPECT_FALSE(leaving.CanUndo());
    EXPECT_EQ(leaving.NextInRing(), &leaving);
    leaving.ProcessCommand(ccTypedChar, 'x');
    leaving.ProcessCommand(ccNewLine, 0);
    EXPECT_EQ(TextOf(leaving), "x\n");
    EXPECT_EQ(leaving.Check(), "");
    if (c.shared) {
      EXPECT_EQ(TextOf(*v.a.editor), "keep me\nline two") << "the other view keeps the text";
      EXPECT_EQ(v.a.editor->NextInRing(), v.a.editor.get());
      EXPECT_EQ(v.a.editor->Check(), "");
    }
  }
}

TEST(TZynCustomEditorViews, DestroyingTheFirstViewHandsTheTextOn) {
  TwoViews v("text");
  v.a.editor.reset();
  // The text must outlive the view it was loaded through, so ownership passes to the view that
  // remains.
  EXPECT_EQ(v.b->Text().Owner(), v.b.get());
  v.b->ProcessCommand(ccTypedChar, 'x');
  EXPECT_EQ(TextOf(*v.b), "xtext");
  EXPECT_EQ(v.b->Check(), "");
}

TEST(TZynCustomEditorViews, AppendParaCutsLongLinesAtBlanks) {
  TEditorFixture f;
  f.editor->SetParaLengthLimit(10);
  // The first ten characters end in a blank, giving "aaaa bbbb"; the next ten break after "cccc".
  // The fourteen d's have no blank to break at, so they are cut into ten and four.
  ASSERT_EQ(f.editor->AppendPara("aaaa bbbb cccc dddddddddddddd  "), 0);
  // Pieces end after the last blank of their first ten characters; trailing blanks go.
  EXPECT_EQ(TextOf(*f.editor), "aaaa bbbb\ncccc\ndddddddddd\ndddd\n");
  // There are four filled paragraphs and an empty last one. "one more" makes five filled, which
  // the limit allows; a sixth is refused with 265.
  f.editor->SetParaLimit(5);
  EXPECT_EQ(f.editor->AppendPara("one more"), 0) << "the empty last paragraph is not counted";
  EXPECT_EQ(f.editor->AppendPara("too many"), 265);
  EXPECT_FALSE(f.editor->Modified());
  f.ExpectSound();
}

TEST(TZynCustomEditorViews, TopAnchorRules) {
  std::string text;
  for (int i = 1; i <= 60; ++i) text += "p" + std::to_string(i) + "\n";
  TwoViews v(text);
  TZynCustomEditor& a = *v.a.editor;
  a.SetTopLine(30);
  v.b->SetTopLine(30);
  // Enter at the start of a's own top line: a keeps its anchor, b's moves down with the text.
  a.MoveCaretTo(30, 1, smCollapse);
  v.a.Do(ccNewLine);
  EXPECT_EQ(a.TopLine(), 30);
  EXPECT_EQ(TextOf(a).substr(0, 3), "p1\n");
  EXPECT_EQ(v.b->TopLine(), 31);
  EXPECT_EQ(v.b->GetPara(v.b->View().TopAnchor.Para), "p30");
  // Text typed exactly at the start of b's top line stays on that line.
  a.MoveCaretTo(31, 1, smCollapse);
  v.a.Type("xy");
  EXPECT_EQ(v.b->TopLine(), 31);
  // The anchor stays at 0 instead of moving behind the two typed bytes.
  EXPECT_EQ(v.b->View().TopAnchor, (TParaPos{31, 0}));
  // Deleting lines above both views moves both top lines up by as many.
  a.MoveCaretTo(2, 1, smCollapse);
  v.a.Do(ccDelLine);
  v.a.Do(ccDelLine);
  EXPECT_EQ(v.b->TopLine(), 29);
  EXPECT_EQ(v.b->GetPara(29), "xyp30");
  v.ExpectSound();
}
