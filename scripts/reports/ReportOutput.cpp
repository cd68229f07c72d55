// Painting report pages with QPainter.
#include "scripts/reports/ReportOutput.h"

#include "scripts/reports/ReportDocument.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>

namespace zyn {

namespace {

// Paints a range of report pages on a PDF file or a printer through one shared loop. The two entry
// points clamp the range, set up their device and begin a painter, then PaintPages scales the
// document's dots to the device and has each page paint itself through TQtPagePainter. A failure
// or a stop asked for by the progress callback comes back in the result, and the entry point then
// discards the output.
constexpr double kLineWidth = Pt(0.75);

// Paints pages on a device that has begun: dots scaled to the device's resolution.
TOutputResult PaintPages(const TReportDocument& document, QPainter& painter, int resolution,
                         int first, int last, const TPageProgress& progress,
                         const std::function<bool()>& newPage, bool colour) {
  TQtTextMeasure measure;
  TQtPagePainter pages(painter, measure, colour);
  const double scale = resolution / kDotsPerInch;
  const int count = last - first + 1;
  for (int i = first; i <= last; ++i) {
    // The painter already stands on a first page when it begins, so three pages need two calls.
    if (i > first && !newPage())
      return {false, false,
              QCoreApplication::translate("ReportOutput", "A new page could not be started.")};
    // The scale multiplies into the current transform; without save and restore a factor of 2
    // would become 4 on the second page.
    painter.save();
    painter.scale(scale, scale);
    document.PaintPage(pages, i);
    painter.restore();
    // Progress counts within the range: pages 2 to 4 report 1, 2 and 3 of 3. A false answer ends
    // the run without an error text, which tells a stop from a failure.
    if (progress && !progress(i - first + 1, count)) return {false, true, {}};
  }
  return {true, false, {}};
}

// Indexes count from 0 and a negative last means up to the end. Of 10 pages, 3 and -1 give 3 to 9,
// while 7 and 4 give page 7 alone.
void ClampRange(const TReportDocument& document, int& first, int& last) {
  first = std::clamp(first, 0, document.PageCount() - 1);
  if (last < 0 || last >= document.PageCount()) last = document.PageCount() - 1;
  last = std::max(last, first);
}

}  // namespace

TQtPagePainter::TQtPagePainter(QPainter& painter, const TQtTextMeasure& measure, bool colour)
    : painter_(painter), measure_(measure), colour_(colour) {}

const TTextMeasure& TQtPagePainter::Measure() const {
  return measure_;
}

// Qt draws from the baseline, so the ascent is added to top. A text 30 wide in a width of 100
// starts at x + 70 when right-aligned and at x + 35 when centred.
void TQtPagePainter::Text(double x, double top, double width, const QString& text, TFontRole role,
                          TTextAlign align) {
  if (text.isEmpty()) return;
  double left = x;
  if (align != taLeft) {
    const double w = measure_.Width(text, role);
    left = align == taRight ? x + width - w : x + (width - w) / 2;
  }
  painter_.setFont(measure_.Font(role));
  painter_.setPen(Qt::black);
  painter_.drawText(QPointF(left, top + measure_.Ascent(role)), text);
}

// Offsets are measured over the whole text before a piece rather than summed piece by piece, so
// rounding doesn't add up along the line.
void TQtPagePainter::StyledText(double x, double top, double width, const QString& text,
                                TFontRole role, std::span<const TSourcePiece> pieces) {
  if (!colour_) {
    Text(x, top, width, text, role, taLeft);
    return;
  }
  painter_.setFont(measure_.Font(role));
  const double base = top + measure_.Ascent(role);
  for (const TSourcePiece& piece : pieces) {
    // Paper is white: the light table's colours; a style without a colour of its own is black.
    const std::uint32_t rgb = SyntaxStyleRgb(piece.style, false);
    painter_.setPen(rgb == 0 ? QColor(Qt::black) : QColor(static_cast<QRgb>(rgb)));
    // Each piece starts where the text before it ends.
    const double left = x + measure_.Width(text.left(piece.start), role);
    painter_.drawText(QPointF(left, base), text.mid(piece.start, piece.length));
  }
}

void TQtPagePainter::Fill(const QRectF& box, int grey) {
  painter_.fillRect(box, QColor(grey, grey, grey));
}

void TQtPagePainter::Frame(const QRectF& box) {
  painter_.setPen(QPen(Qt::black, kLineWidth));
  // Without this a brush left on the painter would fill the box.
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(box);
}

void TQtPagePainter::Rule(double x1, double x2, double y) {
  painter_.setPen(QPen(Qt::black, kLineWidth));
  painter_.drawLine(QPointF(x1, y), QPointF(x2, y));
}

TOutputResult WriteReportPdf(const TReportDocument& document, const QString& path,
                             const QString& title, int first, int last,
                             const TPageProgress& progress, bool colour) {
  ClampRange(document, first, last);
  // QSaveFile writes to a temporary file and replaces the target on commit, so a failed or stopped
  // run leaves an existing file as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {false, false, file.errorString()};
  TOutputResult result;
  {
    // The writer lives in its own block so that it is finished and gone before the file is
    // committed.
    QPdfWriter writer(&file);
    writer.setResolution(static_cast<int>(kDotsPerInch));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Zyn Script Manager"));
    QPageLayout layout = document.Layout();
    // Page coordinates start at the paper's corner and already include the margins; margins kept
    // here would shift the pages by them a second time.
    layout.setMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&writer)) {
      file.cancelWriting();
      return {false, false,
              QCoreApplication::translate("ReportOutput", "The PDF file could not be started.")};
    }
    result = PaintPages(
        document, painter, writer.resolution(), first, last, progress,
        [&] { return writer.newPage(); }, colour);
    painter.end();
  }
  if (!result.ok) {
    file.cancelWriting();
    return result;
  }
  if (!file.commit()) return {false, false, file.errorString()};
  return result;
}

TOutputResult PrintReport(const TReportDocument& document, QPrinter& printer, int first, int last,
                          const TPageProgress& progress, bool colour) {
  ClampRange(document, first, last);
  // Puts the origin at the paper's corner, as the page coordinates expect. The page is set up
  // before begin so that the first page already has the right paper.
  printer.setFullPage(true);
  printer.setPageSize(document.Layout().pageSize());
  printer.setPageOrientation(document.Layout().orientation());
  QPainter painter;
  if (!painter.begin(&printer))
    return {false, false,
            QCoreApplication::translate("ReportOutput", "The printer could not be started.")};
  TOutputResult result = PaintPages(
      document, painter, printer.resolution(), first, last, progress,
      [&] { return printer.newPage(); }, colour);
  // The abort comes before end, which would otherwise complete the job with the pages painted so
  // far.
  if (!result.ok) printer.abort();
  painter.end();
  return result;
}

}  // namespace zyn
