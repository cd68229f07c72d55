// The pictures of the frame's toolbar buttons, drawn by the program itself.
#pragma once

#include <QIcon>
#include <QPalette>

#include <cstdint>

namespace zyn {

// The icon of a toolbar command, in colours that stand out from the palette's window colour;
// a null icon for a number without a button.
[[nodiscard]] QIcon ToolbarIcon(std::uint16_t command, const QPalette& palette);

}  // namespace zyn
