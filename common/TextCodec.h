// Reading bytes as characters: a valid UTF-8 sequence is one character, any other byte is
// one character read as its Windows-1252 glyph. Both programs use this one rule, so that
// UTF-8 files and old Windows files both show correctly while their bytes stay untouched.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zyn {

// Length in bytes (1 to 4) of the character that starts at text[pos]. A byte that does not
// start a complete, shortest-form UTF-8 sequence of a scalar value is a character of one byte.
// pos must be below text.size().
[[nodiscard]] std::size_t CharLength(std::string_view text, std::size_t pos) noexcept;

// The start of the character after the one at pos (text.size() at the end).
[[nodiscard]] std::size_t NextCharBoundary(std::string_view text, std::size_t pos) noexcept;

// The start of the character that holds the byte before pos (0 at the start): for pos on a
// boundary that is the previous character, for pos inside a character its own start.
// pos may be text.size().
[[nodiscard]] std::size_t PrevCharBoundary(std::string_view text, std::size_t pos) noexcept;

// True when pos starts a character (or is text.size()); false inside a UTF-8 sequence.
[[nodiscard]] bool IsCharBoundary(std::string_view text, std::size_t pos) noexcept;

// The Unicode scalar value of the character at pos.
[[nodiscard]] char32_t DecodeChar(std::string_view text, std::size_t pos) noexcept;

// Number of characters in text.
[[nodiscard]] std::size_t CharCount(std::string_view text) noexcept;

// The byte offset of the character with the given 0-based index, or text.size() past the end.
[[nodiscard]] std::size_t CharToByte(std::string_view text, std::size_t charIndex) noexcept;

// The Unicode character a single byte stands for when it is not part of a UTF-8 sequence.
// The five bytes Windows-1252 leaves unassigned map to the C1 controls of the same value.
[[nodiscard]] char32_t Windows1252ToUnicode(unsigned char byte) noexcept;

// The byte of Windows-1252 for a Unicode character, or -1 when the code page has none.
[[nodiscard]] int UnicodeToWindows1252(char32_t ch) noexcept;

// Appends the UTF-8 form of ch; a surrogate or a value beyond U+10FFFF becomes U+FFFD.
void AppendUtf8(std::string& out, char32_t ch);

// Appends the UTF-16 code units of ch (a surrogate pair beyond U+FFFF), each as two bytes.
void AppendUtf16(std::string& out, char32_t ch, bool bigEndian);

// Bytes read with the rule above, as valid UTF-8 (what QString::fromUtf8 and SQLite take).
// For text that is already valid UTF-8 the result is the same bytes.
[[nodiscard]] std::string DecodeToUtf8(std::string_view bytes);

// Bytes read with the rule above, as Unicode scalar values.
[[nodiscard]] std::u32string DecodeToUnicode(std::string_view bytes);

// Unicode text as bytes: always UTF-8.
[[nodiscard]] std::string EncodeUtf8(std::u32string_view text);

// True when every byte belongs to a valid UTF-8 sequence.
[[nodiscard]] bool IsValidUtf8(std::string_view bytes) noexcept;

// UTF-16 turned into UTF-8 piece by piece: a code unit or a surrogate pair may be split
// between pieces. A lone surrogate or an odd last byte becomes U+FFFD, and is counted.
class TUtf16ToUtf8 {
public:
  explicit TUtf16ToUtf8(bool bigEndian) : bigEndian_(bigEndian) {}
  void Feed(std::string_view bytes, std::string& out);
  void Finish(std::string& out);
  // How many code units (or a last odd byte) did not form a character so far.
  [[nodiscard]] std::size_t Replaced() const noexcept { return replaced_; }

private:
  void Unit(char16_t unit, std::string& out);

  bool bigEndian_;
  int pendingByte_ = -1;
  char16_t highSurrogate_ = 0;
  std::size_t replaced_ = 0;
};

// Display columns a character takes in a fixed-pitch grid: 2 for East Asian wide and
// full-width characters, 1 for everything else (controls and combining marks included,
// so that every character stays addressable by the caret).
[[nodiscard]] int CharDisplayWidth(char32_t ch) noexcept;

// Sum of CharDisplayWidth over the characters of text.
[[nodiscard]] std::size_t DisplayWidth(std::string_view text) noexcept;

}  // namespace zyn
