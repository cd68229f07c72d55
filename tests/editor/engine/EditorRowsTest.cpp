// The row model: which rows a paint draws, how each splits into runs with the selection
// highlight, tabs and the horizontal offset, the partial bottom row and the bookmark glyphs.
#include "EditorTestSupport.h"
#include "editor/engine/EditorRows.h"

#include <gtest/gtest.h>

#include <string>

using namespace zyn;
using namespace zyn::test;

namespace {

// The fixture's window: text area from x 15 to 15 + 80 * 8 = 655, rows of 10 pixels.
constexpr int TextLeft = 15;
// The right edge is exclusive: the last of the 80 columns covers pixels 647 to 654. The fixture's
// client area is 660 wide, so 5 pixels remain beyond it, and the paint reports them as the right
// margin strip.
constexpr int TextRight = 15 + 80 * 8;

// The client size is read from the fake window at the moment of the call, so a test that changes
// the size must do so before asking for the options. The 120 by 12 bitmap goes with the glyph cell
// width of 12 that the bookmark test expects.
TZynPaintOptions Focused(const TFakeEditorPlatform& w) {
  TZynPaintOptions o;
  o.Focused = true;
  o.ClientWidth = w.clientWidth;
  o.ClientHeight = w.clientHeight;
  o.GlyphBitmapWidth = 120;
  o.GlyphBitmapHeight = 12;
  return o;
}

// A row's runs as text: a highlighted run in brackets, every run in quotes, so that
// "he" [llo] " world" reads as the row looks.
std::string Picture(const std::vector<TZynTextRun>& runs) {
  std::string out;
  for (const TZynTextRun& r : runs) {
    // Even an empty run adds its two quotes, so the text built so far is empty just before the
    // first run and no separator gets lost.
    if (!out.empty()) out += ' ';
    out += r.Highlighted ? "[" + r.Text + "]" : "\"" + r.Text + "\"";
  }
  return out;
}

std::string Extents(const std::vector<TZynTextRun>& runs) {
  std::string out;
  for (const TZynTextRun& r : runs) {
    if (!out.empty()) out += ' ';
    out += std::to_string(r.Left) + ".." + std::to_string(r.Right);
  }
  return out;
}

}  // namespace

// Each case gets its own editor, so neither selection nor scroll offset carries over. The picture
// compares text and highlighting together, while the pixel extents and colours are checked in the
// next test.
TEST(TZynRowModel, SplitsEachRowIntoNormalAndHighlightedRuns) {
  const std::string digits = "0123456789abcdefghijklmnopqrstuvwxyz";
  const std::string wide(100, 'w');
  struct Case {
    const char* name;
    std::string text;
    // Positions count from 1 and the end is exclusive: 3 to 6 in "hello world" highlights
    // characters 3, 4 and 5, "llo". They are positions in the line's text, not display columns, so
    // a tab counts as one although it may fill several columns.
    std::int32_t line1, col1, line2, col2;  // selection; line1 0 for none
    TCaretEnd end;                          // where the caret goes, which the view follows
    std::int32_t horz;
    std::int32_t line;  // the line looked at
    std::string picture;
  };
  // A highlight that reaches the end of the shown text is followed by an empty normal run, which
  // carries the ordinary background on to the right edge; a highlight starting at the first
  // visible column has no empty run before it. With offset 5 the first visible column is 6, so a
  // selection 3 to 8 leaves columns 6 and 7, the digits 5 and 6. In "a<tab>b" the tab fills
  // columns 2 to 8, hence seven blanks.
  const Case cases[] = {
      {"hello world, nothing selected", "hello world", 0, 0, 0, 0, ceAtEnd, 0, 1,
       "\"hello world\""},
      {"he|llo| world: starts and ends inside", "hello world", 1, 3, 1, 6, ceAtEnd, 0, 1,
       "\"he\" [llo] \" world\""},
      {"hel|lo / wo|rld: first line of two", "hello\nworld", 1, 4, 2, 3, ceAtEnd, 0, 1,
       "\"hel\" [lo] \"\""},
      {"hel|lo / wo|rld: last line of two", "hello\nworld", 1, 4, 2, 3, ceAtEnd, 0, 2,
       "[wo] \"rld\""},
      {"a|aa / bbb / c|cc: a row wholly inside", "aaa\nbbb\nccc", 1, 2, 3, 2, ceAtEnd, 0, 2,
       "[bbb] \"\""},
      {"|abc|: the whole line", "abc\ndef", 1, 1, 1, 4, ceAtEnd, 0, 1, "[abc] \"\""},
      {"selection starting right of the visible columns", wide + "\nx", 1, 90, 2, 1, ceAtEnd, 0, 1,
       "\"" + std::string(80, 'w') + "\""},
      {"selection ending right of the visible columns", wide + "\nx", 1, 75, 1, 95, ceAtStart, 0, 1,
       "\"" + std::string(74, 'w') + "\" [wwwwww] \"\""},
      {"a|<tab>|b: the tab's blanks are highlighted", "a\tb", 1, 2, 1, 3, ceAtEnd, 0, 1,
       "\"a\" [       ] \"b\""},
      {"tab in the middle, nothing selected", "ab\tc", 0, 0, 0, 0, ceAtEnd, 0, 1, "\"ab      c\""},
      {"offset 5, selection 3..8 shows columns 6 and 7", digits, 1, 3, 1, 8, ceAtEnd, 5, 1,
       "[56] \"789abcdefghijklmnopqrstuvwxyz\""},
      {"offset 5, a selection ending at column 3 shows nothing", digits + "\n" + digits, 1, 1, 2, 3,
       ceAtEnd, 5, 2, "\"56789abcdefghijklmnopqrstuvwxyz\""},
      {"offset 5, a selection starting at column 9", digits + "\n" + digits, 1, 9, 2, 1, ceAtEnd, 5,
       1, "\"567\" [89abcdefghijklmnopqrstuvwxyz] \"\""},
      {"line no wider than the offset is empty", "abc", 0, 0, 0, 0, ceAtEnd, 3, 1, "\"\""},
      {"UTF-8 and Windows-1252 bytes", "\xC3\xA9\x80x", 0, 0, 0, 0, ceAtEnd, 0, 1,
       "\"\xC3\xA9\xE2\x82\xAC"
       "x\""},
      {"a control character shows as its picture",
       "a\x01"
       "b",
       0, 0, 0, 0, ceAtEnd, 0, 1,
       "\"a\xE2\x90\x81"
       "b\""},
      {"a line beyond the text", "abc", 0, 0, 0, 0, ceAtEnd, 0, 2, "\"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f(c.text);
    TZynCustomEditor& e = *f.editor;
    if (c.line1 != 0) e.SetSelection(c.line1, c.col1, c.line2, c.col2, c.end);
    // Setting the selection may have scrolled sideways to the caret; the case picks its own.
    e.Scroll(c.horz - e.HorzOffset(), 0);
    // The scroll above is relative, so the offset is confirmed first; from a different offset the
    // picture would show other columns and fail for a misleading reason.
    ASSERT_EQ(e.HorzOffset(), c.horz);
    const TZynRowModel model(e);
    const TZynPaintOptions o = Focused(f.window);
    EXPECT_EQ(Picture(model.RunsOfLine(c.line, model.HighlightFor(o), o)), c.picture);
  }
}

TEST(TZynRowModel, RunsCoverTheTextAreaFromItsLeftEdgeToTextRight) {
  TEditorFixture f("hello world\n" + std::string(100, 'w'));
  TZynCustomEditor& e = *f.editor;
  // The model is created before there is a selection and still has to report it below, so it must
  // read the editor's state at each call and not keep a copy from its construction.
  const TZynRowModel model(e);
  const TZynPaintOptions o = Focused(f.window);
  e.SetSelection(1, 3, 1, 6, ceAtEnd);
  std::vector<TZynTextRun> runs = model.RunsOfLine(1, model.HighlightFor(o), o);
  // Columns are 8 pixels wide: column 3 starts at 15 + 2 * 8 = 31 and column 6 at 15 + 5 * 8 = 55.
  // The last run goes on to 655, although the text itself ends at 15 + 11 * 8 = 103, so that the
  // rest of the row gets cleared too.
  EXPECT_EQ(Extents(runs), "15..31 31..55 55..655");
  EXPECT_EQ(runs[1].FirstCol, 3);
  EXPECT_EQ(runs[1].Count, 3);
  EXPECT_EQ(runs[1].TextColor, e.HighlightColors().TextColor());
  EXPECT_EQ(runs[1].BackColor, e.HighlightColors().BackColor());
  EXPECT_EQ(runs[0].TextColor, e.FixedFont().Color());

  // A highlight reaching past the visible columns stops at TextRight: nothing spills into
  // the right margin strip.
  e.SetSelection(2, 75, 2, 95, ceAtStart);
  // Brings the view back to offset 0, so that columns 1 to 80 are visible and the selection of
  // columns 75 to 94 is cut at column 80.
  e.Scroll(-e.HorzOffset(), 0);
  runs = model.RunsOfLine(2, model.HighlightFor(o), o);
  // The third run is the empty one after the highlight. It has no width here, because the
  // highlight already ends at the right edge, but it still has to be present.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].Right, TextRight);
  EXPECT_EQ(runs[2].Left, TextRight);
  EXPECT_EQ(runs[2].Right, TextRight);
}

// The enabled state comes first: a disabled control shows no highlight even when focused and with
// HideSelection off. For an enabled control, HideSelection matters just while the focus is
// elsewhere.
TEST(TZynRowModel, HighlightOnlyWhenEnabledAndFocusedOrNotHidden) {
  TEditorFixture f("hello world");
  TZynCustomEditor& e = *f.editor;
  e.SetSelection(1, 1, 1, 6, ceAtEnd);
  const TZynRowModel model(e);
  struct Case {
    const char* name;
    bool enabled, focused, hideSelection;
    bool highlighted;
  };
  const Case cases[] = {
      {"focused", true, true, true, true},
      {"unfocused, HideSelection on", true, false, true, false},
      {"unfocused, HideSelection off", true, false, false, true},
      {"disabled", false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e.SetHideSelection(c.hideSelection);
    TZynPaintOptions o = Focused(f.window);
    o.Enabled = c.enabled;
    o.Focused = c.focused;
    const TZynHighlight hl = model.HighlightFor(o);
    // A begin line of 0 means that there is no highlight, which works because lines count from 1.
    EXPECT_EQ(hl.BeginLine != 0, c.highlighted);
    const std::vector<TZynTextRun> runs = model.RunsOfLine(1, hl, o);
    // The selection starts at column 1, so the first run is either the highlighted "hello" or,
    // without a highlight, the normal run. Its colour therefore tells all three states apart:
    // highlighted, normal and greyed.
    EXPECT_EQ(runs[0].Highlighted, c.highlighted);
    EXPECT_EQ(runs[0].TextColor, c.highlighted ? e.HighlightColors().TextColor()
                                 : c.enabled   ? e.FixedFont().Color()
                                               : clGrayText);
  }
}

TEST(TZynRowModel, HighlightColumnsAreDisplayColumns) {
  TEditorFixture f("\tab\ncd");
  TZynCustomEditor& e = *f.editor;
  e.SetSelection(1, 2, 2, 2, ceAtEnd);
  const TZynRowModel model(e);
  EXPECT_EQ(model.HighlightFor(Focused(f.window)), (TZynHighlight{1, 9, 2, 2}));
  e.MoveCaretTo(1, 1, smCollapse);
  EXPECT_EQ(model.HighlightFor(Focused(f.window)), TZynHighlight{});
}

TEST(TZynRowModel, DrawsOnlyTheRowsOfTheClipAndClearsThePartialRow) {
  TEditorFixture f("one\ntwo\nthree");
  f.window.clientHeight = 205;  // 20 whole rows and 5 pixels of a partial one
  // The new height reaches the editor through this call; the visible row count, which the cases
  // below rely on, is worked out from it.
  f.editor->Resized();
  ASSERT_EQ(f.editor->VisibleRows(), 20);
  const TZynRowModel model(*f.editor);
  const TZynPaintOptions o = Focused(f.window);
  struct Case {
    const char* name;
    int top, bottom;
    std::int32_t firstRow, lastRow;
    bool partial;
  };
  // The clip's bottom is exclusive: 0 to 10 touches row 1 alone, and 12 to 25 touches row 2 (10 to
  // 20) and row 3 (20 to 30). A clip ending at 200 does not touch the partial row, yet the partial
  // row is still reported along with row 20. A first row greater than the last, 21 and 20, stands
  // for no whole rows at all.
  const Case cases[] = {
      {"the whole client area", 0, 205, 1, 20, true},
      {"the first row only", 0, 10, 1, 1, false},
      {"rows 2 and 3, clip inside them", 12, 25, 2, 3, false},
      {"the last whole row brings the partial row along", 190, 200, 20, 20, true},
      {"the partial row alone", 201, 205, 21, 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TZynPaintFrame frame = model.Build({0, c.top, 660, c.bottom}, o);
    if (c.firstRow <= c.lastRow) {
      ASSERT_FALSE(frame.Rows.empty());
      EXPECT_EQ(frame.Rows.front().Row, c.firstRow);
      EXPECT_EQ(frame.Rows.back().Row, c.lastRow);
    } else {
      EXPECT_TRUE(frame.Rows.empty());
    }
    EXPECT_EQ(frame.HasPartialRow, c.partial);
    if (c.partial) {
      // The partial row is given in full and not cut to the clip: a clip starting at 201 still
      // yields a rectangle starting at 200.
      EXPECT_EQ(frame.PartialRow, (TPixelRect{TextLeft, 200, TextRight, 205}));
    }
  }
  const TZynPaintFrame frame = model.Build({0, 0, 660, 205}, o);
  // Row numbers count from 1 but the vector from 0, so index 2 is row 3.
  EXPECT_EQ(frame.Rows[2].Line, 3);
  EXPECT_EQ(frame.Rows[3].Line, 0) << "rows below the text show no line";
  EXPECT_EQ(Picture(frame.Rows[3].Runs), "\"\"");
  EXPECT_EQ(frame.Rows[1].TextRect, (TPixelRect{TextLeft, 10, TextRight, 20}));
  EXPECT_EQ(frame.Rows[1].TextTop, 11) << "text stands one pixel below the row's top";
  // The strips are the margins left and right of the text area. Together with the rows and the
  // partial row they cover the whole client area, so no pixel keeps old contents.
  ASSERT_EQ(frame.Strips.size(), 2u);
  EXPECT_EQ(frame.Strips[0], (TPixelRect{0, 0, TextLeft, 205}));
  EXPECT_EQ(frame.Strips[1], (TPixelRect{TextRight, 0, 660, 205}));
}

TEST(TZynRowModel, RowsFollowTheTopLine) {
  std::string text;
  for (int i = 1; i <= 40; ++i) text += "line " + std::to_string(i) + "\n";
  TEditorFixture f(text);
  f.editor->SetTopLine(7);
  const TZynRowModel model(*f.editor);
  const TZynPaintFrame frame = model.Build({0, 0, 660, 200}, Focused(f.window));
  ASSERT_EQ(frame.Rows.size(), 20u);
  EXPECT_EQ(frame.Rows[0].Line, 7);
  EXPECT_EQ(Picture(frame.Rows[0].Runs), "\"line 7\"");
  EXPECT_EQ(frame.Rows[19].Line, 26);
}

TEST(TZynRowModel, BookmarkGlyphsGoInTheMarginOfTheirLine) {
  TEditorFixture f("one\ntwo\nthree\nfour");
  TZynCustomEditor& e = *f.editor;
  // Marker 4 is set before marker 0 on the same line, so the expected 0 cannot come from the order
  // of setting.
  e.SetMarkerAt(4, 3, 2);
  e.SetMarkerAt(0, 3, 1);
  e.SetMarkerAt(7, 1, 1);
  const TZynRowModel model(e);
  TZynPaintOptions o = Focused(f.window);
  struct Case {
    const char* name;
    int fontHeight;
    int leftMargin;
    bool show;
    int glyphWidth;
    int marker3;  // marker shown on line 3
    TPixelRect rect3;
  };
  // With rows of 10, row 3 starts at 20 and the 12 pixel high cell begins there, reaching 2 pixels
  // into the next row. With rows of 16 it starts at 32, and centring adds (16 - 12) / 2 = 2,
  // giving 34 to 46. A margin of 11 cannot hold the 12 pixel wide cell, so no marker is shown.
  const Case cases[] = {
      {"rows of 10: cell at the row's top", 9, 15, true, 120, 0, {1, 20, 13, 32}},
      {"rows of 16: cell centred", 15, 15, true, 120, 0, {1, 34, 13, 46}},
      {"margin narrower than a cell", 9, 11, true, 120, -1, {}},
      {"bookmarks hidden", 9, 15, false, 120, -1, {}},
      {"no bitmap", 9, 15, true, 0, -1, {}},
  };
  // Editor, model and options are shared by the cases, so each pass sets every varied value again
  // and the order of the cases does not matter.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.window.fontHeight = c.fontHeight;
    e.SetLeftMargin(c.leftMargin);
    // The font height is changed in the fake window, behind the editor's back; without this call
    // the rows would keep the height of the previous case.
    e.RecalcMetrics();
    e.SetShowBookmarks(c.show);
    o.GlyphBitmapWidth = c.glyphWidth;
    const TZynPaintFrame frame = model.Build({0, 0, 660, 200}, o);
    ASSERT_GE(frame.Rows.size(), 4u);
    EXPECT_EQ(frame.Rows[2].Marker, c.marker3) << "the lowest marker number of the line wins";
    if (c.marker3 >= 0) {
      EXPECT_EQ(frame.Rows[2].MarkerRect, c.rect3);
      EXPECT_EQ(frame.Rows[0].Marker, 7);
      EXPECT_EQ(frame.GlyphCellWidth, 12);
    }
    EXPECT_EQ(frame.Rows[1].Marker, -1);
  }
}

TEST(TZynRowModel, ExpandedLineForADrawLineHandler) {
  TEditorFixture f("a\tb");
  const TZynRowModel model(*f.editor);
  TZynPaintOptions o = Focused(f.window);
  o.WantExpanded = true;
  // The clip of 10 pixels takes in the first row alone. The tab fills columns 2 to 8, so the
  // expanded text has 1 + 7 + 1 = 9 characters.
  const TZynPaintFrame frame = model.Build({0, 0, 660, 10}, o);
  ASSERT_EQ(frame.Rows.size(), 1u);
  EXPECT_EQ(frame.Rows[0].Expanded, "a       b");
  EXPECT_EQ(frame.Rows[0].ExpandedLength, 9);
}
