// The heads and feet of the report pages: a title with column headings (in a grey box or over
// a rule), the page number, and the script report's foot that names the script.
#pragma once

#include "scripts/reports/ReportBands.h"
#include "scripts/reports/ReportDocument.h"

#include <vector>

namespace zyn {

// The grey of the heading box.
inline constexpr int kHeadingGrey = 192;

struct THeading {
  const char* text;
  TTextAlign align;
};

// Title, then one heading over each column, then the body; the page number at the foot, right.
class TListDecor final : public TPageDecor {
public:
  // headingBox: the headings sit in a grey box; otherwise a rule runs under them.
  TListDecor(QString title, TColumns columns, std::vector<QString> headings, bool headingBox);

  void PaintHeader(TPagePainter& painter, const TPageFrame& frame, int pageNumber) const override;
  void PaintFooter(TPagePainter& painter, const TPageFrame& frame, int pageNumber,
                   const QString& note) const override;

  // The heights the frame must leave for head and foot.
  [[nodiscard]] static double HeaderHeight(const TTextMeasure& measure);
  [[nodiscard]] static double FooterHeight(const TTextMeasure& measure);

private:
  QString title_;
  TColumns columns_;
  std::vector<QString> headings_;
  bool headingBox_;
};

// No head; the foot carries the product title, "Report on:" with the page's script, and the
// page number, under a rule.
class TScriptDecor final : public TPageDecor {
public:
  void PaintHeader(TPagePainter&, const TPageFrame&, int) const override {}
  void PaintFooter(TPagePainter& painter, const TPageFrame& frame, int pageNumber,
                   const QString& note) const override;
  [[nodiscard]] static double FooterHeight(const TTextMeasure& measure);
};

// The word Page and the number in four positions, leading zeros shown as blanks: the number
// stands right-aligned in the width of four digits, ending at right.
void PaintPageNumber(TPagePainter& painter, double right, double top, int pageNumber);
// The same as text, as it reads: "Page    7".
[[nodiscard]] QString PageNumberText(int pageNumber);

// The product title the reports carry.
inline constexpr const char* kProductTitle = "Zyn Script Manager";

}  // namespace zyn
