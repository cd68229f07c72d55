// Toolbar pictures: video-recorder arrows for moving, a tick, a plus, a pencil, a cross
// and ditto marks, drawn on a 16 by 16 grid and scaled.
#include "scripts/windows/ToolbarIcons.h"

#include "scripts/kit/ToolbarCommands.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace zyn {

namespace {

// Paints a toolbar picture from plain shapes instead of loading one. ToolbarIcon chooses a colour
// set by the palette, opens a painter on a transparent pixmap and scales it, and Draw then works
// in 16 by 16 units, so its coordinates do not depend on kSize. Nothing is kept between calls: an
// icon holds the colours of the palette it was made with, and another palette needs another call.
constexpr int kSize = 32;

// x and y are the top left corner of the surrounding box, and the tip lies halfway down one side:
// with 5, 3, 8, 10 pointing left it is at (5, 8) and the upright side runs at x = 13 from y = 3 to
// 13.
void Triangle(QPainter& p, double x, double y, double w, double h, bool pointsLeft) {
  QPolygonF t;
  if (pointsLeft)
    t << QPointF(x, y + h / 2) << QPointF(x + w, y) << QPointF(x + w, y + h);
  else
    t << QPointF(x + w, y + h / 2) << QPointF(x, y) << QPointF(x, y + h);
  p.drawPolygon(t);
}

void TriangleVertical(QPainter& p, double x, double y, double w, double h, bool pointsUp) {
  QPolygonF t;
  if (pointsUp)
    t << QPointF(x + w / 2, y) << QPointF(x, y + h) << QPointF(x + w, y + h);
  else
    t << QPointF(x + w / 2, y + h) << QPointF(x, y) << QPointF(x + w, y);
  p.drawPolygon(t);
}

// The pictures' colours: the arrows' blue, the green of tick and plus, the red of the cross.
struct TIconColours {
  QColor ink;
  QColor go;
  QColor stop;
};

// The light toolbar's colours stand out from it; on a dark toolbar, lighter ones do.
TIconColours ColoursFor(const QPalette& palette) {
  // Lightness runs from 0 to 255, so 128 splits the scale in the middle.
  if (palette.color(QPalette::Window).lightness() < 128)
    return {QColor(150, 185, 240), QColor(90, 190, 100), QColor(235, 95, 90)};
  return {QColor(40, 70, 130), QColor(20, 120, 40), QColor(180, 30, 30)};
}

void Draw(QPainter& p, std::uint16_t command, const TIconColours& colours) {
  const QColor& ink = colours.ink;
  // The arrows use this pen and brush as they are; the other pictures replace what they need.
  p.setPen(QPen(ink, 0.8));
  p.setBrush(ink);
  switch (command) {
    case cmdFirstPage:
      p.drawRect(QRectF(3, 3, 2, 10));
      Triangle(p, 5, 3, 8, 10, true);
      break;
    case cmdPriorPage:
      // The two arrows share x = 8: the first spans 1 to 8, the second 8 to 15.
      Triangle(p, 1, 3, 7, 10, true);
      Triangle(p, 8, 3, 7, 10, true);
      break;
    case cmdPriorRecord: TriangleVertical(p, 3, 4, 10, 8, true); break;
    case cmdNextRecord: TriangleVertical(p, 3, 4, 10, 8, false); break;
    case cmdNextPage:
      Triangle(p, 1, 3, 7, 10, false);
      Triangle(p, 8, 3, 7, 10, false);
      break;
    case cmdLastPage:
      Triangle(p, 3, 3, 8, 10, false);
      p.drawRect(QRectF(11, 3, 2, 10));
      break;
    case cmdSelect: {
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(colours.go, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      QPainterPath tick;
      tick.moveTo(3, 8.5);
      tick.lineTo(6.5, 12);
      tick.lineTo(13, 4);
      p.drawPath(tick);
      break;
    }
    case cmdInsert:
      p.setPen(Qt::NoPen);
      p.setBrush(colours.go);
      p.drawRect(QRectF(7, 2.5, 2, 11));
      p.drawRect(QRectF(2.5, 7, 11, 2));
      break;
    case cmdChange: {
      p.setPen(QPen(ink, 0.8));
      p.setBrush(QColor(230, 180, 60));
      QPolygonF pencil;
      pencil << QPointF(3, 13) << QPointF(4, 10) << QPointF(11, 3) << QPointF(13, 5)
             << QPointF(6, 12);
      p.drawPolygon(pencil);
      break;
    }
    case cmdDelete:
      p.setPen(QPen(colours.stop, 2.2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(4, 4), QPointF(12, 12));
      p.drawLine(QPointF(12, 4), QPointF(4, 12));
      break;
    case cmdPreviousValue:
      p.setPen(Qt::NoPen);
      // The second mark is the first moved 5.5 units right. Each tail starts at y = 6.5, inside
      // the dot that ends at 7, so no gap shows.
      for (double x : {4.0, 9.5}) {
        p.drawEllipse(QRectF(x, 4, 3, 3));
        QPolygonF tail;
        tail << QPointF(x + 1, 6.5) << QPointF(x + 3, 6.5) << QPointF(x + 0.5, 10);
        p.drawPolygon(tail);
      }
      break;
    default: break;
  }
}

}  // namespace

QIcon ToolbarIcon(std::uint16_t command, const QPalette& palette) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixmap is copied into the icon.
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSize / 16.0, kSize / 16.0);
    Draw(p, command, ColoursFor(palette));
  }
  return QIcon(pixmap);
}

}  // namespace zyn
