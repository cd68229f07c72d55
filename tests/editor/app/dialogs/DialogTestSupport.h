// Helpers for dialog tests: acting on a modal dialog once its event loop runs, and typing
// into fields with real key events.
#pragma once

#include "tests/editor/widget/QtApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

namespace zyn::test {

// Acts on the modal dialogs of type T that come up while it lives: each one is handed to
// act as soon as its event loop runs. Modal dialogs run inside the call that shows them, so
// a watcher around that call sees every one of them and none of a later step.
template <typename T>
class TModalWatcher {
public:
  explicit TModalWatcher(std::function<void(T&)> act) : act_(std::move(act)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
      if (dialog && dialog->isVisible() && dialog != last_) {
        last_ = dialog;
        act_(*dialog);
      }
    });
    timer_.start();
  }

private:
  std::function<void(T&)> act_;
  QTimer timer_;
  T* last_ = nullptr;
};

// Replaces the field's text by typing: select all, then the keys of text.
inline void TypeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty())
    QTest::keyClick(edit, Qt::Key_Delete);
  else
    QTest::keyClicks(edit, text);
}

// Clicks a check box or radio button on its indicator, which a click in the middle of a
// wide one misses.
inline void Tick(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

}  // namespace zyn::test

// Failures show the texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
