// The encoding a text's bytes are in, how a file's first bytes beyond ASCII decide it, and how
// characters from outside the text (typed, pasted, searched for) become bytes of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zyn {

// A text read as UTF-8 or Windows-1252 holds the bytes of its file as they are; its encoding
// says what a character typed or pasted into it becomes, so that the file stays in the one
// encoding it was read in. A UTF-8 text takes every character. A Windows-1252 text takes only
// the characters the code page holds, each as its one byte (its five unassigned bytes stand
// for the C1 controls of the same value, so that every byte of a file is a character that can
// be written again). ISO-8859-1 and UTF-16, chosen by the user for a file, are decoded to
// UTF-8 as the file is read and encoded again as it is written (HeldAsUtf8).
enum TTextEncoding : std::uint8_t { teUtf8, teWindows1252, teLatin1, teUtf16Le, teUtf16Be };

// The name the status bar shows: "UTF-8", "Windows-1252", "ISO-8859-1", "UTF-16LE", "UTF-16BE".
[[nodiscard]] const char* TextEncodingName(TTextEncoding encoding) noexcept;

// True when a text in the encoding holds UTF-8 rather than its file's bytes.
[[nodiscard]] constexpr bool HeldAsUtf8(TTextEncoding encoding) noexcept {
  return encoding == teLatin1 || encoding == teUtf16Le || encoding == teUtf16Be;
}

// The UTF-8 byte order mark. In a file that starts with it, it is no text: it is taken off
// as the file is read and written first again when the text is saved.
inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// The byte order mark a file in the encoding starts with when it has one ("" for none).
[[nodiscard]] std::string_view ByteOrderMark(TTextEncoding encoding) noexcept;

// What a line says of its file's encoding: nothing while it holds only ASCII; else its first
// byte beyond ASCII decides: UTF-8 when it starts a valid UTF-8 sequence, Windows-1252 when
// it does not. A UTF-8 file never starts a character with a byte that is not one, and a
// Windows-1252 text practically never forms a sequence with the bytes after its first letter
// beyond ASCII; later bytes that read otherwise are kept as they are.
[[nodiscard]] std::optional<TTextEncoding> EncodingOf(std::string_view line) noexcept;

// UTF-8 text (or text read by the editor's rule: a byte outside a valid sequence is a
// Windows-1252 character of its own) as a text in the encoding holds it; nullopt when it has
// a character the encoding cannot hold, which is then put in *refused.
[[nodiscard]] std::optional<std::string> EncodeText(std::string_view text, TTextEncoding encoding,
                                                    char32_t* refused = nullptr);

// A find or replace text as a text in the encoding holds it, to compare with the text's
// bytes: like EncodeText, but a character the encoding cannot hold keeps its UTF-8 bytes,
// which a Windows-1252 text can still hold where its file was written with both.
[[nodiscard]] std::string SearchBytes(std::string_view text, TTextEncoding encoding);

// The bytes a file in the encoding to holds for text held by a text in the encoding held:
// the same bytes when the two are one encoding held as the file's bytes, else the characters
// shown, encoded anew. nullopt when a character has no form in to (*refused names it).
[[nodiscard]] std::optional<std::string> FileBytes(std::string_view text, TTextEncoding held,
                                                   TTextEncoding to, char32_t* refused = nullptr);

}  // namespace zyn
