// The frame: its menus, toolbar and status bar, starting windows and programs, and
// forwarding toolbar commands to the active child window.
#include "scripts/windows/Main.h"

#include "scripts/kit/FormQuestions.h"
#include "scripts/kit/ProcedureWindow.h"
#include "scripts/kit/TitleWidth.h"
#include "scripts/kit/ToolbarCommands.h"
#include "scripts/kit/WindowPosition.h"
#include "scripts/kit/WindowServices.h"
#include "scripts/runtime/Globals.h"
#include "scripts/windows/Emblem.h"
#include "scripts/windows/PrinterSetup.h"
#include "scripts/windows/SplashScreen.h"
#include "scripts/windows/StatusClock.h"
#include "scripts/windows/ToolbarIcons.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <vector>

namespace zyn {

namespace {

constexpr const char* kProcedure = "Main";
constexpr int kClockIntervalMs = 1000;

struct TToolButton {
  std::uint16_t command;
  const char* toolTip;
};

// The toolbar, left to right.
constexpr TToolButton kToolButtons[] = {
    {cmdFirstPage, QT_TRANSLATE_NOOP("zyn::TMain", "Go to the First Page")},
    {cmdPriorPage, QT_TRANSLATE_NOOP("zyn::TMain", "Go to the Prior Page")},
    {cmdPriorRecord, QT_TRANSLATE_NOOP("zyn::TMain", "Go to the Prior Record")},
    {cmdNextRecord, QT_TRANSLATE_NOOP("zyn::TMain", "Go to the Next Record")},
    {cmdNextPage, QT_TRANSLATE_NOOP("zyn::TMain", "Go to the Next Page")},
    {cmdLastPage, QT_TRANSLATE_NOOP("zyn::TMain", "Go to the Last Page")},
    {cmdSelect, QT_TRANSLATE_NOOP("zyn::TMain", "Select This Record")},
    {cmdInsert, QT_TRANSLATE_NOOP("zyn::TMain", "Insert a New Record")},
    {cmdChange, QT_TRANSLATE_NOOP("zyn::TMain", "Edit This Record")},
    {cmdDelete, QT_TRANSLATE_NOOP("zyn::TMain", "Delete This Record")},
    {cmdPreviousValue, QT_TRANSLATE_NOOP("zyn::TMain", "Previous value")},
};

QString Plain(const char* menuText) {
  QString text = QString::fromUtf8(menuText);
  text.remove(u'&');
  return text.trimmed();
}

QMenu* AddMenu(QMenuBar* bar, const char* title, const char* status) {
  QMenu* menu = bar->addMenu(TMain::tr(title));
  menu->menuAction()->setStatusTip(TMain::tr(status));
  return menu;
}

void WidenForWholeTitle(TProcedureWindow* window, QMdiSubWindow* sub) {
  // A title cut short ("Report Progre...") no longer says which window it is: the window is
  // made wider by what its title lacks, its controls laid out over the new width.
  const int extra = WidthForWholeTitle(sub) - sub->width();
  if (extra <= 0) return;
  if (window->Resizing() != rzResizable) {
    window->setFixedWidth(window->width() + extra);
    sub->setFixedWidth(sub->width() + extra);
  } else {
    window->setMinimumWidth(window->minimumWidth() + extra);
    sub->setMinimumWidth(sub->minimumWidth() + extra);
    sub->resize(sub->width() + extra, sub->height());
  }
}

}  // namespace

TMain::TMain(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(tr("Zyn Script Manager 2.0"));
  setWindowIcon(ProgramIcon());
  mdi_ = new QMdiArea(this);
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  CreateProcedures();
  CreateMenus();
  CreateToolBar();
  CreateStatusBar();
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
    BringCalleeForward(sub);
    UpdateCommands();
  });
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { ShowFocusStatus(now); });
  resize(DefaultFrameSize(this));
  qApp->installEventFilter(this);
  TWindowHost::SetCurrent(this);
}

TMain::~TMain() {
  // Deleting the child widgets moves the focus and the active child window; the frame is
  // no longer there to show either.
  disconnect(qApp, nullptr, this, nullptr);
  qApp->removeEventFilter(this);
  disconnect(mdi_, nullptr, this, nullptr);
  if (&TWindowHost::Current() == this) TWindowHost::SetCurrent(nullptr);
  if (splash_) splash_->close();
}

void TMain::Start() {
  if (started_) return;
  started_ = true;
  (void)TakeRequest(Globals());  // the frame is started without a request
  RestoreWindowPosition(this, QString::fromLatin1(kProcedure), rzResizable);
  clock_ = new QTimer(this);
  clock_->setInterval(kClockIntervalMs);
  connect(clock_, &QTimer::timeout, this, &TMain::UpdateClock);
  UpdateClock();
  clock_->start();
  splash_ = new TSplashScreen(this);
  splash_->show();
}

void TMain::CreateProcedures() {
  // Procedures whose windows are part of the program. The others are on the menus, and
  // say so when chosen.
  procedureTitles_ = {
      {QStringLiteral("BrowseScripts"), tr("Browse Scripts")},
      {QStringLiteral("BrowseTypes"), tr("Browse Script Types")},
      {QStringLiteral("LocateScript"), tr("Locate Script by Name")},
      {QStringLiteral("SearchForText"), tr("Search for Text in Scripts")},
      {QStringLiteral("ImpExport"), tr("Import/Export Scripts")},
      {QStringLiteral("PrintSCR:TYPE"), tr("Report sorted by Type")},
      {QStringLiteral("PrintSCR:Script_Name"), tr("Report sorted by Name")},
      {QStringLiteral("PrintTYP:Type"), tr("Script Types Report")},
      {QStringLiteral("AboutBox"), tr("About Script Manager")},
      {QStringLiteral("LICENSE"), tr("Licensing Information")},
  };
  for (const auto& [name, factory] : ProcedureFactories()) procedures_[name] = factory;
}

QAction* TMain::AddItem(QMenu* menu, const char* text, const char* status,
                        std::function<void()> action) {
  QAction* item = menu->addAction(tr(text));
  item->setStatusTip(tr(status));
  connect(item, &QAction::triggered, this, [this, action = std::move(action)] {
    AcceptEvent();
    action();
  });
  menuItems_.insert(Plain(text), item);
  return item;
}

void TMain::CreateMenus() {
  QMenuBar* bar = menuBar();
  const auto start = [this](const char* procedure) {
    return [this, procedure] { StartProcedure(QString::fromLatin1(procedure)); };
  };

  QMenu* file = AddMenu(bar, QT_TR_NOOP("&File"), QT_TR_NOOP("Setup Printer or Exit"));
  AddItem(file, QT_TR_NOOP("&Print Setup ..."), QT_TR_NOOP("Setup printer"),
          [this] { ShowPrinterSetup(this); });
  file->addSeparator();
  AddItem(file, QT_TR_NOOP("E&xit"), QT_TR_NOOP("Exit Script Manager"), [this] { close(); });

  QMenu* edit = AddMenu(bar, QT_TR_NOOP("&Edit"), QT_TR_NOOP("Perform Standard Edit Operations"));
  AddItem(edit, QT_TR_NOOP("&Zyn Edit"), QT_TR_NOOP("Run the Zyn Ascii Editor"),
          [this] { StartCommandLine("ZYNEDIT.EXE"); });
  AddItem(edit, QT_TR_NOOP("&Notepad"), QT_TR_NOOP("Run the desktop's text editor"),
          [this] { StartCommandLine("NOTEPAD.EXE"); });
  edit->addSeparator();
  // The keys are shown for the user to learn; in an entry field the field itself takes them.
  AddItem(edit, QT_TR_NOOP("Cu&t"), QT_TR_NOOP("Remove Item to the Clipboard"), [this] {
    EditAction("cut");
  })->setShortcut(QKeySequence::Cut);
  AddItem(edit, QT_TR_NOOP("&Copy"), QT_TR_NOOP("Copy Item to the Clipboard"), [this] {
    EditAction("copy");
  })->setShortcut(QKeySequence::Copy);
  AddItem(edit, QT_TR_NOOP("&Paste"), QT_TR_NOOP("Paste contents of the Clipboard"), [this] {
    EditAction("paste");
  })->setShortcut(QKeySequence::Paste);
  edit->addSeparator();
  AddItem(edit, QT_TR_NOOP("&Send Email"), QT_TR_NOOP("Send an Email Message"),
          [this] { StartCommandLine("URLGO.EXE mailto:"); });

  QMenu* browse = AddMenu(bar, QT_TR_NOOP("&Browse"), QT_TR_NOOP("Browse Files"));
  AddItem(browse, QT_TR_NOOP("Browse &Scripts"), QT_TR_NOOP("Browse Script Manager Database"),
          start("BrowseScripts"));
  AddItem(browse, QT_TR_NOOP("Browse Script &Types"), QT_TR_NOOP("Browse Script Types"),
          start("BrowseTypes"));
  browse->addSeparator();
  AddItem(browse, QT_TR_NOOP("&Locate Script by Name"), QT_TR_NOOP("Locate a Script by Name"),
          start("LocateScript"));
  AddItem(browse, QT_TR_NOOP("Sea&rch for Text in Scripts"),
          QT_TR_NOOP("Search for Text in a Script"), start("SearchForText"));
  browse->addSeparator();
  AddItem(browse, QT_TR_NOOP("&Import/Export Scripts"), QT_TR_NOOP("Import and Export Scripts"),
          start("ImpExport"));

  QMenu* reports = AddMenu(bar, QT_TR_NOOP("&Reports"), QT_TR_NOOP("Reports"));
  QMenu* select = reports->addMenu(tr("Select Reports"));
  select->menuAction()->setStatusTip(tr("Script Reports"));
  AddItem(select, QT_TR_NOOP("Report sorted by &Type"), QT_TR_NOOP("Print ordered by By Type"),
          start("PrintSCR:TYPE"));
  AddItem(select, QT_TR_NOOP("Report sorted by &Name"), QT_TR_NOOP("Print ordered by Script Names"),
          start("PrintSCR:Script_Name"));
  AddItem(reports, QT_TR_NOOP("Script &Types Report"), QT_TR_NOOP("Report of Script Types"),
          start("PrintTYP:Type"));

  QMenu* window = AddMenu(bar, QT_TR_NOOP("&Window"), QT_TR_NOOP("Create and Arrange windows"));
  AddItem(window, QT_TR_NOOP("T&ile"), QT_TR_NOOP("Tile all open windows"),
          [this] { mdi_->tileSubWindows(); });
  AddItem(window, QT_TR_NOOP("&Cascade"), QT_TR_NOOP("Cascade all open windows"),
          [this] { mdi_->cascadeSubWindows(); });
  AddItem(window, QT_TR_NOOP("&Arrange Icons"), QT_TR_NOOP("Align all window icons"),
          [this] { ArrangeIcons(); });

  QMenu* help = AddMenu(bar, QT_TR_NOOP("&Help"), QT_TR_NOOP("Help, version and license"));
  AddItem(help, QT_TR_NOOP("&Table of Contents"), QT_TR_NOOP("View the contents of the help file"),
          [] { TWindowServices::Current().ShowHelp(QString::fromLatin1(kHelpFile), QString()); });
  help->addSeparator();
  AddItem(help, QT_TR_NOOP("&About Script Manager"),
          QT_TR_NOOP("About the Zyn Script Manager: version and notice"), start("AboutBox"));
  help->addSeparator();
  AddItem(help, QT_TR_NOOP("&Licensing Information"), QT_TR_NOOP("View the Software License"),
          start("LICENSE"));
}

void TMain::CreateToolBar() {
  QToolBar* bar = addToolBar(tr("Toolbar"));
  bar->setObjectName(QStringLiteral("Toolbar"));
  bar->setMovable(false);
  bar->setIconSize(QSize(20, 20));
  for (const TToolButton& b : kToolButtons) {
    QAction* action = bar->addAction(ToolbarIcon(b.command, palette()), tr(b.toolTip));
    action->setToolTip(tr(b.toolTip));
    action->setStatusTip(tr(b.toolTip));
    action->setData(b.command);
    connect(action, &QAction::triggered, this, [this, command = b.command] {
      AcceptEvent();
      ForwardCommand(command);
    });
    toolbar_[b.command] = action;
  }
  UpdateCommands();
}

void TMain::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setSizeGripEnabled(true);
  const int stretch[4] = {1, 0, 0, 0};
  const int width[4] = {0, 40, 220, 80};
  for (int i = 0; i < 4; ++i) {
    zones_[i] = new QLabel(bar);
    zones_[i]->setMinimumWidth(width[i]);
    zones_[i]->setFrameShape(QFrame::StyledPanel);
    zones_[i]->setFrameShadow(QFrame::Sunken);
    if (i == 0)
      bar->addWidget(zones_[i], stretch[i]);
    else
      bar->addPermanentWidget(zones_[i], stretch[i]);
  }
}

bool TMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (field != nullptr && field->window() == this &&
        (reason == Qt::MenuBarFocusReason || reason == Qt::PopupFocusReason)) {
      savedSelection_ = {field, field->selectionStart(),
                         static_cast<int>(field->selectedText().size()), field->text()};
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

bool TMain::event(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) {
    // A theme changed while the program runs: the buttons are drawn again in its colours.
    for (auto& [command, action] : toolbar_) action->setIcon(ToolbarIcon(command, palette()));
  }
  if (event->type() == QEvent::StatusTip) {
    // Menu items and toolbar buttons write zone 1 only; the clock zones stay.
    const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
    zones_[0]->setText(tip.isEmpty() ? ProcedureWindowStatusText() : tip);
    return true;
  }
  return QMainWindow::event(event);
}

QString TMain::ProcedureWindowStatusText() const {
  return TProcedureWindow::StatusTextOf(QApplication::focusWidget());
}

void TMain::ShowFocusStatus(QWidget* now) {
  if (now == nullptr || now->window() != this) return;
  // The menu bar takes the keyboard while a menu is chosen with Alt; the Edit items act on
  // the control that had it before.
  if (qobject_cast<QMenuBar*>(now) == nullptr && qobject_cast<QMenu*>(now) == nullptr)
    editTarget_ = now;
  zones_[0]->setText(TProcedureWindow::StatusTextOf(now));
}

void TMain::UpdateClock() {
  const QDateTime now = TWindowServices::Current().Now();
  zones_[2]->setText(ClockDateText(now.date()));
  zones_[3]->setText(ClockTimeText(now.time()));
}

QString TMain::StatusZoneText(int zone) const {
  if (zone < 1 || zone > 4) return {};
  return zones_[zone - 1]->text();
}

void TMain::AcceptEvent() {
  // The first thing the user does in the frame ends the splash window.
  if (splash_) {
    splash_->RequestClose();
    splash_ = nullptr;
  }
}

TSplashScreen* TMain::Splash() const {
  return splash_.data();
}

void TMain::StartProcedure(const QString& procedure) {
  const auto it = procedures_.find(procedure);
  if (it == procedures_.end()) {
    const QString title = procedureTitles_.value(procedure, procedure);
    TWindowServices::Current().ShowMessage(this, NotAvailableMessage(title));
    return;
  }
  TProcedureWindow* window = it->second();
  Globals().PendingRequest = NoRequest;
  if (!window->Start()) {
    window->deleteLater();
    return;
  }
  Present(window);
}

void TMain::Present(TProcedureWindow* window) {
  // While a maximized child is active the area maximizes every child it shows or
  // activates; a window of a fixed size opens and comes forward at its size over it
  // instead, with its title bar and buttons, and the maximized one stays as it is.
  const bool fixed = window->Resizing() != rzResizable;
  auto* sub = new QMdiSubWindow();
  sub->setWidget(window);
  if (fixed) {
    mdi_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    // Connected before the area's own handler, which decides on maximizing.
    connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] {
      mdi_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
      QTimer::singleShot(
          0, this, [this] { mdi_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, false); });
    });
  }
  mdi_->addSubWindow(sub);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowIcon(window->windowIcon());
  connect(window, &TProcedureWindow::CommandsChanged, this, &TMain::UpdateCommands);
  connect(window, &TProcedureWindow::Ended, this,
          [this] { QTimer::singleShot(0, this, &TMain::UpdateCommands); });
  // The window's own size is its designed size; the child window is sized to hold it
  // with its title bar and border before the stored position may change it.
  window->show();
  // Shown, the window is polished: its designed size now holds what its laid-out controls
  // need in this style, font and scale.
  const QSize designed = window->DesignedSize();
  sub->show();
  // Once shown, the child window's margins hold its title bar and border in this style and
  // at this scale.
  const QMargins frame = sub->contentsMargins();
  sub->resize(designed.expandedTo(window->minimumSizeHint()) +
              QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
  // The child window keeps its designed size as the least it may be made; a window of a
  // fixed size cannot be maximized either.
  if (!fixed) {
    sub->setMinimumSize(sub->size());
  } else {
    sub->setFixedSize(sub->size());
    sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    sub->show();
  }
  WidenForWholeTitle(window, sub);
  window->RestorePosition();
  OffsetFromOpenCopies(sub, window->Procedure());
  mdi_->setActiveSubWindow(sub);
  if (fixed) mdi_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, false);
  window->FocusFirstControl();
  UpdateCommands();
}

void TMain::OffsetFromOpenCopies(QMdiSubWindow* sub, const QString& procedure) {
  // Copies of one window share their stored place; each further copy steps down and right
  // by a title bar, so that none hides another.
  if (sub->isMaximized()) return;
  const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
  const auto covered = [&] {
    for (QMdiSubWindow* other : mdi_->subWindowList()) {
      auto* window = other == sub ? nullptr : qobject_cast<TProcedureWindow*>(other->widget());
      if (window != nullptr && window->Procedure() == procedure && other->pos() == sub->pos())
        return true;
    }
    return false;
  };
  for (int tries = 0; tries < 64 && covered(); ++tries) {
    const QRect next =
        KeptInside(sub->geometry().translated(step, step), mdi_->viewport()->rect(), rzFixed);
    if (next.topLeft() == sub->pos()) return;  // no room left to step into
    sub->move(next.topLeft());
  }
}

void TMain::BringCalleeForward(QMdiSubWindow* sub) {
  // A window that waits for a form or a selection takes no input; going to it goes to
  // the window it waits for, which would otherwise end up hidden behind it.
  auto* window = sub != nullptr ? qobject_cast<TProcedureWindow*>(sub->widget()) : nullptr;
  if (window == nullptr) return;
  TProcedureWindow* target = window->CommandTarget();
  if (target == window) return;
  QPointer<QMdiSubWindow> calleeSub = qobject_cast<QMdiSubWindow*>(target->parentWidget());
  if (calleeSub.isNull()) return;
  QTimer::singleShot(0, this, [this, calleeSub] {
    if (calleeSub.isNull() || mdi_->activeSubWindow() == calleeSub) return;
    mdi_->setActiveSubWindow(calleeSub);
  });
}

void TMain::StartCommandLine(const char* commandLine) {
  (void)TWindowServices::Current().StartCommandLine(commandLine);
  update();
}

TProcedureWindow* TMain::ActiveProcedure() const {
  QMdiSubWindow* sub = mdi_->activeSubWindow();
  if (sub == nullptr) sub = mdi_->currentSubWindow();
  if (sub == nullptr) return nullptr;
  auto* window = qobject_cast<TProcedureWindow*>(sub->widget());
  return window == nullptr ? nullptr : window->CommandTarget();
}

bool TMain::ForwardCommand(std::uint16_t command) {
  if (!IsForwardedCommand(command)) return false;
  TProcedureWindow* target = ActiveProcedure();
  if (target == nullptr || target->HasEnded()) return false;
  const bool done = target->TakeCommand(command);
  UpdateCommands();
  return done;
}

void TMain::UpdateCommands() {
  TProcedureWindow* target = ActiveProcedure();
  for (auto& [command, action] : toolbar_)
    action->setEnabled(target != nullptr && !target->HasEnded() &&
                       target->UnderstandsCommand(command));
}

void TMain::EditAction(const char* slot) {
  // Edit controls offer cut, copy and paste as slots; other controls have nothing to cut.
  QWidget* focused = QApplication::focusWidget();
  if (focused == nullptr || qobject_cast<QMenuBar*>(focused) != nullptr ||
      qobject_cast<QMenu*>(focused) != nullptr)
    focused = editTarget_.data();
  if (focused == nullptr) return;
  // An entry field drops its selection when the menu bar takes the keyboard; the selection
  // it had then is what the user chose to cut or copy.
  if (auto* field = qobject_cast<QLineEdit*>(focused);
      field != nullptr && field == savedSelection_.field && !field->hasSelectedText() &&
      savedSelection_.length > 0 && field->text() == savedSelection_.text) {
    field->setSelection(savedSelection_.start, savedSelection_.length);
  }
  const QByteArray signature = QByteArray(slot) + "()";
  if (focused->metaObject()->indexOfSlot(signature.constData()) >= 0)
    QMetaObject::invokeMethod(focused, slot, Qt::DirectConnection);
}

void TMain::ArrangeIcons() {
  // Minimized child windows are lined up along the bottom edge, left to right.
  int x = 0;
  int y = mdi_->viewport()->height();
  for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder)) {
    if (!sub->isMinimized()) continue;
    const QSize size = sub->size();
    if (x > 0 && x + size.width() > mdi_->viewport()->width()) {
      x = 0;
      y -= size.height();
    }
    sub->move(x, y - size.height());
    x += size.width();
  }
}

QAction* TMain::MenuAction(const QString& text) const {
  return menuItems_.value(text, nullptr);
}

QAction* TMain::ToolbarAction(std::uint16_t command) const {
  const auto it = toolbar_.find(command);
  return it == toolbar_.end() ? nullptr : it->second;
}

void TMain::closeEvent(QCloseEvent* event) {
  AcceptEvent();
  // One question for every form whose changes closing would throw away.
  std::vector<TProcedureWindow*> changed;
  for (QMdiSubWindow* sub : mdi_->subWindowList()) {
    auto* window = qobject_cast<TProcedureWindow*>(sub->widget());
    if (window != nullptr && !window->HasEnded() && window->HasUnsavedChanges())
      changed.push_back(window);
  }
  if (!changed.empty()) {
    if (TWindowServices::Current().ShowMessage(
            this, DiscardChangesQuestion(static_cast<int>(changed.size()))) != mbYes) {
      event->ignore();
      return;
    }
    for (TProcedureWindow* window : changed) window->AgreeToDiscard();
  }
  mdi_->closeAllSubWindows();
  if (!mdi_->subWindowList().isEmpty()) {
    event->ignore();
    return;
  }
  StoreWindowPosition(this, QString::fromLatin1(kProcedure), rzResizable);
  if (clock_ != nullptr) clock_->stop();
  event->accept();
  emit Closed();
}

}  // namespace zyn
