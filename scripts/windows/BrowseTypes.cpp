// Procedure BrowseTypes.
#include "scripts/windows/BrowseTypes.h"

#include "scripts/kit/BrowseList.h"
#include "scripts/kit/ToolbarCommands.h"
#include "scripts/runtime/ListLayout.h"
#include "scripts/windows/UpdateTypes.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace zyn {

namespace {

// The macro only marks the text for translation; tr() looks it up where it is used, as the tooltip
// and as the status text.
constexpr const char* kQuickScan =
    QT_TRANSLATE_NOOP("zyn::TBrowseTypes",
                      "QuickScan Records by pressing the key for the first character in the name");

}  // namespace

TBrowseTypes::TBrowseTypes(QWidget* parent)
    : TTypeListWindow(QStringLiteral("BrowseTypes"), kBrowseTypesLayout, tr("By Type"), parent) {
  setWindowTitle(tr("Browse Script Types"));
  Tabs()->setTabToolTip(0, tr(kQuickScan));
  SetStatusText(Tabs()->tabBar(), tr(kQuickScan));
  insert_ = new QPushButton(tr("&Insert"), this);
  change_ = new QPushButton(tr("&Change"), this);
  delete_ = new QPushButton(tr("&Delete"), this);
  for (QPushButton* b : {insert_, change_, delete_}) AddTabButton(b);
  SetDefaultButton(change_);
  SetKeyButton(Qt::Key_Insert, insert_);
  SetKeyButton(Qt::Key_Delete, delete_);
  connect(insert_, &QPushButton::clicked, this, &TBrowseTypes::InsertType);
  connect(change_, &QPushButton::clicked, this, &TBrowseTypes::ChangeType);
  connect(delete_, &QPushButton::clicked, this, &TBrowseTypes::DeleteType);
  connect(List(), &TBrowseList::RowActivated, this, &TBrowseTypes::ChangeType);
  // Change and Delete depend on there being a row, so the buttons are set again whenever the
  // highlight changes.
  connect(List(), &TBrowseList::HighlightChanged, this, &TBrowseTypes::UpdateButtons);
}

// The base class opens the files first; only then is the session asked whether the types file can
// be written. The answer is kept in writable_, which the buttons, the methods and the commands all
// go by.
bool TBrowseTypes::OpenFiles() {
  if (!TTypeListWindow::OpenFiles()) return false;
  writable_ = Session().CanWrite(fiTypes);
  UpdateButtons();
  return true;
}

void TBrowseTypes::UpdateButtons() {
  // A file open for reading only takes no insert, change or delete; an empty list has
  // nothing to change or delete.
  const bool row = Highlighted().has_value();
  insert_->setEnabled(writable_);
  change_->setEnabled(writable_ && row);
  delete_->setEnabled(writable_ && row);
}

void TBrowseTypes::InsertType() {
  if (writable_) CallUpdate(InsertRecord);
}

// The test of UpdateButtons is repeated because a double click or Enter on a row and a toolbar
// command come here without passing the button.
void TBrowseTypes::ChangeType() {
  if (writable_ && Highlighted()) CallUpdate(ChangeRecord);
}

void TBrowseTypes::DeleteType() {
  if (writable_ && Highlighted()) CallUpdate(DeleteRecord);
}

// For a change or delete the highlighted row is copied into the TYP buffer before the form is
// called; an insert leaves the buffer as it is.
void TBrowseTypes::CallUpdate(TRequest request) {
  if (request != InsertRecord) {
    const std::optional<TTypesRecord> row = Highlighted();
    if (!row) return;
    Globals().TYP = *row;
  }
  // A move left over from an earlier form would otherwise be acted on when this one ends.
  Globals().NavRequest = NoNavRequest;
  Call(new TUpdateTypes(), request, [this, request](TResponse response) {
    if (Model() == nullptr) return;
    if (response == RequestCompleted && request != DeleteRecord)
      Model()->RefillAt(Globals().TYP);
    else
      Model()->Refill();
    List()->setFocus();
    // A form left by a toolbar move goes on with the neighbouring type.
    const std::uint16_t nav = Globals().NavRequest;
    Globals().NavRequest = NoNavRequest;
    if (response == RequestCompleted && nav != NoNavRequest) {
      // The Ids before and after the move show whether there was a neighbour. From Id 7 to Id 8
      // the next form opens; on the last row the Id stays 7 and none does.
      const std::optional<TTypesRecord> was = Highlighted();
      List()->TakeNavigation(nav);
      const std::optional<TTypesRecord> now = Highlighted();
      // The next form opens once the last one has gone; at the end of the list there is
      // no neighbour and the list stays.
      if (now && (!was || now->Id != was->Id))
        QTimer::singleShot(0, this, [this] { CallUpdate(ChangeRecord); });
    }
  });
}

// These three commands count as taken even when the method does nothing, for example on a
// read-only file, so they do not go on to the base class.
bool TBrowseTypes::TakeCommand(std::uint16_t command) {
  switch (command) {
    case cmdInsert: InsertType(); return true;
    case cmdChange: ChangeType(); return true;
    case cmdDelete: DeleteType(); return true;
    default: return TTypeListWindow::TakeCommand(command);
  }
}

// Answers by the same conditions that UpdateButtons uses, so a command and its button are
// available together.
bool TBrowseTypes::UnderstandsCommand(std::uint16_t command) const {
  switch (command) {
    case cmdInsert: return writable_;
    case cmdChange:
    case cmdDelete: return writable_ && Highlighted().has_value();
    default: return TTypeListWindow::UnderstandsCommand(command);
  }
}

}  // namespace zyn
