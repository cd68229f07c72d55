// The export of a script's source.
#include "scripts/runtime/ScriptExport.h"

#include "common/TextCodec.h"
#include "scripts/runtime/ImportFile.h"
#include "scripts/store/Records.h"
#include "scripts/store/TextLineFile.h"

namespace zyn {

namespace {

// The copy of EXPORT is small: it runs to its end.
class TNoProgress final : public TImportProgress {
public:
  bool Continue(double) override { return true; }
};

}  // namespace

TExportResult ExportScriptSource(const TScriptsRecord& script, TTextLineFile& exportFile,
                                 const std::string& folder, TFileWriteOps& ops) {
  TExportResult result;
  // EXPORT is emptied again on every way out, so that it stays empty between exports.
  struct TEmptyAtEnd {
    TTextLineFile& file;
    ~TEmptyAtEnd() { (void)file.Empty(); }
  } emptyAtEnd{exportFile};

  if (const TStoreResult emptied = exportFile.Empty(); !emptied)
    return {esScratchFailed, {}, nfNone, emptied.errorText};
  const TExportNameCheck name = CheckExportName(script.Name, script.Extension);
  if (name.fault != nfNone) return {esBadName, {}, name.fault, {}};
  result.fileName = name.file;
  if (const TStoreResult appended = exportFile.Append(DecodeToUtf8(script.Source)); !appended)
    return {esScratchFailed, result.fileName, nfNone, appended.errorText};

  TNoProgress progress;
  const TImportStepResult copied =
      ReplaceByCopy(exportFile.Path(), folder, result.fileName, progress, ops);
  if (copied.status != isDone) return {esWriteFailed, result.fileName, nfNone, copied.errorText};
  return result;
}

}  // namespace zyn
