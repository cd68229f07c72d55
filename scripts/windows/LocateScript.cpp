// Procedure LocateScript.
#include "scripts/windows/LocateScript.h"

#include "scripts/kit/BrowseList.h"
#include "scripts/kit/TabOrder.h"
#include "scripts/runtime/ListLayout.h"
#include "scripts/windows/NameLocator.h"
#include "scripts/windows/ScriptList.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zyn {

// Arranges the controls the base window supplies around the locator's tab. Typing is not handled
// here: the locator filters the key presses of the list's view and refills the list, so the window
// only has to create it, place its tab and set the tab order.
TLocateScript::TLocateScript(QWidget* parent)
    : TScriptListWindow(QStringLiteral("LocateScript"), kLocateScriptLayout, parent) {
  setWindowTitle(tr("Locate a Script by Name - Start Typing Text in the Name to Locate"));
  SetHelpTopic(QStringLiteral("~The_Browse_Boxes"));
  // The locator's constructor already reaches through Scripts() to the list and its view, so both
  // must exist by now. As a child of the window it is deleted with it.
  locator_ = new TNameLocator(Scripts(), this);

  auto* rowButtons = new QHBoxLayout();
  rowButtons->addWidget(PrintButton());
  rowButtons->addStretch(1);
  rowButtons->addWidget(InsertButton());
  rowButtons->addWidget(ChangeButton());
  rowButtons->addWidget(DeleteButton());

  tabs_ = locator_->MakeTabs(this);

  auto* hint = new QLabel(
      tr("Hint: Type text in a name to find the script.  Use backspace to clear."), this);
  auto* bottom = new QHBoxLayout();
  bottom->addWidget(hint, 1);
  bottom->addWidget(CloseButton());
  bottom->addWidget(HelpButton());

  auto* outer = new QVBoxLayout(this);
  outer->addWidget(List(), 1);
  outer->addLayout(rowButtons);
  outer->addWidget(tabs_);
  outer->addLayout(bottom);

  // The locator's field takes no focus, so the tab bar stands in the order for the whole tab.
  SetTabOrder({List()->View(), PrintButton(), InsertButton(), ChangeButton(), DeleteButton(),
               tabs_->tabBar(), CloseButton(), HelpButton()});
  resize(sizeHint());
}

TLocateScript::~TLocateScript() = default;

}  // namespace zyn
