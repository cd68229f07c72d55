// The pictures of the main window's speed buttons: the desktop's icon theme where it has
// them, otherwise drawn here. The disabled look comes from the icon's own disabled mode.
#pragma once

#include "editor/app/ZynMain.h"

#include <QIcon>

namespace zyn {

[[nodiscard]] QIcon SpeedButtonIcon(TSpeedButton button);

}  // namespace zyn
