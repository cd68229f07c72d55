// Test helpers for the keyboard: the controls the Tab key reaches in a window, pressed as a
// user presses it, and whether that order reads as the window is laid out.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace zyn::test {

// The controls Tab walks through from the focus widget of window (focused first when none
// is), in order, until the focus comes back to where it began, leaves the window, or limit
// presses were made.
inline std::vector<QWidget*> TabWalk(QWidget& window, int limit = 80) {
  window.activateWindow();
  QApplication::processEvents();
  QWidget* first = QApplication::focusWidget();
  if (first == nullptr || (first != &window && !window.isAncestorOf(first))) {
    window.setFocus(Qt::TabFocusReason);
    first = QApplication::focusWidget();
  }
  std::vector<QWidget*> walk;
  for (QWidget* at = first; at != nullptr && walk.size() < static_cast<std::size_t>(limit);) {
    walk.push_back(at);
    QTest::keyClick(at, Qt::Key_Tab);
    QApplication::processEvents();
    at = QApplication::focusWidget();
    if (at == first || (at != &window && !window.isAncestorOf(at))) break;
  }
  return walk;
}

// A control as a failure shows it: its class, object name and text where it has them.
inline std::string Describe(const QWidget* w) {
  std::string out = w->metaObject()->className();
  if (!w->objectName().isEmpty()) out += " " + w->objectName().toStdString();
  const QVariant text = w->property("text");
  if (text.isValid() && !text.toString().isEmpty())
    out += " \"" + text.toString().toStdString() + "\"";
  return out;
}

// Empty when the walk, begun at its control that stands first in reading order, visits the
// controls as they read: down the window and, on one row, left to right; controls whose
// spans overlap from top to bottom stand on one row. A step up is in order only into a
// column wholly right of the control before (the buttons beside a dialog's fields). Else the
// first two out of order. Every control of the walk must be shown, with a size, so that the
// focus on it can be seen.
inline std::string ReadingOrderFault(const std::vector<QWidget*>& walk, const QWidget& window) {
  if (walk.empty()) return "Tab reaches no control";
  for (std::size_t i = 1; i < walk.size(); ++i)
    if (std::find(walk.begin(), walk.begin() + static_cast<std::ptrdiff_t>(i), walk[i]) !=
        walk.begin() + static_cast<std::ptrdiff_t>(i))
      return "Tab circles back to " + Describe(walk[i]) + ", never to " + Describe(walk[0]);
  std::vector<QRect> rects;
  for (const QWidget* w : walk) {
    if (!w->isVisible() || w->width() <= 0 || w->height() <= 0)
      return Describe(w) + " takes the focus unseen";
    rects.emplace_back(w->mapTo(&window, QPoint(0, 0)), w->size());
  }
  const auto oneRow = [](const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && b.top() <= a.bottom();
  };
  const auto before = [&](const QRect& a, const QRect& b) {
    return oneRow(a, b) ? a.left() < b.left() : a.top() < b.top();
  };
  const auto backwards = [&](const QRect& prev, const QRect& next) {
    if (oneRow(prev, next)) return next.left() < prev.left();
    return next.top() < prev.top() && next.left() <= prev.right();
  };
  std::size_t start = 0;
  for (std::size_t i = 1; i < rects.size(); ++i)
    if (before(rects[i], rects[start])) start = i;
  for (std::size_t k = 1; k < rects.size(); ++k) {
    const std::size_t prev = (start + k - 1) % rects.size();
    const std::size_t next = (start + k) % rects.size();
    if (backwards(rects[prev], rects[next]))
      return Describe(walk[next]) + " comes after " + Describe(walk[prev]);
  }
  return {};
}

// Walks Tab through window and checks the order: empty when it reads as laid out, else the
// fault followed by the whole walk.
inline std::string TabOrderFault(QWidget& window) {
  const std::vector<QWidget*> walk = TabWalk(window);
  const std::string fault = ReadingOrderFault(walk, window);
  if (fault.empty()) return {};
  std::string order;
  for (const QWidget* w : walk) order += Describe(w) + "; ";
  return fault + " (Tab walks: " + order + ")";
}

}  // namespace zyn::test
