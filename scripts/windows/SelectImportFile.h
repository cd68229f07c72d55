// Procedure SelectImportFile: the import step of FillScript.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace zyn {

class TProcedureWindow;

// Asks for the file to import ("Please Select a Script to Import", the one filter "Any File");
// an empty name when the user cancels. Tests replace it.
using TImportFileChooser = std::function<QString(QWidget* parent)>;
[[nodiscard]] TImportFileChooser& ImportFileChooser();
// The SCRIPTS.INI key, in [Preferences], of the folder of the last import.
inline constexpr const char* kImportFolderKey = "ImportFolder";
// Where the file dialog of an import opens: the folder of the last import, else the home folder.
[[nodiscard]] QString ImportStartFolder();
// The file dialog itself.
[[nodiscard]] QString ChooseImportFile(QWidget* parent);

// The working directory kept in GLO:SavedPath around the dialog; the chosen file checked (only
// a regular file is read; one that is plainly no text only when the user says so) and copied
// into IMPORT in the private scratch folder under the progress window; LoadFile; IMPORT
// removed. Returns the text read, std::nullopt after a cancelled dialog or a failure (its
// message shown). The clipboard is never touched. Refused with a message while another import
// or export runs. What the reading cut is shown on the form.
[[nodiscard]] std::optional<std::string> SelectImportFile(TProcedureWindow& form);

}  // namespace zyn
