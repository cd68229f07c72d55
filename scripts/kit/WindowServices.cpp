// The real desktop behind the windows' services.
#include "scripts/kit/WindowServices.h"

#include "common/CommandLine.h"
#include "common/Launcher.h"
#include "help/HelpViewer.h"
#include "scripts/kit/WindowPosition.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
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

// A message box that stands over the window that asks, not over the frame's corner or the
// screen's edge.
class TCentredMessageBox final : public QMessageBox {
public:
  explicit TCentredMessageBox(QWidget* asker) : QMessageBox(asker), asker_(asker) {}

protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // the box takes its final size here
    CentreOver(this, asker_);
  }

private:
  QWidget* asker_;
};

TMessageButton ShowMessageBox(QWidget* parent, const TMessage& message) {
  TCentredMessageBox box(parent);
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
  for (const auto& [button, text] : message.buttonTexts)
    if (QAbstractButton* b = box.button(ToQt(button))) b->setText(QString::fromStdString(text));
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

QString OwnHelpFileOf(std::string_view commandLine) {
  const std::vector<std::string> args = SplitCommandLine(commandLine);
  if (args.size() != 2) return {};
  QString program = QString::fromStdString(args[0]);
  if (program.endsWith(QStringLiteral(".EXE"), Qt::CaseInsensitive)) program.chop(4);
  if (program.compare(QStringLiteral("WINHLP32"), Qt::CaseInsensitive) != 0) return {};
  const QString file = QString::fromStdString(args[1]);
  return THelpFile(file).IsKnown() ? file : QString();
}

TWindowServices TWindowServices::Defaults() {
  TWindowServices s;
  s.ShowMessage = ShowMessageBox;
  s.StartCommandLine = [](std::string_view line) {
    // The suite's own help files are shown in the program's one help window, which a Help
    // button may just have opened on its topic: no second help program opens beside it.
    if (const QString helpFile = OwnHelpFileOf(line); !helpFile.isEmpty()) {
      THelpViewer* viewer = THelpViewer::ForFile(helpFile);
      if (viewer->isVisible()) {
        viewer->raise();
        viewer->activateWindow();
      } else {
        viewer->ShowTopic(QString());
      }
      return true;
    }
    static const TProgramLauncher launcher = TProgramLauncher::ForThisProcess();
    return launcher.StartCommandLine(line);
  };
  s.ShowHelp = [](const QString& file, const QString& topic) {
    THelpViewer::ShowHelp(file, topic);
  };
  s.Now = [] { return QDateTime::currentDateTime(); };
  s.ChooseFolder = [](QWidget* parent, const QString& title) {
    return QFileDialog::getExistingDirectory(parent, title);
  };
  s.StartOnDataFolder = [](const QString& folder) {
    // The same program with the same options; the data folder comes from the environment,
    // as at any start.
    QProcess process;
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setArguments(QCoreApplication::arguments().mid(1));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZYN_DATA_DIR"), folder);
    process.setProcessEnvironment(environment);
    return process.startDetached();
  };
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
