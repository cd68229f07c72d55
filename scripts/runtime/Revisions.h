// Revision numbers shown right-aligned in 12 positions with digits grouped by threes and "."
// between the groups (1,002,003 reads "   1.002.003"), and entered the same way.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zyn {

inline constexpr std::size_t kRevisionWidth = 12;

// The grouped number, padded on the left to 12 positions (longer when a negative number of
// ten digits needs 14).
[[nodiscard]] std::string FormatRevision(std::int32_t revision);
// The grouped number without padding.
[[nodiscard]] std::string GroupedRevision(std::int32_t revision);

// Entry: an optional "-" then digits, with "." between groups of three (every group after the
// first has exactly three digits) or no separators at all; blanks around are ignored; blank
// text is 0. std::nullopt for other text and for numbers outside the 32-bit range.
[[nodiscard]] std::optional<std::int32_t> ParseRevision(std::string_view text);

}  // namespace zyn
