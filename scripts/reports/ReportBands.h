// The bands the reports print: a row of columns whose cells wrap within their width (the
// list reports' details), and a script with its labelled fields and its whole source.
#pragma once

#include "scripts/reports/ReportBand.h"

#include <memory>
#include <vector>

namespace zyn {

// A column of a row band, from the band's left edge.
struct TColumn {
  double x = 0;
  double width = 0;
  TTextAlign align = taLeft;
};
using TColumns = std::shared_ptr<const std::vector<TColumn>>;

// Space above and below the text of a row.
inline constexpr double kRowPadding = Pt(1.5);

// One row of cells in the body font. A cell wider than its column wraps onto further lines
// and the row grows; the row is one strip. Control characters print as blanks.
class TColumnsBand final : public TBand {
public:
  TColumnsBand(TColumns columns, const std::vector<QString>& values, const TTextMeasure& measure);

  [[nodiscard]] std::size_t StripCount() const override { return 1; }
  [[nodiscard]] TStrip Strip(std::size_t) const override { return {height_, false}; }
  void Paint(TPagePainter& painter, double x, double top, double width, std::size_t first,
             std::size_t last) const override;

  [[nodiscard]] QString Value(std::size_t column) const;

private:
  TColumns columns_;
  QString values_;  // the cells, each followed by a unit separator
  std::vector<std::uint16_t> lines_;
  double height_ = 0;
};

// The fields of a script as the script report prints them.
struct TScriptFields {
  QString name;
  QString description;
  QString revision;
  QString date;
  QString scriptType;
  QString extension;
  QString source;
};

// A script: a framed block of its labelled fields and a rule (kept with the first source
// line), then every line of its source in the fixed-pitch font, wrapped within the band, one
// strip each, and a closing
// rule. A long source runs on over as many pages as it needs. Its page note is its name.
// When the extension names a language, the source prints in its styles, the language run over
// the lines in order so that a comment or string carries on from line to line.
class TScriptBand final : public TBand {
public:
  TScriptBand(const TScriptFields& fields, double width, const TTextMeasure& measure);

  [[nodiscard]] std::size_t StripCount() const override { return lines_.size() + 2; }
  [[nodiscard]] TStrip Strip(std::size_t index) const override;
  void Paint(TPagePainter& painter, double x, double top, double width, std::size_t first,
             std::size_t last) const override;
  [[nodiscard]] QString PageNote() const override { return name_; }
  [[nodiscard]] bool Coloured() const override { return !pieces_.empty(); }

  // The printed source lines, in order.
  [[nodiscard]] std::size_t SourceLineCount() const { return lines_.size(); }
  // The text of a printed source line, and its styled pieces (none when the source is plain).
  [[nodiscard]] QString SourceLine(std::size_t line) const;
  [[nodiscard]] std::vector<TSourcePiece> SourcePieces(std::size_t line) const;

private:
  struct TField {
    const char* label;
    QString value;
    int lines = 1;
  };
  struct TLine {
    std::uint32_t paragraph;
    TTextSpan span;
    std::uint32_t firstPiece = 0;  // [firstPiece, lastPiece) in pieces_
    std::uint32_t lastPiece = 0;
  };
  void PaintBlock(TPagePainter& painter, double x, double top, double width) const;
  // Cuts the styles of the paragraph's characters into the pieces of its printed lines from
  // line first on.
  void AddPieces(std::size_t first, const std::vector<TZynSyntaxStyle>& styles);

  QString name_;
  TField fields_[6];
  double rowHeights_[3] = {0, 0, 0};
  double blockHeight_ = 0;
  double lineHeight_ = 0;
  double sourceLineHeight_ = 0;
  std::vector<QString> paragraphs_;
  std::vector<TLine> lines_;
  std::vector<TSourcePiece> pieces_;
};

// Text for a single-line cell: control characters (line ends, tabs) as blanks.
[[nodiscard]] QString CellText(const QString& text);

}  // namespace zyn
