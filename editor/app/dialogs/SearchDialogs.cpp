// The Find and Replace requests of the two dialogs, and Find next.
#include "editor/app/dialogs/SearchDialogs.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace zyn {

namespace {

// The rectangle moved the least to lie inside the area, where it fits.
QRect MovedInto(QRect rect, const QRect& area) {
  rect.moveRight(std::min(rect.right(), area.right()));
  rect.moveBottom(std::min(rect.bottom(), area.bottom()));
  rect.moveLeft(std::max(rect.left(), area.left()));
  rect.moveTop(std::max(rect.top(), area.top()));
  return rect;
}

void ShowAt(QDialog& dialog, const QWidget& owner, QPoint offset) {
  const QRect ownerFrame = owner.isVisible() ? owner.frameGeometry() : QRect();
  dialog.move(ownerFrame.topLeft() + offset);
  dialog.show();
  // The frame's size is known once the dialog is shown.
  QRect frame = dialog.frameGeometry();
  if (owner.isVisible()) frame = MovedInto(frame, ownerFrame);
  if (const QScreen* screen = owner.isVisible() ? owner.screen() : dialog.screen())
    frame = MovedInto(frame, screen->availableGeometry());
  if (frame.topLeft() != dialog.frameGeometry().topLeft()) dialog.move(frame.topLeft());
  dialog.raise();
  dialog.activateWindow();
}

}  // namespace

TSearchDialogs::TSearchDialogs(QWidget* owner, std::function<TZynCustomEditor*()> currentEditor)
    : QObject(owner),
      owner_(owner),
      currentEditor_(std::move(currentEditor)),
      find_(new TFindDialog(owner)),
      replace_(new TReplaceDialog(owner)) {
  ShowMessage = [this](const QString& message) {
    QMessageBox::information(owner_, tr("Information"), message, QMessageBox::Ok);
  };
  commands_.OnNotFound = [this](std::string_view text) {
    ShowMessage(QString::fromStdString(TSearchCommands::NotFoundMessage(text)));
  };
  commands_.OnPatternError = [this](const std::string& message) {
    const QString text = QString::fromStdString(message);
    find_->ShowPatternError(text);
    replace_->ShowPatternError(text);
    // F3 with neither dialog open still says why nothing was searched.
    if (!find_->isVisible() && !replace_->isVisible()) ShowMessage(text);
  };
  connect(find_, &TFindDialog::FindRequested, this, [this] { FindRequest(true); });
  connect(find_, &TFindDialog::FindTextChanged, this, [this](const QString& text) {
    commands_.SetFindText(text.toStdString());
    StateChanged();
  });
  connect(replace_, &TReplaceDialog::FindRequested, this, [this] { FindRequest(false); });
  connect(replace_, &TReplaceDialog::ReplaceRequested, this, &TSearchDialogs::ReplaceRequest);
}

void TSearchDialogs::ShowFind() {
  ShowAt(*find_, *owner_, DialogPosition);
  // Typing replaces the last search text at once, and Return searches for it.
  find_->FindEdit()->setFocus(Qt::ShortcutFocusReason);
  find_->FindEdit()->selectAll();
}

void TSearchDialogs::ShowReplace() {
  ShowAt(*replace_, *owner_, DialogPosition);
  commands_.ReplaceShown(replace_->Settings());
}

void TSearchDialogs::ClearPatternError() {
  find_->ShowPatternError({});
  replace_->ShowPatternError({});
}

void TSearchDialogs::FindNext() {
  TZynCustomEditor* editor = currentEditor_();
  if (!editor) return;
  ClearPatternError();
  commands_.FindNext(*editor);
  StateChanged();
}

void TSearchDialogs::FindPrevious() {
  TZynCustomEditor* editor = currentEditor_();
  if (!editor) return;
  ClearPatternError();
  commands_.FindPrevious(*editor);
  StateChanged();
}

void TSearchDialogs::FindRequest(bool fromFindDialog) {
  TZynCustomEditor* editor = currentEditor_();
  if (!editor) return;
  ClearPatternError();
  if (fromFindDialog) {
    // The dialog stays open, as the find box of every other editor does: a second Return
    // finds the next match instead of falling through to the document, where it would type
    // a line break over the found text.
    commands_.FindFromFindDialog(*editor, find_->Settings());
  } else {
    commands_.FindFromReplaceDialog(*editor, replace_->Settings());
    // Find next repeats this search: the Find dialog takes its text.
    const QSignalBlocker quiet(find_);
    find_->SetFindText(replace_->FindEdit()->text());
  }
  StateChanged();
}

void TSearchDialogs::ReplaceRequest(TReplaceKind kind) {
  TZynCustomEditor* editor = currentEditor_();
  if (!editor) return;
  ClearPatternError();
  commands_.Replace(*editor, replace_->Settings(), kind);
  StateChanged();
}

void TSearchDialogs::StateChanged() {
  // Calling an empty std::function throws, so this test is what makes the callback optional.
  if (OnSearchStateChanged) OnSearchStateChanged();
}

}  // namespace zyn
