// How much of a rendered page is in strong colour and how much is dark enough to be text: what
// the printing tests ask of a page that should print coloured, plain, or readable on paper.
#pragma once

#include <QColor>
#include <QImage>

#include <algorithm>

namespace zyn::test {

// Pixel counts; -1 each where no page could be rendered.
struct TPageInk {
  int coloured = -1;
  int dark = -1;
};

inline TPageInk InkOf(const QImage& page) {
  TPageInk ink{0, 0};
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      const int high = std::max({c.red(), c.green(), c.blue()});
      const int low = std::min({c.red(), c.green(), c.blue()});
      if (high - low > 80) ++ink.coloured;
      if (high < 128) ++ink.dark;
    }
  }
  return ink;
}

}  // namespace zyn::test
