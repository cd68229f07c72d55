// Character-counted field widths.
#include "scripts/kit/CharacterLimit.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QStyle>
#include <QStyleOptionFrame>

namespace zyn {

int CharacterCount(const QString& text) {
  int count = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    ++count;
  }
  return count;
}

namespace {

// The first characters of text, at most characters of them, cut between characters.
QString FirstCharacters(const QString& text, int characters) {
  qsizetype i = 0;
  for (int count = 0; i < text.size() && count < characters; ++count) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    ++i;
  }
  return text.left(i);
}

}  // namespace

void SetWidthForCharacters(QLineEdit* field, int characters) {
  const QFontMetrics metrics = field->fontMetrics();
  const QString capitals = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  const int text = (metrics.horizontalAdvance(capitals) * characters + 25) / 26 +
                   metrics.horizontalAdvance(QLatin1Char(' '));
  const QMargins margins = field->textMargins();
  QStyleOptionFrame option;
  option.initFrom(field);
  option.lineWidth = field->hasFrame()
                         ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field)
                         : 0;
  const QSize needed = field->style()->sizeFromContents(
      QStyle::CT_LineEdit, &option,
      QSize(text + margins.left() + margins.right(), metrics.height()), field);
  field->setMinimumWidth(needed.width());
}

void LimitToCharacters(QLineEdit* field, int characters) {
  // The toolkit's own limit counts UTF-16 units: room for two per character, so that it never
  // cuts first; the exact limit is applied on every change.
  field->setMaxLength(characters * 2);
  QObject::connect(field, &QLineEdit::textChanged, field, [field, characters](const QString& text) {
    if (CharacterCount(text) <= characters) return;
    const int cursor = field->cursorPosition();
    const QString kept = FirstCharacters(text, characters);
    field->setText(kept);
    field->setCursorPosition(std::min<int>(cursor, static_cast<int>(kept.size())));
  });
}

}  // namespace zyn
