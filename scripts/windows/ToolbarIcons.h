// The pictures of the frame's toolbar buttons, drawn by the program itself.
#pragma once

#include <QIcon>

#include <cstdint>

namespace zyn {

// The icon of a toolbar command; a null icon for a number without a button.
[[nodiscard]] QIcon ToolbarIcon(std::uint16_t command);

}  // namespace zyn
