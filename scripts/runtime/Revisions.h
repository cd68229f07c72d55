// Revision numbers as Major.Minor.Subminor: the number is major x 1,000,000 + minor x 1,000 +
// subminor, shown right-aligned in 12 positions with minor and subminor in three digits each
// (1,002,003 reads "   1.002.003", 1,000 reads "   0.001.000"), and entered the same way.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zyn {

inline constexpr std::size_t kRevisionWidth = 12;

// The three-part form, padded on the left to 12 positions (13 for the most negative numbers).
[[nodiscard]] std::string FormatRevision(std::int32_t revision);
// The three-part form without padding.
[[nodiscard]] std::string GroupedRevision(std::int32_t revision);

// Entry: an optional "-", then either plain digits (the number itself) or Major.Minor or
// Major.Minor.Subminor, where minor and subminor have one to three digits each ("1.2.3" is
// 1,002,003, "1.5" is 1,005,000) and major at most four; blanks around are ignored; blank text
// is 0. std::nullopt for other text and for numbers outside the 32-bit range.
[[nodiscard]] std::optional<std::int32_t> ParseRevision(std::string_view text);

}  // namespace zyn
