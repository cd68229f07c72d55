// One line of a list cell's text, drawn in a box and cut with "…" when it is wider.
#pragma once

#include <QFont>
#include <QRawFont>
#include <QString>

class QPainter;
class QRect;

namespace zyn {

// Draws cell texts in the painter's pen. A page of a list paints a few hundred cells afresh at
// every move, and laying each text out (once to measure it, once to draw it) was most of
// that cost; a text whose every character stands for one glyph of the font (Latin, Greek,
// Cyrillic without combining marks) is therefore drawn from the font's glyphs and kerned
// advances directly. Any other text (marks, scripts that join or reorder, characters the
// font lacks, controls) takes the full text layout, so it always shows as it would anywhere.
class TCellText {
public:
  void Draw(QPainter& painter, const QFont& font, const QRect& box, Qt::Alignment align,
            Qt::LayoutDirection direction, const QString& text);

private:
  // False when the text needs the full layout.
  bool DrawGlyphs(QPainter& painter, const QRect& box, Qt::Alignment align,
                  Qt::LayoutDirection direction, const QString& text);
  void DrawLaidOut(QPainter& painter, const QFont& font, const QRect& box, Qt::Alignment align,
                   Qt::LayoutDirection direction, const QString& text) const;
  void UseFont(const QFont& font);

  QFont font_;
  bool fontKnown_ = false;
  QRawFont raw_;
  bool kerning_ = true;
  quint32 ellipsis_ = 0;  // 0 when the font has no "…"
  qreal ellipsisAdvance_ = 0;
  qreal ascent_ = 0;
  int height_ = 0;
};

}  // namespace zyn
