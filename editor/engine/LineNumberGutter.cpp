// The gutter's rows and width.
#include "editor/engine/LineNumberGutter.h"

#include <algorithm>

namespace zyn {

int GutterDigits(std::int32_t lineCount) {
  int digits = 1;
  for (std::int32_t n = std::max(lineCount, 1); n >= 10; n /= 10) ++digits;
  return std::max(digits, MinGutterDigits);
}

int GutterMargin(const TZynCustomEditor& editor, int charWidth, int bookmarkMargin) {
  const int width = std::max(charWidth, 1);
  return bookmarkMargin + GutterDigits(editor.TextLineCount()) * width + width;
}

std::vector<TZynGutterRow> GutterRows(const TZynCustomEditor& editor, std::int32_t firstRow,
                                      std::int32_t lastRow) {
  std::vector<TZynGutterRow> rows;
  TParaList& list = editor.Text();
  const std::int32_t caretPara = editor.CaretParaPos().Para;
  // The empty paragraph after the last line break is no line of the file; a text without
  // lines still shows its first.
  const std::int32_t lines = std::max(editor.TextLineCount(), 1);
  for (std::int32_t row = std::max(firstRow, 1); row <= lastRow; ++row) {
    const std::int64_t line = static_cast<std::int64_t>(editor.TopLine()) + row - 1;
    if (line > editor.LineCount()) break;
    std::int32_t offset = 0;
    const std::int32_t para = list.LineToParaPos(static_cast<std::int32_t>(line), offset);
    rows.push_back({row, offset == 0 && para <= lines ? para : 0, para == caretPara});
  }
  return rows;
}

}  // namespace zyn
