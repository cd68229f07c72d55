// The program's printer and the Print Setup dialog.
#include "scripts/windows/PrinterSetup.h"

#include <QCoreApplication>
#include <QPageSetupDialog>
#include <QPrinter>

namespace zyn {

QPrinter& ProgramPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

void ShowPrinterSetup(QWidget* parent) {
  QPageSetupDialog dialog(&ProgramPrinter(), parent);
  dialog.setWindowTitle(QCoreApplication::translate("PrinterSetup", "Print Setup"));
  dialog.exec();
}

}  // namespace zyn
