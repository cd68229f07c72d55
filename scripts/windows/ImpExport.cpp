// Procedure ImpExport.
#include "scripts/windows/ImpExport.h"

#include "scripts/kit/BrowseList.h"
#include "scripts/kit/TabOrder.h"
#include "scripts/kit/ToolbarCommands.h"
#include "scripts/runtime/ListLayout.h"
#include "scripts/windows/ExportScript.h"
#include "scripts/windows/NameLocator.h"
#include "scripts/windows/ScriptList.h"
#include "scripts/windows/SelectImportFile.h"
#include "scripts/windows/UpdateScripts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zyn {

// Builds a script list window that brings sources in from files and writes them out. It reuses the
// base class's buttons: Insert becomes the import and Change is hidden. MakeForm, TakeCommand and
// UnderstandsCommand refuse a change as well, so the toolbar cannot start one either. Imports and
// deletions go through the form that MakeForm returns, while ExportScript hands the list straight
// to ExportHighlighted.
TImpExport::TImpExport(QWidget* parent)
    : TScriptListWindow(QStringLiteral("ImpExport"), kImpExportLayout, parent) {
  setWindowTitle(tr("Import/Export Script"));
  SetHelpTopic(QStringLiteral("~The_Browse_Boxes"));
  locator_ = new TNameLocator(Scripts(), this);
  InsertButton()->setText(tr("&Import"));
  ChangeButton()->hide();
  export_ = new QPushButton(tr("E&xport"), this);
  connect(export_, &QPushButton::clicked, this, &TImpExport::ExportScript);

  auto* rowButtons = new QHBoxLayout();
  rowButtons->addWidget(PrintButton());
  rowButtons->addStretch(1);
  rowButtons->addWidget(InsertButton());
  rowButtons->addWidget(DeleteButton());

  tabs_ = locator_->MakeTabs(this);

  auto* hint =
      new QLabel(tr("Hint: Type text in a name to find a script.  Use backspace to clear."), this);
  auto* bottom = new QHBoxLayout();
  bottom->addWidget(hint, 1);
  bottom->addWidget(export_);
  bottom->addWidget(CloseButton());
  bottom->addWidget(HelpButton());

  auto* outer = new QVBoxLayout(this);
  outer->addWidget(List(), 1);
  outer->addLayout(rowButtons);
  outer->addWidget(tabs_);
  outer->addLayout(bottom);

  // The order follows the layout from top to bottom and left to right; the hidden Change button is
  // left out.
  SetTabOrder({List()->View(), PrintButton(), InsertButton(), DeleteButton(), tabs_->tabBar(),
               export_, CloseButton(), HelpButton()});
  resize(sizeHint());
}

TImpExport::~TImpExport() {
  // Called here because virtual calls no longer reach this class once the base destructor runs.
  CloseViews();
}

TProcedureWindow* TImpExport::MakeForm(TRequest request) {
  // A new script comes from a file; a deletion asks and shows no form; nothing is changed here.
  if (request == ChangeRecord) return nullptr;
  // Insertion and deletion share this form, and SelectImportFile is passed in for both.
  return new TFillScript(SelectImportFile);
}

void TImpExport::ExportScript() {
  // The row that shows highlighted is the one exported, also while the list is being read.
  ExportHighlighted(*this, Scripts());
}

bool TImpExport::TakeCommand(std::uint16_t command) {
  if (command == cmdChange) return false;
  return TScriptListWindow::TakeCommand(command);
}

bool TImpExport::UnderstandsCommand(std::uint16_t command) const {
  // Kept in step with TakeCommand, which refuses the same command.
  return command != cmdChange && TScriptListWindow::UnderstandsCommand(command);
}

}  // namespace zyn
