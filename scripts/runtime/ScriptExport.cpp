// The export of a script's source.
#include "scripts/runtime/ScriptExport.h"

#include "common/Ascii.h"
#include "common/TextCodec.h"
#include "scripts/runtime/ImportFile.h"
#include "scripts/runtime/ScratchFolder.h"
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

TLineEnds ExportLineEndsFrom(const std::optional<std::string>& setting) {
  if (!setting) return leLf;
  std::string_view value = *setting;
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  return EqualsIgnoringAsciiCase(value, "CRLF") ? leCrLf : leLf;
}

std::string ExportBytes(std::string_view source, TLineEnds ends) {
  const std::string_view end = ends == leCrLf ? "\r\n" : "\n";
  const std::string text = DecodeToUtf8(ClipText(source));
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16 + 2);
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') continue;
    if (text[at] == '\n') {
      bytes += end;
    } else {
      bytes += text[at];
    }
  }
  bytes += end;
  return bytes;
}

TExportResult ExportScriptSource(const TScriptsRecord& script, const TExportPlaces& places,
                                 TLineEnds ends, TFileWriteOps& ops) {
  const TExportNameCheck name = CheckExportName(script.Name, script.Extension);
  if (name.fault != nfNone) return {esBadName, name.file, name.fault, {}};
  if (places.scratchFolder.empty())
    return {esScratchFailed, name.file, nfNone, places.scratchError};
  // EXPORT lasts as long as this step: it is removed on every way out.
  TScratchFile exportFile(places.scratchFolder, kExportFileName);
  const std::string bytes = ExportBytes(script.Source, ends);
  int error = exportFile.Create();
  if (error == 0) error = exportFile.Write(bytes.data(), bytes.size());
  if (error == 0) error = exportFile.Close();
  if (error != 0) return {esScratchFailed, name.file, nfNone, ErrorText(error)};

  TNoProgress progress;
  const TImportStepResult copied =
      ReplaceByCopy(exportFile.Path(), places.folder, name.file, progress, ops);
  if (copied.status != isDone) return {esWriteFailed, name.file, nfNone, copied.errorText};
  return {esExported, name.file, nfNone, {}};
}

}  // namespace zyn
