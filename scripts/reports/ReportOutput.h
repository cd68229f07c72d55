// Reports on paper and in PDF files: the page painter on QPainter, printing a range of pages
// on a printer and writing a PDF file whole or not at all.
#pragma once

#include "scripts/reports/ReportBand.h"

#include <QString>

#include <functional>

class QPainter;
class QPrinter;

namespace zyn {

class TReportDocument;
class TQtTextMeasure;

// Paints on a QPainter whose transform maps dots to the device.
class TQtPagePainter final : public TPagePainter {
public:
  // colour: whether styled text prints in its style's colour, else black.
  TQtPagePainter(QPainter& painter, const TQtTextMeasure& measure, bool colour = true);

  void Text(double x, double top, double width, const QString& text, TFontRole role,
            TTextAlign align) override;
  void StyledText(double x, double top, double width, const QString& text, TFontRole role,
                  std::span<const TSourcePiece> pieces) override;
  void Fill(const QRectF& box, int grey) override;
  void Frame(const QRectF& box) override;
  void Rule(double x1, double x2, double y) override;
  [[nodiscard]] const TTextMeasure& Measure() const override;

private:
  QPainter& painter_;
  const TQtTextMeasure& measure_;
  bool colour_;
};

// Told after each page; false stops the output.
using TPageProgress = std::function<bool(int pagesDone, int pagesInAll)>;

struct TOutputResult {
  bool ok = false;
  bool cancelled = false;
  QString error;  // why it failed, for the message
};

// colour: whether source text prints in its language's colours (else plain black).
// Writes pages [first, last] (0-based, clamped) to a PDF file. The file appears only when
// every page is written; a failure or a stop leaves an existing file as it was.
[[nodiscard]] TOutputResult WriteReportPdf(const TReportDocument& document, const QString& path,
                                           const QString& title, int first = 0, int last = -1,
                                           const TPageProgress& progress = {}, bool colour = true);

// Prints pages [first, last] on printer, which is set to the report's paper and orientation.
[[nodiscard]] TOutputResult PrintReport(const TReportDocument& document, QPrinter& printer,
                                        int first = 0, int last = -1,
                                        const TPageProgress& progress = {}, bool colour = true);

}  // namespace zyn
