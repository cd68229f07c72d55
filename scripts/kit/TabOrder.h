// The order the Tab key walks a window's controls in.
#pragma once

#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <initializer_list>

namespace zyn {

// Tab moves from each control to the next one named; Shift+Tab walks back. A tab widget
// lends its focus to its bar: with the bar named here the widget itself takes none, or Tab
// would reach the bar from the widget's own place as well and pass over the controls
// between (the list of a window, which was then never reached again).
inline void SetTabOrder(std::initializer_list<QWidget*> controls) {
  QWidget* previous = nullptr;
  for (QWidget* control : controls) {
    if (qobject_cast<QTabBar*>(control) != nullptr)
      if (auto* tabs = qobject_cast<QTabWidget*>(control->parentWidget()))
        tabs->setFocusPolicy(Qt::NoFocus);
    if (previous) QWidget::setTabOrder(previous, control);
    previous = control;
  }
}

}  // namespace zyn
