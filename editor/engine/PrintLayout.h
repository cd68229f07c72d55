// Printing a text on a text device: the output lines of the whole text or of a selection,
// and where each of them lands on the pages of the printable area.
#pragma once

#include "common/SyntaxLanguage.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zyn {

class TZynCustomEditor;

enum TPrintRange : std::uint8_t { prAll, prSelection };

// An output line holds at most this many characters of its text line, tabs expanded.
inline constexpr std::size_t printLineLimit = 1024;

// Calls line for each output line of the editor, in order. prAll: every text line.
// prSelection: the lines from the selection's start to its end; on the first line the
// characters before the selection are blanks, so the selected text keeps its columns, and
// the last line ends with the last selected character. Without a selection prSelection
// gives no line. The selection's columns are taken in the expanded form, so a tab or a
// multi-byte character before them moves them as it moves the text.
void ForEachPrintLine(const TZynCustomEditor& editor, TPrintRange range,
                      const std::function<void(std::string_view line)>& line);

// Bytes [Start, Start + Length) of an output line in one style of its language.
struct TPrintRun {
  std::size_t Start = 0;
  std::size_t Length = 0;
  TZynSyntaxStyle Style = ssNormal;
  friend bool operator==(const TPrintRun&, const TPrintRun&) = default;
};
using TPrintRuns = std::vector<TPrintRun>;

// As above, with the style runs of each output line, covering it whole, when coloured is
// true and the editor colours its text; otherwise (plain) every line comes without runs.
// The blanks standing for the text before a selection are normal text.
void ForEachPrintLine(
    const TZynCustomEditor& editor, TPrintRange range, bool coloured,
    const std::function<void(std::string_view line, const TPrintRuns& runs)>& line);

// What the layout draws on: a page begins, a piece of text goes to a point (printer pixels
// from the top-left of the printable area, the point being the top of the text).
class ITextDeviceSink {
public:
  virtual ~ITextDeviceSink() = default;
  virtual void NewPage() = 0;
  virtual void DrawText(int x, int y, std::string_view text) = 0;
  // A piece of a coloured line in one style; a sink that does not colour draws it plain.
  virtual void DrawStyledText(int x, int y, std::string_view text, TZynSyntaxStyle style) {
    (void)style;
    DrawText(x, y, text);
  }
};

// The device's measures in printer pixels. CharWidth gets one character's bytes.
struct TTextDeviceMetrics {
  int PageWidth = 0;
  int PageHeight = 0;
  int FontHeight = 0;
  std::function<int(std::string_view ch)> CharWidth;
};

// Places output lines as a text device does: each line begins at the left edge; a line
// advances by the text's height plus 2 pixels, an empty line by the font's height; a line
// wider than the page goes on in the next line, broken after the last character that fits
// (at least one character per line, however narrow the page); a new page begins when the
// next line would come within two font heights of the bottom. Pages begin only when
// something is drawn on them, so no blank page follows the last text; the first page is
// the sink's from the start. A line with runs is drawn a run at a time, each piece of a
// broken line carrying the parts of the runs it holds.
class TTextDeviceLayout {
public:
  TTextDeviceLayout(TTextDeviceMetrics metrics, ITextDeviceSink& sink);

  void WriteLine(std::string_view line, const TPrintRuns& runs = {});

  // The page the next line goes to (1-based) and its top.
  [[nodiscard]] int Page() const { return page_; }
  [[nodiscard]] int Y() const { return y_; }

private:
  void Advance(int height);
  void Draw(std::string_view piece, std::size_t pieceStart, const TPrintRuns& runs);
  [[nodiscard]] int WidthOf(std::string_view text) const;

  TTextDeviceMetrics metrics_;
  ITextDeviceSink& sink_;
  int page_ = 1;
  int pagesBegun_ = 1;
  int y_ = 0;
};

}  // namespace zyn
