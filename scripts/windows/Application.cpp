// Start and end of the Script Manager.
#include "scripts/windows/Application.h"

#include "scripts/kit/WindowRuntime.h"
#include "scripts/kit/WindowServices.h"
#include "scripts/runtime/Globals.h"
#include "scripts/windows/Main.h"

#include <exception>

namespace zyn {

TScriptsApplication::TScriptsApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("scripts"));
  setApplicationDisplayName(QStringLiteral("Zyn Script Manager"));
}

bool TScriptsApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    TWindowServices::Current().ShowMessage(nullptr, InformationMessage("Script Manager", e.what()));
  } catch (...) {
    TWindowServices::Current().ShowMessage(
        nullptr, InformationMessage("Script Manager", "An unexpected error occurred."));
  }
  return false;
}

int RunScriptManager() {
  Globals().Reset();
  (void)ProgramSettings().ReadSectors();
  (void)ProgramStoreConfig();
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
