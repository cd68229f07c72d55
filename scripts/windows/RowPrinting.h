// Printing the rows of a text viewer on the program's printer, at once or after a preview.
#pragma once

#include "scripts/kit/TextViewer.h"

class QPrinter;
class QWidget;

namespace zyn {

// Lays the lines out in the printer's page area, in a fixed-pitch font, with the title and
// "Page n of m" on each page; a line too wide for the page goes on in the next printed lines.
// Returns the number of pages printed, 0 when the printer could not start.
int PaintRowPages(QPrinter& printer, const TRowPrint& job);

// The print handler of the program's viewers: with preview, the preview window (print from
// there); without, straight to the printer chosen in Print Setup, or through the print dialog
// when no printer is chosen yet (a desktop without printers can still print to a file).
void PrintRows(QWidget* parent, const TRowPrint& job);

}  // namespace zyn
