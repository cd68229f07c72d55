// The text order of every key: letters compared without regard to case, trailing blanks
// ignored. The files keep each key field's folded form (KeyFold) beside it and index that
// with SQLite's own binary order, which is this order exactly; the collation "ZYNKEY" is only
// needed to read files of the earlier layout whose keys used it.
#pragma once
#include <string>
#include <string_view>

struct sqlite3;

namespace zyn {

// <0, 0 or >0. Characters follow the shared byte rule: valid UTF-8 sequences compare by their
// upper-case code point, other bytes by their Windows-1252 character upper-cased.
[[nodiscard]] int CompareKeyText(std::string_view a, std::string_view b) noexcept;

// The key form of a text: trailing blanks dropped, every character upper-cased as the key
// order does and written as UTF-8 (a byte that is not UTF-8 as its Windows-1252 character).
// Two texts compare equal as keys exactly when their key forms are the same bytes, and in the
// same order as their key forms compare byte by byte, because UTF-8 keeps the order of the
// code points.
[[nodiscard]] std::string KeyFold(std::string_view text);

// The upper-case form used by UPPER in filter expressions and by the key order: valid UTF-8
// characters of the Latin, Greek and Cyrillic alphabets are upper-cased, every other byte
// (invalid UTF-8 included) stays as it is, so the result has the same character boundaries.
[[nodiscard]] std::string UpperText(std::string_view text);

// The upper-case partner of one code point (the code point itself when it has none).
[[nodiscard]] char32_t UpperChar(char32_t ch) noexcept;

// Registers "ZYNKEY" on a connection (to convert a file of the earlier layout); returns an
// SQLite result code.
int RegisterKeyCollation(sqlite3* db) noexcept;

inline constexpr const char* kKeyCollation = "ZYNKEY";

}  // namespace zyn
