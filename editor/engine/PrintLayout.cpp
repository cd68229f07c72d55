// Output lines of a text or a selection, and their placement on a text device.
#include "editor/engine/PrintLayout.h"

#include "common/TextCodec.h"
#include "editor/engine/CustomEditor.h"

#include <algorithm>

namespace zyn {

namespace {

// The characters of the expanded line that stand before the byte column col (1-based).
std::size_t ExpandedCharsBefore(const TZynCustomEditor& editor, std::int32_t line,
                                std::int32_t col) {
  TParaList& list = editor.Text();
  const char* text = nullptr;
  std::int32_t length = 0;
  list.GetLine(line, text, length);
  // A column past the end counts as the place just after the last byte (length + 1), so an empty
  // line always gives column 1.
  col = std::clamp(col, 1, length + 1);
  return static_cast<std::size_t>(list.PosToCol(text, length, col) - 1);
}

}  // namespace

void ForEachPrintLine(const TZynCustomEditor& editor, TPrintRange range,
                      const std::function<void(std::string_view line)>& line) {
  if (range == prAll) {
    const std::int32_t count = editor.LineCount();
    for (std::int32_t i = 1; i <= count; ++i) line(editor.GetPrintableLine(i, printLineLimit));
    return;
  }
  std::int32_t line1 = 0, col1 = 0, line2 = 0, col2 = 0;
  if (!editor.GetSelection(line1, col1, line2, col2)) return;
  for (std::int32_t i = line1; i <= line2; ++i) {
    std::string text = editor.GetPrintableLine(i, printLineLimit);
    // CharToByte turns the count of expanded characters into a byte offset, since resize works in
    // bytes and a character may take several.
    if (i == line2) text.resize(CharToByte(text, ExpandedCharsBefore(editor, i, col2)));
    if (i == line1) {
      // Each hidden character becomes one single-byte blank: with "äb" before the selection, three
      // bytes are replaced by two blanks. The minimum covers a selection that begins beyond the
      // characters left in text, which was cut at printLineLimit.
      const std::size_t blanks = std::min(ExpandedCharsBefore(editor, i, col1), CharCount(text));
      text.replace(0, CharToByte(text, blanks), blanks, ' ');
    }
    line(text);
  }
}

TTextDeviceLayout::TTextDeviceLayout(TTextDeviceMetrics metrics, ITextDeviceSink& sink)
    : metrics_(std::move(metrics)), sink_(sink) {}

void TTextDeviceLayout::WriteLine(std::string_view line) {
  if (line.empty()) {
    Advance(metrics_.FontHeight);
    return;
  }
  while (!line.empty()) {
    // The longest head of the line that fits, but at least one character.
    std::size_t end = 0;
    int width = 0;
    while (end < line.size()) {
      const std::size_t next = NextCharBoundary(line, end);
      const int w = metrics_.CharWidth(line.substr(end, next - end));
      // With a page 100 wide and characters 30 wide, three fit and the fourth would make 120, so
      // the piece ends after three. Without the test end > 0, a character wider than the page
      // would leave end at 0 and the outer loop would never finish.
      if (end > 0 && width + w > metrics_.PageWidth) break;
      width += w;
      end = next;
    }
    Draw(line.substr(0, end));
    line.remove_prefix(end);
    Advance(metrics_.FontHeight + 2);
  }
}

void TTextDeviceLayout::Advance(int height) {
  y_ += height;
  // With a page 100 high and a font 20 high the limit is 60: text lines land at 0, 22 and 44, and
  // the step to 66 turns the page. A position exactly on the limit still belongs to the page.
  if (y_ > metrics_.PageHeight - 2 * metrics_.FontHeight) {
    ++page_;
    y_ = 0;
  }
}

void TTextDeviceLayout::Draw(std::string_view piece) {
  // Advance only counts pages; the sink hears of them here. Empty lines may have turned several
  // pages since the last drawing, so NewPage can be called more than once in a row.
  for (; pagesBegun_ < page_; ++pagesBegun_) sink_.NewPage();
  sink_.DrawText(0, y_, piece);
}

}  // namespace zyn
