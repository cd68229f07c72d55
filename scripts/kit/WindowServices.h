// The edges of the Script Manager's windows towards the desktop: message boxes, starting
// programs, help, the clock and the end of the program. Tests replace them.
#pragma once

#include "scripts/runtime/MessageTable.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <string_view>

class QWidget;

namespace zyn {

// One set of services for the whole program. Current() starts with the real behaviour; a
// test swaps single members inside a TScopedServices.
struct TWindowServices {
  // Shows a message box over parent (may be null) and returns the button pressed.
  std::function<TMessageButton(QWidget* parent, const TMessage& message)> ShowMessage;
  // Starts a Windows-style command line ("NOTEPAD.EXE") without waiting; false when it did
  // not start. Failures are silent for the user.
  std::function<bool(std::string_view commandLine)> StartCommandLine;
  // Shows a topic of a help file (an empty topic shows its contents).
  std::function<void(const QString& helpFile, const QString& topic)> ShowHelp;
  // Local date and time now.
  std::function<QDateTime()> Now;
  // Asks for a folder (empty when the user cancels).
  std::function<QString(QWidget* parent, const QString& title)> ChooseFolder;
  // Starts the Script Manager anew, detached, on the data folder given; false when it did not
  // start.
  std::function<bool(const QString& folder)> StartOnDataFolder;
  // Ends the whole program after a fatal message: no window goes on.
  std::function<void(int exitCode)> EndProgram;

  [[nodiscard]] static TWindowServices& Current();
  // The real services: desktop message boxes, the suite's launcher, our help viewer.
  [[nodiscard]] static TWindowServices Defaults();
};

// Restores the services as they were when it was made.
class TScopedServices {
public:
  TScopedServices() : saved_(TWindowServices::Current()) {}
  ~TScopedServices() { TWindowServices::Current() = saved_; }
  TScopedServices(const TScopedServices&) = delete;
  TScopedServices& operator=(const TScopedServices&) = delete;
  TScopedServices(TScopedServices&&) = delete;
  TScopedServices& operator=(TScopedServices&&) = delete;

private:
  TWindowServices saved_;
};

// The help file a command line asks the help program to show ("WINHLP32.EXE ZYNHELP.HLP"),
// when it is one of the suite's own, which the program's help window shows itself; empty for
// any other command line.
[[nodiscard]] QString OwnHelpFileOf(std::string_view commandLine);

// The help file of the Script Manager.
inline constexpr const char* kHelpFile = "ZYNHELP.HLP";

}  // namespace zyn
