// The messages of the import and the export.
#include "scripts/runtime/ImportExportMessages.h"

#include "common/TextCodec.h"
#include "common/Translate.h"
#include "scripts/store/Records.h"

#include <filesystem>

namespace zyn {

// Words each outcome of an import or export as a TMessage and returns it; showing it is left to
// the caller. A fixed template is translated first and only then filled, so the template keeps its
// %1, %2 and %3 while it is looked up, and a translation may move them. FillNumbered's values
// stand in the order of those numbers. Reasons from a fixed set of words arrive untranslated and
// are translated here, while system error texts go in as they come.
TMessage ImportExportBusyMessage() {
  return WarningMessage(Translate("ImportExportMessages", "Import/Export Busy"),
                        Translate("ImportExportMessages",
                                  "Another import or export is under way in another window. Try "
                                  "again once it has finished."));
}

// ImportChosenFile uses this both when the chosen file cannot be opened and when its copy breaks
// off. In both cases why is a system error text, so it is not put through Translate.
TMessage ImportCopyFailedMessage(const std::string& file, const std::string& why) {
  return WarningMessage(Translate("ImportExportMessages", "Import Error"),
                        FillNumbered(Translate("ImportExportMessages",
                                               "The file \"%1\" could not be copied to IMPORT "
                                               "(%2). Nothing was imported."),
                                     {file, why}));
}

// what holds the source words picked when the path was refused, such as "a named pipe". They must
// be looked up in the context "ImportSource", where they are marked for translation; under this
// file's own context they would not be found.
TMessage ImportRefusedMessage(const std::string& file, const std::string& what) {
  return WarningMessage(
      Translate("ImportExportMessages", "Import Not Possible"),
      FillNumbered(Translate("ImportExportMessages",
                             "The file \"%1\" is %2, not a regular file: only regular "
                             "files can be imported. Nothing was imported."),
                   {file, Translate("ImportSource", what.c_str())}));
}

// An information and not a warning, because no step failed: the file was copied and read, but the
// text had nothing except blanks.
TMessage ImportEmptyMessage(const std::string& file) {
  return InformationMessage(
      Translate("ImportExportMessages", "Nothing to Import"),
      FillNumbered(
          Translate("ImportExportMessages", "The file \"%1\" holds no text. Nothing was imported."),
          {file}));
}

// The template ends its first sentence after %2, so why has to be a clause without a full stop,
// such as "it holds NUL bytes". Like the refusal words, it is translated in the context
// "ImportSource".
TMessage ImportBinaryQuestion(const std::string& file, const std::string& why) {
  return YesNoQuestion(Translate("ImportExportMessages", "Import Binary File?"),
                       FillNumbered(Translate("ImportExportMessages",
                                              "The file \"%1\" does not look like text: "
                                              "%2. Import it as a script all the same?"),
                                    {file, Translate("ImportSource", why.c_str())}),
                       miWarning);
}

// Takes no file name because the read that failed was of the scratch copy IMPORT, not of the file
// the user chose.
TMessage ImportReadFailedMessage(const std::string& why) {
  return WarningMessage(Translate("ImportExportMessages", "Import Error"),
                        FillNumbered(Translate("ImportExportMessages",
                                               "The file IMPORT could not be read (%1). "
                                               "Nothing was imported."),
                                     {why}));
}

TMessage ImportScratchFailedMessage(const std::string& why) {
  return WarningMessage(Translate("ImportExportMessages", "Import Error"),
                        FillNumbered(Translate("ImportExportMessages",
                                               "The scratch file IMPORT could not be made "
                                               "(%1). Nothing was imported."),
                                     {why}));
}

TMessage ExportCompleteMessage(const std::string& fileName, const std::string& folder) {
  std::error_code ec;
  // The overload with ec reports a failure there instead of throwing, so a finished export still
  // gets its message. With ec set, the folder is shown as it was passed in; otherwise "." becomes
  // the full path of the working folder.
  const std::filesystem::path where = std::filesystem::absolute(folder, ec);
  return InformationMessage(
      Translate("ImportExportMessages", "Export Complete"),
      FillNumbered(Translate("ImportExportMessages",
                             " The Selected Source Script\n Has been Exported.\n\n File: "
                             "%1\n Folder: %2"),
                   {fileName, ec ? folder : where.string()}));
}

TMessage ExportFailedMessage(const std::string& scriptName, const TExportResult& result) {
  // The stored name is clipped and decoded before display. The quotes are added here, which is why
  // the templates below write %1 bare but put their own quotes around the file name in %2.
  const std::string script = "\"" + DecodeToUtf8(ClipText(scriptName)) + "\"";
  switch (result.status) {
    case esBadName:
      // This fault is told apart because the name does form a usable file name, one that belongs
      // to the program. The message can therefore show result.fileName, which the general case
      // below leaves out.
      if (result.fault == nfProgramFile)
        return WarningMessage(
            Translate("ImportExportMessages", "Export Not Possible"),
            FillNumbered(Translate("ImportExportMessages",
                                   "The script %1 cannot be exported: its file \"%2\" would "
                                   "replace a file of the program's own: %3. Nothing was written."),
                         {script, result.fileName,
                          Translate("ExportName", ExportNameFaultText(result.fault))}));
      // For the other faults the reason follows "since", so the texts of ExportNameFaultText must
      // read as clauses there.
      return WarningMessage(
          Translate("ImportExportMessages", "Export Not Possible"),
          FillNumbered(Translate("ImportExportMessages",
                                 "The script %1 cannot be exported: the file name "
                                 "made of its name and extension would not name a "
                                 "file in the working folder, since %2. Nothing was "
                                 "written."),
                       {script, Translate("ExportName", ExportNameFaultText(result.fault))}));
    // The failure came while writing the scratch file EXPORT, so the message names that file and
    // not the one the user would have received.
    case esScratchFailed:
      return WarningMessage(Translate("ImportExportMessages", "Export Error"),
                            FillNumbered(Translate("ImportExportMessages",
                                                   "The script %1 was not exported: the file "
                                                   "EXPORT could not be written (%2)."),
                                         {script, result.errorText}));
    // The promise that an earlier file is unchanged rests on the export replacing its target in
    // one step, as ReplaceByCopy does. Writing straight into the target would make this text
    // untrue.
    case esWriteFailed:
      return WarningMessage(Translate("ImportExportMessages", "Export Error"),
                            FillNumbered(Translate("ImportExportMessages",
                                                   "The script %1 was not exported: the file "
                                                   "\"%2\" could not be written (%3). A file "
                                                   "of that name from before is unchanged."),
                                         {script, result.fileName, result.errorText}));
    case esExported: break;
  }
  // Reached with esExported, so a caller may pass a successful result too and gets the completion
  // message. The folder is "." because exports go to the working folder.
  return ExportCompleteMessage(result.fileName, ".");
}

}  // namespace zyn
