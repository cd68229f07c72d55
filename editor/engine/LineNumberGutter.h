// The line-number gutter of a view: what each row of the left margin shows (the number of
// the text line that starts on it, none on the rows a long line wraps onto or on the empty
// paragraph after the last line break) and how wide the margin must be for the numbers of
// the whole text.
#pragma once

#include "editor/engine/CustomEditor.h"

#include <cstdint>
#include <vector>

namespace zyn {

struct TZynGutterRow {
  std::int32_t Row = 0;     // 1-based, from the top of the view
  std::int32_t Number = 0;  // the text line (paragraph) starting on the row, 0 for none
  bool Current = false;     // a row of the line the caret is on
  friend bool operator==(const TZynGutterRow&, const TZynGutterRow&) = default;
};

// The digits the highest line number needs, never fewer than MinDigits.
inline constexpr int MinGutterDigits = 2;
[[nodiscard]] int GutterDigits(std::int32_t lineCount);

// The margin the numbers need beside the bookmark cells (bookmarkMargin pixels), with half a
// character of space on either side of the numbers.
[[nodiscard]] int GutterMargin(const TZynCustomEditor& editor, int charWidth, int bookmarkMargin);

// The rows firstRow .. lastRow of the view that lie within the text.
[[nodiscard]] std::vector<TZynGutterRow> GutterRows(const TZynCustomEditor& editor,
                                                    std::int32_t firstRow, std::int32_t lastRow);

}  // namespace zyn
