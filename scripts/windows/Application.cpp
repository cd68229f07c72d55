// Start and end of the Script Manager.
#include "scripts/windows/Application.h"

#include "scripts/kit/WindowRuntime.h"
#include "scripts/kit/WindowServices.h"
#include "scripts/runtime/Globals.h"
#include "scripts/runtime/ScratchFolder.h"
#include "scripts/windows/Main.h"

#include <exception>
#include <filesystem>
#include <system_error>

namespace zyn {

TScriptsApplication::TScriptsApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // No display name: the desktop would add it to every window title, which already names
  // the program or the window.
  setApplicationName(QStringLiteral("scripts"));
}

bool TScriptsApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    TMessage message = InformationMessage(tr("Script Manager").toStdString(), e.what());
    message.icon = miWarning;
    TWindowServices::Current().ShowMessage(QApplication::activeWindow(), message);
  } catch (...) {
    TMessage message = InformationMessage(tr("Script Manager").toStdString(),
                                          tr("An unexpected error occurred.").toStdString());
    message.icon = miWarning;
    TWindowServices::Current().ShowMessage(QApplication::activeWindow(), message);
  }
  return false;
}

int RunScriptManager() {
  Globals().Reset();
  (void)ProgramSettings().ReadSectors();
  // The record files stay where the program started, named by their full path, so that a
  // message about them can name the folder even after the folder went away.
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::current_path(ec);
  if (!ec) ProgramStoreConfig().directory = folder.string();
  // Scratch files of runs that were killed are of no use to anyone.
  (void)RemoveLeftScratchFolders(ProgramScratchFolder().Base());
  int code = 0;
  {
    TMain frame;
    // Closing the frame ends the program, also while a help window is still open.
    QObject::connect(&frame, &TMain::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    frame.show();
    frame.Start();
    code = QApplication::exec();
    QApplication::closeAllWindows();
  }
  (void)ProgramSettings().WriteSectorsAtEnd();
  return code;
}

}  // namespace zyn
