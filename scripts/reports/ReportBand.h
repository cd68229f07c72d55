// The band model of the reports: a band is what one record (or a page's head or foot)
// prints, cut into strips that a page break may fall between.
#pragma once

#include "common/SyntaxLanguage.h"
#include "scripts/reports/ReportText.h"

#include <QRectF>
#include <QString>

#include <cstddef>
#include <span>

namespace zyn {

// A piece of a printed source line in one style: length characters from start, counted from
// the line's first character.
struct TSourcePiece {
  int start = 0;
  int length = 0;
  TZynSyntaxStyle style = ssNormal;
  friend bool operator==(const TSourcePiece&, const TSourcePiece&) = default;
};

// Where a page paints: the few things a report draws. A painter on paper, a PDF file or the
// screen implements it; tests record the calls.
class TPagePainter {
public:
  virtual ~TPagePainter() = default;
  // One line of text whose top lies at top, aligned within [x, x + width).
  virtual void Text(double x, double top, double width, const QString& text, TFontRole role,
                    TTextAlign align) = 0;
  // A line of source text whose pieces print in the colours of their styles. A painter that
  // prints plain draws it as any other text.
  virtual void StyledText(double x, double top, double width, const QString& text, TFontRole role,
                          std::span<const TSourcePiece> /*pieces*/) {
    Text(x, top, width, text, role, taLeft);
  }
  // A box filled with a grey of this level (0 black, 255 white), without an outline.
  virtual void Fill(const QRectF& box, int grey) = 0;
  // The outline of a box.
  virtual void Frame(const QRectF& box) = 0;
  // A horizontal rule from x1 to x2 at y.
  virtual void Rule(double x1, double x2, double y) = 0;
  // The measure of the fonts this painter prints with.
  [[nodiscard]] virtual const TTextMeasure& Measure() const = 0;
};

// A horizontal slice of a band that is kept whole on one page. keepWithNext keeps it on the
// page of the strip after it (a script's heading with its first source line).
struct TStrip {
  double height = 0;
  bool keepWithNext = false;
};

// One band formed for its record: its strips, and how they paint.
class TBand {
public:
  virtual ~TBand() = default;
  [[nodiscard]] virtual std::size_t StripCount() const = 0;
  [[nodiscard]] virtual TStrip Strip(std::size_t index) const = 0;
  // Paints the strips [first, last) at x with the top of strip first at top, within width.
  virtual void Paint(TPagePainter& painter, double x, double top, double width, std::size_t first,
                     std::size_t last) const = 0;
  // What the footer of a page that holds this band names (the script's name); empty for none.
  [[nodiscard]] virtual QString PageNote() const { return {}; }
  // Whether it prints text in colours, so that a plain print is worth offering.
  [[nodiscard]] virtual bool Coloured() const { return false; }
};

}  // namespace zyn
