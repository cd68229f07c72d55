// Measuring a child window's title bar.
#include "scripts/kit/TitleWidth.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>

namespace zyn {

// Works out how wide a child window must be to show its title in full, by describing its title bar
// to the style and asking how much room the label gets.
QStyleOptionTitleBar TitleBarOption(const QMdiSubWindow* sub) {
  QStyleOptionTitleBar option;
  option.initFrom(sub);
  option.text = sub->windowTitle();
  option.icon = sub->windowIcon();
  option.titleBarFlags = sub->windowFlags();
  option.titleBarState = static_cast<int>(sub->windowState());
  option.subControls = QStyle::SC_All;
  const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub);
  option.rect = QRect(0, 0, sub->width(), height);
  return option;
}

int WidthForWholeTitle(const QMdiSubWindow* sub) {
  const QStyleOptionTitleBar option = TitleBarOption(sub);
  const QRect label =
      sub->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, sub);
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics metrics(font);
  // A little room on each side, so that the text does not touch the buttons.
  const int text = metrics.horizontalAdvance(option.text) + 2 * metrics.averageCharWidth();
  // What surrounds the label keeps its width: a window 300 wide with a label of 180 and a text of
  // 230 needs 300 - 180 + 230 = 350, while a text of 100 leaves it at 300.
  return std::max(sub->width(), sub->width() - label.width() + text);
}

}  // namespace zyn
