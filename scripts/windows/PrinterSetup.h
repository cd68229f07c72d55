// The printer the Script Manager prints on, and its set-up dialog.
#pragma once

class QPrinter;
class QWidget;

namespace zyn {

// The one printer of the program, chosen and set up through Print Setup.
[[nodiscard]] QPrinter& ProgramPrinter();
// The desktop's printer set-up dialog on the program's printer.
void ShowPrinterSetup(QWidget* parent);

}  // namespace zyn
