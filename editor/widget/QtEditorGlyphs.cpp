// The bookmark glyphs and the margin cursor, drawn anew.
#include "editor/widget/QtEditorGlyphs.h"

#include <QBitmap>
#include <QPainter>
#include <QPolygon>

#include <array>

namespace zyn {

QPixmap BookmarkGlyphs(qreal devicePixelRatio) {
  const int cell = bookmarkCellSize;
  QPixmap pixmap(QSize(10 * cell, cell) * devicePixelRatio);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(QColor(192, 192, 192));
  QPainter p(&pixmap);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(9);
  font.setBold(true);
  font.setStyleHint(QFont::SansSerif);
  p.setFont(font);
  for (int i = 0; i < 10; ++i) {
    const QRect r(i * cell, 0, cell, cell);
    // Raised: white along the top and left, dark grey along the bottom and right.
    p.setPen(Qt::white);
    p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.setPen(Qt::black);
    p.drawText(r.adjusted(1, 1, -1, -1), Qt::AlignCenter, QString::number(i));
  }
  return pixmap;
}

QCursor MarginCursor() {
  // The usual arrow's outline with its tip at (0, 0), mirrored onto x = 31 - x.
  constexpr std::array<QPoint, 7> arrow = {
      {{0, 0}, {0, 16}, {4, 12}, {7, 19}, {9, 18}, {6, 11}, {11, 11}}};
  QPolygon outline;
  for (const QPoint& point : arrow) outline << QPoint(31 - point.x(), point.y());
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawPolygon(outline);
  p.end();
  return QCursor(picture, 31, 0);
}

}  // namespace zyn
