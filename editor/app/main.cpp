// ZynEdit: the suite's multiple-document text editor.
#include "editor/app/ZynApplication.h"
#include "editor/app/ZynMain.h"
#include "editor/widget/QtFixedFamilies.h"

int main(int argc, char** argv) {
  zyn::TZynApplication app(argc, argv);
  zyn::LoadQtFixedFontFamilies();
  zyn::TMainForm mainForm;
  mainForm.show();
  return QApplication::exec();
}
