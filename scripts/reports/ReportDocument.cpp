// Bands placed on pages and painted with their page header and footer.
#include "scripts/reports/ReportDocument.h"

#include <algorithm>
#include <cassert>

namespace zyn {

// Owns the bands of a report and the pages that refer to them by index. Add passes bands to the
// paginator in print order, and Finish takes the resulting pages over; until then the page count
// is 0 and Page, NoteOf and PaintPage must not be called. Painting changes nothing in the
// document, so pages can be painted repeatedly and in any order.
TReportDocument::TReportDocument(QPageLayout layout, TPageFrame frame,
                                 std::unique_ptr<TPageDecor> decor)
    : layout_(std::move(layout)), frame_(frame), decor_(std::move(decor)), paginator_(frame) {}

TReportDocument::~TReportDocument() = default;

void TReportDocument::Add(std::unique_ptr<TBand> band) {
  assert(!finished_ && "no band is added after Finish");
  // The number given to the paginator is the band's index in bands_, so this must come before the
  // push_back.
  paginator_.Add(static_cast<std::uint32_t>(bands_.size()), *band);
  bands_.push_back(std::move(band));
}

void TReportDocument::Finish() {
  if (finished_) return;
  finished_ = true;
  paginator_.Finish();
  pages_ = paginator_.TakePages();
}

const TReportPage& TReportDocument::Page(int index) const {
  assert(finished_ && index >= 0 && index < PageCount() && "a page of a finished report");
  return pages_[static_cast<std::size_t>(index)];
}

// A page without a noting band (negative noteBand) and a band with an empty note both fall back to
// the default.
QString TReportDocument::NoteOf(int index) const {
  const TReportPage& page = Page(index);
  if (page.noteBand >= 0) {
    QString note = bands_[static_cast<std::size_t>(page.noteBand)]->PageNote();
    if (!note.isEmpty()) return note;
  }
  return defaultNote_;
}

void TReportDocument::PaintPage(TPagePainter& painter, int index) const {
  const TReportPage& page = Page(index);
  decor_->PaintHeader(painter, frame_, index + 1);
  for (const TPlacement& p : page.placements) {
    bands_[p.band]->Paint(painter, frame_.Left(), p.top, frame_.Width(), p.first, p.last);
  }
  decor_->PaintFooter(painter, frame_, index + 1, NoteOf(index));
}

TPageFrame FrameOf(const QPageLayout& layout, double headerHeight, double footerHeight) {
  // The full rectangle includes the margins, which the frame keeps separately; both are asked for
  // in points, whatever unit the layout uses.
  const QRectF paper = layout.fullRect(QPageLayout::Point);
  const QMarginsF margins = layout.margins(QPageLayout::Point);
  TPageFrame frame;
  frame.paper = QSizeF(Pt(paper.width()), Pt(paper.height()));
  frame.margins =
      QMarginsF(Pt(margins.left()), Pt(margins.top()), Pt(margins.right()), Pt(margins.bottom()));
  frame.headerHeight = headerHeight;
  frame.footerHeight = footerHeight;
  return frame;
}

bool TReportDocument::Coloured() const {
  return std::any_of(bands_.begin(), bands_.end(),
                     [](const std::unique_ptr<TBand>& band) { return band->Coloured(); });
}

}  // namespace zyn
