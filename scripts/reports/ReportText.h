// The fonts of the printed reports and how their text is measured: sizes in dots of 1/1200
// inch, the unit every page is laid out in, so that the same layout paints on a printer, a
// PDF file and the screen.
#pragma once

#include <QString>

class QFont;

#include <cstdint>
#include <vector>

namespace zyn {

// Page layout unit: dots per inch. A printer, a PDF file or the screen scales from it.
inline constexpr double kDotsPerInch = 1200.0;
// Points (1/72 inch) in dots.
[[nodiscard]] constexpr double Pt(double points) noexcept {
  return points * kDotsPerInch / 72.0;
}

// The fonts a report uses, by what they print.
enum TFontRole : std::uint8_t {
  frTitle,    // a report's title
  frHeading,  // column headings, labels
  frBody,     // field values and source text
  frSmall,    // page numbers and footers
  frSource,   // a script's source lines, fixed-pitch so that their columns line up
};
inline constexpr int kFontRoleCount = 5;

enum TTextAlign : std::uint8_t { taLeft, taRight, taCentre };

// One line of a wrapped text: `length` characters from `start`.
struct TTextSpan {
  int start = 0;
  int length = 0;
  friend bool operator==(const TTextSpan&, const TTextSpan&) = default;
};

// How wide text prints and where it wraps. The page layout asks only this, so that pagination
// can be tested with a measure whose widths are known exactly.
class TTextMeasure {
public:
  virtual ~TTextMeasure() = default;
  // Distance from one line's top to the next one's in this font.
  [[nodiscard]] virtual double LineHeight(TFontRole role) const = 0;
  // From a line's top to its base line.
  [[nodiscard]] virtual double Ascent(TFontRole role) const = 0;
  [[nodiscard]] virtual double Width(const QString& text, TFontRole role) const = 0;
  // The lines text takes within width: broken after a blank where one fits, else inside a word;
  // every character of text lies in exactly one span. Empty text is one empty line.
  [[nodiscard]] virtual std::vector<TTextSpan> Wrap(const QString& text, TFontRole role,
                                                    double width) const = 0;
};

// The family the reports print in: Liberation Sans, which has Arial's widths, when it is
// installed, else the desktop's sans-serif font.
[[nodiscard]] QString ReportFontFamily();
// The fixed-pitch family sources print in: Liberation Mono (Courier New's widths) when it is
// installed, else the desktop's fixed-pitch font.
[[nodiscard]] QString SourceFontFamily();

// The measure of the real fonts, for one thread (fonts are per thread in Qt).
class TQtTextMeasure final : public TTextMeasure {
public:
  TQtTextMeasure();
  ~TQtTextMeasure() override;
  TQtTextMeasure(const TQtTextMeasure&) = delete;
  TQtTextMeasure& operator=(const TQtTextMeasure&) = delete;
  TQtTextMeasure(TQtTextMeasure&&) = delete;
  TQtTextMeasure& operator=(TQtTextMeasure&&) = delete;

  [[nodiscard]] double LineHeight(TFontRole role) const override;
  [[nodiscard]] double Ascent(TFontRole role) const override;
  [[nodiscard]] double Width(const QString& text, TFontRole role) const override;
  [[nodiscard]] std::vector<TTextSpan> Wrap(const QString& text, TFontRole role,
                                            double width) const override;

  // The font of a role, sized in dots.
  [[nodiscard]] const QFont& Font(TFontRole role) const;

private:
  struct TFonts;
  TFonts* fonts_;
};

// Tabs expanded to stops every eight characters, and line ends (CR LF, LF or a lone CR) as
// separate lines: a source as it prints.
[[nodiscard]] std::vector<QString> PrintedLines(const QString& source);

}  // namespace zyn
