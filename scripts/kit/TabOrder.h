// The order the Tab key walks a window's controls in.
#pragma once

#include <QWidget>

#include <initializer_list>

namespace zyn {

// Tab moves from each control to the next one named; Shift+Tab walks back.
inline void SetTabOrder(std::initializer_list<QWidget*> controls) {
  QWidget* previous = nullptr;
  for (QWidget* control : controls) {
    if (previous) QWidget::setTabOrder(previous, control);
    previous = control;
  }
}

}  // namespace zyn
