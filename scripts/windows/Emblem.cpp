// The emblem, drawn on a 40 by 48 grid.
#include "scripts/windows/Emblem.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace zyn {

// Draws three offset sheets back to front, the white one last with text lines on it, on a grid
// scaled evenly and centred in the box; ProgramIcon repeats that drawing in three sizes for one
// icon.
void PaintEmblem(QPainter& p, const QRectF& box) {
  constexpr double kWidth = 40;
  constexpr double kHeight = 48;
  // The tighter side decides: a 48 by 48 box gives min(1.2, 1.0) = 1.0, leaving 4 units free left
  // and right.
  const double scale = std::min(box.width() / kWidth, box.height() / kHeight);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(box.center().x() - kWidth * scale / 2, box.center().y() - kHeight * scale / 2);
  p.scale(scale, scale);
  const QColor ink(60, 80, 120);
  p.setPen(QPen(ink, 1.5));
  for (int i = 2; i >= 0; --i) {
    p.setBrush(i == 0 ? QColor(255, 255, 255) : QColor(220, 225, 235));
    p.drawRect(QRectF(1 + i * 4, 1 + i * 3, 30, 40));
  }
  p.setPen(QPen(ink, 1.2));
  for (int line = 0; line < 4; ++line)
    p.drawLine(QPointF(6, 9 + line * 7), QPointF(26, 9 + line * 7));
  p.restore();
}

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    PaintEmblem(p, QRectF(0, 0, size, size));
    // The painter must let go of the pixmap before the icon takes it.
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace zyn
