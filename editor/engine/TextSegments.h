// A text with line ends cut into the lines the paragraph list makes of it.
#pragma once

#include <string_view>

namespace zyn {

// Calls f(content, breaking) for each line of text: a line ends at a line feed, or at the
// text's end, and its content is what stands before the carriage returns and line feeds
// that end it; breaking is true when such line-end characters followed, which then start
// a new paragraph (so a text ending in a lone carriage return ends with a break too).
template <typename F>
void ForEachTextLine(std::string_view text, F&& f) {
  const auto isLineEnd = [](char c) { return c == '\r' || c == '\n'; };
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t lf = text.find('\n', i);
    const std::size_t segmentEnd = lf == std::string_view::npos ? text.size() : lf + 1;
    std::size_t contentEnd = segmentEnd;
    while (contentEnd > i && isLineEnd(text[contentEnd - 1])) --contentEnd;
    f(text.substr(i, contentEnd - i), contentEnd < segmentEnd);
    i = segmentEnd;
  }
}

}  // namespace zyn
