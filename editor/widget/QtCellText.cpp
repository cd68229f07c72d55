// Glyph runs for the editor's fixed cells.
#include "editor/widget/QtCellText.h"

#include "common/TextCodec.h"

#include <QGlyphRun>
#include <QPainter>

namespace zyn {

// Draws text one character per fixed cell by collecting glyph numbers and positions and handing
// them to the painter as one run. SetFont must come before Draw; it empties the ASCII glyph cache
// when the font changes and returns at once when it does not, so it can be called for each row.
void TQtCellText::SetFont(const QFont& font) {
  if (known_ && font == font_) return;
  font_ = font;
  raw_ = QRawFont::fromFont(font);
  known_ = true;
  ascii_.fill(0);
  asciiKnown_.fill(false);
}

std::uint32_t TQtCellText::GlyphOf(char32_t c) {
  if (c < 128 && asciiKnown_[c]) return ascii_[c];
  std::uint32_t glyph = 0;
  if (raw_.isValid()) {
    const QString s = QString::fromUcs4(&c, 1);
    quint32 index = 0;
    int count = 1;
    // A character beyond 16 bits is two units in the string but must still come out as one glyph.
    if (raw_.glyphIndexesForChars(s.constData(), static_cast<int>(s.size()), &index, &count) &&
        count == 1)
      glyph = index;
  }
  if (c < 128) {
    ascii_[c] = glyph;
    // A glyph of 0 is remembered too, so a character the font lacks is not looked up again.
    asciiKnown_[c] = true;
  }
  return glyph;
}

void TQtCellText::Draw(QPainter& painter, int x, int y, std::string_view text, int charWidth) {
  glyphs_.clear();
  positions_.clear();
  int cellX = x;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t next = NextCharBoundary(text, i);
    const char32_t c = DecodeChar(text, i);
    const std::uint32_t glyph = c == U' ' ? 0 : GlyphOf(c);
    if (glyph != 0) {
      glyphs_.push_back(glyph);
      positions_.emplace_back(cellX, 0);
    } else if (c != U' ') {
      // Not in this face: the painter's font finds a face that has it.
      painter.drawText(QPoint(cellX, y), QString::fromUcs4(&c, 1));
    }
    // Blanks and fallback characters advance by one cell as well. From x = 10 with cells of 8, the
    // third character sits at 26.
    cellX += charWidth;
    i = next;
  }
  if (glyphs_.empty()) return;
  QGlyphRun run;
  run.setRawFont(raw_);
  run.setUnderline(font_.underline());
  run.setStrikeOut(font_.strikeOut());
  run.setGlyphIndexes(QList<quint32>(glyphs_.begin(), glyphs_.end()));
  run.setPositions(QList<QPointF>(positions_.begin(), positions_.end()));
  painter.drawGlyphRun(QPointF(0, y), run);
}

}  // namespace zyn
