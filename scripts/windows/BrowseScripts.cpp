// Procedure BrowseScripts.
#include "scripts/windows/BrowseScripts.h"

#include "scripts/kit/BrowseList.h"
#include "scripts/kit/TabOrder.h"
#include "scripts/kit/WindowRuntime.h"
#include "scripts/runtime/ListLayout.h"
#include "scripts/runtime/Settings.h"
#include "scripts/store/Collation.h"
#include "scripts/windows/ScriptList.h"
#include "scripts/windows/SelectTypes.h"
#include "scripts/windows/UpdateScripts.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zyn {

namespace {

// These numbers are the tab positions in tabs_ and also the indexes into pageLayouts_, tabTexts
// and printButtons, so they must match the order in which the constructor adds the pages.
constexpr int kByTypeTab = 0;
constexpr int kByNameTab = 1;

// Whether the script belongs to the scripts of the type, as key SCR:Type compares them.
bool OfType(const TScriptsRecord& script, const TTypesRecord& type) {
  // Both fields must match: two types may share the Script_Type text and differ in Extension
  // alone.
  return CompareKeyText(script.Script_Type, type.Script_Type) == 0 &&
         CompareKeyText(script.Extension, type.Extension) == 0;
}

// The type the type tab showed last, kept in the settings file for the next window.
constexpr const char* kShownTypeKey = "BrowseScriptsType";
constexpr const char* kShownExtensionKey = "BrowseScriptsExtension";

QString FieldWords(const std::string& field) {
  return QString::fromStdString(std::string(ClipText(field)));
}

}  // namespace

// A type with both fields blank is a valid choice with its own wording; one filled field is enough
// for the other form. The translation context is spelled out because a free function has no tr()
// of the class.
QString ShownTypeText(const TTypesRecord& type) {
  if (ClipText(type.Script_Type).empty() && ClipText(type.Extension).empty())
    return QCoreApplication::translate("zyn::TBrowseScripts", "Showing the scripts without a type");
  // Both texts go into one arg() call, which fills the places in a single pass. With two chained
  // calls, a type text containing "%2" would itself be filled in.
  return QCoreApplication::translate("zyn::TBrowseScripts", "Showing the scripts of type %1 (%2)")
      .arg(FieldWords(type.Script_Type), FieldWords(type.Extension));
}

TBrowseScripts::TBrowseScripts(QWidget* parent)
    : TProcedureWindow(QStringLiteral("BrowseScripts"), rzResizable, parent) {
  setWindowTitle(tr("Browse Scripts"));
  setWindowIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  SetHelpTopic(QStringLiteral("~The_Browse_Boxes"));
  BindPrintGlobals(printBindings_, Globals());

  tabs_ = new QTabWidget(this);
  // The list and the buttons that act on its rows move to whichever tab is shown.
  body_ = new QWidget(this);
  scripts_ = new TScriptList(kBrowseScriptsLayout, body_);
  insert_ = new QPushButton(tr("&Insert"), body_);
  change_ = new QPushButton(tr("&Change"), body_);
  delete_ = new QPushButton(tr("&Delete"), body_);
  auto* bodyLayout = new QVBoxLayout(body_);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  bodyLayout->addWidget(List(), 1);
  auto* rowButtons = new QHBoxLayout();
  rowButtons->addWidget(insert_);
  rowButtons->addWidget(change_);
  rowButtons->addWidget(delete_);
  rowButtons->addStretch(1);
  bodyLayout->addLayout(rowButtons);

  const QString tabTexts[2] = {tr("By Script Type"), tr("By Script Name")};
  QPushButton* printButtons[2] = {nullptr, nullptr};
  // Both pages get a print button, but only the type page gets the label and Select Types. The
  // type page has to be made first, so that it takes index 0.
  for (int tab : {kByTypeTab, kByNameTab}) {
    auto* page = new QWidget(tabs_);
    pageLayouts_[tab] = new QVBoxLayout(page);
    auto* tabButtons = new QHBoxLayout();
    tabButtons->addStretch(1);
    if (tab == kByTypeTab) {
      // A new user sees which type the tab shows, and that Select Types changes it.
      shownType_ = new QLabel(page);
      shownType_->setTextFormat(Qt::PlainText);
      // Position 0 is before the stretch added above, which keeps the label at the left and the
      // buttons at the right.
      tabButtons->insertWidget(0, shownType_);
      selectTypes_ = new QPushButton(tr("&Select Types"), page);
      tabButtons->addWidget(selectTypes_);
    }
    printButtons[tab] = new QPushButton(tr("&Print Script"), page);
    tabButtons->addWidget(printButtons[tab]);
    pageLayouts_[tab]->addLayout(tabButtons);
    tabs_->addTab(page, tabTexts[tab]);
  }
  printByType_ = printButtons[kByTypeTab];
  printByName_ = printButtons[kByNameTab];

  auto* close = new QPushButton(tr("Close"), this);
  auto* help = new QPushButton(tr("Help"), this);
  auto* bottom = new QHBoxLayout();
  bottom->addStretch(1);
  bottom->addWidget(close);
  bottom->addWidget(help);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(tabs_, 1);
  outer->addLayout(bottom);

  // Tab follows the window's rows: the tabs above the page, the list and its buttons, the
  // tab's buttons, then Close and Help.
  SetTabOrder({tabs_->tabBar(), List()->View(), insert_, change_, delete_, selectTypes_,
               printByType_, printByName_, close, help});

  SetFirstControl(List()->View());
  SetDefaultButton(change_);
  SetCancelButton(close);
  SetKeyButton(Qt::Key_Insert, insert_);
  SetKeyButton(Qt::Key_Delete, delete_);
  connect(insert_, &QPushButton::clicked, this, &TBrowseScripts::InsertScript);
  connect(change_, &QPushButton::clicked, this, &TBrowseScripts::ChangeScript);
  connect(delete_, &QPushButton::clicked, this, &TBrowseScripts::DeleteScript);
  connect(selectTypes_, &QPushButton::clicked, this, &TBrowseScripts::SelectTypes);
  connect(printByType_, &QPushButton::clicked, this, &TBrowseScripts::PrintScript);
  connect(printByName_, &QPushButton::clicked, this, &TBrowseScripts::PrintScript);
  connect(close, &QPushButton::clicked, this, [this] { EndWith(RequestCancelled); });
  connect(help, &QPushButton::clicked, this, [this] { ShowHelp(); });
  connect(List(), &TBrowseList::RowActivated, this, &TBrowseScripts::ChangeScript);
  // Which commands can be used may depend on the highlighted row, so a move of the highlight is
  // passed on as a change of commands.
  connect(List(), &TBrowseList::HighlightChanged, this, &TProcedureWindow::CommandsChanged);

  // The body starts on the type page, which is the current one. currentChanged is connected only
  // after the tabs exist, so adding them does not run ShowTab on a half-built window.
  pageLayouts_[kByTypeTab]->insertWidget(0, body_, 1);
  connect(tabs_, &QTabWidget::currentChanged, this, &TBrowseScripts::ShowTab);
  // Designed to show the columns up to Extension; Source Header is scrolled to.
  designed_ = QSize(List()->DialogUnitsToPixels(133 + 92 + 49 + 47 + 85 + 40) + 60,
                    List()->View()->fontMetrics().height() * 22);
  resize(sizeHint());
}

// Width and height are compared separately, so the layout's needs still win where they are larger:
// a designed 700 x 400 and a layout hint of 600 x 450 give 700 x 450.
QSize TBrowseScripts::sizeHint() const {
  return designed_.expandedTo(TProcedureWindow::sizeHint());
}

// Inside a destructor the call reaches this class's own CloseViews. scripts_ is still alive here,
// because Qt deletes child widgets later, in the QWidget destructor.
TBrowseScripts::~TBrowseScripts() {
  CloseViews();
}

TBrowseList* TBrowseScripts::List() const {
  return scripts_->List();
}

std::optional<TScriptsRecord> TBrowseScripts::Highlighted() const {
  return scripts_->Highlighted();
}

// The order matters: the file is opened, then the list in type order, then the range is set, and
// only then is the first page read. When the file does not open, the list is left unopened.
bool TBrowseScripts::OpenFiles() {
  if (!OpenFile(fiScripts)) return false;
  scripts_->Open(Session(), soType);
  // With no type chosen in this run, the type tab opens on the type it showed last.
  if (ClipText(Globals().TYP.Script_Type).empty() && ClipText(Globals().TYP.Extension).empty()) {
    // A setting that was never stored becomes an empty text, so the very first window shows the
    // scripts without a type.
    Globals().TYP.Script_Type =
        ProgramSettings().Get(kPreferencesSection, kShownTypeKey).value_or(std::string());
    Globals().TYP.Extension =
        ProgramSettings().Get(kPreferencesSection, kShownExtensionKey).value_or(std::string());
    Globals().TYP.FitFields();
  }
  ShowType(Globals().TYP);
  // The window opens on the type tab, which has no locator; ShowTab switches it on for the name
  // tab.
  List()->SetLocatorEnabled(false);
  scripts_->ManageButtons(insert_, {change_, delete_}, {printByType_, printByName_});
  scripts_->Model()->FirstPage();
  return true;
}

// Range, label and stored setting are changed together so that they cannot disagree. The rows are
// not read here: each caller follows with FirstPage, RefillAt or Refill.
void TBrowseScripts::ShowType(const TTypesRecord& type) {
  scripts_->SetTypeRange(type);
  shownType_->setText(ShownTypeText(type));
  (void)ProgramSettings().Set(kPreferencesSection, kShownTypeKey, ClipText(type.Script_Type));
  (void)ProgramSettings().Set(kPreferencesSection, kShownExtensionKey, ClipText(type.Extension));
}

void TBrowseScripts::CloseViews() {
  scripts_->Close();
}

void TBrowseScripts::ShowTab(int tab) {
  if (!scripts_->IsOpen()) return;
  const bool byName = tab == kByNameTab;
  // Inserting the body into the other page's layout gives it a new parent, and Qt hides a widget
  // when its parent changes, hence the show() after it.
  pageLayouts_[byName ? kByNameTab : kByTypeTab]->insertWidget(0, body_, 1);
  body_->show();
  // Taken before the order and range change, because the highlight belongs to the rows of the old
  // order.
  const std::optional<TScriptsRecord> current = Highlighted();
  scripts_->SetOrder(byName ? soScriptName : soType);
  if (byName)
    scripts_->SetTypeRange(std::nullopt);
  else
    scripts_->SetTypeRange(Globals().TYP);
  List()->SetLocatorEnabled(byName);
  // The highlighted script stays highlighted when the new order lists it.
  if (current && (byName || OfType(*current, Globals().TYP)))
    scripts_->Model()->RefillAt(*current);
  else
    scripts_->Model()->FirstPage();
  emit CommandsChanged();
}

void TBrowseScripts::InsertScript() {
  CallUpdate(InsertRecord);
}

void TBrowseScripts::ChangeScript() {
  if (Highlighted()) CallUpdate(ChangeRecord);
}

void TBrowseScripts::DeleteScript() {
  if (Highlighted()) CallUpdate(DeleteRecord);
}

// Runs the form and, in the callback, brings the list up to date once the form has ended. The type
// range is corrected before the refill, since RefillAt can find the saved script only in a range
// that contains it. On the name tab no correction is needed, as every script is listed there.
void TBrowseScripts::CallUpdate(TRequest request) {
  if (!scripts_->PrepareFormCall(request)) return;
  Call(new TUpdateScripts(), request, [this, request](TResponse response) {
    // The list may have been closed while the form was open; nothing below may touch it then.
    if (!scripts_->IsOpen()) return;
    if (response == RequestCompleted && request != DeleteRecord &&
        tabs_->currentIndex() == kByTypeTab && !OfType(Globals().SCR, Globals().TYP)) {
      // A script saved with a type the tab does not show would vanish from view: the tab
      // goes to its type instead.
      Globals().TYP.Script_Type = Globals().SCR.Script_Type;
      Globals().TYP.Extension = Globals().SCR.Extension;
      ShowType(Globals().TYP);
    }
    // After a completed insert or change, the SCR buffer holds the script to highlight. After a
    // delete or a cancelled form there is no saved script to go to, so the list is just read
    // again.
    if (response == RequestCompleted && request != DeleteRecord)
      scripts_->Model()->RefillAt(Globals().SCR);
    else
      scripts_->Model()->Refill();
    List()->setFocus();
    // A form left by a toolbar move goes on with the neighbouring script; at the end of the
    // list there is none and the list stays.
    const std::uint16_t nav = Globals().NavRequest;
    // Cleared before it is acted on, so that one toolbar move cannot be used twice. A form that
    // was not completed drops its move.
    Globals().NavRequest = NoNavRequest;
    if (response != RequestCompleted || nav == NoNavRequest) return;
    List()->Move(nav, [this](bool moved) {
      // The zero timer opens the next form from the event loop, after this callback has returned.
      // It is a change form even when the last one was an insert.
      if (moved) QTimer::singleShot(0, this, [this] { CallUpdate(ChangeRecord); });
    });
  });
}

void TBrowseScripts::SelectTypes() {
  // The response is not looked at: the list is shown again for whatever type the TYP buffer holds,
  // also after a cancelled selection. It starts at the first page, since the old script need not
  // be of that type.
  Call(new TSelectTypes(), SelectRecord, [this](TResponse) {
    if (!scripts_->IsOpen()) return;
    ShowType(Globals().TYP);
    scripts_->Model()->FirstPage();
    List()->setFocus();
  });
}

void TBrowseScripts::PrintScript() {
  scripts_->PrintHighlighted(*this);
}

// The three actions are passed in the order insert, change, delete, and are the same methods the
// buttons call, so a command and a click take one path.
bool TBrowseScripts::TakeCommand(std::uint16_t command) {
  return scripts_->TakeCommand(command, {[this] { InsertScript(); }, [this] { ChangeScript(); },
                                         [this] { DeleteScript(); }});
}

bool TBrowseScripts::UnderstandsCommand(std::uint16_t command) const {
  return scripts_->UnderstandsCommand(command);
}

}  // namespace zyn
