// Speed-button pictures: the theme's, or simple drawings of our own on a 16-pixel grid.
#include "editor/app/SpeedButtonIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zyn {

namespace {

// Builds a button's icon in two stages: SpeedButtonIcon asks the desktop theme for a standard
// name, and when the theme has no such icon it paints one with Draw at two resolutions. The shapes
// lie on a grid 16 units wide and high, whatever the resolution. Most edges sit on half units, so
// that a pen one unit wide covers whole pixels instead of blurring over two.
const char* ThemeName(TSpeedButton button) {
  switch (button) {
    case sbOpen: return "document-open";
    case sbSave: return "document-save";
    case sbPrint: return "document-print";
    case sbCut: return "edit-cut";
    case sbCopy: return "edit-copy";
    case sbPaste: return "edit-paste";
    case sbSplit: return "view-split-top-bottom";
    case sbCascade: return "window-duplicate";
    case sbKeyHelp: return "help-contents";
    case sbExit: return "application-exit";
    case sbCount: break;
  }
  return "";
}

// Outlines a sheet whose top right corner is cut off by 3 units. It sets the brush to white and
// leaves it so; callers choose their own brush again for what follows.
void DrawPage(QPainter& p, QRectF r) {
  QPainterPath path;
  path.moveTo(r.left(), r.top());
  path.lineTo(r.right() - 3, r.top());
  path.lineTo(r.right(), r.top() + 3);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.setBrush(Qt::white);
  p.drawPath(path);
}

// Paints one picture with the painter's current scale. Later shapes cover earlier ones, so the
// order of the calls decides what lies in front.
void Draw(QPainter& p, TSpeedButton button) {
  const QColor ink(40, 40, 40);
  p.setPen(QPen(ink, 1));
  switch (button) {
    case sbOpen:
      p.setBrush(QColor(230, 190, 80));
      p.drawRect(QRectF(1.5, 4.5, 13, 9));
      p.drawRect(QRectF(1.5, 2.5, 5, 2));
      break;
    case sbSave:
      p.setBrush(QColor(60, 90, 170));
      p.drawRect(QRectF(1.5, 1.5, 13, 13));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4.5, 1.5, 7, 5));
      p.drawRect(QRectF(3.5, 9.5, 9, 5));
      break;
    case sbPrint:
      DrawPage(p, QRectF(4.5, 1.5, 7, 6));
      p.setBrush(QColor(170, 170, 170));
      p.drawRect(QRectF(1.5, 7.5, 13, 5));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4.5, 11.5, 7, 3));
      break;
    case sbCut:
      p.drawLine(QPointF(4.5, 1.5), QPointF(10.5, 10));
      p.drawLine(QPointF(11.5, 1.5), QPointF(5.5, 10));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(2.5, 10, 4, 4));
      p.drawEllipse(QRectF(9.5, 10, 4, 4));
      break;
    case sbCopy:
      DrawPage(p, QRectF(1.5, 1.5, 8, 10));
      DrawPage(p, QRectF(6.5, 4.5, 8, 10));
      break;
    case sbPaste:
      p.setBrush(QColor(180, 130, 70));
      p.drawRect(QRectF(2.5, 2.5, 10, 12));
      DrawPage(p, QRectF(6.5, 6.5, 8, 8));
      break;
    case sbSplit:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(1.5, 1.5, 13, 5));
      p.drawRect(QRectF(1.5, 9.5, 13, 5));
      p.setBrush(ink);
      p.drawRect(QRectF(1.5, 7, 13, 1.5));
      break;
    case sbCascade:
      p.setBrush(Qt::white);
      // The frames start at 1.5, 4.5 and 7.5 both ways, each hiding part of the one before; the
      // last ends at 15.5 across and 14.5 down, still inside the grid.
      for (int i = 0; i < 3; ++i) p.drawRect(QRectF(1.5 + 3 * i, 1.5 + 3 * i, 8, 7));
      break;
    case sbKeyHelp:
      p.setBrush(QColor(235, 235, 235));
      p.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 2, 2);
      p.setFont(QFont(QStringLiteral("DejaVu Sans"), 7, QFont::Bold));
      p.drawText(QRectF(1.5, 3.5, 13, 9), Qt::AlignCenter, QStringLiteral("?"));
      break;
    case sbExit:
      p.setBrush(QColor(120, 80, 50));
      p.drawRect(QRectF(3.5, 1.5, 8, 13));
      // The wider red pen replaces the ink only after the box is outlined.
      p.setPen(QPen(QColor(200, 40, 40), 2));
      p.drawLine(QPointF(9, 8), QPointF(15, 8));
      break;
    case sbCount: break;
  }
}

}  // namespace

QIcon SpeedButtonIcon(TSpeedButton button) {
  const QIcon themed = QIcon::fromTheme(QString::fromLatin1(ThemeName(button)));
  if (!themed.isNull()) return themed;
  QIcon icon;
  for (const int scale : {1, 2}) {
    QPixmap pixmap(16 * scale, 16 * scale);
    // With a ratio of 2 the pixmap has 32 pixels a side but is still painted in 16 units, so Draw
    // needs no scaling of its own.
    pixmap.setDevicePixelRatio(scale);
    // A new pixmap's pixels are undefined until filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    Draw(painter, button);
    // Painting must be over before the icon takes its copy of the pixmap.
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace zyn
