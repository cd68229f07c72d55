// Reading the numbers of the input boxes, locale-free.
#include "editor/app/dialogs/InputRules.h"

#include <charconv>

namespace zyn {

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // from_chars takes a minus but no plus.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  // " +12 " has become "12" by now, but "+-5" still has its plus, which makes from_chars fail.
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses "12a", where from_chars reads 12 and stops at the letter. A number too
  // large for 32 bits arrives here as an error.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
  return value;
}

std::optional<std::int32_t> GoToLineTarget(std::string_view text, std::int32_t lineCount) {
  const std::optional<std::int32_t> line = ParseDecimal(text);
  // A lineCount of 0 refuses every number.
  if (!line || *line < 1 || *line > lineCount) return {};
  return line;
}

}  // namespace zyn
