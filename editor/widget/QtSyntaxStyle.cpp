// Our source style on the widget's palette.
#include "editor/widget/QtSyntaxStyle.h"

namespace zyn {

bool IsDarkPalette(const QPalette& palette) {
  return palette.color(QPalette::Base).lightness() < 128;
}

QColor SyntaxColor(TZynSyntaxStyle style, const QColor& normal, const QPalette& palette) {
  const std::uint32_t rgb = SyntaxStyleRgb(style, IsDarkPalette(palette));
  return rgb == 0 ? normal : QColor(static_cast<QRgb>(rgb));
}

}  // namespace zyn
