// The real desktop behind the windows' services.
#include "scripts/kit/WindowServices.h"

#include "common/Launcher.h"
#include "help/HelpViewer.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QThread>

#include <cstdlib>

namespace zyn {

namespace {

QMessageBox::StandardButton ToQt(TMessageButton button) {
  switch (button) {
    case mbYes: return QMessageBox::Yes;
    case mbNo: return QMessageBox::No;
    case mbCancel: return QMessageBox::Cancel;
    case mbOk: break;
  }
  return QMessageBox::Ok;
}

TMessageButton ShowMessageBox(QWidget* parent, const TMessage& message) {
  QMessageBox box(parent);
  box.setWindowTitle(QString::fromStdString(message.title));
  box.setText(QString::fromStdString(message.text));
  switch (message.icon) {
    case miInformation: box.setIcon(QMessageBox::Information); break;
    case miQuestion: box.setIcon(QMessageBox::Question); break;
    case miWarning: box.setIcon(QMessageBox::Warning); break;
    case miError: box.setIcon(QMessageBox::Critical); break;
  }
  QMessageBox::StandardButtons buttons;
  for (const TMessageButton b : {mbOk, mbYes, mbNo, mbCancel})
    if ((message.buttons & b) != 0) buttons |= ToQt(b);
  if (buttons == QMessageBox::NoButton) buttons = QMessageBox::Ok;
  box.setStandardButtons(buttons);
  box.setDefaultButton(ToQt(message.defaultButton));
  switch (box.exec()) {
    case QMessageBox::Yes: return mbYes;
    case QMessageBox::No: return mbNo;
    case QMessageBox::Cancel: return mbCancel;
    case QMessageBox::Ok: return mbOk;
    default: break;
  }
  // Closed with Escape or the window's close button: the gentlest answer it offers.
  if ((message.buttons & mbCancel) != 0) return mbCancel;
  if ((message.buttons & mbNo) != 0) return mbNo;
  return mbOk;
}

}  // namespace

TMessage InformationMessage(std::string title, std::string text) {
  TMessage m;
  m.title = std::move(title);
  m.text = std::move(text);
  return m;
}

TWindowServices TWindowServices::Defaults() {
  TWindowServices s;
  s.ShowMessage = ShowMessageBox;
  s.StartCommandLine = [](std::string_view line) {
    static const TProgramLauncher launcher = TProgramLauncher::ForThisProcess();
    return launcher.StartCommandLine(line);
  };
  s.ShowHelp = [](const QString& file, const QString& topic) {
    THelpViewer::ShowHelp(file, topic);
  };
  s.Now = [] { return QDateTime::currentDateTime(); };
  s.EndProgram = [](int code) {
    // Every event loop is left at once and the program ends through its normal path, so
    // that no window goes on working; without a running loop the process ends here.
    if (QCoreApplication::instance() != nullptr && QThread::currentThread()->loopLevel() > 0)
      QCoreApplication::exit(code);
    else
      std::_Exit(code);
  };
  return s;
}

TWindowServices& TWindowServices::Current() {
  static TWindowServices services = Defaults();
  return services;
}

}  // namespace zyn
