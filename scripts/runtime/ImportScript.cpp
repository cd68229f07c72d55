// The steps of an import, the same for the windows and the commands.
#include "scripts/runtime/ImportScript.h"

#include "scripts/runtime/ImportExportMessages.h"
#include "scripts/runtime/ImportSource.h"
#include "scripts/runtime/ScratchFolder.h"
#include "scripts/store/TextLineFile.h"

namespace zyn {

// Runs one import as a chain in which each step needs the one before: open and inspect the file,
// ask about binary content, get a scratch folder, copy to IMPORT, read it back, and check that
// text came out. A step that fails ends the chain with std::nullopt. Declining a binary file and
// cancelling the copy end it without a message, since the user made that choice.
std::optional<TImportText> ImportChosenFile(const std::string& path, const std::string& shown,
                                            TImportSteps& steps) {
  TImportSource source;
  if (const TImportStepResult opened = source.Open(path); opened.status != isDone) {
    steps.Tell(opened.status == isRefused ? ImportRefusedMessage(shown, opened.errorText)
                                          : ImportCopyFailedMessage(shown, opened.errorText));
    return std::nullopt;
  }
  // Asked before the scratch file exists, so a No leaves nothing to clean up. The question is put
  // only for ikBinary.
  if (source.Kind() == ikBinary &&
      !steps.ImportBinary(ImportBinaryQuestion(shown, source.BinaryReason())))
    return std::nullopt;
  const TScratchPlace scratch = ProgramScratchFolder().Place();
  if (scratch.folder.empty()) {
    steps.Tell(ImportScratchFailedMessage(scratch.error));
    return std::nullopt;
  }
  // IMPORT lasts as long as these steps.
  TScratchFile import(scratch.folder, kImportFileName);
  steps.CopyStarts(shown);
  const TImportStepResult copied = source.CopyTo(import, steps.Progress());
  if (copied.status != isDone) {
    // A cancelled copy has read nothing yet: nothing is handed over.
    steps.CopyStopped();
    if (copied.status == isFailed) steps.Tell(ImportCopyFailedMessage(shown, copied.errorText));
    return std::nullopt;
  }
  std::optional<TImportText> loaded = steps.ReadImport(import.Path());
  // No message here: ReadImport has already told its own failure, and a second one would repeat
  // it.
  if (!loaded) return std::nullopt;
  if (!loaded->HasText()) {
    steps.Tell(ImportEmptyMessage(shown));
    return std::nullopt;
  }
  return loaded;
}

TImportRead ReadImportFile(const std::string& importPath, TOpenListener& listener,
                           TImportProgress& progress) {
  TImportRead read;
  TTextLineFile import(importPath, kImportFileName, lfRefuseLinks);
  // Returns with text and failure both empty, which tells the caller that the listener has already
  // reported the problem.
  if (!import.OpenReporting(listener, laReadOnly)) return read;
  TLoadResult loaded = LoadImportFile(import, progress);
  import.Close();
  // A failed read drops the partial text, whereas a cancelled one passes on below with its text
  // and the cancelled flag set.
  if (loaded.step.status == isFailed) {
    read.failure = ImportReadFailedMessage(loaded.step.errorText);
    return read;
  }
  read.cancelled = loaded.step.status == isCancelled;
  read.text = std::move(loaded.text);
  return read;
}

}  // namespace zyn
