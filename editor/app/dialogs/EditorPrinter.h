// Printing an editor's text through QPrinter as a text device, and the program's Print and
// Print setup commands with the printer they share.
#pragma once

#include "editor/app/dialogs/RunDialog.h"
#include "editor/engine/FixedFont.h"
#include "editor/engine/PrintLayout.h"

#include <QPrinter>

#include <stdexcept>

class QPrintDialog;
class QWidget;

namespace zyn {

class TZynCustomEditor;

// The print job failed; the message says how. The job is ended when it is raised.
class EPrinterError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Prints the lines of the range of `editor` in the font, as a text device lays them out,
// and ends the job. Returns the number of pages. Raises EPrinterError when the printer
// cannot start the job or a page. Coloured prints the editor's language colours, always
// from the light table since paper is white; text in a colour of the screen's palette is
// printed black for the same reason.
int PrintEditorText(QPrinter& printer, const TZynCustomEditor& editor, TPrintRange range,
                    const TZynFont& font, bool coloured = false);

// The printer of Print setup and Print, kept for the run of the program, so that the
// printer and paper chosen in Print setup serve later printing.
class TPrintCommands {
public:
  TPrintCommands();

  [[nodiscard]] QPrinter& Printer() { return printer_; }

  // The printer set-up dialog on the kept printer.
  void PrintSetup(QWidget* parent, const TRunDialog& run = {});
  // The Print dialog, offering Selection only when the current editor has one and never a
  // page range; on OK the chosen range is printed: All from the first editor, Selection
  // from the current one, in the first editor's font. Printer errors are raised as
  // EPrinterError after the job was ended.
  void Print(QWidget* parent, const TZynCustomEditor& current, const TZynCustomEditor& first,
             const TRunDialog& run = {});

  // Sets up the Print dialog for the current editor, as Print shows it. Its "Print in colour"
  // choice is on when the editor colours its text, and offered only then.
  void PreparePrintDialog(QPrintDialog& dialog, const TZynCustomEditor& current);
  // Whether the dialog, set up as above, asks for colour.
  [[nodiscard]] static bool PrintInColour(const QPrintDialog& dialog);

private:
  QPrinter printer_;
};

}  // namespace zyn
