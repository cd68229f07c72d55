// A window's position and size kept in the settings file, in the section named after its
// procedure, and kept on a screen that exists now.
#pragma once

#include <QMargins>
#include <QRect>
#include <QString>

#include <cstdint>

class QWidget;

namespace zyn {

enum TResizing : std::uint8_t { rzFixed, rzResizable };

// Applies what is stored: "Maximize" of "Yes" maximizes; otherwise a stored XPos and YPos
// move the window, and for a resizable window Width and Height size it (never below its
// minimum size). Nothing stored leaves the window as it is. A top-level window's position
// is that of its client area, which is what it is stored as, so that a window manager's
// frame does not move it at every restart; wherever it lands, it is kept on the screen (a
// child window inside its frame). True when a stored place or state was applied.
bool RestoreWindowPosition(QWidget* window, const QString& section, TResizing resizing);
// Stores "Maximize" unless the window is minimized; position only when it is not
// maximized, and size too for a resizable window.
void StoreWindowPosition(const QWidget* window, const QString& section, TResizing resizing);

// The place of a window of rectangle wanted that must lie on area: moved inside it and, for
// a resizable window larger than the area, made smaller (never below least). A fixed window
// larger than the area keeps its top left corner on it, so that its title bar stays within
// reach.
[[nodiscard]] QRect KeptInside(const QRect& wanted, const QRect& area, TResizing resizing,
                               const QSize& least = {});
// The area a window must stay on: the available part of the screen under it (the primary
// screen when none is), or the inside of the window's parent for a child window.
[[nodiscard]] QRect AreaFor(const QWidget* window, const QRect& wanted);
// The frame the window manager puts around a top-level window: its real margins once shown,
// a title bar and a thin border before.
[[nodiscard]] QMargins FrameMargins(const QWidget* window);
// Keeps a window where it is now on its area (a top-level window after the screen changed
// size, a box placed by the toolkit, a child window where the frame cascaded it). A
// resizable window larger than the area is made to fit, below its least size if need be.
void KeepOnScreen(QWidget* window, TResizing resizing);
// The place of a box of this size centred over the rectangle of the window that asks, kept
// on area.
[[nodiscard]] QRect CentredOver(const QSize& box, const QRect& over, const QRect& area);
// Centres a box (a message, a dialog) over the window that asks for it, on that window's
// screen; nothing when there is no such window.
void CentreOver(QWidget* box, const QWidget* asker);
// Centres a window that keeps no place of its own: a child window in its parent (the
// frame's client area), a top-level window on its screen's available area.
void CentreInItsArea(QWidget* window);
// A default size no larger than the screen's available area (high scale factors make the
// designed sizes of small screens taller than the screen).
[[nodiscard]] QSize LimitedToScreen(const QSize& wanted, const QWidget* window = nullptr);
// The size a main window opens at before it has a place of its own: four fifths of its
// screen's available area, at least 900 x 640 where the screen holds that.
[[nodiscard]] QSize DefaultFrameSize(const QWidget* window);

}  // namespace zyn
