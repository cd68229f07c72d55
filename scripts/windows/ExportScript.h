// The "E&xport" of the script windows: the highlighted script's source written to a file named
// after it, through the scratch file EXPORT.
#pragma once

namespace zyn {

class TProcedureWindow;
class TScriptList;

// Exports the highlighted script of scripts (read whole from the store) to the data folder,
// with the line ends that SCRIPTS.INI chooses: the list gets the focus back, then "Export
// Complete" once the file is written and closed, or the message saying why nothing was
// written. Refused with a message while another import or export runs. Nothing happens when no
// script is highlighted.
void ExportHighlighted(TProcedureWindow& window, TScriptList& scripts);

}  // namespace zyn
