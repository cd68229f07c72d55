// The editor's main window: the frame of the document windows and the owner of what they
// share (the key-command controller with its stored tables, the menus and speed buttons,
// the status bar with its clock, the editing options, the untitled numbers) and of the
// names that arrive on the command line or are dropped from the desktop.
#pragma once

#include "common/IniFile.h"
#include "editor/app/AppSeams.h"
#include "editor/app/CommandLineFiles.h"
#include "editor/app/KeySchemes.h"
#include "editor/app/UntitledNumbers.h"
#include "editor/app/ZynSettings.h"
#include "editor/engine/Controller.h"
#include "editor/engine/EditorTypes.h"
#include "editor/engine/FixedFont.h"
#include "editor/widget/QtKeys.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QFileDialog;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolButton;

namespace zyn {

namespace edit {
class TAboutBox;
}
class EBackupError;
class TChildWindow;
class TDocumentFocus;
class TEncodingMenu;
class TKeyCommand;
class TPrintCommands;
class TQtTextFileEditor;
class TRecoveryJournal;
class TSearchDialogs;

// The speed buttons, left to right.
enum TSpeedButton : std::uint8_t {
  sbOpen,
  sbSave,
  sbPrint,
  sbCut,
  sbCopy,
  sbPaste,
  sbSplit,
  sbCascade,
  sbKeyHelp,
  sbExit,
  sbCount
};

// The status bar's panels, left to right; the clock stays when a hint hides the others.
enum TStatusPanel : std::uint8_t {
  spLines,
  spPosition,
  spChanged,
  spSize,
  spMode,
  spLineEnd,
  spDecoding,
  spClock,
  spCount
};

// "Save &as..." -> "Save as": a menu item's text without its access key and ellipsis.
[[nodiscard]] QString MenuPlainText(QString text);

class TMainForm : public QMainWindow {
  Q_OBJECT

public:
  // Reads the stored key tables into MainController (a list that cannot be read is
  // reported and the built-in tables stay in force). arguments are the command line's
  // operands, as bytes; all of them are opened once the window has been shown.
  explicit TMainForm(const std::vector<std::string>& arguments = {}, QWidget* parent = nullptr);
  ~TMainForm() override;
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  TZynController& MainController() { return mainController_; }
  TAppSeams& Seams() { return seams_; }

  // ---- What the document windows and the dialogs use ----
  // Creates a maximized document window captioned with the file's name and binds its first
  // editor to the file (the name's bytes, as the file system has them); a new one stays
  // empty, any other reads the file. When reading fails the window goes again, so that no
  // document is bound to a file whose text it does not hold, and EFileOpenFailure is raised,
  // naming the file and the reason.
  TChildWindow& OpenDocumentWindow(const std::string& fileName, bool isNew);
  void UpdateButtons();
  void UpdateStatus();
  void ApplyOptionsToAll();
  // Save of the document window (Save As for an untitled one); false when nothing was
  // written (cancelled, refused or failed). A failure is told with the file's name and
  // the reason, and Save As is offered.
  bool SaveDocument(TChildWindow& document);
  bool SaveDocumentAs(TChildWindow& document);
  // Writes the document's text to name: a backup that cannot be made is asked about before
  // anything is written, and a file saved that may not be on the disk yet is told. False when
  // nothing was written (refused, declined or failed, the error shown).
  bool WriteDocument(TChildWindow& document, const std::string& name);
  TUntitledNumbers& UntitledInUse() { return untitledInUse_; }
  void SetSplitChecked(bool checked);

  [[nodiscard]] TChildWindow* ActiveDocument() const;
  // The current editor of the active document window, or none.
  [[nodiscard]] TQtTextFileEditor* CurrentEditor() const;
  // The document windows in the order they were made.
  [[nodiscard]] std::vector<TChildWindow*> Documents() const;
  [[nodiscard]] QMdiArea* MdiArea() const { return mdiArea_; }
  [[nodiscard]] QMdiSubWindow* FrameOf(const TChildWindow& document) const;
  void ShowError(const QString& message);

  // The options every editor gets.
  std::int32_t OptTabSize = 3;
  std::int32_t OptWrapColumn = 75;
  bool FontChosen = false;
  // The keys of the menus and the editors; the desktop's own unless the user chose others.
  [[nodiscard]] TKeyScheme KeySchemeChosen() const { return keyScheme_; }
  void ChooseKeyScheme(TKeyScheme scheme);
  // Reads the settings from the file and shows them; from now on every change of an option
  // and the window's place at the end are kept there. A file that cannot be read, or that
  // is no settings file (it holds a zero byte), leaves the defaults and is never written.
  void UseSettingsFile(std::string path);
  [[nodiscard]] const std::string& SettingsFile() const { return settingsPath_; }
  TSearchFlags SearchOptions = 0;
  // The Find dialog's search text; Find next needs one.
  QString SearchText;
  // The font the Font dialog chose; every editor gets it once FontChosen is true.
  [[nodiscard]] TZynFixedFont& ChosenFont() { return chosenFont_; }
  [[nodiscard]] bool AutoIndentChecked() const;
  [[nodiscard]] bool AutoBackupChecked() const;
  // Off unless the user turns it on: a file is read byte for byte.
  [[nodiscard]] bool TrimBlanksChecked() const;
  [[nodiscard]] bool RecoveryChecked() const;
  // Journals unsaved changes in folder (the state folder) and offers what an earlier run
  // left there; a folder that cannot be used is said so, and nothing is journalled.
  void UseStateFolder(const std::string& folder);
  // The journal, once a state folder is in use.
  [[nodiscard]] TRecoveryJournal* Recovery() const { return recovery_.get(); }
  [[nodiscard]] bool SessionChecked() const;
  [[nodiscard]] bool LineNumbersChecked() const;
  // The files opened last, the newest first, as the File menu lists them.
  [[nodiscard]] const std::vector<std::string>& RecentFiles() const { return recentFiles_; }
  void NoteRecentFile(const std::string& name);
  [[nodiscard]] TTabType TabTypeChecked() const;
  [[nodiscard]] bool WordWrapChecked() const;
  [[nodiscard]] bool WrapToWindowChecked() const;

  // ---- The menu items' and buttons' actions ----
  void FileNew();
  void FileOpen();
  void FileSave();
  void FileSaveAs();
  void FilePrint();
  void FilePrintSetup();
  void FileExit();
  void EditUndo();
  void EditRestore();
  void EditCut();
  void EditCopy();
  void EditPaste();
  void EditDelete();
  void EditSelectAll();
  void SearchFind();
  void SearchReplace();
  void SearchAgain();
  void SearchGoToLine();
  void OptionsToggle(QAction* item);
  void OptionsTabType(QAction* item);
  void OptionsFont();
  void OptionsTabSize();
  void OptionsWrapColumn();
  void WindowCascade();
  void WindowTile();
  void WindowArrangeIcons();
  void WindowMinimizeAll();
  void WindowSplit();
  void HelpContents();
  void HelpAbout();
  void HelpKeyCommands();

  // ---- For the dialogs and for tests ----
  // The menu item with this text (ampersands and "..." left out), or null.
  [[nodiscard]] QAction* MenuAction(const QString& plainText) const;
  [[nodiscard]] QMenu* Menu(const QString& plainText) const;
  [[nodiscard]] QToolButton* SpeedButton(TSpeedButton button) const { return buttons_[button]; }
  [[nodiscard]] QLabel* StatusPanel(TStatusPanel panel) const { return panels_[panel]; }
  // What a click on the encoding panel opens.
  [[nodiscard]] TEncodingMenu& EncodingMenu() const { return *encodingMenu_; }
  [[nodiscard]] QFileDialog& OpenDialog();
  [[nodiscard]] QFileDialog& SaveDialog();
  // Opens the command line's names that exist by now; those that do not stay pending.
  void ApplicationMessage();
  [[nodiscard]] const TPendingFiles& PendingFiles() const { return pendingFiles_; }
  // Shows a hint in the status bar in place of its panels; an empty one brings them back.
  void DisplayHint(const QString& hint);
  void ShowDate();
  // Opens each name, or brings the window that shows it to the front; stops at a file that
  // cannot be read, whose error is raised. The names of a dialog are decoded file names;
  // OpenOrShowFiles takes the bytes.
  void OpenOrShow(const QStringList& names);
  void OpenOrShowFiles(const std::vector<std::string>& fileNames);
  // The drive of a drop of files: what a drop of these names (decoded, or as bytes) does.
  void FilesDropped(const QStringList& names);
  void FileNamesDropped(const std::vector<std::string>& fileNames);

  // The filter of the Open and Save dialogs.
  static const QStringList FileFilters;
  // The dialogs and windows of the Search, File, Options and Help menus.
  [[nodiscard]] TSearchDialogs& SearchDialogs() const { return *searchDialogs_; }
  [[nodiscard]] TPrintCommands& PrintCommands() const { return *printCommands_; }
  [[nodiscard]] edit::TAboutBox& AboutBox() const { return *aboutBox_; }
  [[nodiscard]] TKeyCommand& KeyCommandWindow() const { return *keyCommand_; }

  // The current directory when the program started, against which the command line's
  // relative names are taken.
  [[nodiscard]] const std::string& StartDirectory() const { return startDirectory_; }

protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  // True when the user chooses to save without the backup that could not be made.
  bool AskSaveWithoutBackup(const QString& name, const EBackupError& error);
  void LoadKeyTables(TKeyScheme scheme);
  // The key set's tables and menu keys, without keeping the choice.
  void UseKeyScheme(TKeyScheme scheme);
  void ShowMenuKeys();
  void ApplySettings(const TZynEditSettings& settings);
  [[nodiscard]] TZynEditSettings CurrentSettings() const;
  // Writes the settings when a file is in use that may be written.
  void SaveSettings();
  void UpdateRecentMenu();
  // At the end of a run: the documents and the recent files, for the next start.
  void SaveSession();
  // An option of the menus changed: every editor gets it and it is kept.
  void OptionsChanged();
  void FileClose();
  void SearchPrevious();
  void CreateMenus();
  void CreateSpeedBar();
  void CreateStatusBar();
  // Sizes the status panels from the status bar's font, again whenever it changes.
  void SizeStatusPanels();
  void CreateDialogs();
  // The size and place of a window that has none kept.
  void PlaceFirstTime();
  QMenu* AddMenu(const char* text, const char* hint);
  // Runs a command of the menus or the speed bar. A command that reads or changes the text
  // waits for the active document's load to end, and does nothing when that load failed.
  void RunCommand(void (TMainForm::*handler)());
  QAction* AddItem(QMenu* menu, const char* text, const char* hint, void (TMainForm::*handler)(),
                   std::function<bool()> enabled = {});
  QAction* AddCheck(QMenu* menu, const char* text, const char* hint, bool checked);
  // Applies the enabling rules of one menu's items (all menus when null).
  void ApplyMenuRules(QMenu* menu);
  // A key equal to a menu item's shortcut goes to that item, whoever has the focus.
  bool MenuShortcut(QKeyEvent* event);
  void ActiveWindowChanged(QMdiSubWindow* window);
  void AddToWindowMenu();
  // The document window bound to this file (its name's bytes compared exactly), or none.
  [[nodiscard]] TChildWindow* DocumentOfFile(const std::string& fileName) const;
  // Tells why a save failed; true when the user takes the offer to save under another name.
  bool OfferSaveAs(TChildWindow& document, const std::string& fileName,
                   const std::exception& error);
  void BringToFront(TChildWindow& document);

  // The processor of the controller reads the keyboard state to its very end (its clients
  // are told of that end), so the state is made first and destroyed last.
  TQtKeyboardState keyboardState_;
  TZynController mainController_;
  TAppSeams seams_;
  QMdiArea* mdiArea_ = nullptr;
  TZynFixedFont chosenFont_;
  TUntitledNumbers untitledInUse_;
  TPendingFiles pendingFiles_;
  // The pending names the status bar has told are not there yet.
  std::set<std::string> waitingTold_;
  std::string startDirectory_;
  QTimer clock_;
  QTimer pendingTimer_;

  std::vector<QMenu*> menus_;
  std::map<QAction*, std::function<bool()>> rules_;
  std::vector<QAction*> shortcutItems_;
  // The items whose keys follow the key set.
  QAction* commandItems_[mcCount] = {};
  QAction* keySchemeItems_[2] = {};
  TKeyScheme keyScheme_ = ksDesktop;
  std::string settingsPath_;
  bool settingsWritable_ = false;
  std::unique_ptr<TIniFile> settingsFile_;
  // Made with the window, before its menus.
  TDocumentFocus* documentFocus_ = nullptr;
  QToolButton* buttons_[sbCount] = {};
  QLabel* panels_[spCount] = {};
  QMenu* editMenu_ = nullptr;
  QMenu* windowMenu_ = nullptr;
  QAction* windowListSeparator_ = nullptr;
  QAction* splitItem_ = nullptr;
  QAction* wrapAtColumnItem_ = nullptr;
  QAction* autoIndentItem_ = nullptr;
  QAction* autoBackupItem_ = nullptr;
  QAction* trimBlanksItem_ = nullptr;
  QAction* recoveryItem_ = nullptr;
  std::unique_ptr<TRecoveryJournal> recovery_;
  QAction* sessionItem_ = nullptr;
  QAction* lineNumbersItem_ = nullptr;
  std::string stateFolder_;
  std::vector<std::string> recentFiles_;
  QMenu* fileMenu_ = nullptr;
  QAction* recentEnd_ = nullptr;
  std::vector<QAction*> recentItems_;
  QAction* fixedTabsItem_ = nullptr;
  QAction* realTabsItem_ = nullptr;
  QAction* smartTabsItem_ = nullptr;
  QAction* wordWrapItem_ = nullptr;
  QAction* wrapToWindowItem_ = nullptr;
  // Made hidden with the window and kept for its life.
  TSearchDialogs* searchDialogs_ = nullptr;
  TEncodingMenu* encodingMenu_ = nullptr;
  std::unique_ptr<TPrintCommands> printCommands_;
  edit::TAboutBox* aboutBox_ = nullptr;
  TKeyCommand* keyCommand_ = nullptr;
  std::unique_ptr<QFileDialog> openDialog_;
  std::unique_ptr<QFileDialog> saveDialog_;
  bool closing_ = false;
};

}  // namespace zyn
