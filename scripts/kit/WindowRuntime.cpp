// The program-wide settings layer and store configuration, and how windows show the table's
// messages.
#include "scripts/kit/WindowRuntime.h"

#include "scripts/kit/WindowServices.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdlib>
#include <set>
#include <string>

namespace zyn {

TSettings& ProgramSettings() {
  static TSettings settings;
  return settings;
}

TStoreConfig& ProgramStoreConfig() {
  static TStoreConfig config;
  return config;
}

TMessageButton ShowTableMessage(QWidget* owner, TMessageId id, const TMessageArgs& args) {
  const TMessage message = ComposeMessage(id, args);
  TWindowServices& services = TWindowServices::Current();
  const TMessageButton answer = services.ShowMessage(owner, message);
  if (message.fatal) services.EndProgram(EXIT_FAILURE);
  return answer;
}

std::set<std::string>& WriteDeniedFilesTold() {
  static std::set<std::string> told;
  return told;
}

void TWindowOpenListener::OpenStep(const TOpenEvent& event) {
  wait_.Close();
  // The user chose not to wait: the window does not open, and there is nothing to tell.
  if (event.step == osOpenCancelled) return;
  // That a file can only be read is worth saying once a run, not at every window that opens
  // it; the windows show it by what they leave disabled.
  const bool onceARun = event.step == osWriteDenied || event.step == osNewerVersion;
  if (onceARun &&
      !WriteDeniedFilesTold().insert(std::to_string(event.step) + ":" + event.file).second) {
    return;
  }
  const bool recordFile = event.file == FileLabel(fiScripts) || event.file == FileLabel(fiTypes);
  if (!EndsOpen(event.step) || !recordFile) {
    ShowTableMessage(owner_, MessageForOpenStep(event.step), MessageArgsFor(event));
    return;
  }
  // A library that cannot be opened ends the program, but need not end every start after
  // it: the program can start again on another data folder.
  TWindowServices& services = TWindowServices::Current();
  (void)services.ShowMessage(owner_,
                             ComposeMessage(MessageForOpenStep(event.step), MessageArgsFor(event)));
  TMessageArgs args;
  args.file = event.file;
  args.errorText =
      QDir(QString::fromStdString(ProgramStoreConfig().directory)).absolutePath().toStdString();
  if (ShowTableMessage(owner_, msgOtherDataFolder, args) == mbYes) {
    const QString folder = services.ChooseFolder(
        owner_, QCoreApplication::translate("WindowRuntime", "Another Data Folder"));
    if (!folder.isEmpty()) (void)services.StartOnDataFolder(folder);
  }
  services.EndProgram(EXIT_FAILURE);
}

bool TWindowOpenListener::SetAsideFileWithoutDatabase(const TOpenEvent& event) {
  return ShowTableMessage(owner_, msgNoDatabase, MessageArgsFor(event)) == mbYes;
}

bool TWindowOpenListener::SalvageDamagedFile(const TOpenEvent& event) {
  return ShowTableMessage(owner_, msgSalvageDamaged, MessageArgsFor(event)) == mbYes;
}

TWaitAnswer TWindowOpenListener::OpenWaiting(const TOpenWait& wait) {
  return wait_.Waiting(wait);
}

void TWindowOpenListener::OpenProgress(const TOpenProgress& progress) {
  progress_.Show(progress);
}

}  // namespace zyn
