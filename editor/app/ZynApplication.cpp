// The editor's application object.
#include "editor/app/ZynApplication.h"

#include <QMessageBox>

#include <exception>

namespace zyn {

// Wraps the delivery of events so that an exception from a handler ends in ShowError, set here to
// a warning box. After an exception, notify returns false, so the event counts as not handled.
TZynApplication::TZynApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("ZynEdit"));
  ShowError = [](const QString& message) {
    QMessageBox::warning(QApplication::activeWindow(), QApplication::applicationName(), message);
  };
}

bool TZynApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowError(QString::fromUtf8(e.what()));
  } catch (...) {
    ShowError(tr("An unexpected error occurred."));
  }
  return false;
}

}  // namespace zyn
