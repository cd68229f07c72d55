// What the import and the export say to the user.
#pragma once

#include "scripts/runtime/MessageTable.h"
#include "scripts/runtime/ScriptExport.h"

#include <string>

namespace zyn {

// Another import or export runs in another window.
[[nodiscard]] TMessage ImportExportBusyMessage();
// The chosen file could not be copied to IMPORT.
[[nodiscard]] TMessage ImportCopyFailedMessage(const std::string& file, const std::string& why);
// The chosen path is no regular file (what says what it is: "a named pipe").
[[nodiscard]] TMessage ImportRefusedMessage(const std::string& file, const std::string& what);
// Yes or No: the chosen file is plainly no text (why says what shows it).
[[nodiscard]] TMessage ImportBinaryQuestion(const std::string& file, const std::string& why);
// A chosen file that holds nothing but blanks: it makes no script.
[[nodiscard]] TMessage ImportEmptyMessage(const std::string& file);
// IMPORT could not be read.
[[nodiscard]] TMessage ImportReadFailedMessage(const std::string& why);
// The scratch folder or IMPORT in it could not be made.
[[nodiscard]] TMessage ImportScratchFailedMessage(const std::string& why);
// "Export Complete", after the file was written and closed.
// Names the file written and the folder it is in.
[[nodiscard]] TMessage ExportCompleteMessage(const std::string& fileName,
                                             const std::string& folder);
// A refused name or a failed write, naming the script (its name as stored) and the file.
[[nodiscard]] TMessage ExportFailedMessage(const std::string& scriptName,
                                           const TExportResult& result);

}  // namespace zyn
