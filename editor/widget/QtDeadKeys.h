// Dead keys as a keyboard without an input method delivers them: an accent key that
// types nothing, followed by the letter it goes on.
#pragma once

#include <QKeyEvent>
#include <QString>

namespace zyn {

// Remembers a pending dead key and composes it with the next key's text: é for acute
// and e, the accent itself for the accent followed by a blank, and the accent and the
// letter both where they make no single character. Where an input method or the
// platform composes already, no dead key ever arrives and text passes through unchanged.
class TQtDeadKeys {
public:
  // True when the key is a dead key, now pending (a pending one before it is typed as
  // its accent into text). Otherwise text becomes what the key types, composed with a
  // pending accent.
  bool Feed(const QKeyEvent& event, QString& text);
  [[nodiscard]] bool Pending() const { return !accent_.isNull(); }
  void Reset() { accent_ = QChar(); }

private:
  // The combining mark of the pending dead key, and the accent it types on its own.
  QChar accent_;
  QChar spacing_;
};

}  // namespace zyn
