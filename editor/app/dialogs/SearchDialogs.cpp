// The Find and Replace requests of the two dialogs, and Find next.
#include "editor/app/dialogs/SearchDialogs.h"

#include <QLineEdit>
#include <QMessageBox>

namespace zyn {

namespace {

void ShowAt(QDialog& dialog, QPoint where) {
  dialog.move(where);
  dialog.show();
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
  connect(find_, &TFindDialog::FindRequested, this, [this] { FindRequest(true); });
  connect(find_, &TFindDialog::FindTextChanged, this, [this](const QString& text) {
    commands_.SetFindText(text.toStdString());
    StateChanged();
  });
  connect(replace_, &TReplaceDialog::FindRequested, this, [this] { FindRequest(false); });
  connect(replace_, &TReplaceDialog::ReplaceRequested, this, &TSearchDialogs::ReplaceRequest);
}

void TSearchDialogs::ShowFind() {
  ShowAt(*find_, DialogPosition);
}

void TSearchDialogs::ShowReplace() {
  ShowAt(*replace_, DialogPosition);
  commands_.ReplaceShown(replace_->Settings());
}

void TSearchDialogs::FindNext() {
  TZynCustomEditor* editor = currentEditor_();
  if (!editor) return;
  commands_.FindNext(*editor);
  StateChanged();
}

void TSearchDialogs::FindPrevious() {
  TZynCustomEditor* editor = currentEditor_();
  if (!editor) return;
  commands_.FindPrevious(*editor);
  StateChanged();
}

void TSearchDialogs::FindRequest(bool fromFindDialog) {
  TZynCustomEditor* editor = currentEditor_();
  if (!editor) return;
  if (fromFindDialog) {
    // The dialog closes before the search, so that a "not found" message stands alone.
    const TFindSettings settings = find_->Settings();
    find_->close();
    commands_.FindFromFindDialog(*editor, settings);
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
  commands_.Replace(*editor, replace_->Settings(), kind);
  StateChanged();
}

void TSearchDialogs::StateChanged() {
  if (OnSearchStateChanged) OnSearchStateChanged();
}

}  // namespace zyn
