// The editor's main window.
#include "editor/app/ZynMain.h"

#include "common/DataFiles.h"
#include "editor/engine/ZynExceptions.h"
#include "editor/widget/QtKeyTables.h"

#include <QMdiArea>
#include <QMessageBox>

namespace zyn {

namespace {

// The tables the main window stores, a data file shipped with the program. When it is missing,
// the message names the place it is installed to.
QString StoredKeyTablesPath() {
  std::filesystem::path found = FindDataFile("KeyTables.txt");
  if (found.empty()) found = DataFolders().back() / "KeyTables.txt";
  return QString::fromStdString(found.string());
}

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent), mdiArea_(new QMdiArea(this)) {
  setWindowTitle("Zyn Ascii Editor");
  setCentralWidget(mdiArea_);
  resize(800, 600);
  mainController_.EntryCommands().SetKeyboardState(&keyboardState_);
  LoadKeyTables();
}

void TMainForm::LoadKeyTables() {
  try {
    ReadTableListFrom(mainController_.EntryCommands(), StoredKeyTablesPath());
  } catch (const ECmdProcessorError& e) {
    QMessageBox::warning(
        this, windowTitle(),
        QString::fromStdString(e.what()) + "\n\nThe built-in key tables are used instead.");
  }
}

}  // namespace zyn
