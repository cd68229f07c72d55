// The "previous value" of a form's fields: what the form last saved, put back into the
// focused field by Ctrl+' or the toolbar.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace zyn {

// The remembered values of one kind of form, kept for the whole run and empty at first.
using TFieldMemory = QHash<QString, QString>;

// Binds a form's entry fields to the memory of its kind. Ctrl+' in a registered field
// restores that field's remembered value (nothing happens while nothing was saved).
class TFieldHistory : public QObject {
  Q_OBJECT
public:
  explicit TFieldHistory(TFieldMemory& memory, QObject* parent = nullptr);

  void Register(const QString& name, QLineEdit* field);
  void Register(const QString& name, QPlainTextEdit* field);
  // Remembers every registered field's value: called when the form has saved.
  void Remember();
  // Puts back the remembered value of field; false when it is not registered or nothing
  // is remembered for it.
  bool Restore(QWidget* field);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct TEntry {
    QString name;
    QWidget* field;
    std::function<QString()> get;
    std::function<void(const QString&)> put;
  };
  TFieldMemory& memory_;
  std::vector<TEntry> entries_;
};

}  // namespace zyn
