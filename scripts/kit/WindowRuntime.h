// What the windows share of the runtime: the settings file, where the record files live,
// and what a window shows of the store's opening steps (ending the program after a failing one).
#pragma once

#include "scripts/kit/OpenProgressWindow.h"
#include "scripts/kit/OpenWaitWindow.h"
#include "scripts/runtime/MessageTable.h"
#include "scripts/runtime/Settings.h"
#include "scripts/store/StoreSession.h"

#include <set>
#include <string>

class QWidget;

namespace zyn {

// The settings layer of the program (SCRIPTS.INI in the working directory).
[[nodiscard]] TSettings& ProgramSettings();
// Where every window's store session finds the record files.
[[nodiscard]] TStoreConfig& ProgramStoreConfig();

// Shows a message of the table over owner (may be null) through the window services and
// returns the button pressed; after a fatal message the program ends.
TMessageButton ShowTableMessage(QWidget* owner, TMessageId id, const TMessageArgs& args);

// The files whose "Access Denied" or "Newer File Version" was already shown in this run, as
// "step:file" (tests start a run afresh by clearing it).
[[nodiscard]] std::set<std::string>& WriteDeniedFilesTold();

// A window's listener to the opening steps of its files: each step is shown as its message of
// the table over the window, a refused write and a newer version's file only once a run for
// each file; a failing step ends the program after its message, a wait the user cancelled
// only the window. Long work on a large library shows a progress window, a long wait for
// another program's lock a window with Cancel.
class TWindowOpenListener final : public TOpenListener {
public:
  explicit TWindowOpenListener(QWidget* owner) : owner_(owner), progress_(owner), wait_(owner) {}
  void OpenStep(const TOpenEvent& event) override;
  void OpenProgress(const TOpenProgress& progress) override;
  bool SetAsideFileWithoutDatabase(const TOpenEvent& event) override;
  bool SalvageDamagedFile(const TOpenEvent& event) override;
  TWaitAnswer OpenWaiting(const TOpenWait& wait) override;
  // The open is over: a wait window still shown goes.
  void OpenEnded() { wait_.Close(); }

private:
  QWidget* owner_;
  TOpenProgressWindow progress_;
  TOpenWaitWindow wait_;
};

}  // namespace zyn
