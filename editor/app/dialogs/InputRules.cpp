// Reading the numbers of the input boxes, locale-free.
#include "editor/app/dialogs/InputRules.h"

#include "common/Translate.h"

#include <algorithm>
#include <charconv>

namespace zyn {

namespace {

// Reads whole numbers from typed text and words the refusal when a line number cannot be used.
// ParseDecimal does the reading, GoToLineTarget adds the range, and GoToLineRefusal calls
// GoToLineTarget itself so that both agree on what is acceptable. Only spaces and tabs are
// trimmed.
std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Digits with an optional sign: a number, though perhaps one too large for a line.
bool LooksLikeNumber(std::string_view text) {
  // Tells "99999999999", which ParseDecimal rejects as too large, from "abc", so that each gets
  // its fitting message.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
  text = TrimBlanks(text);
  // from_chars takes a minus but no plus.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text: "12a" reads as 12 but stops before the "a". A value
  // beyond 32 bits sets the error.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
  return value;
}

std::optional<std::int32_t> GoToLineTarget(std::string_view text, std::int32_t lineCount) {
  const std::optional<std::int32_t> line = ParseDecimal(text);
  if (!line || *line < 1 || *line > lineCount) return {};
  return line;
}

std::string GoToLineRefusal(std::string_view text, std::int32_t lineCount) {
  // An empty result means that the line can be gone to.
  if (GoToLineTarget(text, lineCount)) return {};
  const std::string last = std::to_string(lineCount);
  text = TrimBlanks(text);
  if (text.empty())
    return FillNumbered(Translate("InputRules", "Enter a line number from 1 to %1."), {last});
  if (!LooksLikeNumber(text))
    return FillNumbered(
        Translate("InputRules", "\"%1\" is not a line number: enter a number from 1 to %2."),
        {text, last});
  // Reached by numbers out of range: with 10 lines, "0", "11" and "-3" end here.
  return FillNumbered(Translate("InputRules", "There is no line %1: the text has lines 1 to %2."),
                      {text, last});
}

}  // namespace zyn
