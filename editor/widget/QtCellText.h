// Drawing a run of text one character per fixed cell, straight from the font's glyphs.
#pragma once

#include <QFont>
#include <QRawFont>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class QPainter;

namespace zyn {

// The editor's cells are fixed, so a run needs no text layout: each character's glyph is
// looked up in the font's character map and put at its cell. That skips the shaping of a
// general text layout, which cost most of a frame. A character the font lacks is drawn
// through the painter's font, whose fallback faces have it, still in its own cell.
class TQtCellText {
public:
  // The font the glyphs come from (also the painter's font when Draw is called).
  void SetFont(const QFont& font);
  // Draws the characters of text (read as the editor reads bytes) from the cell whose left
  // edge is x, on the baseline y, cells of charWidth pixels apart, in the painter's pen.
  void Draw(QPainter& painter, int x, int y, std::string_view text, int charWidth);

private:
  [[nodiscard]] std::uint32_t GlyphOf(char32_t c);

  QFont font_;
  QRawFont raw_;
  bool known_ = false;
  // Glyphs of the ASCII characters, looked up once per font (0 = not looked up or none).
  std::array<std::uint32_t, 128> ascii_{};
  std::array<bool, 128> asciiKnown_{};
  std::vector<quint32> glyphs_;
  std::vector<QPointF> positions_;
};

}  // namespace zyn
