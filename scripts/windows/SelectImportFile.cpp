// Procedure SelectImportFile.
#include "scripts/windows/SelectImportFile.h"

#include "scripts/kit/ProcedureWindow.h"
#include "scripts/kit/WindowRuntime.h"
#include "scripts/kit/WindowServices.h"
#include "scripts/runtime/ImportExportSlot.h"
#include "scripts/store/TextLineFile.h"
#include "scripts/windows/ImportExportMessages.h"
#include "scripts/windows/LoadFile.h"
#include "scripts/windows/UpdateScripts.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

namespace zyn {

TImportFileChooser& ImportFileChooser() {
  static TImportFileChooser chooser = ChooseImportFile;
  return chooser;
}

QString ChooseImportFile(QWidget* parent) {
  // "*.*" of the old desktop matched every file; here only "*" does.
  QFileDialog dialog(parent, QStringLiteral("Please Select a Script to Import"), QString(),
                     QStringLiteral("Any File (*)"));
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
    (void)TWindowServices::Current().ShowMessage(owner, message);
  };
  const TImportExportSlot slot;
  if (!slot.IsHeld()) {
    tell(ImportExportBusyMessage());
    return std::nullopt;
  }
  // The dialog may move the working directory, where the record files and IMPORT are.
  Globals().SavedPath = QDir::currentPath().toStdString();
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(QString());
  const QString chosen = ImportFileChooser()(owner);
  QDir::setCurrent(QString::fromStdString(Globals().SavedPath));
  if (chosen.isEmpty()) return clipboard->text().toStdString();

  Globals().ImportText.clear();
  TLoadFileWindow progress(owner);
  progress.Open();
  progress.SetStepText(QStringLiteral("Copying %1 to IMPORT").arg(QFileInfo(chosen).fileName()));
  const TImportStepResult copied = ReplaceByCopy(
      chosen.toStdString(), ProgramStoreConfig().directory, kImportFileName, progress);
  if (copied.status == isFailed) {
    progress.Finish();
    tell(ImportCopyFailedMessage(chosen, copied.errorText));
    return std::nullopt;
  }
  if (copied.status == isCancelled) {
    // Nothing was read yet: IMPORT keeps the last imported file, nothing is handed over.
    progress.Finish();
    return clipboard->text().toStdString();
  }
  const std::optional<TImportText> loaded = LoadFile(owner, progress);
  if (!loaded) return std::nullopt;
  if (auto* fill = qobject_cast<TFillScript*>(&form))
    fill->SetImportNotice(QString::fromStdString(ImportCutNotice(*loaded)));
  return clipboard->text().toStdString();
}

}  // namespace zyn
