// The export of the highlighted script.
#include "scripts/windows/ExportScript.h"

#include "scripts/kit/BrowseList.h"
#include "scripts/kit/ProcedureWindow.h"
#include "scripts/kit/WindowRuntime.h"
#include "scripts/runtime/ImportExportSlot.h"
#include "scripts/runtime/ScriptExport.h"
#include "scripts/store/TextLineFile.h"
#include "scripts/windows/ImportExportMessages.h"
#include "scripts/windows/ScriptList.h"

#include <filesystem>

namespace zyn {

// Writes the highlighted script's source out by way of the scratch file EXPORT, which the window
// opens once here and then passes to each export. An export claims the import/export slot, reads
// the record and writes it, in that order. Once a script is highlighted, each way out shows one
// message.
std::unique_ptr<TTextLineFile> OpenExportFile(QWidget* owner) {
  const std::string path =
      (std::filesystem::path(ProgramStoreConfig().directory) / kExportFileName).string();
  auto file = std::make_unique<TTextLineFile>(path, kExportFileName);
  TWindowOpenListener listener(owner);
  if (!file->OpenReporting(listener, laReadWrite)) return nullptr;
  return file;
}

void ExportHighlighted(TProcedureWindow& window, TScriptList& scripts, TTextLineFile& exportFile) {
  if (!scripts.Highlighted()) return;
  // Lives to the end of the function, so the slot covers the read, the write and the closing
  // message.
  const TImportExportSlot slot;
  if (!slot.IsHeld()) {
    (void)window.Show(ImportExportBusyMessage());
    return;
  }
  TStoreResult read;
  const std::optional<TScriptsRecord> script = scripts.ReadHighlighted(read);
  if (!script) {
    (void)window.Report(MessageForFailure(opRead, read), MessageArgsFor(fiScripts, read));
    scripts.List()->setFocus();
    return;
  }
  const TExportResult result =
      ExportScriptSource(*script, exportFile, ProgramStoreConfig().directory);
  // Focus goes back before the message opens, whether the export worked or not.
  scripts.List()->setFocus();
  (void)window.Show(result.status == esExported ? ExportCompleteMessage()
                                                : ExportFailedMessage(script->Name, result));
}

}  // namespace zyn
