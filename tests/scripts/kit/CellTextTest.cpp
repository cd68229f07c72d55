// Cell texts drawn from glyphs show as the text layout would draw them, cut with "…" where
// the layout cuts them, and never outside their box, whatever script they are in.
#include "scripts/kit/CellText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStyle>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace zyn::test {

namespace {

// Where the ink of a drawing lies, and how much of it there is.
struct TInk {
  // Box around the pixels dark enough to count. It stays a null rectangle when there are none, so
  // callers can ask isEmpty().
  QRect bounds;
  // Sum of the darkness of all pixels, faint ones included: a white pixel adds 0 and a black one
  // 255.
  long long amount = 0;
};

// The test boxes start at x 20 and y 5 and end at most at x 319 and y 34, so a blank rim is left
// on each side where stray ink would show.
constexpr int kImageWidth = 400;
constexpr int kImageHeight = 40;

// Scans the image pixel by pixel and widens the bounds as it meets dark ones. The loops run over
// the image's own size, but the starting extremes come from the constants, so the image must not
// be larger than these.
TInk InkOf(const QImage& image) {
  TInk ink;
  // The extremes start inside out, so the first dark pixel sets all four. A right edge still at -1
  // afterwards means that no pixel qualified.
  int left = kImageWidth, right = -1, top = kImageHeight, bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const int dark = 255 - qGray(image.pixel(x, y));
      ink.amount += dark;
      // Faint edge smoothing counts towards the amount but not towards the bounds: a grey of 200
      // gives a darkness of 55 and is skipped here, a grey of 100 gives 155 and widens the box.
      if (dark < 64) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  // Both corners belong to a QRect built from two points, so left 20 and right 29 make a width of
  // 10.
  if (right >= 0) ink.bounds = QRect(QPoint(left, top), QPoint(right, bottom));
  return ink;
}

// Runs the given drawing on a fresh image with a black pen, so that the result can be measured by
// InkOf. The painter is declared after the image and is therefore destroyed before it.
template <class TDraw>
QImage Drawn(TDraw draw) {
  QImage image(kImageWidth, kImageHeight, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels. White also makes untouched pixels count as no ink,
  // whereas transparent black would read as full darkness.
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  draw(painter);
  return image;
}

// What the text layout draws for the cell: the text cut with "…" to the box, aligned in it.
QImage LaidOut(const QFont& font, const QRect& box, Qt::Alignment align, const QString& text) {
  return Drawn([&](QPainter& painter) {
    const QFontMetrics metrics(font);
    // Text that fits the width comes back unchanged, so the same path serves the cut and the uncut
    // cases.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, box.width());
    // Left to right keeps the alignment unmirrored. A text 60 wide, right-aligned in a box 200
    // wide at x 20, starts at 160.
    const QRect line = QStyle::alignedRect(
        Qt::LeftToRight, align, QSize(metrics.horizontalAdvance(shown), metrics.height()), box);
    painter.setFont(font);
    // Ink overhanging the box is cut here too, so the reference obeys the same limit that the cell
    // is held to.
    painter.setClipRect(box);
    // Drawing at a point places the baseline there, not the top of the line, hence the added
    // ascent.
    painter.drawText(QPoint(line.left(), line.top() + metrics.ascent()), shown);
  });
}

}  // namespace

TEST(TCellText, DrawsWhatTheTextLayoutDraws) {
  struct Case {
    const char* name;
    const char16_t* text;
    int width;
    Qt::Alignment align;
  };
  // The name serves only the failure trace. The width decides whether a text is shown whole or
  // cut, and the 120 wide cases are the ones meant to be cut.
  const Case cases[] = {
      {"name |Script1045|", u"Script1045", 200, Qt::AlignLeft},
      {"revision right |3.009.000|", u"3.009.000", 200, Qt::AlignRight},
      {"date centred", u"12/01/1994", 200, Qt::AlignHCenter},
      {"kerned pairs |AVAWAY Ty|", u"AVAWAY Typewriter Wo", 300, Qt::AlignLeft},
      {"Latin-1 |Grüße, élan|", u"Grüße, élan déjà vu", 300, Qt::AlignLeft},
      {"Greek and Cyrillic", u"Δοκιμή Проверка", 300, Qt::AlignLeft},
      {"cut |Generated script number 7…|", u"Generated script number 700007 of many", 120,
       Qt::AlignLeft},
      {"cut right-aligned", u"Generated script number 700007 of many", 120, Qt::AlignRight},
      {"combining mark |e\u0301|", u"Cafe\u0301 re\u0301sume\u0301", 300, Qt::AlignLeft},
      {"joining script", u"\u0645\u0631\u062D\u0628\u0627", 300, Qt::AlignLeft},
      {"CJK", u"日本語のテキスト", 300, Qt::AlignLeft},
      {"control character", u"one\ttwo", 300, Qt::AlignLeft},
  };
  const QFont font = QApplication::font();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString text = QString::fromUtf16(c.text);
    const QRect box(20, 5, c.width, 25);
    const Qt::Alignment align = c.align | Qt::AlignVCenter;
    // A new cell for each case keeps the comparison free of anything an earlier text might have
    // left behind.
    TCellText cell;
    const TInk drawn = InkOf(Drawn(
        [&](QPainter& painter) { cell.Draw(painter, font, box, align, Qt::LeftToRight, text); }));
    const TInk expected = InkOf(LaidOut(font, box, align, text));
    // Without ink in the reference the comparisons below would prove nothing, for instance with a
    // font that draws blanks.
    ASSERT_FALSE(expected.bounds.isEmpty());
    // QRect::contains answers false for a null rectangle, so a cell that drew nothing fails here
    // as well.
    EXPECT_TRUE(box.contains(drawn.bounds)) << "ink outside the box";
    // Glyphs may sit a fraction of a pixel apart from where the layout puts them.
    EXPECT_LE(std::abs(drawn.bounds.left() - expected.bounds.left()), 1);
    EXPECT_LE(std::abs(drawn.bounds.right() - expected.bounds.right()), 1);
    EXPECT_LE(std::abs(drawn.bounds.top() - expected.bounds.top()), 1);
    EXPECT_LE(std::abs(drawn.bounds.bottom() - expected.bounds.bottom()), 1);
    // The bounds alone would miss a wrong or absent glyph in the middle of the text. The amount
    // may differ by 5 percent: with 20000 expected, 19000 to 21000 passes.
    EXPECT_NEAR(static_cast<double>(drawn.amount), static_cast<double>(expected.amount),
                0.05 * static_cast<double>(expected.amount));
  }
}

TEST(TCellText, NeverDrawsOutsideItsBox) {
  const QFont font = QApplication::font();
  const QString text = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
  const QString joined = QString::fromUtf16(u"\u0645\u0631\u062D\u0628\u0627 \u0645\u0631\u062D");
  // One cell draws all combinations, so whatever it keeps from one call to the next is put to the
  // test by changing text, width and alignment.
  TCellText cell;
  for (const QString& shown : {text, joined})
    for (const int width : {1, 3, 8, 15, 40, 90}) {
      SCOPED_TRACE(width);
      const QRect box(20, 5, width, 25);
      for (const Qt::Alignment align : {Qt::AlignLeft, Qt::AlignRight}) {
        const TInk drawn = InkOf(Drawn([&](QPainter& painter) {
          cell.Draw(painter, font, box, align | Qt::AlignVCenter, Qt::LeftToRight, shown);
        }));
        // Drawing nothing is acceptable in a box of a pixel or so. The check is needed because a
        // null rectangle is not contained in any box.
        if (!drawn.bounds.isEmpty()) {
          EXPECT_TRUE(box.contains(drawn.bounds));
        }
      }
    }
}

// Draws the same text in the same box with the same cell and changes only the font, so glyphs kept
// from the first call would show as a second drawing that is too narrow.
TEST(TCellText, FollowsAChangeOfFont) {
  QFont small = QApplication::font();
  small.setPixelSize(10);
  QFont large = small;
  large.setPixelSize(20);
  const QRect box(20, 5, 300, 30);
  const QString text = QStringLiteral("Script1045");
  TCellText cell;
  const TInk first = InkOf(Drawn([&](QPainter& painter) {
    cell.Draw(painter, small, box, Qt::AlignLeft | Qt::AlignVCenter, Qt::LeftToRight, text);
  }));
  const TInk second = InkOf(Drawn([&](QPainter& painter) {
    cell.Draw(painter, large, box, Qt::AlignLeft | Qt::AlignVCenter, Qt::LeftToRight, text);
  }));
  const TInk expected = InkOf(LaidOut(large, box, Qt::AlignLeft | Qt::AlignVCenter, text));
  // Doubling the pixel size should about double the width. More than one and a half times is asked
  // for, which leaves room for hinting: a first width of 50 needs at least 76.
  EXPECT_GT(second.bounds.width(), first.bounds.width() * 3 / 2);
  // The text is left-aligned, so its right edge reflects the widths of all its glyphs added up.
  EXPECT_LE(std::abs(second.bounds.right() - expected.bounds.right()), 1);
}

}  // namespace zyn::test
