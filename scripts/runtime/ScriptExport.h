// Exporting one script's source to a file named after the script, through the scratch file
// EXPORT.
#pragma once

#include <cstdint>
#include <string>

#include "scripts/runtime/ExportName.h"
#include "scripts/runtime/ReplaceFile.h"

namespace zyn {

class TTextLineFile;
struct TScriptsRecord;

enum TExportStatus : std::uint8_t {
  esExported,       // the file is written and closed under its name
  esBadName,        // the name cannot name a file in the folder: nothing was written
  esScratchFailed,  // EXPORT could not be written: nothing was written under the name
  esWriteFailed,    // the file could not be written: an earlier file of the name is unchanged
};

struct TExportResult {
  TExportStatus status = esExported;
  std::string fileName;  // the export name (empty when refused)
  TExportNameFault fault = nfNone;
  std::string errorText;  // the system's words for a failed write
};

// The export steps: EXPORT emptied; the name checked; the source (its bytes read as every
// field is, written as UTF-8) appended to EXPORT with one CR LF; EXPORT copied to the name in
// folder, replacing any file of that name in one step; EXPORT emptied again, whatever the
// outcome. exportFile must be open for reading and writing.
[[nodiscard]] TExportResult ExportScriptSource(const TScriptsRecord& script,
                                               TTextLineFile& exportFile, const std::string& folder,
                                               TFileWriteOps& ops = DefaultFileWriteOps());

}  // namespace zyn
