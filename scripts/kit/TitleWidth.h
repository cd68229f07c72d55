// How wide a child window must be for its title bar to show its whole title.
#pragma once

#include <QStyleOptionTitleBar>

class QMdiSubWindow;

namespace zyn {

// The title bar of sub as its style draws it at its width now: text, icon, buttons, state.
[[nodiscard]] QStyleOptionTitleBar TitleBarOption(const QMdiSubWindow* sub);

// The least width of sub at which its title bar shows its title uncut beside its icon and
// buttons, in the title bar's font (bold, as some styles draw it). Never below its width now
// when the title already fits.
[[nodiscard]] int WidthForWholeTitle(const QMdiSubWindow* sub);

}  // namespace zyn
