// Counts the paints that reach a widget (the editor's text area), so that a benchmark can
// tell that a step was painted.
#pragma once

#include <QEvent>
#include <QObject>

namespace benchtext {

class TPaintCounter : public QObject {
public:
  int paints = 0;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace benchtext
