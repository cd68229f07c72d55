// The Script Manager's picture: a card box of scripts with one script lifted out, shown by the
// About window and the splash.
#pragma once

#include <QPixmap>

namespace zyn {

// Our own drawing (its SVG source beside the PNG it is rendered into); a null pixmap only
// when the program was built without its resources.
[[nodiscard]] QPixmap ScriptsPicture();

}  // namespace zyn
