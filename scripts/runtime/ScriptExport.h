// Exporting one script's source to a file named after the script, through the scratch file
// EXPORT.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "scripts/runtime/ExportName.h"
#include "scripts/runtime/ReplaceFile.h"

namespace zyn {

struct TScriptsRecord;

// The line ends an export writes. LF by default, so that an exported shell script runs here;
// CR LF for files meant for Windows.
enum TLineEnds : std::uint8_t { leLf, leCrLf };

// The key in [Preferences] of SCRIPTS.INI that chooses them: "CRLF" or "LF".
inline constexpr const char* kExportLineEndsKey = "ExportLineEnds";
// The line ends a value of that key chooses: CR LF for "CRLF" (in any letter case, blanks
// around it ignored), LF for anything else and when the key is missing.
[[nodiscard]] TLineEnds ExportLineEndsFrom(const std::optional<std::string>& setting);

// The bytes an export writes for a source (UTF-8): the text without its trailing blanks, each
// of its lines (ended by CR LF or LF) and the last one ended by `ends`.
[[nodiscard]] std::string ExportBytes(std::string_view source, TLineEnds ends);

enum TExportStatus : std::uint8_t {
  esExported,       // the file is written and closed under its name
  esBadName,        // the name cannot name a file in the folder: nothing was written
  esScratchFailed,  // EXPORT could not be written: nothing was written under the name
  esWriteFailed,    // the file could not be written: an earlier file of the name is unchanged
};

struct TExportResult {
  TExportStatus status = esExported;
  std::string fileName;  // the export name (empty when refused, but for a program's file)
  TExportNameFault fault = nfNone;
  std::string errorText;  // the system's words for a failed write
};

// The export steps: the name checked; the source (its bytes read as every field is, written as
// UTF-8 with the chosen line ends) written to a new EXPORT in scratchFolder; EXPORT copied to
// the name in folder, replacing any file of that name in one step; EXPORT removed, whatever
// the outcome. An empty scratchFolder is a failed EXPORT, with scratchError as the reason.
struct TExportPlaces {
  std::string scratchFolder;
  std::string scratchError;
  std::string folder;
};
[[nodiscard]] TExportResult ExportScriptSource(const TScriptsRecord& script,
                                               const TExportPlaces& places, TLineEnds ends,
                                               TFileWriteOps& ops = DefaultFileWriteOps());

// The same steps to a file the user named instead of the script's own name: fileName in
// places.folder, which may be any folder. The name must name a file ("", "." and ".." do not),
// and in the data folder it must not be one of the program's own files.
[[nodiscard]] TExportResult ExportScriptSourceAs(const TScriptsRecord& script,
                                                 const TExportPlaces& places,
                                                 const std::string& fileName,
                                                 const std::string& dataFolder, TLineEnds ends,
                                                 TFileWriteOps& ops = DefaultFileWriteOps());

}  // namespace zyn
