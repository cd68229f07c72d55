// The row model: which rows a paint draws, how each splits into normal and highlighted
// runs, and where the bookmark glyphs go.
#include "editor/engine/EditorRows.h"

#include "common/TextCodec.h"
#include "editor/engine/CustomEditor.h"

#include <algorithm>
#include <array>

namespace zyn {

namespace {

// A line as display cells: the UTF-8 text with tabs expanded, the byte offset in it at
// which each display column starts (one entry more than there are columns), and the byte
// of the line each column shows.
struct TExpandedLine {
  std::string Text;
  std::vector<std::uint32_t> ColStart;
  std::vector<std::uint32_t> ColSource;
  // ColStart carries one closing entry, so the width is its size less one. "ab", a tab and "c"
  // with a tab size of 4 become five cells with offsets 0 to 5: six entries, width 5.
  [[nodiscard]] std::int32_t Width() const {
    return static_cast<std::int32_t>(ColStart.size()) - 1;
  }
};

// What a character shows as: a valid UTF-8 sequence as itself, any other byte as its
// Windows-1252 glyph, and a control character as its control picture so that it is seen.
void AppendShown(std::string& out, std::string_view text, std::size_t at, std::size_t next) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (next - at > 1) {
    out.append(text.substr(at, next - at));
  } else if (byte < 0x20) {
    // The control pictures stand in the order of the codes they show, so byte 0x01 becomes U+2401.
    // A tab does not get here, since Expand has already turned it into blanks.
    AppendUtf8(out, 0x2400 + byte);
  } else if (byte == 0x7F) {
    // DEL lies outside the 0x00 to 0x1F block, so its picture has a code point of its own.
    AppendUtf8(out, 0x2421);
  } else if (byte < 0x80) {
    out += static_cast<char>(byte);
  } else {
    AppendUtf8(out, Windows1252ToUnicode(byte));
  }
}

TExpandedLine Expand(std::string_view text, int tabSize) {
  TExpandedLine line;
  line.Text.reserve(text.size());
  line.ColStart.reserve(text.size() + 1);
  std::int32_t col = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '\t') {
      const std::int32_t stop = (col / tabSize + 1) * tabSize;
      for (; col < stop; ++col) {
        line.ColStart.push_back(static_cast<std::uint32_t>(line.Text.size()));
        line.ColSource.push_back(static_cast<std::uint32_t>(i));
        line.Text += ' ';
      }
      ++i;
      continue;
    }
    const std::size_t next = NextCharBoundary(text, i);
    line.ColStart.push_back(static_cast<std::uint32_t>(line.Text.size()));
    line.ColSource.push_back(static_cast<std::uint32_t>(i));
    AppendShown(line.Text, text, i, next);
    ++col;
    i = next;
  }
  line.ColStart.push_back(static_cast<std::uint32_t>(line.Text.size()));
  return line;
}

// A paint colours a paragraph far past the known states from a guess rather than wait.
constexpr std::int32_t paintGuessLimit = 2000;

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// Returns all zeros when nothing is to be highlighted, and RunsOfLine tests BeginLine against 0
// for that. Otherwise both ends of the selection are turned into display columns, because the runs
// are cut after tabs have been expanded.
TZynHighlight TZynRowModel::HighlightFor(const TZynPaintOptions& options) const {
  const TZynCustomEditor& e = editor_;
  if (!options.Enabled || !e.HasSelection() || (e.HideSelection() && !options.Focused)) return {};
  TParaList& list = e.Text();
  const auto displayCol = [&](const TLinePos& p) {
    const char* text = nullptr;
    std::int32_t length = 0;
    list.GetLine(p.Line, text, length);
    return list.PosToCol(text, length, p.Col);
  };
  const TEditorViewState& v = e.View();
  return {v.SelStartLine.Line, displayCol(v.SelStartLine), v.SelEndLine.Line,
          displayCol(v.SelEndLine)};
}

std::vector<TZynTextRun> TZynRowModel::RunsOfLine(std::int32_t line, const TZynHighlight& hl,
                                                  const TZynPaintOptions& options,
                                                  std::string* expanded,
                                                  std::int32_t* expandedLength) const {
  const TZynCustomEditor& e = editor_;
  const TEditorScrollState& s = e.ScrollState();
  const int left = e.LeftMargin();
  const int textRight = left + s.VisibleCols * s.CharWidth;
  const TZynColor textColor = options.Enabled ? e.FixedFont().Color() : clGrayText;
  std::vector<TZynTextRun> runs;
  const auto add = [&](std::string text, std::int32_t firstCol, std::int32_t count, int x0, int x1,
                       bool highlighted) {
    TZynTextRun run;
    run.Ascii = IsAscii(text);
    run.Text = std::move(text);
    run.FirstCol = firstCol;
    run.Count = count;
    run.Left = x0;
    run.Right = x1;
    run.Highlighted = highlighted;
    run.TextColor = highlighted ? e.HighlightColors().TextColor() : textColor;
    run.BackColor = highlighted ? e.HighlightColors().BackColor() : options.Background;
    runs.push_back(std::move(run));
  };

  if (line < 1 || line > e.LineCount()) {
    if (expanded) expanded->clear();
    if (expandedLength) *expandedLength = 0;
    add({}, 0, 0, left, textRight, false);
    return runs;
  }
  const char* raw = nullptr;
  std::int32_t rawLength = 0;
  e.Text().GetLine(line, raw, rawLength);
  const TExpandedLine ex =
      Expand(std::string_view(raw, static_cast<std::size_t>(std::max(rawLength, 0))),
             std::max<int>(1, e.TabSize()));
  if (expanded) *expanded = ex.Text;
  if (expandedLength) *expandedLength = ex.Width();

  const std::int32_t horz = e.HorzOffset();
  const std::int32_t n = std::clamp(ex.Width() - horz, 0, s.VisibleCols);
  if (n == 0) {
    add({}, 0, 0, left, textRight, false);
    return runs;
  }
  const std::int32_t c0 = horz + 1;
  std::int64_t d = n;
  std::int64_t h = 0;
  if (hl.BeginLine != 0 && line >= hl.BeginLine && line <= hl.EndLine) {
    if (line > hl.BeginLine && line < hl.EndLine) {
      d = 0;
      h = n;
    } else if (line == hl.BeginLine && line == hl.EndLine) {
      // The start is cut to the view before the length is taken from it: a selection
      // that begins left of the view shows only its visible part, not its full length
      // shifted to the view's first column.
      d = std::clamp<std::int64_t>(static_cast<std::int64_t>(hl.BeginCol) - c0, 0, n);
      h = static_cast<std::int64_t>(hl.EndCol) - c0 - d;
    } else if (line == hl.BeginLine) {
      d = static_cast<std::int64_t>(hl.BeginCol) - c0;
      h = n - d;
    } else {
      d = 0;
      h = hl.EndCol >= c0 ? static_cast<std::int64_t>(hl.EndCol) - c0 : 0;
    }
  }
  d = std::clamp<std::int64_t>(d, 0, n);
  h = std::clamp<std::int64_t>(h, 0, n - d);

  const auto piece = [&](std::int64_t from, std::int64_t count) {
    const std::uint32_t a = ex.ColStart[static_cast<std::size_t>(horz + from)];
    const std::uint32_t b = ex.ColStart[static_cast<std::size_t>(horz + from + count)];
    return ex.Text.substr(a, b - a);
  };
  const std::vector<TZynSyntaxStyle> styles =
      e.Syntax().Active() ? e.Syntax().StylesOfLine(e.Text(), line, rawLength, paintGuessLimit)
                          : std::vector<TZynSyntaxStyle>{};
  const auto styleAt = [&](std::int64_t from) {
    if (styles.empty()) return ssNormal;
    return styles[ex.ColSource[static_cast<std::size_t>(horz + from)]];
  };
  // A piece outside the selection, split where its style changes; its last run reaches x1.
  const auto addPlain = [&](std::int64_t from, std::int64_t count, int x0, int x1) {
    std::int64_t at = from;
    do {
      std::int64_t next = at + 1;
      while (next < from + count && styleAt(next) == styleAt(at)) ++next;
      if (count == 0) next = at;
      const int right =
          next >= from + count ? x1 : x0 + static_cast<int>(next - from) * s.CharWidth;
      add(piece(at, next - at), c0 + static_cast<std::int32_t>(at),
          static_cast<std::int32_t>(next - at), x0 + static_cast<int>(at - from) * s.CharWidth,
          right, false);
      if (count > 0 && options.Enabled) runs.back().Syntax = styleAt(at);
      at = next;
    } while (at < from + count);
  };
  int x = left;
  if (d == n) {
    addPlain(0, n, x, textRight);
    return runs;
  }
  if (d > 0) {
    const int x1 = x + static_cast<int>(d) * s.CharWidth;
    addPlain(0, d, x, x1);
    x = x1;
  }
  if (h > 0) {
    const int x1 = std::min(textRight, x + static_cast<int>(h) * s.CharWidth);
    add(piece(d, h), c0 + static_cast<std::int32_t>(d), static_cast<std::int32_t>(h), x, x1, true);
    x = x1;
  }
  // The last run is drawn even when it holds no character: it clears the rest of the row.
  addPlain(d + h, n - d - h, x, textRight);
  return runs;
}

TZynPaintFrame TZynRowModel::Build(const TPixelRect& clip, const TZynPaintOptions& options) const {
  const TZynCustomEditor& e = editor_;
  const TEditorScrollState& s = e.ScrollState();
  const int lineHeight = std::max(1, s.LineHeight);
  const int left = e.LeftMargin();
  const int textRight = left + s.VisibleCols * s.CharWidth;
  TZynPaintFrame frame;
  frame.Background = options.Background;
  frame.Highlight = HighlightFor(options);

  // Rows count from 1 and clip.bottom is exclusive: with rows of 16 pixels a clip from 40 to 80
  // covers rows 3 to 5.
  const std::int32_t firstRow = std::max(0, clip.top) / lineHeight + 1;
  std::int32_t lastRow = (clip.bottom + lineHeight - 1) / lineHeight;
  // A clip that ends in the last whole row also takes in the partial row below it, so that
  // leftover strip is filled too.
  if (lastRow == s.VisibleRows) lastRow = s.VisibleRows + 1;

  // The text area is at least one column wide and can exceed a tiny client area; the maximum keeps
  // the right strip from having a negative width.
  const int clientWidth = std::max(options.ClientWidth, textRight);
  frame.Strips.push_back({0, 0, left, options.ClientHeight});
  frame.Strips.push_back({textRight, 0, clientWidth, options.ClientHeight});

  // Bookmark cells are a tenth of the bitmap's width; none fit a margin narrower than one.
  std::array<std::int32_t, MarkerCount> markerLines{};
  const int cellWidth = options.GlyphBitmapWidth / MarkerCount;
  const bool glyphs = e.ShowBookmarks() && cellWidth > 0 && cellWidth <= left;
  if (glyphs) {
    frame.GlyphCellWidth = cellWidth;
    frame.GlyphCellHeight = options.GlyphBitmapHeight;
    TParaList& list = e.Text();
    for (int i = 0; i < MarkerCount; ++i) {
      const TParaPos m = list.Marker(i);
      std::int32_t col = 0;
      // Marker positions are resolved to lines once per frame, before the row loop. An unset
      // marker gets 0, which matches no row with text.
      markerLines[static_cast<std::size_t>(i)] =
          m.Para == 0 ? 0 : list.ParaPosToLine(m.Para, m.Pos, col);
    }
  }

  const std::int32_t drawnLast = std::min(lastRow, s.VisibleRows);
  for (std::int32_t row = firstRow; row <= drawnLast; ++row) {
    TZynPaintRow r;
    r.Row = row;
    const std::int64_t line = static_cast<std::int64_t>(e.TopLine()) + row - 1;
    r.Line = line <= e.LineCount() ? static_cast<std::int32_t>(line) : 0;
    const int top = (row - 1) * lineHeight;
    r.TextRect = {left, top, textRight, std::min(top + lineHeight, options.ClientHeight)};
    r.TextTop = top + 1;
    r.Runs = RunsOfLine(r.Line, frame.Highlight, options,
                        options.WantExpanded ? &r.Expanded : nullptr, &r.ExpandedLength);
    if (glyphs && r.Line != 0) {
      for (int i = 0; i < MarkerCount; ++i) {
        // The loop stops at the first match, so when several markers share a line the lowest index
        // is drawn.
        if (markerLines[static_cast<std::size_t>(i)] != r.Line) continue;
        r.Marker = i;
        int y = top;
        // Centres the glyph only if at least two pixels are spare: a 16-pixel bitmap in a 20-pixel
        // row moves down by 2, in a 17-pixel row it stays at the top.
        if (lineHeight >= options.GlyphBitmapHeight + 2)
          y += (lineHeight - options.GlyphBitmapHeight) / 2;
        r.MarkerRect = {1, y, 1 + cellWidth, y + options.GlyphBitmapHeight};
        break;
      }
    }
    frame.Rows.push_back(std::move(r));
  }
  // The partial row is only filled and gets no text. Its bottom is kept at or below its top edge,
  // so the rectangle can be empty but not inverted.
  if (s.VisibleRows < lastRow) {
    frame.HasPartialRow = true;
    const int top = s.VisibleRows * lineHeight;
    frame.PartialRow = {left, top, textRight, std::max(top, options.ClientHeight)};
  }
  return frame;
}

}  // namespace zyn
