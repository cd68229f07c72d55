// Layout and settings of the Find and Replace dialogs.
#include "editor/app/dialogs/FindDialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zyn {

namespace {

// Builds the Find and Replace windows and turns their fields into settings records with UTF-8
// text. Neither dialog searches: a button click leaves as a signal, the receiver can read
// Settings, and a message comes back through ShowPatternError. The widgets are created without a
// parent and are adopted by the layouts of the constructor. The search buttons follow the find
// field and work only while it holds text.
std::string ToUtf8(const QString& text) {
  return text.toStdString();
}

// A modeless tool window of fixed size over its owner.
void SetUpModeless(QDialog& dialog, const QString& title) {
  dialog.setWindowTitle(title);
  dialog.setModal(false);
  dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  dialog.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
  // layout() is null until a layout is installed, so both constructors create their grid before
  // calling this. The fixed size constraint ties the window to its size hint, so it grows and
  // shrinks as the error label is shown or hidden.
  dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// A label for a pattern's error: red, wrapped, hidden until there is one.
QLabel* NewPatternErrorLabel() {
  auto* label = new QLabel;
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: #b00020"));
  // Plain text keeps a message with angle brackets in it from being rendered as rich text.
  label->setTextFormat(Qt::PlainText);
  label->hide();
  return label;
}

void ShowOrHide(QLabel& label, const QString& message) {
  // An empty message hides the label, so ShowPatternError with an empty string clears an earlier
  // error.
  label.setText(message);
  label.setVisible(!message.isEmpty());
}

QLabel* BuddyLabel(const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text);
  // The buddy gives the label's mnemonic a target: Alt+N in "Fi&nd what:" puts the focus into the
  // edit field.
  label->setBuddy(buddy);
  return label;
}

}  // namespace

TFindDialog::TFindDialog(QWidget* parent)
    : QDialog(parent),
      findEdit_(new QLineEdit),
      wholeWord_(new QCheckBox(tr("Match &whole word only"))),
      matchCase_(new QCheckBox(tr("Match &case"))),
      regex_(new QCheckBox(tr("Regular e&xpression"))),
      patternError_(NewPatternErrorLabel()),
      up_(new QRadioButton(tr("&Up"))),
      down_(new QRadioButton(tr("&Down"))),
      findNext_(new QPushButton(tr("&Find Next"))) {
  auto* cancel = new QPushButton(tr("Cancel"));
  auto* direction = new QGroupBox(tr("Direction"));
  auto* directionLayout = new QHBoxLayout(direction);
  directionLayout->addWidget(up_);
  directionLayout->addWidget(down_);
  // The two radio buttons share the group box as parent and so exclude each other. With one
  // checked from the start, Settings needs to read only down_.
  down_->setChecked(true);

  auto* grid = new QGridLayout(this);
  grid->addWidget(BuddyLabel(tr("Fi&nd what:"), findEdit_), 0, 0);
  grid->addWidget(findEdit_, 0, 1, 1, 2);
  grid->addWidget(wholeWord_, 1, 0, 1, 2);
  grid->addWidget(matchCase_, 2, 0, 1, 2);
  grid->addWidget(regex_, 3, 0, 1, 2);
  grid->addWidget(direction, 1, 2, 2, 1);
  grid->addWidget(patternError_, 4, 0, 1, 3);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(findNext_);
  buttons->addWidget(cancel);
  buttons->addStretch();
  grid->addLayout(buttons, 0, 3, 5, 1);
  findEdit_->setMinimumWidth(180);
  SetUpModeless(*this, tr("Find"));

  findNext_->setDefault(true);
  // The field starts empty and connecting to textChanged gives no first call, so the button has to
  // be disabled by hand.
  findNext_->setEnabled(false);
  // textChanged fires for typing and for setText alike, so SetFindText also updates the button and
  // emits FindTextChanged. Setting the text already there emits nothing, which keeps a receiver
  // that writes the same text back from looping.
  connect(findEdit_, &QLineEdit::textChanged, this, [this](const QString& text) {
    findNext_->setEnabled(!text.isEmpty());
    emit FindTextChanged(text);
  });
  connect(findNext_, &QPushButton::clicked, this, &TFindDialog::FindRequested);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFindSettings TFindDialog::Settings() const {
  // The values are positional: text, down, match case, whole word, regex. Four neighbouring flags
  // would swap without a compile error, so keep this order in step with TFindSettings.
  return {ToUtf8(findEdit_->text()), down_->isChecked(), matchCase_->isChecked(),
          wholeWord_->isChecked(), regex_->isChecked()};
}

void TFindDialog::ShowPatternError(const QString& message) {
  ShowOrHide(*patternError_, message);
}

QString TFindDialog::FindText() const {
  return findEdit_->text();
}

void TFindDialog::SetFindText(const QString& text) {
  findEdit_->setText(text);
}

TReplaceDialog::TReplaceDialog(QWidget* parent)
    : QDialog(parent),
      findEdit_(new QLineEdit),
      replaceEdit_(new QLineEdit),
      wholeWord_(new QCheckBox(tr("Match &whole word only"))),
      matchCase_(new QCheckBox(tr("Match &case"))),
      regex_(new QCheckBox(tr("Regular e&xpression"))),
      patternError_(NewPatternErrorLabel()),
      findNext_(new QPushButton(tr("&Find Next"))),
      replace_(new QPushButton(tr("&Replace"))),
      replaceAll_(new QPushButton(tr("Replace &All"))) {
  auto* cancel = new QPushButton(tr("Cancel"));
  auto* grid = new QGridLayout(this);
  grid->addWidget(BuddyLabel(tr("Fi&nd what:"), findEdit_), 0, 0);
  grid->addWidget(findEdit_, 0, 1);
  grid->addWidget(BuddyLabel(tr("Re&place with:"), replaceEdit_), 1, 0);
  grid->addWidget(replaceEdit_, 1, 1);
  grid->addWidget(wholeWord_, 2, 0, 1, 2);
  grid->addWidget(matchCase_, 3, 0, 1, 2);
  grid->addWidget(regex_, 4, 0, 1, 2);
  grid->addWidget(patternError_, 5, 0, 1, 2);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {findNext_, replace_, replaceAll_, cancel}) buttons->addWidget(button);
  buttons->addStretch();
  // The buttons span rows 0 to 6. Row 6 holds nothing else and takes the stretch below, so spare
  // height does not spread the fields apart.
  grid->addLayout(buttons, 0, 2, 7, 1);
  grid->setRowStretch(6, 1);
  findEdit_->setMinimumWidth(180);
  SetUpModeless(*this, tr("Replace"));

  findNext_->setDefault(true);
  const auto enable = [this](const QString& text) {
    for (QPushButton* button : {findNext_, replace_, replaceAll_})
      button->setEnabled(!text.isEmpty());
  };
  // A default QString is empty, so this first call disables the three buttons before anything is
  // typed.
  enable({});
  connect(findEdit_, &QLineEdit::textChanged, this, enable);
  connect(findNext_, &QPushButton::clicked, this, &TReplaceDialog::FindRequested);
  connect(replace_, &QPushButton::clicked, this, [this] { emit ReplaceRequested(rkOne); });
  connect(replaceAll_, &QPushButton::clicked, this, [this] { emit ReplaceRequested(rkAll); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TReplaceSettings TReplaceDialog::Settings() const {
  // Positional again, but with the replacement second and no direction: find, replace, match case,
  // whole word, regex.
  return {ToUtf8(findEdit_->text()), ToUtf8(replaceEdit_->text()), matchCase_->isChecked(),
          wholeWord_->isChecked(), regex_->isChecked()};
}

void TReplaceDialog::ShowPatternError(const QString& message) {
  ShowOrHide(*patternError_, message);
}

}  // namespace zyn
