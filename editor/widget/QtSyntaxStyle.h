// Our one colour style for source text: a colour per syntax style, darker on a light
// palette and lighter on a dark one, so that either theme reads well.
#pragma once

#include "editor/engine/SyntaxHighlighter.h"

#include <QColor>
#include <QPalette>

namespace zyn {

// True when the palette's text background is dark.
[[nodiscard]] bool IsDarkPalette(const QPalette& palette);

// The colour of a style on the palette; normal text takes the given text colour.
[[nodiscard]] QColor SyntaxColor(TZynSyntaxStyle style, const QColor& normal,
                                 const QPalette& palette);

}  // namespace zyn
