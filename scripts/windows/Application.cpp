// Start and end of the Script Manager.
#include "scripts/windows/Application.h"

#include "scripts/runtime/Globals.h"
#include "scripts/windows/Main.h"
#include "scripts/windows/WindowRuntime.h"
#include "scripts/windows/WindowServices.h"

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
    TWindowServices::Current().ShowMessage(nullptr, InformationMessage("Script Manager", "An unexpected error occurred."));
  }
  return false;
}

int RunScriptManager(TScriptsApplication& app) {
  Globals().Reset();
  (void)ProgramSettings().ReadSectors();
  (void)ProgramStoreConfig();
  int code = 0;
  {
    TMain frame;
    frame.show();
    frame.Start();
    code = app.exec();
  }
  (void)ProgramSettings().WriteSectorsAtEnd();
  return code;
}

} // namespace zyn
