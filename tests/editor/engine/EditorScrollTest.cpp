// The scrolling arithmetic and scroll-bar ranges of the editor model.
#include "EditorTestSupport.h"

#include <gtest/gtest.h>

using namespace zyn;
using namespace zyn::test;

// Checks how the editor turns text size, caret moves and window size into a top line, a horizontal
// offset and scroll-bar ranges, and which repaint requests result. The tests drive a real editor
// over a fake window and then read both the editor's state and what the window recorded. Changes
// to the fake window's size take effect after Resized, and the window's log is cleared before a
// step whose requests are counted.
TEST(TZynCustomEditorScroll, LongTextsScaleTheVerticalBar) {
  TEditorFixture f;
  TZynCustomEditor& e = *f.editor;
  // A = LineCount - VisibleRows + 1 lands in 3 * 32768 .. 4 * 32768 - 1.
  const std::int32_t a = 3 * 32768 + 5;
  const std::int32_t lines = a + e.VisibleRows() - 1;
  // Counting starts at 1 because an empty text already has one line.
  for (std::int32_t i = 1; i < lines; ++i) ASSERT_EQ(e.AppendPara("x"), 0);
  e.RefreshLayout(false);
  ASSERT_EQ(e.LineCount(), lines);
  EXPECT_EQ(e.ScrollState().VertScale, 6);
  // With a = 98309 and scale 6 the bar ends at 98309 / 6 = 16384, the remainder 5 being dropped.
  EXPECT_EQ(e.ScrollState().VertMax, a / 6);
  EXPECT_EQ(f.window.vertRange.maximum, a / 6);
  EXPECT_EQ(e.ThumbToTopLine(a / 6), a);
  EXPECT_EQ(e.ThumbToTopLine(2), 12);
  EXPECT_EQ(e.ThumbToTopLine(1), 1);
}

TEST(TZynCustomEditorScroll, RangesOfShortTextsAndOfTheHorizontalBar) {
  TEditorFixture f("a\nb");
  TZynCustomEditor& e = *f.editor;
  e.RefreshLayout(false);
  EXPECT_EQ(f.window.vertRange.minimum, 1);
  EXPECT_EQ(f.window.vertRange.maximum, 1) << "hidden bar";
  e.SetScrollBarsAlways(true);
  EXPECT_EQ(f.window.vertRange.maximum, 2);
  EXPECT_EQ(e.ScrollState().HorzMax, 512);
  e.SetWordWrap(true);
  e.RefreshLayout(false);
  EXPECT_EQ(e.ScrollState().HorzMax, 80);
}

TEST(TZynCustomEditorScroll, ScrollStopsAtTheLastPageAndRaisesTopLineChanged) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line\n";
  TEditorFixture f(text);
  TZynCustomEditor& e = *f.editor;
  std::vector<std::int32_t> tops;
  e.OnTopLineChanged = [&](TZynCustomEditor&, std::int32_t line) { tops.push_back(line); };
  e.Scroll(0, 100);
  EXPECT_EQ(e.TopLine(), 31 - 20 + 1);
  e.Scroll(0, -3);
  e.Scroll(0, -100);
  EXPECT_EQ(tops, (std::vector<std::int32_t>{12, 9, 1}));
  e.Scroll(5, 0);
  EXPECT_EQ(e.HorzOffset(), 5) << "no upper bound: the arrows may move past the range";
  e.Scroll(-9, 0);
  EXPECT_EQ(e.HorzOffset(), 0);
  f.window.ClearLog();
  e.Scroll(0, 1);
  ASSERT_EQ(f.window.scrolls.size(), 2u) << "text area and bookmark margin move by one row";
  EXPECT_EQ(f.window.scrolls[0].dy, -10);
}

TEST(TZynCustomEditorScroll, CaretPlacementScrollsTheViewAlong) {
  TEditorFixture f(std::string(200, 'a') + "\nb");
  TZynCustomEditor& e = *f.editor;
  e.Caret().SetLinked(true);
  e.MoveCaretTo(1, 150, smCollapse);
  // Offset 70 shows columns 71 to 150, just enough to bring the caret in at the right; going back
  // to column 5 scrolls until it is the first visible column.
  EXPECT_EQ(e.HorzOffset(), 150 - 80);
  EXPECT_TRUE(e.CaretVisible());
  e.MoveCaretTo(1, 5, smCollapse);
  EXPECT_EQ(e.HorzOffset(), 4);
  e.MoveCaretTo(1, 150, smCollapse);
  f.Do(ccDown);
  EXPECT_EQ(e.HorzOffset(), 0) << "moving to a later line scrolls back to the first column";
  // The insert caret is a line, one pixel left of the cell after the first character.
  EXPECT_EQ(f.window.caretX, 15 + 1 * 8 - 1);
}

TEST(TZynCustomEditorScroll, ResizingSoThatAllLinesFitScrollsBackToLineOne) {
  std::string text;
  for (int i = 0; i < 29; ++i) text += "line\n";
  TEditorFixture f(text);
  f.editor->SetTopLine(11);
  f.window.clientHeight = 300;
  f.editor->Resized();
  // 29 breaks make 30 lines, and 300 pixels hold exactly 30 rows.
  EXPECT_EQ(f.editor->VisibleRows(), 30);
  EXPECT_EQ(f.editor->TopLine(), 1);
}

TEST(TZynCustomEditorScroll, WrapToWindowFollowsTheVisibleColumns) {
  TEditorFixture f("word word word");
  f.editor->SetWordWrap(true);
  f.editor->SetWrapToWindow(true);
  // The wrap column stays two below the visible columns: 80 gives 78, and 40 gives 38.
  EXPECT_EQ(f.editor->WrapColumn(), 78);
  f.window.clientWidth = 15 + 40 * 8 + 5;
  f.editor->Resized();
  EXPECT_EQ(f.editor->WrapColumn(), 38);
}

TEST(TZynCustomEditorScroll, AnEditRepaintsOnlyItsLinesAndAWholeRepaintIsAskedOnce) {
  TEditorFixture f("one\ntwo\nthree\nfour");
  // Marks earlier repaint requests as done; with a whole repaint still pending, the edit's own
  // rectangle would not be requested.
  f.editor->PaintFinished();
  f.editor->MoveCaretTo(3, 2, smCollapse);
  f.window.ClearLog();
  f.Type("x");
  EXPECT_EQ(f.window.invalidateAllCount, 0);
  ASSERT_EQ(f.window.invalidatedRects.size(), 1u);
  EXPECT_EQ(f.window.invalidatedRects[0], (TPixelRect{0, 20, f.window.clientWidth, 30}))
      << "row 3 only";
  EXPECT_GE(f.window.updateNowCount, 1) << "typing shows at once";
  ASSERT_FALSE(f.window.statusNotices.empty());
  EXPECT_EQ(f.window.statusNotices.back(), (TFakeEditorPlatform::StatusNotice{3, 3}));

  f.window.onPaint = {};  // no paint comes: requests stay pending
  f.window.ClearLog();
  f.editor->InvalidateAll(false);
  f.editor->InvalidateAll(false);
  f.editor->InvalidateLines(1, 2);
  EXPECT_EQ(f.window.invalidateAllCount, 1);
  EXPECT_TRUE(f.window.invalidatedRects.empty()) << "lines are not asked for while all is pending";
}
