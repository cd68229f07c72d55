// Procedure SelectImportFile.
#include "scripts/windows/SelectImportFile.h"

#include "scripts/kit/ProcedureWindow.h"
#include "scripts/kit/WindowRuntime.h"
#include "scripts/kit/WindowServices.h"
#include "scripts/runtime/ImportExportSlot.h"
#include "scripts/runtime/ImportSource.h"
#include "scripts/runtime/ScratchFolder.h"
#include "scripts/store/TextLineFile.h"
#include "scripts/windows/ImportExportMessages.h"
#include "scripts/windows/LoadFile.h"
#include "scripts/windows/UpdateScripts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace zyn {

TImportFileChooser& ImportFileChooser() {
  static TImportFileChooser chooser = ChooseImportFile;
  return chooser;
}

QString ImportStartFolder() {
  // The folder of the last import, else the user's home: the data folder holds no scripts to
  // import, only the program's own files.
  const std::optional<std::string> last =
      ProgramSettings().Get(kPreferencesSection, kImportFolderKey);
  if (last && !last->empty() && QFileInfo(QString::fromStdString(*last)).isDir())
    return QString::fromStdString(*last);
  return QDir::homePath();
}

QString ChooseImportFile(QWidget* parent) {
  // "*.*" of the old desktop matched every file; here only "*" does.
  QFileDialog dialog(
      parent, QCoreApplication::translate("SelectImportFile", "Please Select a Script to Import"),
      ImportStartFolder(), QCoreApplication::translate("SelectImportFile", "Any File (*)"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

std::optional<std::string> SelectImportFile(TProcedureWindow& form) {
  // The form shows only once the import has brought a source: until then the dialogs stand
  // over the window the user is working in.
  QWidget* owner = form.isVisible() ? &form : QApplication::activeWindow();
  auto tell = [owner](const TMessage& message) {
    return TWindowServices::Current().ShowMessage(owner, message);
  };
  const TImportExportSlot slot;
  if (!slot.IsHeld()) {
    (void)tell(ImportExportBusyMessage());
    return std::nullopt;
  }
  // The dialog may move the working directory, where the record files are.
  Globals().SavedPath = QDir::currentPath().toStdString();
  const QString chosen = ImportFileChooser()(owner);
  QDir::setCurrent(QString::fromStdString(Globals().SavedPath));
  // A cancelled dialog hands over nothing; the clipboard is the user's and stays untouched.
  if (chosen.isEmpty()) return std::nullopt;
  (void)ProgramSettings().Set(kPreferencesSection, kImportFolderKey,
                              QFileInfo(chosen).absolutePath().toStdString());

  Globals().ImportText.clear();
  TImportSource source;
  if (const TImportStepResult opened = source.Open(chosen.toStdString()); opened.status != isDone) {
    (void)tell(opened.status == isRefused ? ImportRefusedMessage(chosen, opened.errorText)
                                          : ImportCopyFailedMessage(chosen, opened.errorText));
    return std::nullopt;
  }
  if (source.Kind() == ikBinary &&
      tell(ImportBinaryQuestion(chosen, source.BinaryReason())) != mbYes)
    return std::nullopt;
  const TScratchPlace scratch = ProgramScratchFolder().Place();
  if (scratch.folder.empty()) {
    (void)tell(ImportScratchFailedMessage(scratch.error));
    return std::nullopt;
  }
  // IMPORT lasts as long as this step.
  TScratchFile import(scratch.folder, kImportFileName);
  TLoadFileWindow progress(owner);
  progress.Open();
  progress.SetStepText(QCoreApplication::translate("SelectImportFile", "Copying %1 to IMPORT")
                           .arg(QFileInfo(chosen).fileName()));
  const TImportStepResult copied = source.CopyTo(import, progress);
  if (copied.status != isDone) {
    // A cancelled copy has read nothing yet: nothing is handed over.
    progress.Finish();
    if (copied.status == isFailed) (void)tell(ImportCopyFailedMessage(chosen, copied.errorText));
    return std::nullopt;
  }
  const std::optional<TImportText> loaded = LoadFile(owner, progress, import.Path());
  if (!loaded) return std::nullopt;
  if (!loaded->HasText()) {
    (void)tell(ImportEmptyMessage(chosen));
    return std::nullopt;
  }
  if (auto* fill = qobject_cast<TFillScript*>(&form)) {
    fill->SetImportNotice(QString::fromStdString(ImportCutNotice(*loaded)));
    fill->SetImportedFile(chosen.toStdString());
  }
  return Globals().ImportText;
}

}  // namespace zyn
