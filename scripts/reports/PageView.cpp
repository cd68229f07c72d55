// Painting a report page on the screen.
#include "scripts/reports/PageView.h"

#include "scripts/reports/ReportDocument.h"
#include "scripts/reports/ReportOutput.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace zyn {

TPageView::TPageView(std::shared_ptr<const TReportDocument> document, QWidget* parent)
    : QWidget(parent), document_(std::move(document)) {
  // Qt no longer clears the background, so paintEvent must cover the whole exposed area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSizeF TPageView::Paper() const {
  return document_->Frame().paper;
}

// Out of range goes to the nearest page: of 10 pages, 12 shows index 9. The document must have at
// least one page, or the bounds would cross.
void TPageView::SetPage(int index) {
  page_ = std::clamp(index, 0, document_->PageCount() - 1);
  update();
}

void TPageView::SetScale(double scale) {
  scale_ = scale;
  resize(sizeHint());
  updateGeometry();
  // Needed even after resize, which does nothing when the rounded size stays the same.
  update();
}

QSize TPageView::sizeHint() const {
  const QSizeF paper = Paper() * scale_;
  return QSize(static_cast<int>(std::ceil(paper.width())) + 2 * kPaperGap,
               static_cast<int>(std::ceil(paper.height())) + 2 * kPaperGap);
}

void TPageView::SetColour(bool colour) {
  if (colour == colour_) return;
  colour_ = colour;
  update();
}

void TPageView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), palette().color(QPalette::Dark));
  const QSizeF paper = Paper() * scale_;
  const QRectF sheet(kPaperGap, kPaperGap, paper.width(), paper.height());
  // The shadow goes down before the sheet, so only its right and lower edges show.
  painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 80));
  painter.fillRect(sheet, Qt::white);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setClipRect(sheet);
  // Moved before scaling, so the gap stays in pixels: at scale 0.1 the dot (1000, 500) lands on
  // pixel (112, 62).
  painter.translate(sheet.topLeft());
  painter.scale(scale_, scale_);
  TQtTextMeasure measure;
  TQtPagePainter pages(painter, measure, colour_);
  document_->PaintPage(pages, page_);
}

}  // namespace zyn
