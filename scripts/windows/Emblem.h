// The Script Manager's emblem, a stack of script pages, for its window icon and splash.
#pragma once

#include <QIcon>
#include <QRectF>

class QPainter;

namespace zyn {

// Paints the emblem into box (its aspect ratio is kept, centred).
void PaintEmblem(QPainter& painter, const QRectF& box);
// The program's window icon.
[[nodiscard]] QIcon ProgramIcon();

}  // namespace zyn
