// ZynEdit's application object: the last line of defence for exceptions that reach the
// event loop.
#pragma once

#include <QApplication>

#include <functional>

namespace zyn {

// Shows the message of an exception that escapes an event handler (the editor control
// raises its errors when no handler is set) and lets the program go on.
class TZynApplication : public QApplication {
  Q_OBJECT

public:
  TZynApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  // How a message is shown: a warning box over the active window, unless replaced.
  std::function<void(const QString& message)> ShowError;
};

}  // namespace zyn
