// The row model of one paint: for every row the clip box touches, the runs of text to draw
// with their display columns, pixel extents and colours, the bookmark glyph, and the strips
// and partial row to fill. The window draws what it is given and decides nothing.
#pragma once

#include "editor/engine/Colors.h"
#include "editor/engine/EditorPlatform.h"
#include "editor/engine/SyntaxHighlighter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zyn {

class TZynCustomEditor;

// The selection as painting sees it: start and end line and the display column of each
// (the end column itself is not highlighted); all four are 0 when nothing is highlighted.
struct TZynHighlight {
  std::int32_t BeginLine = 0;
  std::int32_t BeginCol = 0;
  std::int32_t EndLine = 0;
  std::int32_t EndCol = 0;
  friend bool operator==(const TZynHighlight&, const TZynHighlight&) = default;
};

// One run of a row, drawn opaque over [Left, Right) and clipped to it. Text is valid UTF-8
// with tabs expanded to blanks and one character per display column; an empty text only
// fills the rectangle with BackColor.
struct TZynTextRun {
  std::string Text;
  std::int32_t FirstCol = 0;  // display column of the first character
  std::int32_t Count = 0;     // characters (display columns) in Text
  int Left = 0;
  int Right = 0;
  bool Highlighted = false;
  // True when Text is plain ASCII, so that it can be drawn in one call.
  bool Ascii = true;
  TZynColor TextColor = clWindowText;
  TZynColor BackColor = clWindow;
  // What the text is in its language; the window draws a normal run in TextColor and any
  // other in its style's colour, and a highlighted run always in the selection's colours.
  TZynSyntaxStyle Syntax = ssNormal;
};

// One row of the view. Line is 0 for a row below the text's end.
struct TZynPaintRow {
  std::int32_t Row = 0;
  std::int32_t Line = 0;
  TPixelRect TextRect;  // the row's text area, LeftMargin .. TextRight
  int TextTop = 0;      // text is drawn one pixel below the row's top
  std::vector<TZynTextRun> Runs;
  // The bookmark drawn in the margin (-1 for none) and where its cell goes.
  int Marker = -1;
  TPixelRect MarkerRect;
  // For OnDrawLine: the whole line with tabs expanded, and its length in characters.
  std::string Expanded;
  std::int32_t ExpandedLength = 0;
};

// What the window knows that the model does not.
struct TZynPaintOptions {
  bool Enabled = true;
  bool Focused = false;
  // The control's background colour.
  TZynColor Background = clWindow;
  // The client area; the strips beside the text area run over its whole height.
  int ClientWidth = 0;
  int ClientHeight = 0;
  // The size of the bookmark bitmap (ten cells side by side); 0 when none is loaded.
  int GlyphBitmapWidth = 0;
  int GlyphBitmapHeight = 0;
  // Fill TZynPaintRow::Expanded, for an OnDrawLine handler.
  bool WantExpanded = false;
};

struct TZynPaintFrame {
  TZynColor Background = clWindow;
  // The strips left and right of the text area over the whole client height.
  std::vector<TPixelRect> Strips;
  std::vector<TZynPaintRow> Rows;
  // The text area of the row below the last whole one, when the clip reaches it.
  bool HasPartialRow = false;
  TPixelRect PartialRow;
  TZynHighlight Highlight;
  int GlyphCellWidth = 0;
  int GlyphCellHeight = 0;
};

// Builds the frames of one view.
class TZynRowModel {
public:
  explicit TZynRowModel(const TZynCustomEditor& editor) : editor_(editor) {}

  // The rows from the clip box's first to its last, as a paint of that box draws them.
  [[nodiscard]] TZynPaintFrame Build(const TPixelRect& clip, const TZynPaintOptions& options) const;

  // The highlight range that a paint with these options shows.
  [[nodiscard]] TZynHighlight HighlightFor(const TZynPaintOptions& options) const;

  // The runs of one line in the view (a line beyond the text gives one empty run).
  [[nodiscard]] std::vector<TZynTextRun> RunsOfLine(std::int32_t line, const TZynHighlight& hl,
                                                    const TZynPaintOptions& options,
                                                    std::string* expanded = nullptr,
                                                    std::int32_t* expandedLength = nullptr) const;

private:
  const TZynCustomEditor& editor_;
};

}  // namespace zyn
