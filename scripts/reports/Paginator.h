// Pagination: strips of bands placed down the body of a page, from the top, breaking to a new
// page where the next strip (with those it keeps with) does not fit.
#pragma once

#include "scripts/reports/ReportBand.h"

#include <QMarginsF>
#include <QSizeF>

#include <cstdint>
#include <vector>

namespace zyn {

// A page's geometry in dots: paper, margins and the heights of the page header and footer
// bands; the bands of the records go between them.
struct TPageFrame {
  QSizeF paper;
  QMarginsF margins;
  double headerHeight = 0;
  double footerHeight = 0;

  [[nodiscard]] double Left() const { return margins.left(); }
  [[nodiscard]] double Width() const { return paper.width() - margins.left() - margins.right(); }
  [[nodiscard]] double HeaderTop() const { return margins.top(); }
  [[nodiscard]] double BodyTop() const { return margins.top() + headerHeight; }
  [[nodiscard]] double BodyBottom() const {
    return paper.height() - margins.bottom() - footerHeight;
  }
  [[nodiscard]] double FooterTop() const { return BodyBottom(); }
};

// Strips [first, last) of band number `band`, with the top of the first at top.
struct TPlacement {
  std::uint32_t band = 0;
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  double top = 0;
  friend bool operator==(const TPlacement&, const TPlacement&) = default;
};

struct TReportPage {
  std::vector<TPlacement> placements;
  // The band whose note the page's footer names: the last one placed on it, or -1.
  std::int64_t noteBand = -1;
};

// Places the bands of a report one after the other. A run of strips held together by
// keepWithNext that does not fit the rest of a page starts a new one; a run taller than a
// whole page is broken where the page is full, so nothing is ever lost or painted past the
// footer. A strip taller than a page body gets a page of its own and is cut by the footer:
// no band of ours is made so tall.
class TPaginator {
public:
  explicit TPaginator(const TPageFrame& frame);

  void Add(std::uint32_t bandIndex, const TBand& band);
  // Ends the last page. A report with no band at all still has its one page.
  void Finish();

  [[nodiscard]] const std::vector<TReportPage>& Pages() const { return pages_; }
  [[nodiscard]] std::vector<TReportPage> TakePages();

private:
  void NewPage();
  [[nodiscard]] double Room() const { return frame_.BodyBottom() - y_; }
  [[nodiscard]] bool PageEmpty() const { return pages_.back().placements.empty(); }

  TPageFrame frame_;
  std::vector<TReportPage> pages_;
  double y_ = 0;
  bool finished_ = false;
};

}  // namespace zyn
