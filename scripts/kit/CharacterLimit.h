// Entry fields whose width counts characters, as the record store counts them, rather than
// the toolkit's UTF-16 units (one emoji is two of those).
#pragma once

class QLineEdit;
class QString;

namespace zyn {

// Keeps the field's text at most characters long: typing or pasting past the width keeps the
// first characters that fit, never half of a character.
void LimitToCharacters(QLineEdit* field, int characters);
// Makes the field wide enough to show characters capital letters whole, with its frame and
// margins in the current style (an entry as wide as its width shows every character typed).
void SetWidthForCharacters(QLineEdit* field, int characters);
// The number of characters (code points) of a text.
[[nodiscard]] int CharacterCount(const QString& text);

}  // namespace zyn
