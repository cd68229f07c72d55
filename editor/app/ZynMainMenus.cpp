// The main window's menus with their shortcuts, hints and enabling rules, its speed-button
// bar and its status bar.
#include "editor/app/DocumentFocus.h"
#include "editor/app/EncodingMenu.h"
#include "editor/app/HighlightingMenu.h"
#include "editor/app/SpeedButtonIcons.h"
#include "editor/app/StatusPanels.h"
#include "editor/app/ZynChild.h"
#include "editor/app/ZynMain.h"
#include "editor/widget/QtTextFileEditor.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace zyn {

namespace {

// Paste's rule calls this each time it is asked, so nothing is cached and a change made by another
// program counts at once. A missing clipboard or missing data counts as no text.
bool ClipboardHasText() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  return data && data->hasText();
}

// One button's place and wording: left is its x in pixels inside the bar, and hint is the
// untranslated text, which CreateSpeedBar translates and cuts at "|".
struct TButtonSpec {
  TSpeedButton button;
  int left;
  const char* hint;
};

// The buttons are 25 pixels wide but stand 24 apart within a group (7, 31, 55), so neighbours
// share an edge; a larger step, such as 55 to 104, starts a new group. The last ends at 336 + 25 =
// 361, inside the bar's minimum width of 370. A button that is added or moved must keep within
// that width or the width must grow with it.
const TButtonSpec ButtonSpecs[] = {
    {sbOpen, 7, QT_TRANSLATE_NOOP("zyn::TMainForm", "Open|Open file")},
    {sbSave, 31, QT_TRANSLATE_NOOP("zyn::TMainForm", "Save|Save current file")},
    {sbPrint, 55, QT_TRANSLATE_NOOP("zyn::TMainForm", "Print File")},
    {sbCut, 104, QT_TRANSLATE_NOOP("zyn::TMainForm", "Cut|Cut selected text to clipboard")},
    {sbCopy, 128, QT_TRANSLATE_NOOP("zyn::TMainForm", "Copy|Copy selected text to clipboard")},
    {sbPaste, 152,
     QT_TRANSLATE_NOOP("zyn::TMainForm", "Paste|Paste from clipboard at caret position")},
    {sbSplit, 208, QT_TRANSLATE_NOOP("zyn::TMainForm", "Split View Window")},
    {sbCascade, 234, QT_TRANSLATE_NOOP("zyn::TMainForm", "Cascade Windows")},
    {sbKeyHelp, 288, QT_TRANSLATE_NOOP("zyn::TMainForm", "Help with Editor Keyboard Commands")},
    {sbExit, 336, QT_TRANSLATE_NOOP("zyn::TMainForm", "Exit|Exit application")},
};

}  // namespace

// Works on its own copy of the text. Every ampersand goes, so a doubled one leaves nothing behind,
// and only three full stops at the very end count as an ellipsis. The menus and items get their
// object names from this, so two items whose texts differ only in access key or ellipsis would
// share a name.
QString MenuPlainText(QString text) {
  text.remove(QLatin1Char('&'));
  if (text.endsWith(QLatin1String("..."))) text.chop(3);
  return text;
}

// text and hint are the untranslated words, marked with QT_TR_NOOP by the callers and translated
// here. documentFocus_ is used without a check, so it must exist before the first menu is made.
QMenu* TMainForm::AddMenu(const char* text, const char* hint) {
  QMenu* menu = menuBar()->addMenu(tr(text));
  menu->menuAction()->setStatusTip(tr(hint));
  // Found by its English words (Menu) in whatever language it shows.
  menu->setObjectName(MenuPlainText(QString::fromUtf8(text)));
  // The rules are worked out just before the menu opens, so its items need no update whenever a
  // selection, a text or the clipboard changes.
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { ApplyMenuRules(menu); });
  documentFocus_->Watch(*menu);
  menus_.push_back(menu);
  return menu;
}

// Both the menu items and the speed buttons end up here, so the wait for a load is decided in one
// place, whichever way a command was started.
void TMainForm::RunCommand(void (TMainForm::*handler)()) {
  // Closing, opening, arranging windows and help go on at once; a command on the text would
  // otherwise act on part of it (and a split pane would be left on the part).
  static constexpr void (TMainForm::*WholeTextCommands[])() = {
      &TMainForm::FileSave,      &TMainForm::FileSaveAs,     &TMainForm::FilePrint,
      &TMainForm::EditUndo,      &TMainForm::EditRestore,    &TMainForm::EditCut,
      &TMainForm::EditCopy,      &TMainForm::EditPaste,      &TMainForm::EditDelete,
      &TMainForm::EditSelectAll, &TMainForm::SearchFind,     &TMainForm::SearchReplace,
      &TMainForm::SearchAgain,   &TMainForm::SearchPrevious, &TMainForm::SearchGoToLine,
      &TMainForm::WindowSplit};
  // The handler is looked up by comparing member pointers. A new command that reads or changes the
  // text has to be added to the list above, or it will run on a text that is still loading.
  const bool wholeText = std::find(std::begin(WholeTextCommands), std::end(WholeTextCommands),
                                   handler) != std::end(WholeTextCommands);
  // FinishLoad is reached only for a listed command with a document active. Without a document the
  // handler still runs, so each handler has to cope with there being none.
  if (TChildWindow* d = ActiveDocument(); wholeText && d && !d->FinishLoad()) return;
  (this->*handler)();
}

// An item without a rule is left alone by ApplyMenuRules and stays as enabled as its caller made
// it. hint may be null, which leaves the item without a status tip.
QAction* TMainForm::AddItem(QMenu* menu, const char* text, const char* hint,
                            void (TMainForm::*handler)(), std::function<bool()> enabled) {
  QAction* item = menu->addAction(tr(text));
  item->setObjectName(MenuPlainText(QString::fromUtf8(text)));
  if (hint) item->setStatusTip(tr(hint));
  connect(item, &QAction::triggered, this, [this, handler] { RunCommand(handler); });
  // Only a real rule is stored: calling an empty std::function throws, and ApplyMenuRules calls
  // whatever it finds here.
  if (enabled) rules_[item] = std::move(enabled);
  return item;
}

// Makes the item and its first mark but connects nothing; CreateMenus connects the check items to
// their handlers afterwards.
QAction* TMainForm::AddCheck(QMenu* menu, const char* text, const char* hint, bool checked) {
  QAction* item = menu->addAction(tr(text));
  item->setObjectName(MenuPlainText(QString::fromUtf8(text)));
  item->setStatusTip(tr(hint));
  item->setCheckable(true);
  item->setChecked(checked);
  return item;
}

// Builds the menus from left to right. The rules made from the lambdas below are kept in rules_
// and run long after this method has returned, so they capture this and plain values by copy,
// never a reference to a local.
void TMainForm::CreateMenus() {
  const auto document = [this] { return ActiveDocument() != nullptr; };
  // Asks the document's first editor, not the current one, and wants at least one byte of text; no
  // document means no.
  const auto hasText = [this] {
    const TChildWindow* d = ActiveDocument();
    return d && d->Editor1().Editor().ByteCount() > 0;
  };
  // Turns a yes-or-no method of the editor into a rule: current(&TZynCustomEditor::CanUndo) gives
  // a rule that finds the current editor each time it is asked and answers false when there is
  // none.
  const auto current = [this](bool (TZynCustomEditor::*test)() const) {
    return [this, test] {
      const TQtTextFileEditor* e = CurrentEditor();
      return e && (e->Editor().*test)();
    };
  };
  // The keys are the key set's (ShowMenuKeys); MenuShortcut hands them to the item whoever
  // has the focus.
  const auto keys = [this](QAction* item, TMenuCommand command) {
    // With this context Qt does not fire the shortcut for the whole window, yet the menu still
    // shows the key. That leaves the key to MenuShortcut, and one press cannot trigger the item
    // twice.
    item->setShortcutContext(Qt::WidgetShortcut);
    shortcutItems_.push_back(item);
    // ShowMenuKeys finds the item by this index to give it the keys of the chosen set, so each
    // command may be given to one item only.
    commandItems_[command] = item;
    return item;
  };

  QMenu* file = AddMenu(QT_TR_NOOP("&File"), QT_TR_NOOP("File related commands"));
  keys(AddItem(file, QT_TR_NOOP("&New"), QT_TR_NOOP("Create a new file"), &TMainForm::FileNew),
       mcNew);
  keys(AddItem(file, QT_TR_NOOP("&Open..."), QT_TR_NOOP("Open file"), &TMainForm::FileOpen),
       mcOpen);
  // Rules first run when a menu opens or ApplyMenuRules is called, so the items that need a text
  // are disabled by hand here to start out right in a window without documents.
  keys(AddItem(file, QT_TR_NOOP("&Save"), QT_TR_NOOP("Save current file"), &TMainForm::FileSave,
               hasText),
       mcSave)
      ->setEnabled(false);
  AddItem(file, QT_TR_NOOP("Save &as..."), QT_TR_NOOP("Save current file under a different name"),
          &TMainForm::FileSaveAs, hasText)
      ->setEnabled(false);
  // The encoding panel's two menus, here too so that they are reached from the keyboard.
  encodingMenu_ = new TEncodingMenu(*this, this);
  // These two entries only open a submenu, so they are plain actions with no handler and no entry
  // in rules_.
  for (const auto& [text, menu] :
       {std::pair{QT_TR_NOOP("Reopen with &Encoding"), encodingMenu_->ReopenMenu()},
        std::pair{QT_TR_NOOP("Save with Enco&ding"), encodingMenu_->SaveMenu()}}) {
    QAction* item = file->addAction(tr(text));
    item->setObjectName(MenuPlainText(QString::fromUtf8(text)));
    item->setMenu(menu);
  }
  // The encoding items are not covered by the rules, so they are brought up to date by their own
  // slot when the File menu opens.
  connect(file, &QMenu::aboutToShow, encodingMenu_, &TEncodingMenu::UpdateItems);
  keys(AddItem(file, QT_TR_NOOP("&Close"), QT_TR_NOOP("Close the current file"),
               &TMainForm::FileClose, document),
       mcClose);
  file->addSeparator();
  AddItem(file, QT_TR_NOOP("&Print..."), QT_TR_NOOP("Print current file"), &TMainForm::FilePrint,
          hasText);
  AddItem(file, QT_TR_NOOP("P&rint setup..."), QT_TR_NOOP("Setup printer options"),
          &TMainForm::FilePrintSetup);
  file->addSeparator();
  fileMenu_ = file;
  // The recent files go in front of this one, shown while there are any.
  recentEnd_ = file->addSeparator();
  recentEnd_->setVisible(false);
  keys(AddItem(file, QT_TR_NOOP("E&xit"), QT_TR_NOOP("Exit Zyn Edit"), &TMainForm::FileExit),
       mcExit);

  QMenu* edit = AddMenu(QT_TR_NOOP("&Edit"), QT_TR_NOOP("Editing commands"));
  editMenu_ = edit;
  keys(AddItem(edit, QT_TR_NOOP("&Undo"), QT_TR_NOOP("Undo last edit operation"),
               &TMainForm::EditUndo, current(&TZynCustomEditor::CanUndo)),
       mcUndo);
  keys(AddItem(edit, QT_TR_NOOP("&Restore"), QT_TR_NOOP("Cancel last undo operation"),
               &TMainForm::EditRestore, current(&TZynCustomEditor::CanRedo)),
       mcRestore);
  edit->addSeparator();
  keys(AddItem(edit, QT_TR_NOOP("Cu&t"), QT_TR_NOOP("Cut selected text to clipboard"),
               &TMainForm::EditCut, current(&TZynCustomEditor::HasSelection)),
       mcCut);
  keys(AddItem(edit, QT_TR_NOOP("&Copy"), QT_TR_NOOP("Copy selected text to clipboard"),
               &TMainForm::EditCopy, current(&TZynCustomEditor::HasSelection)),
       mcCopy);
  keys(AddItem(edit, QT_TR_NOOP("&Paste"), QT_TR_NOOP("Paste from clipboard to insert position"),
               &TMainForm::EditPaste, [this] { return CurrentEditor() && ClipboardHasText(); }),
       mcPaste);
  keys(AddItem(edit, QT_TR_NOOP("&Delete"), QT_TR_NOOP("Delete selected text"),
               &TMainForm::EditDelete),
       mcDelete);
  edit->addSeparator();
  keys(AddItem(edit, QT_TR_NOOP("&Select All"), QT_TR_NOOP("Select all text"),
               &TMainForm::EditSelectAll, hasText),
       mcSelectAll);

  QMenu* search = AddMenu(QT_TR_NOOP("&Search"), QT_TR_NOOP("Search related commands"));
  keys(AddItem(search, QT_TR_NOOP("&Find..."), QT_TR_NOOP("Find text in current file"),
               &TMainForm::SearchFind, hasText),
       mcFind)
      ->setEnabled(false);
  keys(AddItem(search, QT_TR_NOOP("&Replace..."),
               QT_TR_NOOP("Find text in current file and replace"), &TMainForm::SearchReplace,
               hasText),
       mcReplace)
      ->setEnabled(false);
  // Repeating a search needs both a text to search and something searched for before; an empty
  // SearchText keeps Find next and Find previous disabled.
  const auto canFindAgain = [this, hasText] { return hasText() && !SearchText.isEmpty(); };
  keys(AddItem(search, QT_TR_NOOP("Find &next"), QT_TR_NOOP("Repeat find operation"),
               &TMainForm::SearchAgain, canFindAgain),
       mcFindNext)
      ->setEnabled(false);
  keys(AddItem(search, QT_TR_NOOP("Find pre&vious"),
               QT_TR_NOOP("Repeat find operation in the other direction"),
               &TMainForm::SearchPrevious, canFindAgain),
       mcFindPrevious)
      ->setEnabled(false);
  search->addSeparator();
  keys(AddItem(search, QT_TR_NOOP("&Go to line..."),
               QT_TR_NOOP("Go to specified line in current file"), &TMainForm::SearchGoToLine,
               hasText),
       mcGoToLine)
      ->setEnabled(false);

  QMenu* options = AddMenu(QT_TR_NOOP("&Options"), QT_TR_NOOP("Set user preferences"));
  // The marks given to the check items from here on are the options' starting values, in force
  // until something else sets them.
  autoIndentItem_ = AddCheck(options, QT_TR_NOOP("&Automatic Indent"),
                             QT_TR_NOOP("Toggle the auto-indentation mode"), false);
  autoBackupItem_ = AddCheck(options, QT_TR_NOOP("Auto &Backup"),
                             QT_TR_NOOP("Toggle backup file creation"), true);
  trimBlanksItem_ = AddCheck(
      options, QT_TR_NOOP("Remove trailing b&lanks"),
      QT_TR_NOOP("Remove blanks and tabs at the ends of lines in the files opened from now on"),
      false);
  recoveryItem_ = AddCheck(
      options, QT_TR_NOOP("Keep Changes for Reco&very"),
      QT_TR_NOOP("Keep unsaved changes in the state folder, to recover after a crash"), true);
  sessionItem_ = AddCheck(
      options, QT_TR_NOOP("Restore Last &Session"),
      QT_TR_NOOP("Open the documents of the last session when started without files"), true);
  lineNumbersItem_ = AddCheck(options, QT_TR_NOOP("Line &Numbers"),
                              QT_TR_NOOP("Show the numbers of the lines beside the text"), true);
  AddItem(options, QT_TR_NOOP("&Font..."), QT_TR_NOOP("Set editor font"), &TMainForm::OptionsFont,
          document);
  // This menu is not made by AddMenu, so it has to be entered in menus_ by hand. The callback
  // looks up the active document when it is called, not now.
  menus_.push_back(AddHighlightingMenu(*options, *this, [this] { return ActiveDocument(); }));
  options->addSeparator();
  // A submenu made directly gets no ApplyMenuRules call when it opens. That is enough here because
  // none of its items has a rule; an item with one would need the same connection that AddMenu
  // makes.
  QMenu* tabs = options->addMenu(tr("&Tab Control"));
  tabs->menuAction()->setObjectName(QStringLiteral("Tab Control"));
  tabs->menuAction()->setStatusTip(tr("Set tab options"));
  menus_.push_back(tabs);
  // The three tab items are in no action group, so Qt does not clear the other two marks on a
  // click; OptionsTabType is told which item was clicked.
  fixedTabsItem_ =
      AddCheck(tabs, QT_TR_NOOP("&Fixed tabs"), QT_TR_NOOP("Enable fixed tab option"), true);
  realTabsItem_ =
      AddCheck(tabs, QT_TR_NOOP("&Real tabs"), QT_TR_NOOP("Enable real tab option"), false);
  smartTabsItem_ =
      AddCheck(tabs, QT_TR_NOOP("&Smart tabs"), QT_TR_NOOP("Enable smart tab option"), false);
  tabs->addSeparator();
  AddItem(tabs, QT_TR_NOOP("Tab Si&ze..."), QT_TR_NOOP("Set tab size"), &TMainForm::OptionsTabSize);
  options->addSeparator();
  wordWrapItem_ =
      AddCheck(options, QT_TR_NOOP("&Wordwrap"), QT_TR_NOOP("Toggle wordwrap mode"), true);
  wrapToWindowItem_ = AddCheck(options, QT_TR_NOOP("W&rap to Window"),
                               QT_TR_NOOP("Toggle wrap to window mode"), true);
  // The wrap column can be set only while wrapping to the window is off. The rule reads that
  // item's mark each time the Options menu opens.
  wrapAtColumnItem_ =
      AddItem(options, QT_TR_NOOP("Wrap at &Column..."), QT_TR_NOOP("Set wordwrap column"),
              &TMainForm::OptionsWrapColumn, [this] { return !wrapToWindowItem_->isChecked(); });
  // Agrees with the starting mark above: wrapping to the window begins checked, so the rule would
  // answer false.
  wrapAtColumnItem_->setEnabled(false);
  options->addSeparator();
  QMenu* keySets = options->addMenu(tr("&Keys"));
  keySets->menuAction()->setObjectName(QStringLiteral("Keys"));
  keySets->menuAction()->setStatusTip(tr("Choose the keys of the menus and the editor"));
  menus_.push_back(keySets);
  keySchemeItems_[ksDesktop] =
      AddCheck(keySets, QT_TR_NOOP("&Desktop keys (Ctrl+Z Undo, Ctrl+Y Redo)"),
               QT_TR_NOOP("Use the keys of the other programs of the desktop"), true);
  keySchemeItems_[ksClassic] =
      AddCheck(keySets, QT_TR_NOOP("&Classic keys (Ctrl+U Undo, Ctrl+Y Delete line)"),
               QT_TR_NOOP("Use the editor's classic keys"), false);
  // The triggered signal comes from a user's choice and not from setChecked, so ShowMenuKeys can
  // set these marks without choosing a key set again.
  for (const TKeyScheme scheme : {ksDesktop, ksClassic})
    connect(keySchemeItems_[scheme], &QAction::triggered, this,
            [this, scheme] { ChooseKeyScheme(scheme); });
  // Here too triggered is used rather than toggled: code that sets a mark does not run
  // OptionsToggle.
  for (QAction* toggle : {autoIndentItem_, autoBackupItem_, trimBlanksItem_, recoveryItem_,
                          sessionItem_, lineNumbersItem_, wordWrapItem_, wrapToWindowItem_})
    connect(toggle, &QAction::triggered, this, [this, toggle] { OptionsToggle(toggle); });
  for (QAction* tab : {fixedTabsItem_, realTabsItem_, smartTabsItem_})
    connect(tab, &QAction::triggered, this, [this, tab] { OptionsTabType(tab); });

  windowMenu_ = AddMenu(QT_TR_NOOP("&Window"),
                        QT_TR_NOOP("Window related commands such as Tile and Cascade"));
  AddItem(windowMenu_, QT_TR_NOOP("&Cascade"), QT_TR_NOOP("Arrange windows to overlap"),
          &TMainForm::WindowCascade, document);
  AddItem(windowMenu_, QT_TR_NOOP("&Tile"), QT_TR_NOOP("Arrange windows without overlap"),
          &TMainForm::WindowTile, document);
  AddItem(windowMenu_, QT_TR_NOOP("&Arrange Icons"),
          QT_TR_NOOP("Arrange window icons at bottom of main window"),
          &TMainForm::WindowArrangeIcons, document);
  AddItem(windowMenu_, QT_TR_NOOP("&Minimize All"), QT_TR_NOOP("Minimize all windows"),
          &TMainForm::WindowMinimizeAll, document);
  windowMenu_->addSeparator();
  splitItem_ = AddItem(windowMenu_, QT_TR_NOOP("&Split Active Window"), nullptr,
                       &TMainForm::WindowSplit, document);
  splitItem_->setCheckable(true);
  // Checking is the document window's business: a click does not toggle the mark itself.
  connect(splitItem_, &QAction::triggered, this, [this] {
    // AddItem connected the command first, and Qt calls slots in the order they were connected, so
    // IsSplit already tells the outcome. When RunCommand dropped the command because a load
    // failed, this takes back the mark that the click had toggled.
    const TChildWindow* d = ActiveDocument();
    SetSplitChecked(d && d->IsSplit());
  });
  // Everything after this separator is deleted and rebuilt by AddToWindowMenu, so a permanent item
  // of the Window menu must be added above it.
  windowListSeparator_ = windowMenu_->addSeparator();
  connect(windowMenu_, &QMenu::aboutToShow, this, &TMainForm::AddToWindowMenu);

  QMenu* help = AddMenu(QT_TR_NOOP("&Help"), QT_TR_NOOP("Help related commands"));
  AddItem(help, QT_TR_NOOP("&Table of Contents"), QT_TR_NOOP("Display the Table of Contents"),
          &TMainForm::HelpContents);
  help->addSeparator();
  AddItem(help, QT_TR_NOOP("&About"), QT_TR_NOOP("Display Program Info"), &TMainForm::HelpAbout);
}

// The platform's list of open document windows, below the Window menu's own items.
void TMainForm::AddToWindowMenu() {
  // A copy of the list: deleting an action takes it out of the menu, while the indexes into this
  // copy stay valid.
  const QList<QAction*> actions = windowMenu_->actions();
  // Last time's window entries go first; otherwise each opening of the menu would add the list
  // again and keep entries of closed windows.
  for (qsizetype i = actions.indexOf(windowListSeparator_) + 1; i < actions.size(); ++i)
    delete actions[i];
  const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList();
  // Without windows the separator is hidden, so that the menu does not end in a line with nothing
  // below it.
  windowListSeparator_->setVisible(!windows.isEmpty());
  int n = 0;
  for (QMdiSubWindow* window : windows) {
    ++n;
    // The first nine windows get their digit as access key, the later ones only their title. An
    // ampersand in a title is doubled so that it shows as itself: a first window titled "R&D.txt"
    // becomes "&1 R&&D.txt".
    const QString text = (n < 10 ? QStringLiteral("&%1 ").arg(n) : QString()) +
                         window->windowTitle().replace(QLatin1Char('&'), QLatin1String("&&"));
    QAction* item = windowMenu_->addAction(text);
    item->setCheckable(true);
    item->setChecked(window == mdiArea_->activeSubWindow());
    connect(item, &QAction::triggered, this,
            [this, window] { mdiArea_->setActiveSubWindow(window); });
  }
}

// Goes through all the rules and picks the items that were added to this menu. Items in a submenu
// belong to that submenu, so they are reached only by its own call or by a null menu.
void TMainForm::ApplyMenuRules(QMenu* menu) {
  for (auto& [item, enabled] : rules_) {
    if (!menu || item->associatedObjects().contains(menu)) item->setEnabled(enabled());
  }
  // The split mark follows the active document and not a rule, so it is refreshed here whenever
  // the Window menu is concerned; with no document it is cleared.
  if (!menu || menu == windowMenu_)
    SetSplitChecked(ActiveDocument() && ActiveDocument()->IsSplit());
}

// Brings the menus into line with keyScheme_, so it has to run after the menus are made and after
// each change of the key set. Commands without an item are passed over, and setShortcuts replaces
// an item's whole list, so no key of the former set stays behind.
void TMainForm::ShowMenuKeys() {
  for (int command = 0; command < mcCount; ++command)
    if (QAction* item = commandItems_[command])
      item->setShortcuts(MenuKeys(keyScheme_, static_cast<TMenuCommand>(command)));
  // Both marks are set from keyScheme_, which also restores the mark of the set in use when a
  // click on it has just cleared it.
  for (const TKeyScheme scheme : {ksDesktop, ksClassic})
    if (keySchemeItems_[scheme]) keySchemeItems_[scheme]->setChecked(scheme == keyScheme_);
}

// Returns true when the key belongs to a menu item, even if that item is disabled. Only a key
// press runs the item; for another type of event, such as the ShortcutOverride that Qt sends ahead
// of the press, the key is merely claimed by accepting the event.
bool TMainForm::MenuShortcut(QKeyEvent* event) {
  // The keypad flag is dropped so that a key of the numeric pad matches a shortcut written without
  // it, for example Ctrl+Insert from either Insert key.
  const QKeyCombination key(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key()));
  // Only the first key combination of a sequence is compared, so a shortcut of several strokes
  // would fire on its first one.
  const auto isKey = [key](const QKeySequence& keys) { return !keys.isEmpty() && keys[0] == key; };
  // The first match in the order the items were made wins; if a key set gave one key to two items,
  // the later one would not be reached by it.
  for (QAction* item : shortcutItems_) {
    if (std::ranges::none_of(item->shortcuts(), isKey)) continue;
    if (event->type() == QEvent::KeyPress) {
      // The item's state may date from the last time its menu was open. Undo, say, could still be
      // disabled after the first typing, so the rule is asked again before the state is trusted.
      if (const auto rule = rules_.find(item); rule != rules_.end())
        item->setEnabled(rule->second());
      if (item->isEnabled()) item->trigger();
    }
    // Reached for a disabled item as well: its key is used up here instead of going on to the
    // editor, where it might mean something else.
    event->accept();
    return true;
  }
  return false;
}

// The buttons are placed by hand in a plain widget without a layout, so the widget needs its own
// size: a height of 30 holds buttons that reach from 2 to 27.
void TMainForm::CreateSpeedBar() {
  QToolBar* toolBar = addToolBar(tr("Speed buttons"));
  toolBar->setMovable(false);
  toolBar->setFloatable(false);
  // Hides the bar's entry in the main window's context menu, through which the user could
  // otherwise switch the bar off.
  toolBar->toggleViewAction()->setVisible(false);
  auto* bar = new QWidget(toolBar);
  bar->setFixedHeight(30);
  bar->setMinimumWidth(370);
  using Handler = void (TMainForm::*)();
  // Indexed by TSpeedButton, so the order has to be that of the enum; the order of ButtonSpecs
  // does not matter.
  const Handler handlers[sbCount] = {&TMainForm::FileOpen,        &TMainForm::FileSave,
                                     &TMainForm::FilePrint,       &TMainForm::EditCut,
                                     &TMainForm::EditCopy,        &TMainForm::EditPaste,
                                     &TMainForm::WindowSplit,     &TMainForm::WindowCascade,
                                     &TMainForm::HelpKeyCommands, &TMainForm::FileExit};
  for (const TButtonSpec& item : ButtonSpecs) {
    auto* button = new QToolButton(bar);
    button->setGeometry(item.left, 2, 25, 25);
    button->setIcon(SpeedButtonIcon(item.button));
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    // A click or Tab never takes the keyboard from the document.
    button->setFocusPolicy(Qt::NoFocus);
    // The text before "|" is the tooltip, the text after it the status bar's hint.
    const QString hint = tr(item.hint);
    // "Cut|Cut selected text to clipboard" gives the tooltip "Cut" and the rest as hint, while
    // "Print File" has no bar and serves as both. The cut is made in the translated text, so a
    // translation has to keep the bar.
    const qsizetype split = hint.indexOf(QLatin1Char('|'));
    button->setToolTip(split < 0 ? hint : hint.left(split));
    // A button with a picture only is said by its tooltip.
    button->setAccessibleName(button->toolTip());
    button->setStatusTip(split < 0 ? hint : hint.mid(split + 1));
    // Going through RunCommand makes Save, Print, Cut, Copy, Paste and Split wait for a load just
    // as their menu items do.
    connect(button, &QToolButton::clicked, this,
            [this, handler = handlers[item.button]] { RunCommand(handler); });
    buttons_[item.button] = button;
  }
  toolBar->addWidget(bar);
}

void TMainForm::SizeStatusPanels() {
  // The clock is the last panel CreateStatusBar makes, so once it is there all the others are too.
  // An earlier call, before the panels exist, does nothing.
  if (!panels_[spClock]) return;
  QStatusBar* bar = statusBar();
  const QFontMetrics metrics(bar->font());
  const int height = StatusPanelHeight(metrics);
  bar->setFixedHeight(height + 6);
  std::array<QString, spCount> texts;
  // The texts now shown take part in the widths, so the result depends on the moment of the call
  // as well as on the font and the room.
  for (int i = 0; i < spCount; ++i) texts[static_cast<std::size_t>(i)] = panels_[i]->text();
  // The bar's room without the gaps between its panels and at its ends.
  const int gap = std::max(4, bar->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
  // Eight panels have seven gaps between them and one at each end, nine in all, which is spCount +
  // 1: a bar 800 wide with gaps of 6 leaves 800 - 54 = 746. Before the bar has a width of its own,
  // the window's is used.
  const int room = (bar->width() > 0 ? bar->width() : width()) - (spCount + 1) * gap;
  const std::array<int, spCount> widths = StatusPanelWidths(metrics, room, texts);
  for (int i = 0; i < spCount; ++i) {
    panels_[i]->setFixedHeight(height);
    panels_[i]->setMinimumWidth(widths[static_cast<std::size_t>(i)]);
  }
}

void TMainForm::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setSizeGripEnabled(false);
  for (int i = 0; i < spCount; ++i) {
    auto* panel = new QLabel(bar);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A panel grows where its text needs more room still (the line count and size of a
    // very large text) rather than cutting the text off.
    panel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    panel->setIndent(3);
    panels_[i] = panel;
    // A permanent widget stands at the right end and is not covered by a temporary message of the
    // status bar, unlike those added with addWidget.
    if (i == spClock)
      bar->addPermanentWidget(panel);
    else
      bar->addWidget(panel);
  }
  // Has to come after the loop, since it reads the text of every panel.
  SizeStatusPanels();
  panels_[spLineEnd]->setToolTip(tr("The line end the file is written with"));
  panels_[spDecoding]->setToolTip(
      tr("How the file's bytes are read as characters; click to read or save the file in "
         "another encoding"));
  // A QLabel has no clicked signal, so the window watches the panel's events itself to notice a
  // click on it.
  panels_[spDecoding]->installEventFilter(this);
}

}  // namespace zyn
