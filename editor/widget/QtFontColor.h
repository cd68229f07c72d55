// Fonts and colours of the engine as Qt draws them.
#pragma once

#include "editor/engine/Colors.h"
#include "editor/engine/FixedFont.h"

#include <QColor>
#include <QFont>
#include <QPalette>

namespace zyn {

// The font of the family, point size and style. Colour is not part of a QFont: take it
// with ToQColor.
QFont ToQFont(const TZynFont& font);
// A font the user chose (the font dialog) as the engine keeps it, with the given colour.
TZynFont FromQFont(const QFont& font, TZynColor color);

// A colour of its own as it is; a system colour from the palette (highlight, window
// text, ...), and any system colour without a palette role as the window text colour.
QColor ToQColor(TZynColor color, const QPalette& palette);
TZynColor FromQColor(const QColor& color);

}  // namespace zyn
