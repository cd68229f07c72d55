// The source box of the script forms.
#include "scripts/windows/SourceBox.h"

#include "common/TextCodec.h"
#include "scripts/kit/CharacterLimit.h"

#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

namespace zyn {

namespace {

// Edits a script's source while holding insertions to a limit counted in stored characters. In the
// document a line break is one character; StoredText and SetStoredText convert it to and from CR
// LF, and StoredCount counts it as two. Typed keys, input-method commits and pasted text each ask
// Fits first, which emits Refused when the result would be too long.
constexpr int kTabColumns = 8;

// Characters text takes when stored: every line break becomes CR LF.
std::size_t StoredCount(const QString& text) {
  // "ab", a break and "cd" make 5 characters plus 1 break, so 6, the length with CR LF.
  return static_cast<std::size_t>(CharacterCount(text)) +
         static_cast<std::size_t>(text.count(QLatin1Char('\n')));
}

}  // namespace

TSourceBox::TSourceBox(std::size_t limit, QWidget* parent) : QPlainTextEdit(parent), limit_(limit) {
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTabChangesFocus(false);
  // Measured from the font's space width, so the font has to be set before this.
  setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * kTabColumns);
}

std::string TSourceBox::StoredText() const {
  QString text = toPlainText();
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text.toStdString();
}

void TSourceBox::SetStoredText(const std::string& source) {
  // A source of old Windows bytes reads as their Windows-1252 characters.
  QString text = QString::fromStdString(DecodeToUtf8(source));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  setPlainText(text);
  document()->setModified(false);
}

std::size_t TSourceBox::StoredLength() const {
  return StoredCount(toPlainText());
}

bool TSourceBox::Fits(const QString& text) {
  // Most edits are far from the limit: the UTF-16 length is never below the character count.
  const QTextDocument* doc = document();
  // Both counts include one extra for the last block, so the sum is two above the stored UTF-16
  // length: "ab", break, "cd" gives 6 + 2 = 8 against 6. The selection isn't subtracted either, so
  // this shortcut can only overestimate.
  const auto units =
      static_cast<std::size_t>(doc->characterCount()) + static_cast<std::size_t>(doc->blockCount());
  if (units + StoredCount(text) <= limit_) return true;
  // Qt separates the lines of a selection with U+2029, which StoredCount would not count as a
  // break.
  QString selected = textCursor().selectedText();
  selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  QString inserted = text;
  inserted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // With a limit of 10, 9 stored characters, 3 selected and 4 inserted, the result is 9 - 3 + 4 =
  // 10 and is accepted.
  const std::size_t after = StoredLength() - StoredCount(selected) + StoredCount(inserted);
  if (after <= limit_) return true;
  emit Refused(after);
  return false;
}

// Return and Enter are mapped to a newline so that they cost two characters. Ctrl and Alt
// combinations and keys without printable text, such as Backspace, go to the base class unchecked.
void TSourceBox::keyPressEvent(QKeyEvent* event) {
  QString typed = event->text();
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) typed = QStringLiteral("\n");
  const bool command = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
  if (!command && !typed.isEmpty() &&
      (typed.at(0).isPrint() || typed == QLatin1String("\n") || typed == QLatin1String("\t"))) {
    if (!Fits(typed)) {
      event->accept();
      return;
    }
  }
  QPlainTextEdit::keyPressEvent(event);
}

// Only committed text is measured; text still being composed passes through.
void TSourceBox::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty() && !Fits(event->commitString())) {
    event->accept();
    return;
  }
  QPlainTextEdit::inputMethodEvent(event);
}

void TSourceBox::insertFromMimeData(const QMimeData* source) {
  if (source != nullptr && source->hasText() && !Fits(source->text())) return;
  QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace zyn
