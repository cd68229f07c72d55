// Pagination of bands of known strip heights on a page of known size.
#include "scripts/reports/Paginator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zyn::test {
namespace {

// A band of strips of the given heights; a negative height keeps that strip with the next.
class TFixedBand final : public TBand {
public:
  explicit TFixedBand(std::vector<double> heights) : heights_(std::move(heights)) {}
  [[nodiscard]] std::size_t StripCount() const override { return heights_.size(); }
  // The sign is split off into the flag: -25 becomes a strip 25 high that stays with its
  // successor, 25 the same strip without that tie.
  [[nodiscard]] TStrip Strip(std::size_t i) const override {
    return {std::abs(heights_[i]), heights_[i] < 0};
  }
  // Pagination asks only for the number of strips and their heights, so there is nothing to draw.
  void Paint(TPagePainter&, double, double, double, std::size_t, std::size_t) const override {}

private:
  std::vector<double> heights_;
};

// A page body of 100 units from 10 to 110.
TPageFrame Frame() {
  TPageFrame f;
  // The body begins at 10, the top margin of 5 plus the header of 5, and ends at 110, which is 140
  // less the bottom margin of 5 and the footer of 25.
  f.paper = QSizeF(200, 140);
  f.margins = QMarginsF(5, 5, 5, 5);
  f.headerHeight = 5;
  f.footerHeight = 25;
  return f;
}

// Pages as text: one line per page, "band:first-last@top" for each placement.
std::string Dump(const std::vector<TReportPage>& pages) {
  std::string out;
  for (const TReportPage& page : pages) {
    out += "[";
    for (std::size_t i = 0; i < page.placements.size(); ++i) {
      const TPlacement& p = page.placements[i];
      if (i) out += " ";
      // The last strip is exclusive, so "0:0-2@10" means strips 0 and 1 of band 0 starting at 10.
      // Tops lose their fraction, which the whole heights used with this text do not have.
      out += std::to_string(p.band) + ":" + std::to_string(p.first) + "-" + std::to_string(p.last) +
             "@" + std::to_string(static_cast<int>(p.top));
    }
    out += "]";
  }
  return out;
}

TEST(TPaginator, PlacesStripsAndBreaksWhereThePageIsFull) {
  struct Case {
    const char* name;
    std::vector<std::vector<double>> bands;
    const char* pages;
  };
  // In the kept heading case the 70 ends at 80 and leaves 30, too little for 25 + 10, so both move
  // on. In the next one the 60 leaves 40, which 20 + 10 + 10 fills exactly. The tall run adds up
  // to 125, more than any page holds, so it starts at 20 at once and breaks after two strips, at
  // 100, because a third would end at 140.
  const Case cases[] = {
      {"no band: one empty page", {}, "[]"},
      {"three rows of 30 fit", {{30}, {30}, {30}}, "[0:0-1@10 1:0-1@40 2:0-1@70]"},
      {"exactly 100 fits", {{50}, {50}}, "[0:0-1@10 1:0-1@60]"},
      {"one unit past the page", {{50}, {51}}, "[0:0-1@10][1:0-1@10]"},
      {"long band split over three pages",
       {{40, 40, 40, 40, 40, 40}},
       "[0:0-2@10][0:2-4@10][0:4-6@10]"},
      {"heading kept with its first line moves to the next page",
       {{70}, {-25, 10, 10}},
       "[0:0-1@10][1:0-3@10]"},
      {"heading fits with its first line, the rest goes on",
       {{60}, {-20, 10, 10, 10, 10}},
       "[0:0-1@10 1:0-3@70][1:3-5@10]"},
      {"a run taller than a page is broken where the page is full",
       {{10}, {-40, -40, -40, 5}},
       "[0:0-1@10 1:0-2@20][1:2-4@10]"},
      {"a strip taller than the page gets a page of its own",
       {{10}, {150}, {10}},
       "[0:0-1@10][1:0-1@10][2:0-1@10]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPaginator paginator(Frame());
    // All bands are built before the first one is added, so the growing vector cannot move a band
    // the paginator has already been given.
    std::vector<TFixedBand> bands;
    for (const auto& heights : c.bands) bands.emplace_back(heights);
    for (std::size_t i = 0; i < bands.size(); ++i)
      paginator.Add(static_cast<std::uint32_t>(i), bands[i]);
    // Finish comes before the pages are read. With no band added it still leaves one empty page.
    paginator.Finish();
    EXPECT_EQ(Dump(paginator.Pages()), c.pages);
  }
}

TEST(TPaginator, APageNamesTheLastBandPlacedOnIt) {
  TPaginator paginator(Frame());
  const TFixedBand shortBand({30});
  // After the first band, 30 + 40 fills the page from 40 to exactly 110. The other two strips end
  // at 90 on the next page, where the last band's 30 no longer fits.
  const TFixedBand longBand({-30, 40, 40, 40});
  paginator.Add(0, shortBand);
  paginator.Add(1, longBand);
  paginator.Add(2, shortBand);
  paginator.Finish();
  const std::vector<TReportPage>& pages = paginator.Pages();
  ASSERT_EQ(Dump(pages), "[0:0-1@10 1:0-2@40][1:2-4@10][2:0-1@10]");
  EXPECT_EQ(pages[0].noteBand, 1);
  // The second page holds only the continuation of band 1 and still names it.
  EXPECT_EQ(pages[1].noteBand, 1);
  EXPECT_EQ(pages[2].noteBand, 2);
}

TEST(TPaginator, NoStripEndsBelowTheBody) {
  // Many bands of varied heights: every placed strip lies inside the body.
  TPaginator paginator(Frame());
  std::vector<TFixedBand> bands;
  for (int i = 0; i < 200; ++i) {
    std::vector<double> heights;
    // Band i gets i % 7 + 1 strips of 1 to 45 units, and strips 0, 3 and 6 are tied to their
    // successor. Band 10 gets -41, 3, 10, -17. None is taller than a page, so the rule tested here
    // has no exception.
    for (int s = 0; s <= i % 7; ++s)
      heights.push_back(((i * 13 + s * 7) % 45 + 1) * (s % 3 ? 1 : -1));
    bands.emplace_back(heights);
  }
  for (std::size_t i = 0; i < bands.size(); ++i)
    paginator.Add(static_cast<std::uint32_t>(i), bands[i]);
  paginator.Finish();
  std::size_t strips = 0;
  for (const TReportPage& page : paginator.Pages()) {
    for (const TPlacement& p : page.placements) {
      double y = p.top;
      for (std::uint32_t s = p.first; s < p.last; ++s) y += bands[p.band].Strip(s).height;
      // The small allowance absorbs rounding in the summed heights, since a page may be filled
      // exactly.
      EXPECT_LE(y, Frame().BodyBottom() + 1e-9);
      strips += p.last - p.first;
    }
  }
  std::size_t all = 0;
  for (const TFixedBand& b : bands) all += b.StripCount();
  EXPECT_EQ(strips, all) << "every strip is placed once";
}

}  // namespace
}  // namespace zyn::test
