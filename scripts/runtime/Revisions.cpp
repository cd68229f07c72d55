// Revision numbers as Major.Minor.Subminor.
#include "scripts/runtime/Revisions.h"

#include "common/Ascii.h"

#include <array>

namespace zyn {

namespace {

// Pads with zeros: 7 becomes "007". part must lie in 0 to 999, since a fourth character would make
// 3 - s.size() wrap around to a huge count.
std::string ThreeDigits(std::int64_t part) {
  std::string s = std::to_string(part);
  return std::string(3 - s.size(), '0') + s;
}

// Digits of one part, at most maxDigits of them; std::nullopt for anything else.
std::optional<std::int64_t> PartValue(std::string_view part, std::size_t maxDigits) {
  // The limit on digits also keeps the sum below from overflowing.
  if (part.empty() || part.size() > maxDigits) return std::nullopt;
  std::int64_t value = 0;
  for (char c : part) {
    if (!IsAsciiDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::string GroupedRevision(std::int32_t revision) {
  // Through 64 bits, so that the most negative value has a magnitude.
  std::int64_t v = revision;
  const bool negative = v < 0;
  if (negative) v = -v;
  // Only the first part goes without padding: 1002003 gives "1.002.003" and -5 gives "-0.000.005".
  const std::string out = std::to_string(v / 1000000) + "." + ThreeDigits(v / 1000 % 1000) + "." +
                          ThreeDigits(v % 1000);
  return negative ? "-" + out : out;
}

std::string FormatRevision(std::int32_t revision) {
  std::string s = GroupedRevision(revision);
  // Pads on the left so that revisions line up at the right; a longer one is not cut.
  if (s.size() < kRevisionWidth) s.insert(0, kRevisionWidth - s.size(), ' ');
  return s;
}

std::optional<std::int32_t> ParseRevision(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // A blank field counts as revision 0, not as an error.
  if (text.empty()) return 0;
  bool negative = false;
  if (text.front() == '-') {
    negative = true;
    // What follows must start with a digit: "-" alone and "- 5" are refused by PartValue.
    text.remove_prefix(1);
  }
  std::int64_t value = 0;
  if (text.find('.') == std::string_view::npos) {
    // Plain digits are the number itself; eleven digits already pass every 32-bit value.
    const std::optional<std::int64_t> plain = PartValue(text, 11);
    if (!plain) return std::nullopt;
    value = *plain;
  } else {
    std::array<std::string_view, 3> parts;
    std::size_t count = 0;
    for (std::string_view rest = text;;) {
      // A fourth part is refused before it could be written past the array.
      if (count == parts.size()) return std::nullopt;
      const std::size_t dot = rest.find('.');
      parts[count++] = rest.substr(0, dot);
      if (dot == std::string_view::npos) break;
      rest.remove_prefix(dot + 1);
    }
    // Parts count as numbers, not as padded digits: "1.2" is 1002000, the same as "1.002.000".
    // Four digits are enough for the first part, as the largest revision is 2147.483.647.
    const std::optional<std::int64_t> major = PartValue(parts[0], 4);
    const std::optional<std::int64_t> minor = PartValue(parts[1], 3);
    const std::optional<std::int64_t> subminor =
        count == 3 ? PartValue(parts[2], 3) : std::optional<std::int64_t>(0);
    if (!major || !minor || !subminor) return std::nullopt;
    value = *major * 1000000 + *minor * 1000 + *subminor;
  }
  if (negative) value = -value;
  // Checked after the sign is applied, as the negative side reaches one further: "-2147.483.648"
  // passes, "2147.483.648" does not.
  if (value > 2147483647LL || value < -2147483648LL) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace zyn
