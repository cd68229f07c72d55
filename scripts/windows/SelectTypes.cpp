// Procedure SelectTypes.
#include "scripts/windows/SelectTypes.h"

#include "scripts/kit/BrowseList.h"
#include "scripts/kit/ToolbarCommands.h"
#include "scripts/runtime/ListLayout.h"

#include <QPushButton>
#include <QStyle>

namespace zyn {

// Lets the user pick one script type and hands it back through the shared record Globals().TYP.
// That buffer works both ways: FirstFill reads it to place the list, and SelectType overwrites it
// before ending the window. Button, row activation and toolbar command all end in SelectType.
TSelectTypes::TSelectTypes(QWidget* parent)
    : TTypeListWindow(QStringLiteral("SelectTypes"), kSelectTypesLayout, tr("Script Types"),
                      parent) {
  setWindowTitle(tr("Select a Type of Script"));
  setWindowIcon(style()->standardIcon(QStyle::SP_DirClosedIcon));
  select_ = new QPushButton(tr("&Select"), this);
  AddTabButton(select_);
  SetDefaultButton(select_);
  SetCancelButton(CloseButton());
  connect(select_, &QPushButton::clicked, this, &TSelectTypes::SelectType);
  connect(List(), &TBrowseList::RowActivated, this, &TSelectTypes::SelectType);
}

void TSelectTypes::FirstFill() {
  const TTypesRecord& buffer = Globals().TYP;
  // Only when both fields are blank does the list start at the top; an extension alone is enough
  // to position it.
  if (ClipText(buffer.Script_Type).empty() && ClipText(buffer.Extension).empty())
    Model()->FirstPage();
  else
    Model()->RefillAt(buffer);
}

void TSelectTypes::SelectType() {
  const std::optional<TTypesRecord> row = Highlighted();
  // With no row highlighted the window stays open and the buffer keeps its value.
  if (!row) return;
  Globals().TYP = *row;
  EndWith(RequestCompleted);
}

bool TSelectTypes::TakeCommand(std::uint16_t command) {
  if (command == cmdSelect) {
    SelectType();
    return true;
  }
  return TTypeListWindow::TakeCommand(command);
}

bool TSelectTypes::UnderstandsCommand(std::uint16_t command) const {
  if (command == cmdSelect) return Highlighted().has_value();
  return TTypeListWindow::UnderstandsCommand(command);
}

}  // namespace zyn
