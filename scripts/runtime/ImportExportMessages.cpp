// The messages of the import and the export.
#include "scripts/runtime/ImportExportMessages.h"

#include "common/TextCodec.h"
#include "scripts/store/Records.h"

#include <filesystem>

namespace zyn {

TMessage ImportExportBusyMessage() {
  return WarningMessage(
      "Import/Export Busy",
      "Another import or export is under way in another window. Try again once it "
      "has finished.");
}

TMessage ImportCopyFailedMessage(const std::string& file, const std::string& why) {
  return WarningMessage("Import Error", "The file \"" + file +
                                            "\" could not be copied to IMPORT (" + why +
                                            "). Nothing was imported.");
}

TMessage ImportRefusedMessage(const std::string& file, const std::string& what) {
  return WarningMessage("Import Not Possible",
                        "The file \"" + file + "\" is " + what +
                            ", not a regular file: only regular files can be imported. "
                            "Nothing was imported.");
}

TMessage ImportEmptyMessage(const std::string& file) {
  return InformationMessage("Nothing to Import",
                            "The file \"" + file + "\" holds no text. Nothing was imported.");
}

TMessage ImportBinaryQuestion(const std::string& file, const std::string& why) {
  return YesNoQuestion("Import Binary File?",
                       "The file \"" + file + "\" does not look like text: " + why +
                           ". Import it as a script all the same?",
                       miWarning);
}

TMessage ImportReadFailedMessage(const std::string& why) {
  return WarningMessage("Import Error",
                        "The file IMPORT could not be read (" + why + "). Nothing was imported.");
}

TMessage ImportScratchFailedMessage(const std::string& why) {
  return WarningMessage("Import Error", "The scratch file IMPORT could not be made (" + why +
                                            "). Nothing was imported.");
}

TMessage ExportCompleteMessage(const std::string& fileName, const std::string& folder) {
  std::error_code ec;
  const std::filesystem::path where = std::filesystem::absolute(folder, ec);
  return InformationMessage(
      "Export Complete", " The Selected Source Script\n Has been Exported.\n\n File: " + fileName +
                             "\n Folder: " + (ec ? folder : where.string()));
}

TMessage ExportFailedMessage(const std::string& scriptName, const TExportResult& result) {
  const std::string script = "\"" + DecodeToUtf8(ClipText(scriptName)) + "\"";
  switch (result.status) {
    case esBadName:
      if (result.fault == nfProgramFile)
        return WarningMessage("Export Not Possible",
                              "The script " + script + " cannot be exported: its file \"" +
                                  result.fileName +
                                  "\" would replace a file of the program's own: " +
                                  ExportNameFaultText(result.fault) + ". Nothing was written.");
      return WarningMessage("Export Not Possible",
                            "The script " + script +
                                " cannot be exported: the file name made of its name and extension "
                                "would not name a file in the working folder, since " +
                                ExportNameFaultText(result.fault) + ". Nothing was written.");
    case esScratchFailed:
      return WarningMessage("Export Error", "The script " + script +
                                                " was not exported: the file EXPORT could not be "
                                                "written (" +
                                                result.errorText + ").");
    case esWriteFailed:
      return WarningMessage("Export Error", "The script " + script +
                                                " was not exported: the file \"" + result.fileName +
                                                "\" could not be written (" + result.errorText +
                                                "). A file of that name from before is unchanged.");
    case esExported: break;
  }
  return ExportCompleteMessage(result.fileName, ".");
}

}  // namespace zyn
