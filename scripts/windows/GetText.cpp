// Procedure GET_Text.
#include "scripts/windows/GetText.h"

#include "scripts/kit/CharacterLimit.h"
#include "scripts/kit/WindowPosition.h"
#include "scripts/runtime/Globals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zyn {

namespace {
// Asks for a search phrase in a dialog and hands it over through Globals().SearchText. The
// constructor fills the entry with the phrase already there, showEvent places the window, and done
// stores the phrase if it was accepted. The position is stored under this section name whether or
// not it was.
const QString kSection = QStringLiteral("GET_Text");
}  // namespace

TGetText::TGetText(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Script Full Text Search"));
  setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  auto* heading = new QLabel(tr("How to Search for Text in a Script?"), this);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  auto* text =
      new QLabel(tr("  Enter the text that must appear EXACTLY in the script.  The program\n"
                    "will then display a Browse Box that contains only scripts containing that\n"
                    "supplied text string.  Example:   PROCEDURE DoSomething;"),
                 this);
  auto* prompt = new QLabel(tr("Search for Text in a Script"), this);
  entry_ = new QLineEdit(this);
  // One width both limits the typing and sizes the entry, so a phrase of full length can be
  // entered and seen.
  LimitToCharacters(entry_, static_cast<int>(kGloSearchTextWidth));
  SetWidthForCharacters(entry_, static_cast<int>(kGloSearchTextWidth));
  entry_->setText(QString::fromStdString(std::string(ClipText(Globals().SearchText))));
  prompt->setBuddy(entry_);
  search_ = new QPushButton(tr("&Search"), this);
  search_->setDefault(true);
  connect(search_, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(search_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(text);
  layout->addSpacing(6);
  layout->addWidget(prompt);
  layout->addWidget(entry_);
  layout->addLayout(buttons);
  // The layout holds the window at its size hint, so the user can move it but not resize it; hence
  // rzFixed below.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  entry_->setFocus();
}

void TGetText::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first showing places the window; a later one leaves it where it stands.
  if (placed_) return;
  placed_ = true;
  // Centring comes first, so that a stored position is applied over it.
  CentreOver(this, parentWidget());
  RestoreWindowPosition(this, kSection, rzFixed);
}

void TGetText::done(int result) {
  // The phrase keeps its leading blanks: they must be in the source too.
  if (result == QDialog::Accepted) Globals().SearchText = entry_->text().toStdString();
  // This runs before QDialog::done, which hides the window.
  StoreWindowPosition(this, kSection, rzFixed);
  QDialog::done(result);
}

}  // namespace zyn
