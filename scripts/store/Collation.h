// The text order of every key: letters compared without regard to case, trailing blanks
// ignored. Used by the SQLite indexes (collation "ZYNKEY") and by the code that pages them,
// so that both always agree.
#pragma once
#include <string>
#include <string_view>

struct sqlite3;

namespace zyn {

// <0, 0 or >0. Characters follow the shared byte rule: valid UTF-8 sequences compare by their
// upper-case code point, other bytes by their Windows-1252 character upper-cased.
[[nodiscard]] int CompareKeyText(std::string_view a, std::string_view b) noexcept;

// The upper-case form used by UPPER in filter expressions and by the key order: valid UTF-8
// characters of the Latin, Greek and Cyrillic alphabets are upper-cased, every other byte
// (invalid UTF-8 included) stays as it is, so the result has the same character boundaries.
[[nodiscard]] std::string UpperText(std::string_view text);

// The upper-case partner of one code point (the code point itself when it has none).
[[nodiscard]] char32_t UpperChar(char32_t ch) noexcept;

// Registers "ZYNKEY" on a connection; returns an SQLite result code.
int RegisterKeyCollation(sqlite3* db) noexcept;

inline constexpr const char* kKeyCollation = "ZYNKEY";

}  // namespace zyn
