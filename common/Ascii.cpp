// Locale-free case folding, trimming and number conversion for ASCII text.
#include "common/Ascii.h"

#include <limits>

namespace zyn {

namespace {

// For the text of a decimal number that does not fit in a double: whether it is too large
// (rather than too small). The decimal exponent of its first significant digit decides, and
// for such a number it lies far from zero on one side or the other.
bool Overflows(std::string_view s) {
  bool point = false, significant = false;
  long long intDigits = 0, zerosAfterPoint = 0;
  std::size_t i = 0;
  for (; i < s.size() && (IsAsciiDigit(s[i]) || s[i] == '.'); ++i) {
    if (s[i] == '.') {
      point = true;
    } else if (!point) {
      if (s[i] != '0' || significant) {
        significant = true;
        ++intDigits;
      }
    } else if (!significant) {
      if (s[i] != '0')
        significant = true;
      else
        ++zerosAfterPoint;
    }
  }
  // The decimal exponent of the first significant digit, before the 'e'.
  const long long lead = intDigits > 0 ? intDigits - 1 : -(zerosAfterPoint + 1);
  long long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    for (; i < s.size() && IsAsciiDigit(s[i]); ++i) {
      if (exponent < 1000000000) exponent = exponent * 10 + (s[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  return lead + exponent > 0;
}

// Reads an unsigned number at the start of s (after any sign); 0 bytes used when there is none.
double ParseUnsigned(std::string_view s, bool hex, std::size_t& used) {
  used = 0;
  if (s.empty() || s.front() == '-' || s.front() == '+') return 0;
  double value = 0;
  const auto format = hex ? std::chars_format::hex : std::chars_format::general;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, format);
  if (ec == std::errc::invalid_argument) return 0;
  used = static_cast<std::size_t>(end - s.data());
  if (ec == std::errc::result_out_of_range) {
    const std::string_view text = s.substr(0, used);
    const bool large =
        hex ? text.find_first_of("pP") == std::string_view::npos ||
                  text.find_first_of("-", text.find_first_of("pP")) == std::string_view::npos
            : Overflows(text);
    return large ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return value;
}

}  // namespace

std::string AsciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

std::string AsciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

bool EndsWithIgnoringAsciiCase(std::string_view s, std::string_view end) noexcept {
  return s.size() >= end.size() && EqualsIgnoringAsciiCase(s.substr(s.size() - end.size()), end);
}

std::string_view TrimAscii(std::string_view s, std::string_view blanks) noexcept {
  const auto b = s.find_first_not_of(blanks);
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(blanks);
  return s.substr(b, e - b + 1);
}

std::optional<double> ParseAsciiDouble(std::string_view s) noexcept {
  bool negative = false;
  std::string_view rest = s;
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  // Only decimal digits, a point and an exponent: no "inf", "nan" or hexadecimal here.
  if (rest.empty() || !(IsAsciiDigit(rest.front()) || rest.front() == '.')) return std::nullopt;
  std::size_t used = 0;
  const double value = ParseUnsigned(rest, false, used);
  if (used == 0 || used != rest.size()) return std::nullopt;
  return negative ? -value : value;
}

double ParseAsciiDoublePrefix(std::string_view s, std::size_t* used) noexcept {
  if (used) *used = 0;
  std::size_t i = 0;
  while (i < s.size() && IsAsciiSpace(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  std::string_view rest = s.substr(i);
  std::size_t n = 0;
  double value = 0;
  const bool hexPrefix = rest.size() > 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X');
  if (hexPrefix) value = ParseUnsigned(rest.substr(2), true, n);
  if (n > 0) {
    n += 2;
  } else if (hexPrefix) {
    n = 1;  // "0x" with no hexadecimal digits after it reads as the 0 alone
    value = 0;
  } else {
    value = ParseUnsigned(rest, false, n);
  }
  if (n == 0) return 0;
  if (used) *used = i + n;
  return negative ? -value : value;
}

std::string FormatAsciiFixed(double d, int decimals) {
  char buffer[400];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return {};
  return std::string(buffer, end);
}

}  // namespace zyn
