// What the program's input boxes take: decimal integers, and the line numbers of Go to line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zyn {

// A decimal integer with an optional sign, blanks around it allowed; nothing for any other
// text, and for a number beyond the range of std::int32_t.
[[nodiscard]] std::optional<std::int32_t> ParseDecimal(std::string_view text);

// The line Go to line moves to: the number when it lies in 1 .. lineCount, else nothing.
[[nodiscard]] std::optional<std::int32_t> GoToLineTarget(std::string_view text,
                                                         std::int32_t lineCount);
// Why Go to line cannot take the text, for the user; empty when GoToLineTarget takes it.
[[nodiscard]] std::string GoToLineRefusal(std::string_view text, std::int32_t lineCount);

}  // namespace zyn
