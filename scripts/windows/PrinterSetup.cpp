// The program's printer and the Print Setup dialog.
#include "scripts/windows/PrinterSetup.h"

#include <QPageSetupDialog>
#include <QPrinter>

namespace zyn {

QPrinter& ProgramPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

void ShowPrinterSetup(QWidget* parent) {
  QPageSetupDialog dialog(&ProgramPrinter(), parent);
  dialog.setWindowTitle(QStringLiteral("Print Setup"));
  dialog.exec();
}

}  // namespace zyn
