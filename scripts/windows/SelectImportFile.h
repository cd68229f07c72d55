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
// The file dialog itself.
[[nodiscard]] QString ChooseImportFile(QWidget* parent);

// The working directory kept in GLO:SavedPath around the dialog; the clipboard emptied; the
// chosen file copied over IMPORT under the progress window; LoadFile. Returns the clipboard's
// text, which is empty after a cancelled dialog or a failure (its message shown). Refused with
// a message while another import or export runs. What the reading cut is shown on the form.
[[nodiscard]] std::optional<std::string> SelectImportFile(TProcedureWindow& form);

}  // namespace zyn
