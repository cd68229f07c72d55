// Pages of text lines on a printer.
#include "scripts/windows/RowPrinting.h"

#include "scripts/windows/PrinterSetup.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextLayout>

#include <vector>

namespace zyn {

namespace {

// The printed lines of one text line: it is broken where it would run past the right margin.
void BreakLine(const QString& text, const QFont& font, qreal width, QPaintDevice* device,
               std::vector<QString>& out) {
  // An empty line still takes one printed line, so blank rows keep their height and count towards
  // the pages.
  if (text.isEmpty()) {
    out.emplace_back();
    return;
  }
  // The layout measures on the given device, so the breaks fit the printer's resolution and not
  // the screen's.
  QTextLayout layout(text, font, device);
  QTextOption option;
  // A break falls between words where it can and inside a word otherwise, so one long unbroken run
  // also stays within the margin.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width decides how many characters the line takes, so it is set before the start and
    // length are read.
    line.setLineWidth(width);
    out.push_back(text.mid(line.textStart(), line.textLength()));
  }
  layout.endLayout();
}

}  // namespace

// Every line is broken before the first page is painted, because "Page 1 of m" already needs the
// total.
int PaintRowPages(QPrinter& printer, const TRowPrint& job) {
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(10);
  painter.setFont(font);
  const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
  // The painter's origin is the corner of the printable area, not of the sheet, so only the size
  // of that area is kept.
  const QRectF page(0, 0, area.width(), area.height());
  const QFontMetricsF metrics(font, &printer);
  const qreal lineHeight = metrics.lineSpacing();
  std::vector<QString> printed;
  for (const QString& line : job.lines) BreakLine(line, font, page.width(), &printer, printed);
  // Two lines at the top for the heading, one at the bottom for the page number.
  const int perPage = std::max(1, static_cast<int>(page.height() / lineHeight) - 3);
  // Rounds up: with 60 lines a page, 61 printed lines give (61 + 59) / 60 = 2 pages. An empty job
  // still gets one page with its heading.
  const int pages = std::max(1, static_cast<int>((printed.size() + perPage - 1) / perPage));
  for (int p = 0; p < pages; ++p) {
    // Starting the painter has already opened the first page, so only later ones are asked for.
    if (p > 0) printer.newPage();
    painter.drawText(QRectF(page.left(), page.top(), page.width(), lineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, job.title);
    qreal y = page.top() + 2 * lineHeight;
    const std::size_t first = static_cast<std::size_t>(p) * perPage;
    for (std::size_t i = first; i < printed.size() && i < first + perPage; ++i) {
      // Text drawn at a point stands on its baseline, hence the ascent added to the line's top.
      painter.drawText(QPointF(page.left(), y + metrics.ascent()), printed[i]);
      y += lineHeight;
    }
    painter.drawText(QRectF(page.left(), page.bottom() - lineHeight, page.width(), lineHeight),
                     Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages));
  }
  painter.end();
  return pages;
}

void PrintRows(QWidget* parent, const TRowPrint& job) {
  QPrinter& printer = ProgramPrinter();
  // The name has to be set before painting starts, as it labels the print job.
  printer.setDocName(job.title);
  if (job.preview) {
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("Print Preview - %1").arg(job.title));
    // The preview may ask for its pages more than once, and each request lays the job out anew.
    // The job is captured by reference, which holds because exec returns before this function
    // does.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&job](QPrinter* to) { (void)PaintRowPages(*to, job); });
    preview.exec();
    return;
  }
  // The dialog sets up the shared program printer, so a printer chosen here is used without asking
  // next time.
  if (printer.printerName().isEmpty() && printer.outputFileName().isEmpty()) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print - %1").arg(job.title));
    if (dialog.exec() != QDialog::Accepted) return;
  }
  (void)PaintRowPages(printer, job);
}

}  // namespace zyn
