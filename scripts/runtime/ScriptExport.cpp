// The export of a script's source.
#include "scripts/runtime/ScriptExport.h"

#include "common/Ascii.h"
#include "common/TextCodec.h"
#include "scripts/runtime/ImportFile.h"
#include "scripts/runtime/ProgramFiles.h"
#include "scripts/runtime/ScratchFolder.h"
#include "scripts/store/Records.h"
#include "scripts/store/TextLineFile.h"

#include <filesystem>

namespace zyn {

namespace {

// The copy of EXPORT is small: it runs to its end.
class TNoProgress final : public TImportProgress {
public:
  bool Continue(double) override { return true; }
};

// EXPORT written with the source, then copied over fileName in places.folder.
TExportResult WriteExport(const TScriptsRecord& script, const TExportPlaces& places,
                          const std::string& fileName, TLineEnds ends, TFileWriteOps& ops) {
  if (places.scratchFolder.empty()) return {esScratchFailed, fileName, nfNone, places.scratchError};
  // EXPORT lasts as long as this step: it is removed on every way out.
  TScratchFile exportFile(places.scratchFolder, kExportFileName);
  const std::string bytes = ExportBytes(script.Source, ends);
  int error = exportFile.Create();
  if (error == 0) error = exportFile.Write(bytes.data(), bytes.size());
  if (error == 0) error = exportFile.Close();
  if (error != 0) return {esScratchFailed, fileName, nfNone, ErrorText(error)};

  TNoProgress progress;
  const TImportStepResult copied =
      ReplaceByCopy(exportFile.Path(), places.folder, fileName, progress, ops);
  if (copied.status != isDone) return {esWriteFailed, fileName, nfNone, copied.errorText};
  return {esExported, fileName, nfNone, {}};
}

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
  return WriteExport(script, places, name.file, ends, ops);
}

TExportResult ExportScriptSourceAs(const TScriptsRecord& script, const TExportPlaces& places,
                                   const std::string& fileName, const std::string& dataFolder,
                                   TLineEnds ends, TFileWriteOps& ops) {
  if (fileName.empty()) return {esBadName, {}, nfNoName, {}};
  if (fileName.find('/') != std::string::npos) return {esBadName, {}, nfSlash, {}};
  if (fileName.find_first_not_of('.') == std::string::npos) return {esBadName, {}, nfDots, {}};
  std::error_code ec;
  if (IsProgramFileName(fileName) && std::filesystem::equivalent(places.folder, dataFolder, ec))
    return {esBadName, fileName, nfProgramFile, {}};
  return WriteExport(script, places, fileName, ends, ops);
}

}  // namespace zyn
