// The start and end steps, positions, calls, commands and keys shared by every window.
#include "scripts/kit/ProcedureWindow.h"

#include "scripts/kit/FormQuestions.h"
#include "scripts/kit/WindowHost.h"
#include "scripts/kit/WindowPosition.h"
#include "scripts/kit/WindowServices.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QVariant>

#include <algorithm>

namespace zyn {

namespace {

constexpr const char* kStatusTextProperty = "zynStatusText";

}  // namespace

TProcedureWindow::TProcedureWindow(QString procedure, TResizing resizing, QWidget* parent)
    : QWidget(parent), procedure_(std::move(procedure)), resizing_(resizing) {
  setAttribute(Qt::WA_DeleteOnClose);
}

TProcedureWindow::~TProcedureWindow() {
  // A window destroyed without its end step (the frame torn down) still closes its files.
  CloseFiles();
}

TStoreSession& TProcedureWindow::Session() {
  if (!session_) session_ = std::make_unique<TStoreSession>(ProgramStoreConfig(), openListener_);
  return *session_;
}

bool TProcedureWindow::OpenFile(TFileId file) {
  const bool opened = Session().Open(file);
  openListener_.OpenEnded();
  if (!opened) return false;
  openFiles_.push_back(file);
  return true;
}

void TProcedureWindow::CloseFiles() {
  while (!openFiles_.empty()) {
    session_->Close(openFiles_.back());
    openFiles_.pop_back();
  }
}

bool TProcedureWindow::Start() {
  if (started_) return !ended_;
  started_ = true;
  request_ = TakeRequest(Globals());
  const bool opened = OpenFiles();
  if (!opened) response_ = RequestCancelled;
  if (!opened || !Prime()) {
    ended_ = true;
    CloseViews();
    CloseFiles();
    SetResponse(Globals(), response_);
    emit Ended(response_);
    return false;
  }
  return true;
}

QWidget* TProcedureWindow::GeometryWidget() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
  return this;
}

void TProcedureWindow::RestorePosition() {
  QWidget* outer = GeometryWidget();
  if (!positionKept_ || !RestoreWindowPosition(outer, procedure_, resizing_)) {
    // With no place of its own, a form or a selection opens over the window that called it;
    // a window that keeps no place at all opens in the middle of where it stands, not
    // wherever the frame would cascade it next.
    QWidget* over = caller_ ? caller_->GeometryWidget() : nullptr;
    if (over != nullptr && over->parentWidget() == outer->parentWidget() && over->isVisible())
      outer->move(
          CentredOver(outer->size(), over->geometry(), AreaFor(outer, over->geometry())).topLeft());
    else if (!positionKept_)
      CentreInItsArea(outer);
  }
  KeepInsideArea();
}

void TProcedureWindow::KeepInsideArea() {
  QWidget* outer = GeometryWidget();
  if (resizing_ == rzResizable && outer != this) {
    // A frame too small for the designed size lets the window shrink to it, so that its
    // buttons stay in reach.
    const QRect area = AreaFor(outer, outer->geometry());
    // The child window's margins hold its title bar and border; the difference of the two
    // sizes falls short of them while a resize of the child window is not laid out yet.
    const QMargins frame = outer->contentsMargins();
    const QSize border =
        (outer->size() - size())
            .expandedTo(QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    const QSize fit = minimumSize().boundedTo(area.size() - border);
    if (!area.isEmpty() && fit != minimumSize()) setMinimumSize(fit);
  }
  KeepOnScreen(outer, resizing_);
}

void TProcedureWindow::FocusFirstControl() {
  if (firstControl_ && firstControl_->isEnabled())
    firstControl_->setFocus();
  else
    setFocus();
}

void TProcedureWindow::StorePosition() {
  if (!positionKept_) return;
  StoreWindowPosition(GeometryWidget(), procedure_, resizing_);
}

void TProcedureWindow::showEvent(QShowEvent* event) {
  if (!designedSizeFixed_) {
    // The size the window is laid out with is its designed size: a resizable window may
    // grow from it but never shrink below it.
    const QSize designed = DesignedSize();
    designedSizeFixed_ = true;
    if (resizing_ == rzResizable)
      setMinimumSize(designed);
    else
      setFixedSize(designed);
  }
  QWidget::showEvent(event);
}

QSize TProcedureWindow::DesignedSize() const {
  if (designedSizeFixed_) return minimumSize();
  const QSize needed = sizeHint().expandedTo(minimumSizeHint());
  return testAttribute(Qt::WA_Resized) ? size().expandedTo(needed) : needed;
}

bool TProcedureWindow::TakeCommand(std::uint16_t) {
  return false;
}

bool TProcedureWindow::UnderstandsCommand(std::uint16_t) const {
  return false;
}

TProcedureWindow* TProcedureWindow::CommandTarget() {
  TProcedureWindow* target = this;
  while (target->callee_ && !target->callee_->ended_) target = target->callee_.data();
  return target;
}

void TProcedureWindow::ShowHelp() {
  if (helpTopic_.isEmpty()) return;
  TWindowServices::Current().ShowHelp(QString::fromLatin1(kHelpFile), helpTopic_);
}

void TProcedureWindow::EndWith(TResponse response) {
  response_ = response;
  endRequested_ = true;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}

bool TProcedureWindow::MayDiscardChanges() {
  if (discardAgreed_ || ended_ || !HasUnsavedChanges()) return true;
  discardAgreed_ = Show(DiscardChangesQuestion()) == mbYes;
  return discardAgreed_;
}

void TProcedureWindow::CancelAfterAsking() {
  if (MayDiscardChanges()) EndWith(RequestCancelled);
}

void TProcedureWindow::closeEvent(QCloseEvent* event) {
  if (ended_) {
    event->accept();
    return;
  }
  if (callee_ && !callee_->ended_) {
    // The window waits for its callee: closing it (the frame closes everything) ends the
    // callee first, as cancelled, once the user agreed to lose what it holds.
    if (!callee_->MayDiscardChanges()) {
      event->ignore();
      return;
    }
    callee_->EndWith(RequestCancelled);
    if (callee_ && !callee_->ended_) {
      event->ignore();
      return;
    }
  }
  if (!endRequested_ && !MayDiscardChanges()) {
    event->ignore();
    return;
  }
  ended_ = true;
  if (started_) StorePosition();
  CloseViews();
  CloseFiles();
  SetResponse(Globals(), response_);
  event->accept();
  // Closed by itself rather than through its child window: the child window goes too.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    QTimer::singleShot(0, sub, [sub] { sub->close(); });
  emit Ended(response_);
}

namespace {

// +1 or -1 for a key that moves through a window's tabs, else 0.
int TabStep(const QKeyEvent* event) {
  if ((event->modifiers() & Qt::ControlModifier) == 0) return 0;
  switch (event->key()) {
    case Qt::Key_Tab: return (event->modifiers() & Qt::ShiftModifier) != 0 ? -1 : 1;
    case Qt::Key_Backtab: return -1;
    case Qt::Key_PageDown: return 1;
    case Qt::Key_PageUp: return -1;
    default: return 0;
  }
}

}  // namespace

bool TProcedureWindow::event(QEvent* event) {
  // The tabs switch as the key is looked up, before the frame's shortcuts for the same keys
  // and whatever the focused field would make of it; the key press itself then does nothing.
  if (event->type() == QEvent::ShortcutOverride && pageTabs_ && pageTabs_->count() > 1) {
    if (const int step = TabStep(static_cast<QKeyEvent*>(event)); step != 0) {
      const int count = pageTabs_->count();
      pageTabs_->setCurrentIndex((pageTabs_->currentIndex() + step + count) % count);
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void TProcedureWindow::keyPressEvent(QKeyEvent* event) {
  if (pageTabs_ && pageTabs_->count() > 1 && TabStep(event) != 0) return;
  const bool plain =
      event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
    // As in a dialog: a focused push button takes Enter, else the default button does.
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget());
        focused && focused->isEnabled()) {
      focused->click();
      return;
    }
    if (defaultButton_ && defaultButton_->isEnabled() && defaultButton_->isVisible()) {
      defaultButton_->click();
      return;
    }
  }
  if (event->key() == Qt::Key_Escape && plain && cancelButton_ && cancelButton_->isEnabled()) {
    cancelButton_->click();
    return;
  }
  for (const TKeyButton& k : keyButtons_) {
    if (event->key() == k.key && plain && k.button && k.button->isEnabled() &&
        k.button->isVisible()) {
      k.button->click();
      return;
    }
  }
  if (event->key() == Qt::Key_F1 && plain && !helpTopic_.isEmpty()) {
    ShowHelp();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TProcedureWindow::Call(TProcedureWindow* callee, TRequest request,
                            std::function<void(TResponse)> then) {
  Globals().PendingRequest = request;
  if (!callee->Start()) {
    const TResponse response = callee->Response();
    callee->deleteLater();
    if (then) then(response);
    return;
  }
  callee_ = callee;
  callee->caller_ = this;
  setEnabled(false);
  connect(callee, &TProcedureWindow::Ended, this,
          [this, then = std::move(then)](TResponse response) {
            setEnabled(true);
            emit CommandsChanged();
            if (ended_) return;
            if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->mdiArea())
              sub->mdiArea()->setActiveSubWindow(sub);
            else
              activateWindow();
            if (then) then(response);
          });
  TWindowHost::Current().Present(callee);
  emit CommandsChanged();
}

void TProcedureWindow::SetStatusText(QWidget* control, const QString& text) {
  control->setProperty(kStatusTextProperty, text);
}

QString TProcedureWindow::StatusTextOf(const QWidget* control) {
  return control == nullptr ? QString() : control->property(kStatusTextProperty).toString();
}

TMessageButton TProcedureWindow::Report(TMessageId id, const TMessageArgs& args) {
  const TMessageButton answer = ShowTableMessage(this, id, args);
  if (id == msgRebuildDamaged && answer == mbYes)
    (void)RebuildDamagedKeys(args.file == FileLabel(fiTypes) ? fiTypes : fiScripts);
  return answer;
}

bool TProcedureWindow::ReportReadFailure(TFileId file, const TStoreResult& result) {
  if (result.code != scDamaged) return false;
  if (ShowTableMessage(this, msgRebuildDamaged, MessageArgsFor(file, result)) != mbYes)
    return false;
  return RebuildDamagedKeys(file);
}

bool TProcedureWindow::RebuildDamagedKeys(TFileId file) {
  // Keys that cannot be rebuilt leave the file as it was; it is only read from then on.
  // Anything else that stopped the rebuild (another program holding the file) is told as at
  // the opening of a file.
  const TStoreResult rebuilt = Session().RebuildKeys(file);
  if (rebuilt.code == scDamaged) {
    ShowTableMessage(this, msgFileDamaged, MessageArgsFor(file, rebuilt));
  } else if (!rebuilt) {
    ShowTableMessage(this, msgKeyNotBuilt, MessageArgsFor(file, rebuilt));
  }
  return rebuilt.Ok();
}

TMessageButton TProcedureWindow::Show(const TMessage& message) {
  return TWindowServices::Current().ShowMessage(this, message);
}

}  // namespace zyn
