// Window positions in the settings file, and keeping windows on the screen.
#include "scripts/kit/WindowPosition.h"

#include "scripts/kit/WindowRuntime.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace zyn {

namespace {

// Loads and stores window places by section in the program's settings, and fits rectangles onto
// the area where a window may lie. AreaFor finds that area, KeptInside does the arithmetic without
// touching a window, and the functions that move windows combine the two. Stored places are client
// rectangles, in desktop coordinates for a top-level window and in the parent's for a child, so
// the area has the frame's margins taken off before the two are compared.
TWindowKind Kind(TResizing resizing) {
  return resizing == rzResizable ? wkResizable : wkFixedSize;
}

// One coordinate: the start of a span of length size on [from, from + room).
int PlaceSpan(int start, int size, int from, int room) {
  // A span too long for the room starts at its beginning; this also keeps the upper bound of the
  // clamp from falling below the lower. On [0, 1000) a span of 200 starting at 950 moves to 800,
  // and one starting at -50 moves to 0.
  if (size >= room) return from;
  return std::clamp(start, from, from + room - size);
}

// The centre decides first, so a window lying across two screens belongs to the one under its
// middle. The result is null only when there is no screen at all.
QScreen* ScreenFor(const QRect& rect) {
  if (QScreen* screen = QGuiApplication::screenAt(rect.center())) return screen;
  if (QScreen* screen = QGuiApplication::screenAt(rect.topLeft())) return screen;
  return QGuiApplication::primaryScreen();
}

}  // namespace

QRect KeptInside(const QRect& wanted, const QRect& area, TResizing resizing, const QSize& least) {
  // An empty area means that none is known, and the rectangle is then left as it is.
  if (area.isEmpty()) return wanted;
  QSize size = wanted.size();
  if (resizing == rzResizable) {
    // The least size is applied last and so wins over the area: a width of 1200 on an area of 1000
    // becomes 1000, but with a least width of 1100 it becomes 1100 and starts at the area's left
    // edge.
    size.setWidth(std::max(std::min(size.width(), area.width()), least.width()));
    size.setHeight(std::max(std::min(size.height(), area.height()), least.height()));
  }
  return {PlaceSpan(wanted.x(), size.width(), area.x(), area.width()),
          PlaceSpan(wanted.y(), size.height(), area.y(), area.height()), size.width(),
          size.height()};
}

QRect AreaFor(const QWidget* window, const QRect& wanted) {
  if (!window->isWindow()) {
    const QWidget* parent = window->parentWidget();
    return parent != nullptr ? parent->contentsRect() : QRect();
  }
  QScreen* screen = ScreenFor(wanted);
  if (screen == nullptr) return {};
  return screen->availableGeometry().marginsRemoved(FrameMargins(window));
}

QMargins FrameMargins(const QWidget* window) {
  // Once the window is shown its margins are known; before, a title bar and a thin border
  // are assumed, so that a window placed at the screen's edge keeps its title bar in reach.
  if (window->isVisible() && window->frameGeometry() != window->geometry()) {
    // QRect::right() and bottom() lie one pixel short of the true edge, but on both rectangles, so
    // the differences come out exact.
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
  }
  const int border = 4;
  const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + border;
  return {border, title, border, border};
}

void KeepOnScreen(QWidget* window, TResizing resizing) {
  if (window->isMaximized() || window->isMinimized() || window->isFullScreen()) return;
  const QRect now = window->geometry();
  const QRect area = AreaFor(window, now);
  if (area.isEmpty()) return;
  QSize least = window->minimumSize();
  if (resizing == rzResizable && (least.width() > area.width() || least.height() > area.height())) {
    // A window that cannot shrink to the area would keep its buttons out of reach.
    least = least.boundedTo(area.size());
    // The minimum has to come down before setGeometry below, which would otherwise enlarge the
    // window to it again. The lowered minimum stays on the window afterwards.
    window->setMinimumSize(least);
  }
  const QRect kept = KeptInside(now, area, resizing, least);
  if (kept != now) window->setGeometry(kept);
}

// A box of 300 x 100 over a rectangle of 500 x 400 at (100, 100) lands at (200, 250). A box larger
// than the rectangle sticks out evenly until KeptInside moves it; as a fixed one it is never
// resized.
QRect CentredOver(const QSize& box, const QRect& over, const QRect& area) {
  const QRect centred(over.x() + (over.width() - box.width()) / 2,
                      over.y() + (over.height() - box.height()) / 2, box.width(), box.height());
  return KeptInside(centred, area, rzFixed);
}

void CentreOver(QWidget* box, const QWidget* asker) {
  if (asker == nullptr || !asker->isVisible()) return;
  // The asker may be a child widget, whose own position is relative to its parent, so its corner
  // is mapped to the desktop. Passing this rectangle to AreaFor picks the asker's screen, not the
  // one the box is on.
  const QRect over(asker->mapToGlobal(QPoint(0, 0)), asker->size());
  const QRect placed =
      CentredOver(box->frameGeometry().size().expandedTo(box->size()), over, AreaFor(box, over));
  box->move(placed.topLeft());
}

void CentreInItsArea(QWidget* window) {
  const QSize size = window->frameGeometry().size().expandedTo(window->size());
  QRect area;
  // A child is moved in its parent's coordinates, so the parent's rectangle serves as the area; a
  // top-level window needs the desktop's.
  if (const QWidget* parent = window->parentWidget(); parent != nullptr && !window->isWindow())
    area = parent->rect();
  else if (const QScreen* screen = window->screen(); screen != nullptr)
    area = screen->availableGeometry();
  if (area.isEmpty()) return;
  window->move(CentredOver(size, area, area).topLeft());
}

QSize LimitedToScreen(const QSize& wanted, const QWidget* window) {
  QScreen* screen = window != nullptr && window->screen() != nullptr
                        ? window->screen()
                        : QGuiApplication::primaryScreen();
  if (screen == nullptr) return wanted;
  const QRect area = screen->availableGeometry();
  return wanted.boundedTo(window != nullptr ? area.marginsRemoved(FrameMargins(window)).size()
                                            : area.size());
}

bool RestoreWindowPosition(QWidget* window, const QString& section, TResizing resizing) {
  const std::optional<TWindowPlacement> placement =
      ProgramSettings().LoadPlacement(section.toStdString(), Kind(resizing));
  if (!placement) return false;
  if (placement->maximized) {
    window->showMaximized();
    return true;
  }
  // Both coordinates are needed; with one missing, a stored size is ignored too.
  if (!placement->x || !placement->y) return false;
  QSize size = window->size();
  if (resizing == rzResizable && placement->width && placement->height) {
    // A stored size below the designed one (an old or edited file) is raised to it.
    const QSize least = window->minimumSize();
    size = QSize(std::max(*placement->width, least.width()),
                 std::max(*placement->height, least.height()));
  }
  const QRect wanted(*placement->x, *placement->y, size.width(), size.height());
  // The area is looked up for the wanted place, since the window is still at its old one.
  // KeepOnScreen then checks the geometry the window really took, and lowers a minimum size too
  // large for the area.
  window->setGeometry(KeptInside(wanted, AreaFor(window, wanted), resizing, window->minimumSize()));
  KeepOnScreen(window, resizing);
  return true;
}

void StoreWindowPosition(const QWidget* window, const QString& section, TResizing resizing) {
  // Minimized is asked first, because a window can be minimized and maximized at once.
  const TWindowState state = window->isMinimized()   ? wsMinimized
                             : window->isMaximized() ? wsMaximized
                                                     : wsNormal;
  // A top-level window keeps the place of its client area on the desktop (the rectangle
  // setGeometry takes back), a child window its place inside the frame.
  const QRect at = window->geometry();
  (void)ProgramSettings().StorePlacement(section.toStdString(), Kind(resizing), state, at.x(),
                                         at.y(), window->width(), window->height());
}

QSize DefaultFrameSize(const QWidget* window) {
  QScreen* screen = window != nullptr && window->screen() != nullptr
                        ? window->screen()
                        : QGuiApplication::primaryScreen();
  const QSize least(900, 640);
  if (screen == nullptr) return least;
  const QSize area = screen->availableGeometry().size();
  // An available area of 1920 x 1080 gives 1536 x 864; one of 1000 x 700 gives 800 x 560, which is
  // raised to 900 x 640. The limit comes last, so a small screen wins over the least size.
  return LimitedToScreen((area * 4 / 5).expandedTo(least), window);
}

}  // namespace zyn
