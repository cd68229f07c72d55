// Placing strips on pages.
#include "scripts/reports/Paginator.h"

#include <cassert>

namespace zyn {

TPaginator::TPaginator(const TPageFrame& frame) : frame_(frame) {
  NewPage();
}

void TPaginator::NewPage() {
  pages_.emplace_back();
  y_ = frame_.BodyTop();
}

void TPaginator::Add(std::uint32_t bandIndex, const TBand& band) {
  assert(!finished_ && "no band is added after Finish");
  const std::size_t count = band.StripCount();
  std::size_t i = 0;
  while (i < count) {
    // The run that must share a page: this strip and those the ones before it keep with.
    std::size_t runEnd = i;
    double runHeight = 0;
    for (;;) {
      const TStrip strip = band.Strip(runEnd);
      runHeight += strip.height;
      ++runEnd;
      if (!strip.keepWithNext || runEnd == count) break;
    }
    // A run that no page could hold is begun where the page is, not on a page of its own.
    const double body = frame_.BodyBottom() - frame_.BodyTop();
    if (runHeight > Room() && runHeight <= body && !PageEmpty()) NewPage();
    // Strips go on this page while they fit; the first one on an empty page always does.
    std::size_t placedEnd = i;
    double top = y_;
    while (placedEnd < runEnd) {
      const double h = band.Strip(placedEnd).height;
      if (h > Room() && (placedEnd > i || !PageEmpty())) break;
      y_ += h;
      ++placedEnd;
    }
    if (placedEnd == i) {  // nothing fitted on a page that already holds strips
      NewPage();
      continue;
    }
    TReportPage& page = pages_.back();
    if (!page.placements.empty() && page.placements.back().band == bandIndex &&
        page.placements.back().last == i) {
      page.placements.back().last = static_cast<std::uint32_t>(placedEnd);
    } else {
      page.placements.push_back(
          {bandIndex, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(placedEnd), top});
    }
    page.noteBand = bandIndex;
    i = placedEnd;
    if (i < runEnd) NewPage();
  }
}

void TPaginator::Finish() {
  finished_ = true;
}

std::vector<TReportPage> TPaginator::TakePages() {
  std::vector<TReportPage> pages = std::move(pages_);
  pages_.clear();
  return pages;
}

}  // namespace zyn
