// The name locator and its panel.
#include "scripts/windows/NameLocator.h"

#include "common/TextCodec.h"
#include "scripts/kit/BrowseList.h"
#include "scripts/kit/CharacterLimit.h"
#include "scripts/store/Collation.h"
#include "scripts/windows/ScriptList.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace zyn {

// Builds the panel and hooks the list's view, so that key presses reach eventFilter before the
// view. There they edit typed_, and Apply carries each change to the field, the list's filter and
// TextChanged.
TNameLocator::TNameLocator(TScriptList& scripts, QWidget* parent)
    : QObject(parent), scripts_(scripts) {
  panel_ = new QGroupBox(tr("Locate a Script"), parent);
  auto* help = new QLabel(tr("  To locate a script start typing in its name.\n"
                             "With each key you press the search list will\n"
                             "shrink to fit the chosen pattern."),
                          panel_);
  auto* prompt = new QLabel(tr("Locate:"), panel_);
  field_ = new QLineEdit(panel_);
  // The field only shows the text: the keys go to the list, which keeps the focus.
  field_->setReadOnly(true);
  field_->setFocusPolicy(Qt::NoFocus);
  SetWidthForCharacters(field_, 32);
  prompt->setBuddy(field_);
  auto* layout = new QGridLayout(panel_);
  layout->addWidget(help, 0, 0, 1, 2);
  layout->addWidget(prompt, 1, 0);
  layout->addWidget(field_, 1, 1);
  layout->setColumnStretch(1, 1);
  scripts_.List()->SetLocatorEnabled(false);
  scripts_.List()->View()->installEventFilter(this);
}

// With nothing typed it returns early: no refill, no TextChanged.
void TNameLocator::Clear() {
  if (typed_.empty()) return;
  typed_.clear();
  Apply();
}

// Returning true keeps a key from the list; returning false lets the list act on it.
bool TNameLocator::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool command =
      (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
  if (command) return false;
  if (key->key() == Qt::Key_Backspace) {
    if (typed_.empty()) {
      QApplication::beep();
      return true;
    }
    // The text is UTF-8, so the cut goes back to a character boundary: "né" is three bytes and
    // shrinks to one, not to a broken two.
    typed_.resize(PrevCharBoundary(typed_, typed_.size()));
    Apply();
    return true;
  }
  // One printable character, which may lie outside the basic plane (two halves in a QString).
  const QString typed = key->text();
  const QList<uint> chars = typed.toUcs4();
  // Arrow keys carry no text and Enter carries a control character, so both go on to the list.
  if (chars.size() != 1 || !QChar::isPrint(static_cast<char32_t>(chars.front()))) return false;
  // Characters are counted, not bytes: with 38 typed one more fits, with 39 the key is swallowed.
  if (CharCount(typed_) >= kMaxCharacters) {
    QApplication::beep();
    return true;
  }
  typed_ += typed.toStdString();
  Apply();
  return true;
}

// The filter is set before the refill that reads by it, and the signal comes last, when text,
// field and list agree.
void TNameLocator::Apply() {
  // The field shows the keys as typed; the match stays blind to letter case.
  text_ = UpperText(typed_);
  field_->setText(QString::fromStdString(typed_));
  scripts_.SetNameContains(text_);
  scripts_.RefillFirst();
  emit TextChanged();
}

QTabWidget* TNameLocator::MakeTabs(QWidget* parent) const {
  auto* tabs = new QTabWidget(parent);
  auto* page = new QWidget(tabs);
  auto* pageLayout = new QHBoxLayout(page);
  // The layout moves panel_ onto this page, so a second call would take it out of the first tab
  // widget.
  pageLayout->addWidget(panel_);
  pageLayout->addStretch(1);
  tabs->addTab(page, tr("Locate a Script by Name"));
  // Maximum height keeps the tab at its size hint, leaving spare height to the list.
  tabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  return tabs;
}

}  // namespace zyn
