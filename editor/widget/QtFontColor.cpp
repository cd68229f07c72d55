// Conversions between the engine's fonts and colours and Qt's.
#include "editor/widget/QtFontColor.h"

namespace zyn {

// Translates fonts and colours between the engine's value types and Qt's, keeping no state of its
// own. A font crosses without its colour, so FromQFont takes one from the caller, while ToQColor
// needs a palette because system colours are looked up there at each call.
QFont ToQFont(const TZynFont& font) {
  QFont qfont(QString::fromStdString(font.Name));
  // Qt accepts only point sizes above zero. FromQFont passes on the -1 that pointSize() gives for
  // a font sized in pixels, and a size like that becomes 10 points here.
  qfont.setPointSize(font.Size > 0 ? font.Size : 10);
  qfont.setBold(font.Style & fsBold);
  qfont.setItalic(font.Style & fsItalic);
  qfont.setUnderline(font.Style & fsUnderline);
  qfont.setStrikeOut(font.Style & fsStrikeOut);
  // Character cells must be of one width even where a glyph comes from a fallback face.
  qfont.setStyleHint(QFont::TypeWriter);
  qfont.setFixedPitch(true);
  return qfont;
}

TZynFont FromQFont(const QFont& font, TZynColor color) {
  TZynFontStyles style = 0;
  if (font.bold()) style |= fsBold;
  if (font.italic()) style |= fsItalic;
  if (font.underline()) style |= fsUnderline;
  if (font.strikeOut()) style |= fsStrikeOut;
  return TZynFont(font.family().toStdString(), font.pointSize(), color, style);
}

QColor ToQColor(TZynColor color, const QPalette& palette) {
  if (!IsSystemColor(color)) {
    const auto value = static_cast<std::uint32_t>(color);
    // Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
  }
  switch (color) {
    case clWindow: return palette.color(QPalette::Base);
    case clHighlight: return palette.color(QPalette::Highlight);
    case clHighlightText: return palette.color(QPalette::HighlightedText);
    case clBtnFace: return palette.color(QPalette::Button);
    case clGrayText: return palette.color(QPalette::Disabled, QPalette::Text);
    case clWindowText:
    default: return palette.color(QPalette::Text);
  }
}

TZynColor FromQColor(const QColor& color) {
  // Alpha is dropped: only the three colour channels are carried over.
  const QColor rgb = color.toRgb();
  return RgbColor(static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
                  static_cast<std::uint8_t>(rgb.blue()));
}

}  // namespace zyn
