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
  // The result counts characters of the line as printed, with tabs widened. With tab stops every 8
  // columns, the b of "a\tb" has byte column 3 and display column 9, so 8 characters stand before
  // it. The clamp makes a column beyond the text count as the line's end.
  TParaList& list = editor.Text();
  const char* text = nullptr;
  std::int32_t length = 0;
  list.GetLine(line, text, length);
  col = std::clamp(col, 1, length + 1);
  return static_cast<std::size_t>(list.PosToCol(text, length, col) - 1);
}

// The style of every byte of an output line of text line `line`, from its paragraph's spans.
std::vector<TZynSyntaxStyle> PrintedStyles(const TZynCustomEditor& editor, std::int32_t line,
                                           const std::vector<std::int32_t>& sourceBytes) {
  const char* text = nullptr;
  std::int32_t length = 0;
  editor.Text().GetLine(line, text, length);
  const std::vector<TZynSyntaxStyle> lineStyles =
      editor.Syntax().StylesOfLine(editor.Text(), line, length);
  std::vector<TZynSyntaxStyle> styles;
  styles.reserve(sourceBytes.size());
  // Each entry is an offset into the text line, so the result has one style per output byte, and
  // every entry must lie below the size of lineStyles.
  for (const std::int32_t b : sourceBytes)
    styles.push_back(lineStyles[static_cast<std::size_t>(b)]);
  return styles;
}

// The runs of bytes of one style, in order.
TPrintRuns RunsOf(const std::vector<TZynSyntaxStyle>& styles) {
  TPrintRuns runs;
  for (std::size_t b = 0; b < styles.size(); ++b) {
    // A run opens with length 0 and the line below counts its first byte. Styles A A B give the
    // runs (0, 2, A) and (2, 1, B); no bytes give no runs.
    if (runs.empty() || runs.back().Style != styles[b]) runs.push_back({b, 0, styles[b]});
    ++runs.back().Length;
  }
  return runs;
}

}  // namespace

void ForEachPrintLine(const TZynCustomEditor& editor, TPrintRange range,
                      const std::function<void(std::string_view line)>& line) {
  ForEachPrintLine(editor, range, false,
                   [&line](std::string_view text, const TPrintRuns&) { line(text); });
}

void ForEachPrintLine(
    const TZynCustomEditor& editor, TPrintRange range, bool coloured,
    const std::function<void(std::string_view line, const TPrintRuns& runs)>& line) {
  // Without active highlighting the runs stay empty, which TTextDeviceLayout::Draw takes as plain
  // text.
  coloured = coloured && editor.Syntax().Active();
  // Both buffers are shared by the lambdas: printable refills them for its line and give reads
  // styles, so the two must be called in turn, line by line.
  std::vector<std::int32_t> sourceBytes;
  std::vector<TZynSyntaxStyle> styles;
  const auto printable = [&](std::int32_t i) {
    sourceBytes.clear();
    std::string text =
        editor.GetPrintableLine(i, printLineLimit, coloured ? &sourceBytes : nullptr);
    styles = coloured ? PrintedStyles(editor, i, sourceBytes) : std::vector<TZynSyntaxStyle>{};
    return text;
  };
  const auto give = [&](const std::string& text) {
    line(text, coloured ? RunsOf(styles) : TPrintRuns{});
  };
  if (range == prAll) {
    const std::int32_t count = editor.LineCount();
    for (std::int32_t i = 1; i <= count; ++i) give(printable(i));
    return;
  }
  std::int32_t line1 = 0, col1 = 0, line2 = 0, col2 = 0;
  // Without a selection the callback is never called.
  if (!editor.GetSelection(line1, col1, line2, col2)) return;
  for (std::int32_t i = line1; i <= line2; ++i) {
    std::string text = printable(i);
    if (i == line2) {
      // The end column is exclusive: with col2 at 1 nothing of the last line is kept and an empty
      // line is given.
      text.resize(CharToByte(text, ExpandedCharsBefore(editor, i, col2)));
      if (coloured) styles.resize(text.size());
    }
    if (i == line1) {
      // Blanks stand in for the unselected characters, so the selection keeps its printed column.
      // Characters and bytes differ here: for "éab" selected from b, blanks is 2 but replaced is
      // 3, leaving two blanks and b.
      const std::size_t blanks = std::min(ExpandedCharsBefore(editor, i, col1), CharCount(text));
      const std::size_t replaced = CharToByte(text, blanks);
      text.replace(0, replaced, blanks, ' ');
      if (coloured) {
        // Styles must stay one per byte of text: in that example three go and two come in, leaving
        // three for three bytes.
        styles.erase(styles.begin(), styles.begin() + static_cast<std::ptrdiff_t>(replaced));
        styles.insert(styles.begin(), blanks, ssNormal);
      }
    }
    give(text);
  }
}

TTextDeviceLayout::TTextDeviceLayout(TTextDeviceMetrics metrics, ITextDeviceSink& sink)
    : metrics_(std::move(metrics)), sink_(sink) {}

// Cuts the line into pieces no wider than the page, drawing each and then moving down. Runs keep
// offsets into the whole line, so pieceStart tells Draw where the piece lies in it.
void TTextDeviceLayout::WriteLine(std::string_view line, const TPrintRuns& runs) {
  std::size_t pieceStart = 0;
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
      // With a page width of 25 and characters 10 wide, two fit and the third would reach 30. The
      // test on end lets a character wider than the page through, as the outer loop would
      // otherwise never finish.
      if (end > 0 && width + w > metrics_.PageWidth) break;
      width += w;
      end = next;
    }
    Draw(line.substr(0, end), pieceStart, runs);
    line.remove_prefix(end);
    pieceStart += end;
    Advance(metrics_.FontHeight + 2);
  }
}

void TTextDeviceLayout::Advance(int height) {
  y_ += height;
  // With font height 10 and page height 100 the limit is 80: pieces 12 apart, starting at 0, fill
  // seven rows, and the step to 84 turns the page.
  if (y_ > metrics_.PageHeight - 2 * metrics_.FontHeight) {
    ++page_;
    y_ = 0;
  }
}

void TTextDeviceLayout::Draw(std::string_view piece, std::size_t pieceStart,
                             const TPrintRuns& runs) {
  // Advance only counts pages; the sink hears of them once something is drawn, so a page turn
  // after the last text yields no empty sheet.
  for (; pagesBegun_ < page_; ++pagesBegun_) sink_.NewPage();
  if (runs.empty()) {
    sink_.DrawText(0, y_, piece);
    return;
  }
  // The parts of the runs inside the piece, each placed after the width of the text before it.
  const std::size_t pieceEnd = pieceStart + piece.size();
  std::size_t at = pieceStart;
  int x = 0;
  for (const TPrintRun& run : runs) {
    // The runs must ascend. One that crosses a wrap is drawn in parts: bytes 3 to 8 of the line,
    // in a piece starting at 5, give 5 to 8 here.
    const std::size_t from = std::max(run.Start, at);
    const std::size_t to = std::min(run.Start + run.Length, pieceEnd);
    if (from >= to) continue;
    x += WidthOf(piece.substr(at - pieceStart, from - at));
    const std::string_view text = piece.substr(from - pieceStart, to - from);
    sink_.DrawStyledText(x, y_, text, run.Style);
    x += WidthOf(text);
    at = to;
  }
}

// Adds up single character widths just as WriteLine does, so styled parts end where the wrap
// measured them.
int TTextDeviceLayout::WidthOf(std::string_view text) const {
  int width = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = NextCharBoundary(text, at);
    width += metrics_.CharWidth(text.substr(at, next - at));
    at = next;
  }
  return width;
}

}  // namespace zyn
