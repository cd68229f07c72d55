// The window shown while the Script Manager starts.
#pragma once

#include <QWidget>

namespace zyn {

// A window without a caption with the program's title, version and notice. It closes
// itself on the first of: three seconds passing, a click, losing the focus, or a close
// request of the frame.
class TSplashScreen : public QWidget {
  Q_OBJECT
public:
  explicit TSplashScreen(QWidget* parent = nullptr);
  // The frame's close request; the window is deleted when closed.
  void RequestClose();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  bool wasActive_ = false;
};

}  // namespace zyn
