// The Script Manager's application object: start-up and shut-down of its layers, and the
// last line of defence for exceptions that reach the event loop.
#pragma once

#include <QApplication>

namespace zyn {

// Shows the message of an exception that escapes an event handler in a message box and
// lets the program go on.
class TScriptsApplication : public QApplication {
  Q_OBJECT
public:
  TScriptsApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// The program inside a running application object: clears the globals, reads the settings
// layer's mark, runs the frame until it closes and writes the mark at the end. Returns the
// exit code.
int RunScriptManager();

}  // namespace zyn
