// Locale-free text helpers for the ASCII parts of names, keywords, settings and numbers.
#pragma once
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace zyn {

// The C library's <cctype> and number functions follow the user's locale once Qt has set it:
// under tr_TR the upper case of 'i' is no ASCII letter, under de_DE the decimal point is a
// comma. Names, keywords, settings keys and stored numbers are ASCII whatever the locale, so
// these helpers look at ASCII only and leave every other byte as it is.

[[nodiscard]] constexpr bool IsAsciiDigit(char c) noexcept {
  return c >= '0' && c <= '9';
}
[[nodiscard]] constexpr bool IsAsciiUpper(char c) noexcept {
  return c >= 'A' && c <= 'Z';
}
[[nodiscard]] constexpr bool IsAsciiLower(char c) noexcept {
  return c >= 'a' && c <= 'z';
}
[[nodiscard]] constexpr bool IsAsciiAlpha(char c) noexcept {
  return IsAsciiUpper(c) || IsAsciiLower(c);
}
[[nodiscard]] constexpr bool IsAsciiAlnum(char c) noexcept {
  return IsAsciiAlpha(c) || IsAsciiDigit(c);
}
// Space, tab, line feed, vertical tab, form feed and carriage return.
[[nodiscard]] constexpr bool IsAsciiSpace(char c) noexcept {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
[[nodiscard]] constexpr char AsciiUpper(char c) noexcept {
  return IsAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
[[nodiscard]] constexpr char AsciiLower(char c) noexcept {
  return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}
// The value of a hexadecimal digit of either case, or -1.
[[nodiscard]] constexpr int AsciiHexValue(char c) noexcept {
  if (IsAsciiDigit(c)) return c - '0';
  c = AsciiLower(c);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

[[nodiscard]] std::string AsciiUpper(std::string_view s);
[[nodiscard]] std::string AsciiLower(std::string_view s);
[[nodiscard]] bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept;
[[nodiscard]] bool EndsWithIgnoringAsciiCase(std::string_view s, std::string_view end) noexcept;

// The blanks of a line in a settings file or a table: space and tab.
inline constexpr std::string_view kAsciiBlanks = " \t";

// s without the given characters at either end.
[[nodiscard]] std::string_view TrimAscii(std::string_view s,
                                         std::string_view blanks = kAsciiBlanks) noexcept;

// The whole of s as an integer in decimal ("-12"; no blanks, no '+'), or nullopt when s holds
// anything else or the value does not fit in T.
template <typename T>
[[nodiscard]] std::optional<T> ParseAsciiInteger(std::string_view s) noexcept {
  static_assert(std::is_integral_v<T>);
  T value{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// The whole of s as a decimal floating-point number with '.' as the decimal point ("1.5",
// "-2", "3e8", "1."; a leading '+' is allowed, blanks are not). A value too large for a double
// gives an infinity of its sign, one too small a zero of its sign; nullopt when s is no number.
[[nodiscard]] std::optional<double> ParseAsciiDouble(std::string_view s) noexcept;

// The number at the start of s as the C library reads it in the "C" locale: leading white
// space skipped, an optional sign, a decimal or "0x" hexadecimal number, "inf" or "nan". The
// count of bytes read goes to used (0 and a result of 0 when s starts with no number).
[[nodiscard]] double ParseAsciiDoublePrefix(std::string_view s,
                                            std::size_t* used = nullptr) noexcept;

// d in fixed notation with the given digits after the point and '.' as the point ("1.500000").
[[nodiscard]] std::string FormatAsciiFixed(double d, int decimals = 6);

}  // namespace zyn
