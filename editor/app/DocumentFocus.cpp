// Bringing the keyboard back to the document after menus, dialogs and stray focus.
#include "editor/app/DocumentFocus.h"

#include "editor/widget/QtEditorWidget.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

namespace zyn {

namespace {

// The editors of the documents (either pane of a split one) keep the focus they get.
bool IsDocumentEditor(const QWidget* widget) {
  return qobject_cast<const TQtEditorWidget*>(widget) != nullptr && widget->isVisible();
}

}  // namespace

TDocumentFocus::TDocumentFocus(QWidget& window, std::function<QWidget*()> editor)
    : QObject(&window), window_(window), editor_(std::move(editor)) {
  qApp->installEventFilter(this);
  // The focus gone from the window altogether (its widget hidden or deleted) while the window
  // is still the active one.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (!now && QApplication::activeWindow() == &window_) ReturnSoon();
  });
}

TDocumentFocus::~TDocumentFocus() {
  qApp->removeEventFilter(this);
}

void TDocumentFocus::Watch(QMenu& menu) {
  connect(&menu, &QMenu::aboutToHide, this, &TDocumentFocus::ReturnSoon);
}

void TDocumentFocus::ReturnSoon() {
  QTimer::singleShot(0, this, &TDocumentFocus::Return);
}

bool TDocumentFocus::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
    const auto* widget = static_cast<QWidget*>(watched);
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Alt, or F10, puts the menu bar in the keyboard's hands on purpose: it keeps the focus
    // until its menu closes.
    const bool walkingMenuBar =
        qobject_cast<const QMenuBar*>(widget) != nullptr && reason == Qt::MenuBarFocusReason;
    if (widget->window() == &window_ && !IsDocumentEditor(widget) && !walkingMenuBar) ReturnSoon();
  }
  return QObject::eventFilter(watched, event);
}

void TDocumentFocus::Return() {
  if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return;
  if (IsDocumentEditor(window_.focusWidget())) return;
  if (QWidget* editor = editor_()) editor->setFocus(Qt::OtherFocusReason);
}

}  // namespace zyn
