// The pictures an editor widget draws of its own: the ten bookmark glyphs and the cursor
// shown over the left margin.
#pragma once

#include <QCursor>
#include <QPixmap>

namespace zyn {

// Ten cells of 12 x 12 pixels side by side (120 x 12), the cells of bookmarks 0 to 9 from
// left to right: a light-grey raised square showing its digit in black. Drawn at the
// device pixel ratio, so that it stays sharp on a high-density screen.
inline constexpr int bookmarkCellSize = 12;
QPixmap BookmarkGlyphs(qreal devicePixelRatio);

// A 32 x 32 arrow pointing up and to the right, the mirror image of the usual arrow, with
// its hot spot at its tip in the top right corner (31, 0).
QCursor MarginCursor();

}  // namespace zyn
