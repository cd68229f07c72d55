// Window positions in the settings file.
#include "scripts/kit/WindowPosition.h"

#include "scripts/kit/WindowRuntime.h"

#include <QWidget>

#include <algorithm>

namespace zyn {

namespace {

TWindowKind Kind(TResizing resizing) {
  return resizing == rzResizable ? wkResizable : wkFixedSize;
}

}  // namespace

void RestoreWindowPosition(QWidget* window, const QString& section, TResizing resizing) {
  const std::optional<TWindowPlacement> placement =
      ProgramSettings().LoadPlacement(section.toStdString(), Kind(resizing));
  if (!placement) return;
  if (placement->maximized) {
    window->showMaximized();
    return;
  }
  if (!placement->x || !placement->y) return;
  window->move(*placement->x, *placement->y);
  if (resizing == rzResizable && placement->width && placement->height) {
    // A stored size below the designed one (an old or edited file) is raised to it.
    const QSize least = window->minimumSize();
    window->resize(std::max(*placement->width, least.width()),
                   std::max(*placement->height, least.height()));
  }
}

void StoreWindowPosition(const QWidget* window, const QString& section, TResizing resizing) {
  const TWindowState state = window->isMinimized()   ? wsMinimized
                             : window->isMaximized() ? wsMaximized
                                                     : wsNormal;
  // A top-level window keeps the place of its frame on the desktop, a child window its
  // place inside the frame.
  const QPoint at =
      window->isWindow() ? window->frameGeometry().topLeft() : window->geometry().topLeft();
  (void)ProgramSettings().StorePlacement(section.toStdString(), Kind(resizing), state, at.x(),
                                         at.y(), window->width(), window->height());
}

}  // namespace zyn
