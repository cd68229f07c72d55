// Procedure SelectImportFile.
#include "scripts/windows/SelectImportFile.h"

#include "scripts/kit/ProcedureWindow.h"
#include "scripts/kit/WindowRuntime.h"
#include "scripts/kit/WindowServices.h"
#include "scripts/runtime/ImportExportMessages.h"
#include "scripts/runtime/ImportExportSlot.h"
#include "scripts/runtime/ImportScript.h"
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

namespace {

// The steps of an import in the windows: questions and messages over the window the user works
// in, the copy and the reading under the progress window, IMPORT read by procedure LoadFile.
class TWindowImportSteps final : public TImportSteps {
public:
  TWindowImportSteps(QWidget* owner, TLoadFileWindow& progress)
      : owner_(owner), progress_(progress) {}
  bool ImportBinary(const TMessage& question) override {
    return TWindowServices::Current().ShowMessage(owner_, question) == mbYes;
  }
  void Tell(const TMessage& message) override {
    (void)TWindowServices::Current().ShowMessage(owner_, message);
  }
  void CopyStarts(const std::string& shown) override {
    progress_.Open();
    progress_.SetStepText(QCoreApplication::translate("SelectImportFile", "Copying %1 to IMPORT")
                              .arg(QFileInfo(QString::fromStdString(shown)).fileName()));
  }
  void CopyStopped() override { progress_.Finish(); }
  TImportProgress& Progress() override { return progress_; }
  std::optional<TImportText> ReadImport(const std::string& importPath) override {
    return LoadFile(owner_, progress_, importPath);
  }

private:
  QWidget* owner_;
  TLoadFileWindow& progress_;
};

}  // namespace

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
  TLoadFileWindow progress(owner);
  TWindowImportSteps steps(owner, progress);
  const std::optional<TImportText> loaded =
      ImportChosenFile(chosen.toStdString(), chosen.toStdString(), steps);
  if (!loaded) return std::nullopt;
  if (auto* fill = qobject_cast<TFillScript*>(&form)) {
    fill->SetImportNotice(QString::fromStdString(ImportCutNotice(*loaded)));
    fill->SetImportedFile(chosen.toStdString());
  }
  return Globals().ImportText;
}

}  // namespace zyn
