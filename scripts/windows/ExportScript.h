// The "E&xport" of the script windows: the highlighted script's source written to a file named
// after it, through the scratch file EXPORT that the window holds open.
#pragma once

#include <memory>

class QWidget;

namespace zyn {

class TProcedureWindow;
class TScriptList;
class TTextLineFile;

// Opens EXPORT in the working directory for reading and writing, its opening steps reported
// as the store's (a missing file is created empty); nullptr when it cannot be opened.
[[nodiscard]] std::unique_ptr<TTextLineFile> OpenExportFile(QWidget* owner);

// Exports the highlighted script of scripts (read whole from the store) through exportFile:
// the list gets the focus back, then "Export Complete" once the file is written and closed,
// or the message saying why nothing was written. Refused with a message while another import
// or export runs. Nothing happens when no script is highlighted.
void ExportHighlighted(TProcedureWindow& window, TScriptList& scripts, TTextLineFile& exportFile);

}  // namespace zyn
