// The editor's main window: start-up, the document windows, opening and saving, the status
// bar, the options, window arrangement, help and the end.
#include "editor/app/ZynMain.h"

#include "common/DataFiles.h"
#include "common/Launcher.h"
#include "editor/app/DocumentFocus.h"
#include "editor/app/EncodingMenu.h"
#include "editor/app/FileNames.h"
#include "editor/app/RecoveryJournal.h"
#include "editor/app/StatusPanels.h"
#include "editor/app/ZynChild.h"
#include "editor/app/dialogs/EditorPrinter.h"
#include "editor/app/dialogs/FixedFontDialog.h"
#include "editor/app/dialogs/InputBoxes.h"
#include "editor/app/dialogs/KeybCmd.h"
#include "editor/app/dialogs/SearchDialogs.h"
#include "editor/app/dialogs/ZynAbout.h"
#include "editor/engine/CommandCodes.h"
#include "editor/engine/InOutError.h"
#include "editor/engine/ZynExceptions.h"
#include "editor/widget/QtKeyTables.h"
#include "editor/widget/QtTextFileEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <filesystem>

namespace zyn {

namespace {

// The tables of a key set, a data file shipped with the program. When it is missing, the
// message names the place it is installed to.
QString StoredKeyTablesPath(const char* fileName) {
  std::filesystem::path found = FindDataFile(fileName);
  if (found.empty()) found = DataFolders().back() / fileName;
  return QString::fromStdString(found.string());
}

// The error_code overload does not throw, so a current folder that has been deleted gives "" here
// instead of ending the start-up. A folder that is found comes back with exactly one "/" at its
// end: "/home/a" becomes "/home/a/", and the root "/" stays as it is.
std::string CurrentDirectory() {
  std::error_code error;
  std::string dir = std::filesystem::current_path(error).string();
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// The file dialogs' filters in the user's language.
QStringList NameFilters() {
  // FileFilters keeps the untranslated source strings, since static data is set up before a
  // translator can be installed. The translation therefore happens on each call, and a filter
  // keeps its place in the list.
  QStringList filters;
  for (const QString& filter : TMainForm::FileFilters)
    filters << TMainForm::tr(filter.toUtf8().constData());
  return filters;
}

// The file-name part: everything after the last "/".
QString FileNamePart(const QString& name) {
  // For "/tmp/a.txt" the last "/" is at 4, so the name starts at 5: "a.txt". A name without "/"
  // gives -1, which becomes 0, so the whole name is returned.
  return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

}  // namespace

// Patterns are in parentheses, as the file dialog reads them; "*" (not "*.*") matches the
// many files here that have no extension.
const QStringList TMainForm::FileFilters = {
    QStringLiteral(QT_TRANSLATE_NOOP("zyn::TMainForm", "All files (*)")),
    QStringLiteral(QT_TRANSLATE_NOOP("zyn::TMainForm", "Text files (*.txt)")),
    QStringLiteral(QT_TRANSLATE_NOOP("zyn::TMainForm", "Batch files (*.bat)")),
    QStringLiteral(QT_TRANSLATE_NOOP("zyn::TMainForm", "Ini files (*.ini)")),
    QStringLiteral(QT_TRANSLATE_NOOP("zyn::TMainForm", "Log files (*.log)")),
    QStringLiteral(QT_TRANSLATE_NOOP("zyn::TMainForm", "RTF files (*.rtf *.RTF)")),
};

// The order of the steps counts. The start folder is known before the command line's names are
// made absolute, the status bar exists before PlaceFirstTime measures it, and the event filter
// goes in near the end, when the panels and menus it looks at have been made.
TMainForm::TMainForm(const std::vector<std::string>& arguments, QWidget* parent)
    : QMainWindow(parent), mdiArea_(new QMdiArea(this)) {
  setWindowTitle(tr("Zyn Ascii Editor"));
  setCentralWidget(mdiArea_);
  mdiArea_->setBackground(palette().dark());
  mainController_.EntryCommands().SetKeyboardState(&keyboardState_);
  // The box goes through seams_.RunDialog, which is looked up at the time of the call. Replacing
  // RunDialog thus changes how errors are shown too, while replacing ShowError changes only them.
  seams_.ShowError = [this](const QString& message) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), message, QMessageBox::Ok, this);
    seams_.RunDialog(box);
  };
  seams_.StartProgram = [](const std::string& commandLine) {
    return TProgramLauncher::ForThisProcess().StartCommandLine(commandLine);
  };
  LoadKeyTables(keyScheme_);

  startDirectory_ = CurrentDirectory();
  OptTabSize = 3;
  OptWrapColumn = 75;
  FontChosen = false;
  setAcceptDrops(true);
  // Relative names are taken against the folder the program started in, now: nothing
  // later depends on the current folder, which may have gone by then.
  pendingFiles_ = CommandLineFiles(arguments);
  for (std::string& name : pendingFiles_) name = AbsoluteName(name, startDirectory_);
  // The function is asked for the editor each time it is needed, so the active window and its
  // current pane may change freely. It returns null while there is no document.
  documentFocus_ = new TDocumentFocus(*this, [this]() -> QWidget* { return CurrentEditor(); });
  CreateMenus();
  ShowMenuKeys();
  CreateSpeedBar();
  CreateStatusBar();
  CreateDialogs();
  PlaceFirstTime();

  connect(mdiArea_, &QMdiArea::subWindowActivated, this, &TMainForm::ActiveWindowChanged);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    // Only the active document is compared with its file when the program comes back to the front.
    // The others get their check in ActiveWindowChanged, when the user turns to them.
    if (s == Qt::ApplicationActive)
      if (TChildWindow* d = ActiveDocument()) d->CheckFileOnDisk();
  });
  // Paste and its button follow what the clipboard holds.
  if (QClipboard* clipboard = QGuiApplication::clipboard())
    connect(clipboard, &QClipboard::dataChanged, this, &TMainForm::UpdateButtons);
  clock_.setInterval(2000);
  connect(&clock_, &QTimer::timeout, this, &TMainForm::ShowDate);
  clock_.start();
  // Names that do not exist yet are looked at again until they do.
  pendingTimer_.setInterval(500);
  // The timer is only set up here. ApplicationMessage starts it while names are left to open and
  // stops it once there are none.
  connect(&pendingTimer_, &QTimer::timeout, this, &TMainForm::ApplicationMessage);
  // Installed on the application, the filter sees the events of every object in this thread, not
  // just this window's. The destructor has to take it out again before the members it reads go
  // away.
  qApp->installEventFilter(this);
  UpdateButtons();
}

void TMainForm::PlaceFirstTime() {
  // 760 x 461 shows few lines on the screens of today and cuts the status bar off: four fifths
  // of the screen, never less than that, and as wide as the status panels where it can be.
  QSize size(760, 461);
  // On an available area of 1920 x 1080, four fifths are 1536 x 864 and replace the minimum. On
  // 800 x 600 they are 640 x 480, so the width stays 760 and the height becomes 480. The limit to
  // the screen's size comes last and so wins over both the minimum and the status bar's wish.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect();
  if (screen) size = size.expandedTo(available.size() * 4 / 5);
  size.setWidth(std::max(size.width(), statusBar()->sizeHint().width()));
  if (screen) size = size.boundedTo(available.size());
  resize(size);
  // This needs the new size: rect() already has it after resize, and moving by the difference of
  // the two centres puts the window in the middle of the available area.
  if (screen) move(available.center() - rect().center());
}

// closing_ is set before the area is deleted because windows that go away activate others;
// ActiveWindowChanged, UpdateButtons and UpdateStatus then return at once. mdiArea_ is set to null
// afterwards because Documents, ActiveDocument and FrameOf test it.
TMainForm::~TMainForm() {
  qApp->removeEventFilter(this);
  // The journal looks at the documents: it goes before them.
  recovery_.reset();
  // The document windows go first: their editors are clients of the controller.
  closing_ = true;
  delete mdiArea_;
  mdiArea_ = nullptr;
}

void TMainForm::LoadKeyTables(TKeyScheme scheme) {
  try {
    // Only an ECmdProcessorError is answered here, with a warning, and the program goes on. The
    // constructor calls this before the menus are made, so nothing here may rely on them.
    ReadTableListFrom(mainController_.EntryCommands(),
                      StoredKeyTablesPath(KeyTablesFileName(scheme)));
  } catch (const ECmdProcessorError& e) {
    QMessageBox::warning(this, windowTitle(),
                         tr("%1\n\nThe built-in key tables are used instead.")
                             .arg(QString::fromStdString(e.what())));
  }
}

void TMainForm::ShowError(const QString& message) {
  if (seams_.ShowError) seams_.ShowError(message);
}

// ---- Documents ----

std::vector<TChildWindow*> TMainForm::Documents() const {
  // The list is a fresh copy in the order the windows were created. Callers can loop over it while
  // windows open or close, but a pointer in it is good only as long as its window lives.
  std::vector<TChildWindow*> documents;
  if (!mdiArea_) return documents;
  for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::CreationOrder))
    if (auto* d = qobject_cast<TChildWindow*>(window->widget())) documents.push_back(d);
  return documents;
}

TChildWindow* TMainForm::ActiveDocument() const {
  if (!mdiArea_) return nullptr;
  QMdiSubWindow* window = mdiArea_->activeSubWindow();
  // activeSubWindow is null while a window outside the area, such as a dialog, is the active one.
  // currentSubWindow still names the document that will be active again, so commands and the
  // status bar keep their target.
  if (!window) window = mdiArea_->currentSubWindow();
  return window ? qobject_cast<TChildWindow*>(window->widget()) : nullptr;
}

TQtTextFileEditor* TMainForm::CurrentEditor() const {
  const TChildWindow* d = ActiveDocument();
  return d ? &d->CurrentEditor() : nullptr;
}

QMdiSubWindow* TMainForm::FrameOf(const TChildWindow& document) const {
  if (!mdiArea_) return nullptr;
  for (QMdiSubWindow* window : mdiArea_->subWindowList())
    if (window->widget() == &document) return window;
  return nullptr;
}

TChildWindow* TMainForm::DocumentOfFile(const std::string& fileName) const {
  // The comparison is of the names as strings, without a look at the disk. Each document is known
  // by the name of its first editor, so the upper pane of a split window is never searched.
  for (TChildWindow* d : Documents())
    if (d->Editor1().FileEditor().FileName() == fileName) return d;
  return nullptr;
}

void TMainForm::BringToFront(TChildWindow& document) {
  if (QMdiSubWindow* frame = FrameOf(document)) {
    // The window is activated first and the focus given second, so the keyboard ends in the pane
    // the user last worked in.
    mdiArea_->setActiveSubWindow(frame);
    document.CurrentEditor().setFocus();
  }
}

// Makes the window, shows it and only then reads the file, so that the first screen of a large
// file has somewhere to appear. It either returns a document that is open or still being read, or
// removes the window again and throws EFileOpenFailure.
TChildWindow& TMainForm::OpenDocumentWindow(const std::string& fileName, bool isNew) {
  auto* document = new TChildWindow(*this);
  QMdiSubWindow* frame = mdiArea_->addSubWindow(document);
  // Closing the frame deletes it together with the document inside it. A pointer to a document
  // must therefore not be kept across a return to the event loop without a guard, as
  // ActiveWindowChanged has one.
  frame->setAttribute(Qt::WA_DeleteOnClose);
  // The program's own icon in the window's title bar, not the toolkit's.
  if (!QApplication::windowIcon().isNull()) frame->setWindowIcon(QApplication::windowIcon());
  document->SetCaption(DisplayFileName(fileName));
  frame->showMaximized();
  document->Editor1().setFocus();
  try {
    document->Open(fileName, isNew);
  } catch (const std::exception& e) {
    // No window stays bound to a file it could not read: typing into it and saving would
    // replace what the user never saw.
    const EFileOpenFailure failure(fileName, e);
    delete frame;
    UpdateButtons();
    throw failure;
  }
  // A new document has no file yet, so its name enters the recent files only when SaveDocumentAs
  // has written it.
  if (!isNew) NoteRecentFile(fileName);
  UpdateButtons();
  return *document;
}

void TMainForm::OpenOrShow(const QStringList& names) {
  OpenOrShowFiles(FileNameBytes(names));
}

void TMainForm::OpenOrShowFiles(const std::vector<std::string>& fileNames) {
  // A file that is already open is brought to the front rather than opened twice, since two
  // windows could overwrite each other's changes. The first file that cannot be opened ends the
  // loop with its exception; the windows opened before it stay, and the caller shows the message.
  for (const std::string& fileName : fileNames) {
    if (TChildWindow* open = DocumentOfFile(fileName))
      BringToFront(*open);
    else
      OpenDocumentWindow(fileName, false);
  }
}

// One round over the command line's names. A name is emptied once it is dealt with but keeps its
// place, so index 0 is always the first name given. Names that are not there yet stay for the next
// round.
void TMainForm::ApplicationMessage() {
  bool firstOpened = false;
  bool waiting = false;
  QStringList newlyWaiting;
  for (std::size_t i = 0; i < pendingFiles_.size(); ++i) {
    std::string& pending = pendingFiles_[i];
    if (pending.empty()) continue;
    if (NamesAFolder(pending)) {
      ShowError(FolderNamedMessage(pending));
      pending.clear();
      continue;
    }
    const std::optional<std::string> found = FindPendingFile(pending);
    if (!found) {
      waiting = true;
      // insert reports true only the first time a name is added, so each name appears in one
      // status message however many rounds it waits.
      if (waitingTold_.insert(pending).second) newlyWaiting.push_back(DisplayFileName(pending));
      continue;
    }
    // Emptied before the file is opened: a file that fails is told once and not tried again every
    // half second, and a round that starts while a message is up does not open it a second time.
    pending.clear();
    try {
      OpenDocumentWindow(NormalizePath(*found, startDirectory_), false);
      if (i == 0) firstOpened = true;
    } catch (const std::exception& e) {
      // With the names a, b and c, where b cannot be read, this round opens a, tells of b and
      // stops. The timer's next round passes over the two emptied places and opens c.
      ShowError(QString::fromUtf8(e.what()));
      // The names after this one wait for the next round, as after any failed load.
      waiting = true;
      break;
    }
  }
  if (firstOpened) WindowCascade();
  // A name that is not there is told once, where it does not stand in the way: the window
  // goes on waiting for it.
  if (!newlyWaiting.isEmpty())
    statusBar()->showMessage(tr("Not found yet, opened as soon as it exists: %1")
                                 .arg(newlyWaiting.join(QStringLiteral(", "))));
  // A timer that is already running is left alone, and with nothing left to wait for it stops, so
  // an idle editor does not keep looking at the disk.
  if (waiting && !pendingTimer_.isActive()) pendingTimer_.start();
  if (!waiting) pendingTimer_.stop();
}

void TMainForm::showEvent(QShowEvent* event) {
  // The frame may be shown more than once in its life. Later rounds do no harm, because names
  // already dealt with are empty and passed over.
  QMainWindow::showEvent(event);
  // The command line's files open once the frame is on the screen.
  QTimer::singleShot(0, this, &TMainForm::ApplicationMessage);
}

void TMainForm::FilesDropped(const QStringList& names) {
  FileNamesDropped(FileNameBytes(names));
}

void TMainForm::FileNamesDropped(const std::vector<std::string>& fileNames) {
  // An error is shown and does not leave this function, so the window still comes to the front
  // after a drop that failed, with the files opened before the failure.
  try {
    OpenOrShowFiles(fileNames);
  } catch (const std::exception& e) {
    ShowError(QString::fromUtf8(e.what()));
  }
  if (isMinimized())
    showNormal();
  else
    raise();
  activateWindow();
  if (Documents().size() > 1) WindowCascade();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
  const QMimeData* data = event->mimeData();
  // One local file among the addresses is enough to accept the drag; dropEvent then picks out the
  // local ones and leaves the rest.
  if (data->hasUrls()) {
    for (const QUrl& url : data->urls()) {
      if (url.isLocalFile()) {
        event->acceptProposedAction();
        return;
      }
    }
  }
  event->ignore();
}

void TMainForm::dropEvent(QDropEvent* event) {
  std::vector<std::string> fileNames;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) fileNames.push_back(FileNameBytes(url));
  event->acceptProposedAction();
  FileNamesDropped(fileNames);
}

// ---- File ----

void TMainForm::FileNew() {
  // The number stays taken while the document is untitled, so two new documents do not share a
  // name. SaveDocumentAs gives it back when the text gets a name of its own.
  const int n = untitledInUse_.Take();
  OpenDocumentWindow(TUntitledNumbers::NameOf(n), true);
}

QFileDialog& TMainForm::OpenDialog() {
  // Made at the first use and kept, so the dialog is still in the folder the user last chose.
  // FileOpen therefore resets the selected name and the filter before each showing.
  if (!openDialog_) {
    openDialog_ = std::make_unique<QFileDialog>(this, tr("Open"));
    openDialog_->setNameFilters(NameFilters());
    openDialog_->setFileMode(QFileDialog::ExistingFiles);
    openDialog_->setAcceptMode(QFileDialog::AcceptOpen);
    openDialog_->setOption(QFileDialog::ReadOnly, false);
  }
  return *openDialog_;
}

QFileDialog& TMainForm::SaveDialog() {
  if (!saveDialog_) {
    saveDialog_ = std::make_unique<QFileDialog>(this);
    saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
    saveDialog_->setFileMode(QFileDialog::AnyFile);
  }
  return *saveDialog_;
}

void TMainForm::FileOpen() {
  QFileDialog& dialog = OpenDialog();
  dialog.selectFile(QString());
  dialog.selectNameFilter(NameFilters().front());
  if (seams_.RunDialog(dialog) != QDialog::Accepted) return;
  try {
    OpenOrShow(dialog.selectedFiles());
  } catch (const std::exception& e) {
    ShowError(QString::fromUtf8(e.what()));
  }
}

// True only when the text is on file; a failed load, a refused overwrite and a cancelled dialog
// all give false, and the caller must not go on as if the text were saved.
bool TMainForm::SaveDocument(TChildWindow& document) {
  // A save waits for the whole file: a text read in part is never written.
  if (!document.FinishLoad()) return false;
  TZynTextFileEditor& e = document.Editor1().FileEditor();
  // An untitled document goes to Save As before ConfirmOverwrite, since it has no file of its own
  // to compare with.
  if (IsUntitledName(e.FileName())) return SaveDocumentAs(document);
  if (!document.ConfirmOverwrite()) return false;
  try {
    if (!WriteDocument(document, e.FileName())) return false;
  } catch (const std::exception& error) {
    return OfferSaveAs(document, e.FileName(), error) && SaveDocumentAs(document);
  }
  // Takes the file's new state as the known one. Without it the next CheckFileOnDisk would take
  // the editor's own save for a change by another program.
  document.FileWritten();
  UpdateButtons();
  return true;
}

// The document changes its name only after the write succeeded. Until then a cancel or a failure
// leaves it bound to its old file, with its old caption and read-only state.
bool TMainForm::SaveDocumentAs(TChildWindow& document) {
  if (!document.FinishLoad()) return false;
  TZynTextFileEditor& e = document.Editor1().FileEditor();
  const QString fileName = DisplayFileName(e.FileName());
  QFileDialog& dialog = SaveDialog();
  dialog.setWindowTitle(tr("Save %1 As").arg(FileNamePart(fileName)));
  dialog.setNameFilters(NameFilters());
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  dialog.setOption(QFileDialog::ReadOnly, false);
  // The number is read from the caption now, because SetCaption below replaces it. It stays empty
  // for a document that already has a file; the dialog then starts from that file's name.
  std::optional<int> untitled;
  if (IsUntitledName(e.FileName()))
    untitled = UntitledNumberOf(document.Caption().toStdString());
  else
    dialog.selectFile(fileName);
  if (seams_.RunDialog(dialog) != QDialog::Accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;
  const std::string name = FileNameBytes(chosen.front());
  try {
    if (!WriteDocument(document, name)) return false;
  } catch (const std::exception& error) {
    // Each failure is the user's to answer: asking again ends when they cancel.
    return OfferSaveAs(document, name, error) && SaveDocumentAs(document);
  }
  e.SetFileName(name);
  document.SetCaption(DisplayFileName(name));
  // The new file holds the text as it stands.
  document.SetReadOnly(false);
  document.FileWritten();
  // The number is free for the next new document only when the text really left its untitled name;
  // otherwise two windows could carry the same one.
  if (untitled && !IsUntitledName(name)) untitledInUse_.Release(*untitled);
  NoteRecentFile(name);
  UpdateButtons();
  return true;
}

bool TMainForm::OfferSaveAs(TChildWindow& document, const std::string& fileName,
                            const std::exception& error) {
  QMessageBox box(QMessageBox::Warning, windowTitle(), FileFailureMessage("save", fileName, error),
                  QMessageBox::Save | QMessageBox::Cancel, &document);
  box.setInformativeText(tr("Save the text under another name?"));
  // Only the label changes: the button still answers QMessageBox::Save, which is what the result
  // is compared with.
  box.button(QMessageBox::Save)->setText(tr("Save As..."));
  box.setDefaultButton(QMessageBox::Save);
  return seams_.RunDialog(box) == QMessageBox::Save;
}

// False means only that the user declined to save without a backup. Any other failure leaves as an
// exception, and both callers turn it into the offer of another name.
bool TMainForm::WriteDocument(TChildWindow& document, const std::string& name) {
  TZynTextFileEditor& e = document.Editor1().FileEditor();
  try {
    e.SaveToFile(name);
  } catch (const EBackupError& error) {
    if (!AskSaveWithoutBackup(DisplayFileName(name), error)) return false;
    // The option stays as it is for the next save.
    struct TBackupOff {
      TZynTextFileEditor& editor;
      // Runs on every way out of the block, also when the second SaveToFile throws, so one save
      // without a backup never turns backups off for the saves after it.
      ~TBackupOff() { editor.SetMakeBackup(true); }
    } backupOff{e};
    e.SetMakeBackup(false);
    e.SaveToFile(name);
  }
  // A save that stands, with something the user should know about it.
  const auto tell = [&](const QString& what, int error) {
    // Zero means there is nothing to tell. Both messages below concern a save that succeeded, so
    // they do not change the result, and a save can bring up both, one after the other.
    if (error != 0)
      ShowError(what.arg(DisplayFileName(name), QString::fromStdString(InOutErrorMessage(error))));
  };
  tell(tr("%1 was saved, but its backup could not take its name (%2); an older backup stays as "
          "it was."),
       e.SaveBackupError());
  tell(tr("%1 was saved, but the system could not confirm that it is on the disk yet (%2)."),
       e.SaveFlushError());
  return true;
}

bool TMainForm::AskSaveWithoutBackup(const QString& name, const EBackupError& error) {
  // The error may carry no backup name; the sentence is then worded without one instead of showing
  // a gap.
  const QString backup =
      error.BackupName().empty()
          ? tr("No backup of it can be made")
          : tr("Its backup %1 cannot be made").arg(QString::fromStdString(error.BackupName()));
  QMessageBox box(QMessageBox::Warning, windowTitle(),
                  tr("%1 has not been saved. %2: %3.\nDo you wish to save it without a backup?")
                      .arg(name, backup, QString::fromUtf8(error.what())),
                  QMessageBox::Yes | QMessageBox::No, this);
  // Enter answers No, which leaves the text unsaved and still in its window. Going without a
  // backup has to be chosen on purpose.
  box.setDefaultButton(QMessageBox::No);
  return seams_.RunDialog(box) == QMessageBox::Yes;
}

void TMainForm::FileSave() {
  if (TChildWindow* d = ActiveDocument()) SaveDocument(*d);
}

void TMainForm::FileSaveAs() {
  if (TChildWindow* d = ActiveDocument()) SaveDocumentAs(*d);
}

void TMainForm::FilePrint() {
  if (TChildWindow* d = ActiveDocument())
    printCommands_->Print(this, d->CurrentEditor().Editor(), d->Editor1().Editor(),
                          seams_.RunDialog);
}

void TMainForm::FilePrintSetup() {
  printCommands_->PrintSetup(this, seams_.RunDialog);
}

void TMainForm::FileExit() {
  close();
}

void TMainForm::FileClose() {
  // The frame is closed, not the document: a QMdiSubWindow first asks the widget inside it to
  // close and stays open when that is refused.
  if (const TChildWindow* d = ActiveDocument())
    if (QMdiSubWindow* frame = FrameOf(*d)) frame->close();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // All documents are asked before anything is shut down. With three documents and a Cancel at the
  // third, all three windows are still open and the program runs on.
  for (TChildWindow* d : Documents()) {
    if (!d->CloseQuery()) {
      event->ignore();
      return;
    }
  }
  // From here on activations and status updates are ignored. The session is saved while the
  // document windows still exist, as they go only in the destructor.
  closing_ = true;
  SaveSession();
  // Every document was saved or let go by the user.
  if (recovery_) recovery_->EndOfRun();
  SaveSettings();
  event->accept();
}

// ---- Edit ----

void TMainForm::EditUndo() {
  if (TQtTextFileEditor* e = CurrentEditor()) e->Editor().Undo();
}

void TMainForm::EditRestore() {
  if (TQtTextFileEditor* e = CurrentEditor()) e->Editor().Redo();
}

void TMainForm::EditCut() {
  if (TQtTextFileEditor* e = CurrentEditor()) e->Editor().CutToClipboard();
}

void TMainForm::EditCopy() {
  if (TQtTextFileEditor* e = CurrentEditor()) e->Editor().CopyToClipboard();
}

void TMainForm::EditPaste() {
  if (TQtTextFileEditor* e = CurrentEditor()) e->Editor().PasteFromClipboard();
}

void TMainForm::EditDelete() {
  if (TQtTextFileEditor* e = CurrentEditor()) e->Editor().ProcessCommand(ccDel, 0);
}

void TMainForm::EditSelectAll() {
  if (TQtTextFileEditor* e = CurrentEditor()) {
    e->Editor().SelectAll(ceAtStart);
    e->Input().PrimarySelection().Offer();
  }
}

// ---- Search, options and help dialogs: each is one call into its dialog ----

void TMainForm::CreateDialogs() {
  // The dialogs get the current editor through this function at the time of each search, so they
  // can stay open while the user changes windows. Null tells them that there is no document.
  searchDialogs_ = new TSearchDialogs(this, [this]() -> TZynCustomEditor* {
    TQtTextFileEditor* e = CurrentEditor();
    return e ? &e->Editor() : nullptr;
  });
  searchDialogs_->ShowMessage = [this](const QString& message) {
    QMessageBox box(QMessageBox::Information, tr("Information"), message, QMessageBox::Ok, this);
    seams_.RunDialog(box);
  };
  // The options and the Find dialog's text are the dialogs'; the window shows them to its
  // menu rules.
  searchDialogs_->OnSearchStateChanged = [this] {
    SearchOptions = searchDialogs_->Commands().SearchOptions();
    SearchText = QString::fromStdString(searchDialogs_->Commands().FindText());
    ApplyMenuRules(Menu(QStringLiteral("Search")));
  };
  printCommands_ = std::make_unique<TPrintCommands>();
  aboutBox_ = new edit::TAboutBox(this);
  keyCommand_ = new TKeyCommand(this);
  // The lines shown are those of the key scheme in use, so they have to be set again whenever
  // keyScheme_ changes.
  keyCommand_->SetLines(KeyCommandLines(keyScheme_));
}

void TMainForm::SearchFind() {
  if (ActiveDocument()) searchDialogs_->ShowFind();
}

void TMainForm::SearchReplace() {
  if (ActiveDocument()) searchDialogs_->ShowReplace();
}

void TMainForm::SearchAgain() {
  searchDialogs_->FindNext();
}

void TMainForm::SearchPrevious() {
  searchDialogs_->FindPrevious();
}

void TMainForm::SearchGoToLine() {
  if (TQtTextFileEditor* e = CurrentEditor()) GoToLine(this, e->Editor(), seams_.RunDialog);
}

void TMainForm::OptionsFont() {
  TChildWindow* d = ActiveDocument();
  if (!d) return;
  // The dialog starts from the font of the first editor. No value means that the user cancelled,
  // and then nothing is changed.
  const std::optional<TZynFont> font =
      AskFixedFont(this, d->Editor1().Editor().FixedFont().Font(), seams_.RunDialog);
  if (!font) return;
  chosenFont_.Assign(*font);
  // The font and this flag are set before OptionsChanged is called, so that whatever it updates
  // already finds the new choice.
  FontChosen = true;
  OptionsChanged();
}

// Tab Size and Wrap at Column are options of every editor, new ones too: they are taken
// with or without a document window.
void TMainForm::OptionsTabSize() {
  if (const std::optional<std::int32_t> size = AskTabSize(this, OptTabSize, seams_.RunDialog)) {
    OptTabSize = *size;
    OptionsChanged();
  }
}

void TMainForm::OptionsWrapColumn() {
  if (const std::optional<std::int32_t> column =
          AskWrapColumn(this, OptWrapColumn, seams_.RunDialog)) {
    OptWrapColumn = *column;
    OptionsChanged();
  }
}

void TMainForm::HelpAbout() {
  seams_.RunDialog(*aboutBox_);
}

void TMainForm::HelpKeyCommands() {
  keyCommand_->ShowCommands();
}

// ---- Options ----

bool TMainForm::AutoIndentChecked() const {
  // These questions can come before the menus are made. Without its item this option counts as
  // off, as do trimming, line numbers, recovery and Wrap to Window.
  return autoIndentItem_ && autoIndentItem_->isChecked();
}

bool TMainForm::AutoBackupChecked() const {
  // The test is turned round here: without its menu item the backup counts as on, as does word
  // wrap below.
  return !autoBackupItem_ || autoBackupItem_->isChecked();
}

bool TMainForm::TrimBlanksChecked() const {
  return trimBlanksItem_ && trimBlanksItem_->isChecked();
}

bool TMainForm::LineNumbersChecked() const {
  return lineNumbersItem_ && lineNumbersItem_->isChecked();
}

bool TMainForm::RecoveryChecked() const {
  return recoveryItem_ && recoveryItem_->isChecked();
}

TTabType TMainForm::TabTypeChecked() const {
  // Fixed tabs are the answer when neither of the other two is checked, which also covers the time
  // before the menu exists.
  if (realTabsItem_ && realTabsItem_->isChecked()) return ttReal;
  if (smartTabsItem_ && smartTabsItem_->isChecked()) return ttSmart;
  return ttFixed;
}

bool TMainForm::WordWrapChecked() const {
  return !wordWrapItem_ || wordWrapItem_->isChecked();
}

bool TMainForm::WrapToWindowChecked() const {
  return wrapToWindowItem_ && wrapToWindowItem_->isChecked();
}

// The two ways of wrapping exclude each other: while lines break at the window's width, the fixed
// column has no effect and its item is disabled.
void TMainForm::OptionsToggle(QAction* item) {
  // The action has inverted its own check mark already.
  if (item == wrapToWindowItem_) wrapAtColumnItem_->setEnabled(!item->isChecked());
  OptionsChanged();
}

void TMainForm::OptionsTabType(QAction* item) {
  // Makes the three items act as one choice. Picking the one already checked has just unchecked
  // it, so it must be checked again after all are cleared.
  for (QAction* tab : {fixedTabsItem_, realTabsItem_, smartTabsItem_}) tab->setChecked(false);
  item->setChecked(true);
  OptionsChanged();
}

void TMainForm::ApplyOptionsToAll() {
  for (TChildWindow* d : Documents()) d->ApplyOptions();
  if (recovery_) recovery_->SetEnabled(RecoveryChecked());
}

// ---- Window ----

void TMainForm::WindowCascade() {
  // Each window one title bar below and right of the one before it, all of one size that
  // leaves most of the frame to each.
  std::vector<QMdiSubWindow*> windows;
  // Minimized and hidden windows keep their place and do not count in the steps; showNormal below
  // would otherwise bring them back.
  for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::CreationOrder))
    if (!window->isMinimized() && !window->isHidden()) windows.push_back(window);
  if (windows.empty()) return;
  const QSize area = mdiArea_->viewport()->size();
  const int step = std::max(20, style()->pixelMetric(QStyle::PM_TitleBarHeight));
  const int n = static_cast<int>(windows.size());
  // In an area of 1200 x 800 with a step of 30, four windows get 1200 - 90 = 1110 by 800 - 90 =
  // 710, and the last one ends exactly at the far corner. With fifteen, 1200 - 420 = 780 is under
  // two thirds, so the width stays at 800.
  const int w = std::max(area.width() * 2 / 3, area.width() - (n - 1) * step);
  const int h = std::max(area.height() * 2 / 3, area.height() - (n - 1) * step);
  // Remembered now, because showing and raising the windows in the loop can change which one is
  // active.
  QMdiSubWindow* active = mdiArea_->activeSubWindow();
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* window = windows[static_cast<std::size_t>(i)];
    // A maximized window has to leave that state first, or the geometry set below would not be its
    // normal one.
    window->showNormal();
    // The remainder starts the row again at the edge when the steps run out of room. With 1200 -
    // 800 + 30 = 430, window 14 stands at 420 and window 15 at 450 - 430 = 20. The inner maximum
    // keeps the divisor at a step or more, so it is never zero.
    const int x = (i * step) % std::max(step, area.width() - w + step);
    const int y = (i * step) % std::max(step, area.height() - h + step);
    window->setGeometry(x, y, w, h);
    window->raise();
  }
  // The active window stays active, in front.
  if (active) {
    active->raise();
    mdiArea_->setActiveSubWindow(active);
  }
}

void TMainForm::WindowTile() {
  mdiArea_->tileSubWindows();
}

void TMainForm::WindowArrangeIcons() {
  // The minimized windows in a row along the bottom, in the platform's order.
  int x = 0;
  for (QMdiSubWindow* window : mdiArea_->subWindowList()) {
    // Only minimized windows take up room in the row. With icons 160 wide and 30 high in a
    // viewport 600 high, they stand at 0, 160 and 320, all at a height of 570.
    if (!window->isMinimized()) continue;
    const QSize size = window->size();
    window->move(x, mdiArea_->viewport()->height() - size.height());
    x += size.width();
  }
}

void TMainForm::WindowMinimizeAll() {
  const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList();
  // A maximized window hands its state on to the one activated after it: all of them come
  // out of it first.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if ((*it)->isMaximized()) (*it)->showNormal();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) (*it)->showMinimized();
}

void TMainForm::WindowSplit() {
  if (TChildWindow* d = ActiveDocument()) d->ToggleSplit();
}

void TMainForm::SetSplitChecked(bool checked) {
  if (splitItem_) splitItem_->setChecked(checked);
}

void TMainForm::ActiveWindowChanged(QMdiSubWindow* window) {
  // Windows that close one after another at the end activate the next each time; none of them
  // should be looked at or asked about then.
  if (closing_) return;
  auto* d = window ? qobject_cast<TChildWindow*>(window->widget()) : nullptr;
  SetSplitChecked(d && d->IsSplit());
  UpdateButtons();
  if (d) {
    // The check may ask the user something, so it waits until the activation is over. The document
    // can be gone by then, and the guard is null in that case.
    QPointer<TChildWindow> guard(d);
    QTimer::singleShot(0, this, [guard] {
      if (guard) guard->CheckFileOnDisk();
    });
  }
}

// ---- Help ----

void TMainForm::HelpContents() {
  // The viewer finds the installed help pages by itself; the current folder plays no part,
  // so a start folder that has gone since is no hindrance.
  if (seams_.StartProgram) (void)seams_.StartProgram("WINHLP32.EXE ZYNED.HLP");
}

// ---- Status ----

void TMainForm::UpdateButtons() {
  // Signals can arrive before the speed bar is made or while the window goes down. One missing
  // button stands for the whole bar, as it is made in a single step.
  if (closing_ || !buttons_[sbOpen]) return;
  const bool any = !Documents().empty();
  for (TSpeedButton b : {sbSave, sbPrint, sbCascade, sbSplit}) buttons_[b]->setEnabled(any);
  if (const TQtTextFileEditor* e = CurrentEditor()) {
    buttons_[sbCut]->setEnabled(e->Editor().HasSelection());
    buttons_[sbCopy]->setEnabled(e->Editor().HasSelection());
    // The clipboard's data may be null, and Paste is offered only for data that has text. The
    // constructor connects the clipboard's change signal to this function, so the button follows
    // other programs as well.
    const QMimeData* data =
        QGuiApplication::clipboard() ? QGuiApplication::clipboard()->mimeData() : nullptr;
    buttons_[sbPaste]->setEnabled(data && data->hasText());
  } else {
    for (TSpeedButton b : {sbCascade, sbSplit, sbPrint, sbCut, sbCopy, sbPaste})
      buttons_[b]->setEnabled(false);
  }
  for (TSpeedButton b : {sbOpen, sbExit, sbKeyHelp}) buttons_[b]->setEnabled(true);
  UpdateStatus();
}

void TMainForm::UpdateStatus() {
  if (closing_ || !panels_[spLines]) return;
  const TChildWindow* d = ActiveDocument();
  if (!d) {
    // Clears the panels up to the clock, which keeps its time. This relies on spClock coming after
    // all the panels that tell of a document.
    for (int i = 0; i < spClock; ++i) panels_[i]->clear();
  } else {
    const TZynTextFileEditor& e = d->CurrentEditor().FileEditor();
    std::int32_t col = 0;
    // The line is the returned value and the column comes back through col.
    const std::int32_t line = e.GetCaretPosition(col);
    panels_[spPosition]->setText(tr("Pos: %1:%2").arg(line).arg(col));
    // Painted at once rather than at the next turn of the event loop, so the position keeps up
    // while a key is held down.
    panels_[spPosition]->repaint();
    // While a large file is being read, its progress takes the place of Changed or Original. The
    // line count and size beside it are those of the text so far.
    if (const std::optional<int> percent = d->LoadPercent())
      panels_[spChanged]->setText(tr("Reading %1%").arg(*percent));
    else
      panels_[spChanged]->setText(e.Modified() ? tr("Changed") : tr("Original"));
    panels_[spLines]->setText(tr("Lines: %1").arg(e.TextLineCount()));
    panels_[spSize]->setText(tr("Size: %1").arg(e.FileSize()));
    panels_[spMode]->setText(e.InsertMode() ? tr("Insert") : tr("Overwrite"));
    panels_[spLineEnd]->setText(e.LineEnd() == leCrLf ? QStringLiteral("CR LF")
                                                      : QStringLiteral("LF"));
    panels_[spDecoding]->setText(d->Decoding());
  }
  // In a narrow window the panels' shares follow their texts.
  SizeStatusPanels();
  // Done on each status update because what the Edit menu can offer changes with the caret, the
  // selection and the text.
  ApplyMenuRules(editMenu_);
}

void TMainForm::DisplayHint(const QString& hint) {
  if (!hint.isEmpty())
    statusBar()->showMessage(hint);
  else
    statusBar()->clearMessage();
}

void TMainForm::ShowDate() {
  panels_[spClock]->setText(ClockText(seams_.Now()));
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  SizeStatusPanels();
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The panels' widths depend on the font, and a change of font need not bring a resize with it.
  if (event->type() == QEvent::FontChange) SizeStatusPanels();
}

// ---- Events ----

bool TMainForm::event(QEvent* event) {
  // The hints of menus and buttons arrive as this event, with an empty tip when the pointer
  // leaves. Returning true ends it here, so QMainWindow does not show it a second time.
  if (event->type() == QEvent::StatusTip) {
    DisplayHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The encoding panel acts as a button: a release of the mouse over it opens the menu at the
  // pointer, but only when there is a document whose encoding can be chosen.
  if (watched == panels_[spDecoding] && type == QEvent::MouseButtonRelease && ActiveDocument()) {
    encodingMenu_->Popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    return true;
  }
  // Qt sends ShortcutOverride ahead of the key press, so both are offered to the menu shortcuts.
  // An open popup or modal dialog keeps its keys for itself.
  if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && watched->isWidgetType() &&
      !QApplication::activePopupWidget() && !QApplication::activeModalWidget()) {
    const auto* widget = static_cast<QWidget*>(watched);
    // Document windows lie inside this window and pass the test; a dialog that floats on its own
    // has another top-level window and gets its keys untouched. A key that MenuShortcut takes goes
    // no further.
    if (widget->window() == this && MenuShortcut(static_cast<QKeyEvent*>(event))) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// An item is found by its object name or by its visible text, so a lookup by object name works in
// any language. Only the direct items of each menu are searched, the first match wins, and null
// means there is none.
QAction* TMainForm::MenuAction(const QString& plainText) const {
  for (QMenu* menu : menus_)
    for (QAction* item : menu->actions())
      if (!item->isSeparator() &&
          (item->objectName() == plainText || MenuPlainText(item->text()) == plainText))
        return item;
  return nullptr;
}

QMenu* TMainForm::Menu(const QString& plainText) const {
  for (QMenu* menu : menus_)
    if (menu->objectName() == plainText || MenuPlainText(menu->title()) == plainText) return menu;
  return nullptr;
}

}  // namespace zyn
