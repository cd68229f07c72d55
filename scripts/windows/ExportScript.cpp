// The export of the highlighted script.
#include "scripts/windows/ExportScript.h"

#include "scripts/kit/BrowseList.h"
#include "scripts/kit/ProcedureWindow.h"
#include "scripts/kit/WindowRuntime.h"
#include "scripts/runtime/ImportExportMessages.h"
#include "scripts/runtime/ImportExportSlot.h"
#include "scripts/runtime/ScratchFolder.h"
#include "scripts/runtime/ScriptExport.h"
#include "scripts/windows/ScriptList.h"

namespace zyn {

// Writes the highlighted script's source out as a file. The steps depend on each other and run in
// a fixed order: a highlighted row, the import/export slot, a fresh read of the record from the
// store, and the write through the scratch folder. A step that fails ends the export, and each but
// the first tells the user.
void ExportHighlighted(TProcedureWindow& window, TScriptList& scripts) {
  if (!scripts.Highlighted()) return;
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
  const TScratchPlace scratch = ProgramScratchFolder().Place();
  const TExportResult result = ExportScriptSource(
      *script, {scratch.folder, scratch.error, ProgramStoreConfig().directory},
      ExportLineEndsFrom(ProgramSettings().Get(kPreferencesSection, kExportLineEndsKey)));
  // The focus goes back before the message is shown, for a finished and a failed export alike.
  scripts.List()->setFocus();
  (void)window.Show(result.status == esExported
                        ? ExportCompleteMessage(result.fileName, ProgramStoreConfig().directory)
                        : ExportFailedMessage(script->Name, result));
}

}  // namespace zyn
