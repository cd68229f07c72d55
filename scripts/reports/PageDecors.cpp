// Page heads and feet.
#include "scripts/reports/PageDecors.h"

#include <QCoreApplication>

namespace zyn {

namespace {

// The gaps down a head or foot, in the frame's units. The height functions and the painting code
// both use them, so they have to change together.
constexpr double kTitleGap = Pt(6);
constexpr double kHeadingPadding = Pt(2);
constexpr double kBelowHeadings = Pt(4);
constexpr double kAboveFooter = Pt(6);

// Pads to four places, so 7 becomes three blanks and the digit; a number of five digits keeps them
// all.
QString Digits(int pageNumber) {
  return QString::number(pageNumber).rightJustified(4, u' ');
}

// The word before the page number.
QString PageWord() {
  return QCoreApplication::translate("PageDecors", "Page");
}

}  // namespace

QString PageNumberText(int pageNumber) {
  return PageWord() + QLatin1Char(' ') + Digits(pageNumber);
}

// The digits are trimmed and aligned by measured width, because a blank need not be as wide as a
// digit. A number wider than four zeros widens the slot and moves the word left, so the two never
// overlap.
void PaintPageNumber(TPagePainter& painter, double right, double top, int pageNumber) {
  const TTextMeasure& m = painter.Measure();
  const QString digits = Digits(pageNumber).trimmed();
  const double slot = std::max(m.Width(QStringLiteral("0000"), frSmall), m.Width(digits, frSmall));
  const QString word = PageWord();
  const double wordWidth = m.Width(word, frSmall);
  const double blank = m.Width(QStringLiteral(" "), frSmall);
  const double x = right - slot - blank - wordWidth;
  painter.Text(x, top, wordWidth, word, frSmall, taLeft);
  painter.Text(right - slot, top, slot, digits, frSmall, taRight);
}

TListDecor::TListDecor(QString title, TColumns columns, std::vector<QString> headings,
                       bool headingBox)
    : title_(std::move(title)),
      columns_(std::move(columns)),
      headings_(std::move(headings)),
      headingBox_(headingBox) {}

// Has to add up the same steps PaintHeader takes down the page. kBelowHeadings is never painted:
// it only keeps the body clear of the box or rule.
double TListDecor::HeaderHeight(const TTextMeasure& m) {
  return m.LineHeight(frTitle) + kTitleGap + m.LineHeight(frHeading) + 2 * kHeadingPadding +
         kBelowHeadings;
}

double TListDecor::FooterHeight(const TTextMeasure& m) {
  return kAboveFooter + m.LineHeight(frSmall);
}

void TListDecor::PaintHeader(TPagePainter& painter, const TPageFrame& frame, int) const {
  const TTextMeasure& m = painter.Measure();
  double y = frame.HeaderTop();
  painter.Text(frame.Left(), y, frame.Width(), title_, frTitle, taLeft);
  y += m.LineHeight(frTitle) + kTitleGap;
  const double boxHeight = m.LineHeight(frHeading) + 2 * kHeadingPadding;
  // Filled before the headings are drawn, as it would otherwise cover them.
  if (headingBox_) painter.Fill(QRectF(frame.Left(), y, frame.Width(), boxHeight), kHeadingGrey);
  // Stops at the shorter of the two lists, so a heading without a column is left out. With no
  // headings columns_ is not dereferenced at all.
  for (std::size_t i = 0; i < headings_.size() && i < columns_->size(); ++i) {
    const TColumn& c = (*columns_)[i];
    painter.Text(frame.Left() + c.x, y + kHeadingPadding, c.width, headings_[i], frHeading,
                 c.align);
  }
  // The rule runs where the box would end, so both styles take the same height.
  if (!headingBox_) painter.Rule(frame.Left(), frame.Left() + frame.Width(), y + boxHeight);
}

void TListDecor::PaintFooter(TPagePainter& painter, const TPageFrame& frame, int pageNumber,
                             const QString&) const {
  PaintPageNumber(painter, frame.Left() + frame.Width(), frame.FooterTop() + kAboveFooter,
                  pageNumber);
}

// The rule over this foot needs no height of its own, since it lies inside the kAboveFooter gap.
double TScriptDecor::FooterHeight(const TTextMeasure& m) {
  return kAboveFooter + m.LineHeight(frSmall);
}

void TScriptDecor::PaintFooter(TPagePainter& painter, const TPageFrame& frame, int pageNumber,
                               const QString& note) const {
  const double top = frame.FooterTop() + kAboveFooter;
  const double left = frame.Left();
  const double width = frame.Width();
  painter.Rule(left, left + width, frame.FooterTop() + kAboveFooter / 2);
  // With a width of 600 the product title has 0 to 200 and the script's name 200 to 500, which
  // leaves 500 to 600 for the page number, set from the right edge.
  const double third = width / 3;
  painter.Text(left, top, third, QString::fromLatin1(kProductTitle), frSmall, taLeft);
  // The script's name may be wide: it takes the middle and what the page number leaves.
  painter.Text(left + third, top, third * 1.5,
               QCoreApplication::translate("PageDecors", "Report on: %1").arg(note), frSmall,
               taLeft);
  PaintPageNumber(painter, left + width, top, pageNumber);
}

}  // namespace zyn
