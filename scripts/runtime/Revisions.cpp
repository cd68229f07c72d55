// Revision numbers grouped by threes.
#include "scripts/runtime/Revisions.h"

#include "common/Ascii.h"

namespace zyn {

// Writes revision numbers with a point between groups of three digits and reads them back.
// FormatRevision pads the grouped form with blanks on the left; ParseRevision drops outer blanks,
// takes grouped or plain digits and refuses what does not fit in 32 bits.
std::string GroupedRevision(std::int32_t revision) {
  const bool negative = revision < 0;
  // Through 64 bits, so that the most negative value has a magnitude.
  std::int64_t v = revision;
  if (negative) v = -v;
  std::string digits = std::to_string(v);
  std::string out;
  // The first group takes the digits left over: 1234567 has 7, and 7 % 3 = 1 gives 1.234.567.
  const std::size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out = digits.substr(0, first);
  for (std::size_t i = first; i < digits.size(); i += 3) out += "." + digits.substr(i, 3);
  return negative ? "-" + out : out;
}

std::string FormatRevision(std::int32_t revision) {
  std::string s = GroupedRevision(revision);
  if (s.size() < kRevisionWidth) s.insert(0, kRevisionWidth - s.size(), ' ');
  return s;
}

std::optional<std::int32_t> ParseRevision(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Blank text counts as revision 0, but a lone minus is refused below.
  if (text.empty()) return 0;
  bool negative = false;
  if (text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  const bool grouped = text.find('.') != std::string_view::npos;
  std::int64_t value = 0;
  std::size_t groupLen = 0;
  bool firstGroup = true;
  for (char c : text) {
    if (c == '.') {
      // The first group has one to three digits, later ones exactly three, so 12.34.567 fails at
      // its second point.
      if (groupLen == 0 || groupLen > 3 || (!firstGroup && groupLen != 3)) return std::nullopt;
      firstGroup = false;
      groupLen = 0;
      continue;
    }
    if (!IsAsciiDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    ++groupLen;
    // 2147483648 may pass here because it is valid after a minus; the sign is considered after the
    // loop.
    if (value > 2147483648LL) return std::nullopt;
  }
  if (grouped && groupLen != 3) return std::nullopt;
  if (groupLen == 0) return std::nullopt;
  if (negative) value = -value;
  if (value > 2147483647LL || value < -2147483648LL) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace zyn
