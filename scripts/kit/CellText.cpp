// Cell texts drawn from glyphs where that shows the same, else through the text layout.
#include "scripts/kit/CellText.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QStyle>
#include <QtMath>

namespace zyn {

namespace {

// Characters that are one glyph each, in order, whatever stands beside them: printable
// Latin, IPA, Greek and Cyrillic, without the combining marks and the soft hyphen (which the
// layout hides).
bool OneGlyphEach(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0xAD) return false;
    if (u >= 0x0300 && u <= 0x036F) return false;
    if (u >= 0x0483 && u <= 0x0489) return false;
    // This also turns away surrogates, which start at 0xD800, so a character stored as two UTF-16
    // units goes to the layout.
    if (u >= 0x0530) return false;
  }
  return true;
}

constexpr char16_t kEllipsis = 0x2026;

}  // namespace

// Keeps the measures of the last font used, so a run of cells in one font looks them up once. Draw
// calls this before DrawGlyphs, which relies on these fields matching its font.
void TCellText::UseFont(const QFont& font) {
  if (fontKnown_ && font == font_) return;
  font_ = font;
  fontKnown_ = true;
  raw_ = QRawFont::fromFont(font);
  kerning_ = font.kerning();
  // Cleared before the early return below, so that a glyph index of the previous font is not
  // carried over to this one.
  ellipsis_ = 0;
  ellipsisAdvance_ = 0;
  const QFontMetrics metrics(font);
  ascent_ = metrics.ascent();
  height_ = metrics.height();
  if (!raw_.isValid()) return;
  const QList<quint32> glyphs = raw_.glyphIndexesForString(QString(QChar(kEllipsis)));
  // Glyph index 0 means that the font has no such character.
  if (glyphs.size() == 1 && glyphs.front() != 0) {
    ellipsis_ = glyphs.front();
    ellipsisAdvance_ = raw_.advancesForGlyphIndexes(glyphs).front().x();
  }
}

void TCellText::Draw(QPainter& painter, const QFont& font, const QRect& box, Qt::Alignment align,
                     Qt::LayoutDirection direction, const QString& text) {
  if (text.isEmpty() || box.width() <= 0) return;
  UseFont(font);
  if (!DrawGlyphs(painter, box, align, direction, text))
    DrawLaidOut(painter, font, box, align, direction, text);
}

bool TCellText::DrawGlyphs(QPainter& painter, const QRect& box, Qt::Alignment align,
                           Qt::LayoutDirection direction, const QString& text) {
  // Without an ellipsis glyph even a text that would fit goes to the layout, as its width is not
  // known yet at this point.
  if (!raw_.isValid() || ellipsis_ == 0 || !OneGlyphEach(text)) return false;
  QList<quint32> glyphs = raw_.glyphIndexesForString(text);
  // Glyphs and advances are paired by index with the characters, so the counts must agree.
  if (glyphs.size() != text.size()) return false;
  for (const quint32 glyph : glyphs)
    if (glyph == 0) return false;  // the layout would find the character in another font
  const QList<QPointF> advances = raw_.advancesForGlyphIndexes(
      glyphs, kerning_ ? QRawFont::KernedAdvances : QRawFont::SeparateAdvances);
  qreal width = 0;
  for (const QPointF& advance : advances) width += advance.x();
  QList<QPointF> positions;
  positions.reserve(glyphs.size());
  if (width <= box.width()) {
    qreal x = 0;
    for (const QPointF& advance : advances) {
      positions.append(QPointF(x, 0));
      x += advance.x();
    }
  } else {
    // As many whole characters as leave room for the "…" after them.
    const qreal room = box.width() - ellipsisAdvance_;
    qreal x = 0;
    qsizetype kept = 0;
    // With a box of 50, an ellipsis of 10 and characters of 12 each, room is 40: three characters
    // stay at 0, 12 and 24, the ellipsis goes to 36 and the width becomes 46.
    while (kept < advances.size() && x + advances[kept].x() <= room) {
      positions.append(QPointF(x, 0));
      x += advances[kept].x();
      ++kept;
    }
    // In a box narrower than the ellipsis, room is negative and kept is 0, so the ellipsis stands
    // alone and is clipped below.
    glyphs.resize(kept);
    glyphs.append(ellipsis_);
    positions.append(QPointF(x, 0));
    width = x + ellipsisAdvance_;
  }
  QGlyphRun run;
  run.setRawFont(raw_);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  // The width is rounded up so that the aligned rectangle is not narrower than the text.
  // alignedRect swaps left and right for a right-to-left direction unless the alignment is
  // absolute.
  const QRect line = QStyle::alignedRect(direction, align, QSize(qCeil(width), height_), box);
  // Saving the painter and clipping are left out for a text that fits, which is the usual case
  // this path keeps cheap.
  const bool clip = width > box.width();
  if (clip) {
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
  }
  // Glyph positions are relative to the baseline, hence the ascent added to the top of the line.
  painter.drawGlyphRun(QPointF(line.left(), line.top() + ascent_), run);
  if (clip) painter.restore();
  return true;
}

void TCellText::DrawLaidOut(QPainter& painter, const QFont& font, const QRect& box,
                            Qt::Alignment align, Qt::LayoutDirection direction,
                            const QString& text) const {
  const QFontMetrics metrics(font);
  QString shown = text;
  int width = metrics.horizontalAdvance(shown);
  if (width > box.width()) {
    shown = metrics.elidedText(text, Qt::ElideRight, box.width());
    // Measured again because the alignment must use the width of the shortened text, not of the
    // full one.
    width = metrics.horizontalAdvance(shown);
  }
  const QRect line = QStyle::alignedRect(direction, align, QSize(width, metrics.height()), box);
  // Both the font and the clip are changed here, so the painter's state is put back afterwards for
  // the caller's next cell.
  painter.save();
  painter.setFont(font);
  painter.setClipRect(box, Qt::IntersectClip);
  painter.drawText(QPoint(line.left(), line.top() + metrics.ascent()), shown);
  painter.restore();
}

}  // namespace zyn
