// Find, Go to line and Print of the text-file viewer.
#include "scripts/kit/TextViewerDialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace zyn {

namespace {

// Builds three small dialogs that only collect what the user asks for and hand it on by signal;
// the finding, moving and printing are left to whoever is connected. Each constructor makes its
// controls, wires them with lambdas and lays them out, and the layout then fixes the size of the
// window. Input is held back by disabled buttons and a validator before a signal goes out. The
// find dialog stays open after its signal, while the other two emit first and then accept.
int SpinValue(std::size_t n) {
  return static_cast<int>(std::min<std::size_t>(n, INT_MAX));
}

// A small dialog keeps the size its controls need: it has nothing to show in more room, and
// a window manager gives a window it cannot resize no resize handle along its bottom.
void KeepLaidOutSize(QLayout* layout) {
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace

TFindRowDialog::TFindRowDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Find"));
  text_ = new QLineEdit(this);
  auto* label = new QLabel(tr("Fi&nd what:"), this);
  label->setBuddy(text_);
  matchCase_ = new QCheckBox(tr("Match &case"), this);
  auto* direction = new QGroupBox(tr("Direction"), this);
  up_ = new QRadioButton(tr("&Up"), direction);
  down_ = new QRadioButton(tr("&Down"), direction);
  // Radio buttons with the same parent exclude each other, so from here on exactly one direction
  // is checked and the click handler need only ask up_.
  down_->setChecked(true);
  auto* directionLayout = new QHBoxLayout(direction);
  directionLayout->addWidget(up_);
  directionLayout->addWidget(down_);

  findNext_ = new QPushButton(tr("&Find Next"), this);
  findNext_->setDefault(true);
  // The field starts empty and textChanged fires only on a change, so the first state has to be
  // set by hand.
  findNext_->setEnabled(false);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  connect(text_, &QLineEdit::textChanged, this,
          [this](const QString& text) { findNext_->setEnabled(!text.isEmpty()); });
  connect(findNext_, &QPushButton::clicked, this, [this] {
    emit FindRequested(text_->text(), up_->isChecked() ? fdUp : fdDown,
                       matchCase_->isChecked() ? mcMatchCase : mcIgnoreCase);
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* entry = new QHBoxLayout();
  entry->addWidget(label);
  entry->addWidget(text_, 1);
  auto* options = new QHBoxLayout();
  options->addWidget(matchCase_);
  options->addStretch(1);
  options->addWidget(direction);
  auto* left = new QVBoxLayout();
  left->addLayout(entry);
  left->addLayout(options);
  auto* buttons = new QVBoxLayout();
  buttons->addWidget(findNext_);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  auto* outer = new QHBoxLayout(this);
  outer->addLayout(left, 1);
  outer->addLayout(buttons);
  KeepLaidOutSize(outer);
}

// Fills the dialog from an earlier search. Setting the text runs the textChanged handler, which
// brings the Find Next button into line with it; selecting comes after, because setText drops a
// selection, and lets the user type straight over the old text.
void TFindRowDialog::Prime(const QString& text, TFindDirection direction, TMatchCase match) {
  text_->setText(text);
  text_->selectAll();
  (direction == fdUp ? up_ : down_)->setChecked(true);
  matchCase_->setChecked(match == mcMatchCase);
  text_->setFocus();
}

TGotoLineDialog::TGotoLineDialog(QWidget* parent, std::size_t lines, std::size_t currentLine)
    : QDialog(parent) {
  setWindowTitle(QCoreApplication::translate("zyn::TGotoLineDialog", "Go to Line"));
  line_ = new QLineEdit(QString::number(currentLine), this);
  // The upper bound is INT_MAX and not the number of lines, so that a number past the end can be
  // entered: 500 in a text of 120 lines is emitted as 500, and the receiver brings it down to the
  // last line.
  line_->setValidator(new QIntValidator(1, INT_MAX, line_));
  line_->selectAll();
  auto* label = new QLabel(
      QCoreApplication::translate("zyn::TGotoLineDialog", "&Line number (1 to %1):").arg(lines),
      this);
  label->setBuddy(line_);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = box->button(QDialogButtonBox::Ok);
  connect(line_, &QLineEdit::textChanged, this,
          [this] { ok_->setEnabled(line_->hasAcceptableInput()); });
  connect(box, &QDialogButtonBox::accepted, this, [this] {
    // The OK button is only brought up to date when the text changes, so a number filled in at the
    // start that the validator refuses, such as 0, is stopped here and the dialog stays open.
    if (!line_->hasAcceptableInput()) return;
    emit GoRequested(line_->text().toLongLong());
    accept();
  });
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(label);
  outer->addWidget(line_);
  outer->addWidget(box);
  KeepLaidOutSize(outer);
}

// Both counts are taken when the dialog is made and do not follow a later change of the rows or
// the selection. The three choices share the group box as parent, which makes them exclude each
// other.
TPrintRowsDialog::TPrintRowsDialog(QWidget* parent, std::size_t lines, std::size_t selected)
    : QDialog(parent) {
  setWindowTitle(QCoreApplication::translate("zyn::TPrintRowsDialog", "Print"));
  auto* range =
      new QGroupBox(QCoreApplication::translate("zyn::TPrintRowsDialog", "Print range"), this);
  all_ = new QRadioButton(
      QCoreApplication::translate("zyn::TPrintRowsDialog", "&All lines (%1)").arg(lines), range);
  selected_ = new QRadioButton(
      QCoreApplication::translate("zyn::TPrintRowsDialog", "&Selected lines (%1)").arg(selected),
      range);
  range_ = new QRadioButton(QCoreApplication::translate("zyn::TPrintRowsDialog", "&Lines"), range);
  all_->setChecked(true);
  selected_->setEnabled(selected > 0);
  // The spin boxes need a range that is not empty, so without lines the last number is 1 rather
  // than 0; the OK button is disabled below in that case. SpinValue caps a count too large for an
  // int.
  const int last = std::max(1, SpinValue(lines));
  from_ = new QSpinBox(range);
  to_ = new QSpinBox(range);
  for (QSpinBox* spin : {from_, to_}) {
    spin->setRange(1, last);
    spin->setEnabled(false);
  }
  from_->setValue(1);
  to_->setValue(last);
  // The numbers can be edited only while the third choice is checked; toggled also fires when
  // another choice takes over, which disables them again.
  connect(range_, &QRadioButton::toggled, this, [this](bool on) {
    from_->setEnabled(on);
    to_->setEnabled(on);
  });
  auto* fromLabel =
      new QLabel(QCoreApplication::translate("zyn::TPrintRowsDialog", "&from"), range);
  fromLabel->setBuddy(from_);
  auto* toLabel = new QLabel(QCoreApplication::translate("zyn::TPrintRowsDialog", "&to"), range);
  toLabel->setBuddy(to_);
  auto* lineRow = new QHBoxLayout();
  lineRow->addWidget(range_);
  lineRow->addWidget(fromLabel);
  lineRow->addWidget(from_);
  lineRow->addWidget(toLabel);
  lineRow->addWidget(to_);
  lineRow->addStretch(1);
  auto* rangeLayout = new QVBoxLayout(range);
  rangeLayout->addWidget(all_);
  rangeLayout->addWidget(selected_);
  rangeLayout->addLayout(lineRow);

  preview_ = new QCheckBox(
      QCoreApplication::translate("zyn::TPrintRowsDialog", "Pre&view before printing"), this);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = box->button(QDialogButtonBox::Ok);
  ok_->setEnabled(lines > 0);
  connect(box, &QDialogButtonBox::accepted, this, [this] {
    // Anything but the other two choices counts as all lines, the choice checked at the start.
    const TPrintRange which = range_->isChecked()      ? prLines
                              : selected_->isChecked() ? prSelected
                                                       : prAll;
    // The two numbers are sent as they stand whatever the choice, so they carry meaning only with
    // prLines.
    emit PrintRequested(which, from_->value(), to_->value(), preview_->isChecked());
    accept();
  });
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(range);
  outer->addWidget(preview_);
  outer->addWidget(box);
  KeepLaidOutSize(outer);
}

}  // namespace zyn
