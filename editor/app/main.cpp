// ZynEdit: the suite's multiple-document text editor.
#include "editor/app/ZynMain.h"
#include "editor/widget/QtFixedFamilies.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("ZynEdit");
  zyn::LoadQtFixedFontFamilies();
  zyn::TMainForm mainForm;
  mainForm.show();
  return QApplication::exec();
}
