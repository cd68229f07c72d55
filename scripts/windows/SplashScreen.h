// The window shown while the Script Manager starts.
#pragma once

#include <QPointer>
#include <QWidget>

namespace zyn {

// A window without a caption with the program's title, version and notice, centred on the
// screen of the window it announces and drawn in the desktop's text colours. It closes itself on the first of: three seconds passing, a click,
// losing the focus, or a close request of the frame; however it closes, that window gets the
// keyboard back, so that the user's next keys reach the frame.
class TSplashScreen : public QWidget {
  Q_OBJECT
public:
  // Shows on owner's screen (owner is not its parent: the splash is a window of its own), or
  // on the primary screen when there is none.
  explicit TSplashScreen(QWidget* owner = nullptr);
  // The frame's close request; the window is deleted when closed.
  void RequestClose();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  bool wasActive_ = false;
  QPointer<QWidget> owner_;
};

}  // namespace zyn
