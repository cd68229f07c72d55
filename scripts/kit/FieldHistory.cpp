// Field history of the forms.
#include "scripts/kit/FieldHistory.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace zyn {

// Ties each registered field to a name in a memory held by reference, which must outlive this
// object. Remember copies the fields' values into that memory, and the event filter turns Ctrl+'
// into a Restore of the field that received the key. Entries hold plain pointers, so the fields
// must still exist whenever Remember or Restore runs.
TFieldHistory::TFieldHistory(TFieldMemory& memory, QObject* parent)
    : QObject(parent), memory_(memory) {}

void TFieldHistory::Register(const QString& name, QLineEdit* field) {
  entries_.push_back(TEntry{name, field, [field] { return field->text(); },
                            [field](const QString& value) {
                              field->setText(value);
                              // setText clears the modified flag, so it is set again afterwards to
                              // let the restored value count as an edit.
                              field->setModified(true);
                              field->selectAll();
                            }});
  field->installEventFilter(this);
}

void TFieldHistory::Register(const QString& name, QPlainTextEdit* field) {
  entries_.push_back(TEntry{name, field, [field] { return field->toPlainText(); },
                            [field](const QString& value) {
                              field->setPlainText(value);
                              field->selectAll();
                            }});
  field->installEventFilter(this);
}

void TFieldHistory::Remember() {
  for (const TEntry& e : entries_) memory_.insert(e.name, e.get());
}

bool TFieldHistory::Restore(QWidget* field) {
  for (const TEntry& e : entries_) {
    if (e.field != field) continue;
    const auto it = memory_.constFind(e.name);
    if (it == memory_.constEnd()) return false;
    e.put(*it);
    return true;
  }
  return false;
}

bool TFieldHistory::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Apostrophe && (key->modifiers() & Qt::ControlModifier) != 0) {
      Restore(qobject_cast<QWidget*>(watched));
      // The key is consumed even when Restore found nothing, so the field itself does not handle
      // it.
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zyn
