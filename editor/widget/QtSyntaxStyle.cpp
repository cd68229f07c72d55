// The colours of our source style for light and dark palettes.
#include "editor/widget/QtSyntaxStyle.h"

#include <array>

namespace zyn {

namespace {

struct TStyleColors {
  QRgb Light;
  QRgb Dark;
};

// Indexed by TZynSyntaxStyle; symbols keep the text colour so that punctuation stays quiet.
constexpr std::array<TStyleColors, SyntaxStyleCount> styleColors{{
    {0, 0},                // normal
    {0x1a3fb0, 0x82aaff},  // keyword
    {0x00737a, 0x4ec9b0},  // type
    {0xa31515, 0xce9178},  // string
    {0x2e7d32, 0x6a9955},  // comment
    {0xb35900, 0xb5cea8},  // number
    {0x7b3fa0, 0xc586c0},  // preprocessor
    {0, 0},                // symbol
    {0x795e26, 0xdcdcaa},  // function
    {0x001080, 0x9cdcfe},  // variable
    {0xc00000, 0xf48771},  // special
}};

}  // namespace

bool IsDarkPalette(const QPalette& palette) {
  return palette.color(QPalette::Base).lightness() < 128;
}

QColor SyntaxColor(TZynSyntaxStyle style, const QColor& normal, const QPalette& palette) {
  if (style >= SyntaxStyleCount) return normal;
  const TStyleColors& c = styleColors[style];
  const QRgb rgb = IsDarkPalette(palette) ? c.Dark : c.Light;
  return rgb == 0 ? normal : QColor(rgb);
}

}  // namespace zyn
