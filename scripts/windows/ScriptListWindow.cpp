// The common part of the script lists that narrow the library.
#include "scripts/windows/ScriptListWindow.h"

#include "scripts/kit/BrowseList.h"
#include "scripts/windows/ScriptList.h"
#include "scripts/windows/UpdateScripts.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace zyn {

// Gives script-list windows their buttons, keys, toolbar commands and the round trip to the script
// form. Opening the files opens the list and asks for its first page; inserting, changing and
// deleting all pass through CallUpdate, which calls the form and reads the list again when it
// answers. A toolbar move made in the form waits in pendingMove_ until that refill has ended, then
// moves the highlight and calls the form again. PrepareRefill is asked before each refill started
// here, and when it says no the list stays as it is.
TScriptListWindow::TScriptListWindow(const QString& procedure, const char* layout, QWidget* parent)
    : TProcedureWindow(procedure, rzResizable, parent) {
  setWindowIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  BindPrintGlobals(printBindings_, Globals());
  scripts_ = new TScriptList(layout, this);
  print_ = new QPushButton(tr("&Print Script"), this);
  insert_ = new QPushButton(tr("&Insert"), this);
  change_ = new QPushButton(tr("&Change"), this);
  delete_ = new QPushButton(tr("&Delete"), this);
  close_ = new QPushButton(tr("Close"), this);
  help_ = new QPushButton(tr("Help"), this);
  SetFirstControl(List()->View());
  SetDefaultButton(change_);
  SetCancelButton(close_);
  SetKeyButton(Qt::Key_Insert, insert_);
  SetKeyButton(Qt::Key_Delete, delete_);
  connect(insert_, &QPushButton::clicked, this, &TScriptListWindow::InsertScript);
  connect(change_, &QPushButton::clicked, this, &TScriptListWindow::ChangeScript);
  connect(delete_, &QPushButton::clicked, this, &TScriptListWindow::DeleteScript);
  connect(print_, &QPushButton::clicked, this, &TScriptListWindow::PrintScript);
  connect(close_, &QPushButton::clicked, this, [this] { EndWith(RequestCancelled); });
  connect(help_, &QPushButton::clicked, this, [this] { ShowHelp(); });
  connect(List(), &TBrowseList::RowActivated, this, &TScriptListWindow::ChangeScript);
  connect(List(), &TBrowseList::HighlightChanged, this, &TProcedureWindow::CommandsChanged);
  connect(scripts_, &TScriptList::RefillingChanged, this, &TProcedureWindow::CommandsChanged);
  // A form left by a toolbar move goes on with the neighbouring script once the list shows
  // the saved one; at the end of the list there is none and the list stays.
  connect(scripts_, &TScriptList::Refilled, this, [this] {
    // Taken and cleared first, so that a later refill, such as one after a new search, does not
    // repeat the move.
    const std::uint16_t move = pendingMove_;
    pendingMove_ = 0;
    if (move == 0) return;
    List()->Move(move, [this](bool moved) {
      // The form is called from the event loop, after the move's callback has returned; with this
      // as context, the call is dropped if the window is destroyed before then.
      if (moved) QTimer::singleShot(0, this, [this] { CallUpdate(ChangeRecord); });
    });
  });
  // Designed to show the columns up to Extension; Source Header is scrolled to.
  designed_ = QSize(List()->DialogUnitsToPixels(133 + 95 + 50 + 47 + 80 + 40) + 60,
                    List()->View()->fontMetrics().height() * 24);
}

TScriptListWindow::~TScriptListWindow() {
  // Closing a list that is closed already returns at once, so an earlier CloseViews does no harm
  // here.
  CloseViews();
}

QSize TScriptListWindow::sizeHint() const {
  // Width and height are compared separately: a designed 700 x 400 against a hint of 500 x 450
  // gives 700 x 450.
  return designed_.expandedTo(TProcedureWindow::sizeHint());
}

TBrowseList* TScriptListWindow::List() const {
  return scripts_->List();
}

std::optional<TScriptsRecord> TScriptListWindow::Highlighted() const {
  return scripts_->Highlighted();
}

bool TScriptListWindow::OpenFiles() {
  if (!OpenFile(fiScripts)) return false;
  scripts_->Open(Session(), soScriptName);
  // Comes after Open, because whether the buttons are enabled depends on the session that Open
  // sets.
  scripts_->ManageButtons(insert_, {change_, delete_}, {print_});
  RefillFirst();
  // Does not wait for rows: they arrive later from the list's worker.
  return true;
}

void TScriptListWindow::CloseViews() {
  scripts_->Close();
}

void TScriptListWindow::RefillFirst() {
  if (scripts_->IsOpen() && PrepareRefill()) scripts_->RefillFirst();
}

QPushButton* TScriptListWindow::MnemonicButton(const QKeyEvent* key) const {
  // Alt must be the only modifier: Alt+Shift+P does not press "&Print Script", Alt+P does.
  if (key->modifiers() != Qt::AltModifier) return nullptr;
  const QKeyCombination pressed(Qt::AltModifier, static_cast<Qt::Key>(key->key()));
  for (QPushButton* button : findChildren<QPushButton*>()) {
    // The search goes through all nested children, so buttons of another window parented here are
    // left out, as are hidden and disabled ones.
    if (button->window() != window() || !button->isVisible() || !button->isEnabled()) continue;
    const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
    // A text without an ampersand, such as "Close", has an empty mnemonic and cannot match.
    if (!mnemonic.isEmpty() && mnemonic[0] == pressed) return button;
  }
  return nullptr;
}

bool TScriptListWindow::event(QEvent* event) {
  // Claimed before the shortcuts are looked up, the key comes here as a key press.
  if (event->type() == QEvent::ShortcutOverride &&
      MnemonicButton(static_cast<QKeyEvent*>(event)) != nullptr) {
    event->accept();
    return true;
  }
  return TProcedureWindow::event(event);
}

void TScriptListWindow::keyPressEvent(QKeyEvent* event) {
  // Looked up afresh, so a button disabled since the key was claimed is not clicked.
  if (QPushButton* button = MnemonicButton(event)) {
    button->click();
    return;
  }
  TProcedureWindow::keyPressEvent(event);
}

void TScriptListWindow::InsertScript() {
  CallUpdate(InsertRecord);
}

void TScriptListWindow::ChangeScript() {
  if (Highlighted()) CallUpdate(ChangeRecord);
}

void TScriptListWindow::DeleteScript() {
  if (Highlighted()) CallUpdate(DeleteRecord);
}

void TScriptListWindow::PrintScript() {
  scripts_->PrintHighlighted(*this);
}

TProcedureWindow* TScriptListWindow::MakeForm(TRequest) {
  // One form serves all three requests; CallUpdate takes a null form as nothing to open.
  return new TUpdateScripts();
}

void TScriptListWindow::CallUpdate(TRequest request) {
  // Has to come before the form is called: it puts the highlighted row in the record buffer and
  // clears the move slot, and it refuses a read-only library.
  if (!scripts_->PrepareFormCall(request)) return;
  TProcedureWindow* form = MakeForm(request);
  if (form == nullptr) return;
  Call(form, request, [this, request](TResponse response) {
    // The window's list may have been closed by the time the form answers.
    if (!scripts_->IsOpen()) return;
    const std::uint16_t nav = Globals().NavRequest;
    Globals().NavRequest = NoNavRequest;
    // Set before the refill starts, because the Refilled handler uses it up. A cancelled form
    // drops its move.
    pendingMove_ = response == RequestCompleted ? nav : 0;
    if (PrepareRefill()) {
      // After an insert or change the page is read around the script in the record buffer. After a
      // deletion or a cancelled form it is read around the row still highlighted in the list; if
      // that row is gone, the one after its key takes its place.
      if (response == RequestCompleted && request != DeleteRecord)
        scripts_->RefillAt(Globals().SCR);
      else
        scripts_->RefillAround();
    }
    List()->setFocus();
  });
}

bool TScriptListWindow::TakeCommand(std::uint16_t command) {
  // The actions are matched by position to insert, change and remove; swapped lambdas would still
  // compile.
  return scripts_->TakeCommand(command, {[this] { InsertScript(); }, [this] { ChangeScript(); },
                                         [this] { DeleteScript(); }});
}

bool TScriptListWindow::UnderstandsCommand(std::uint16_t command) const {
  return scripts_->UnderstandsCommand(command);
}

}  // namespace zyn
