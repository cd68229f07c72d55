// Reading a text file into viewer rows, and finding and moving among them.
#include "scripts/runtime/TextRows.h"

#include "common/TextCodec.h"
#include "scripts/store/Collation.h"
#include "scripts/store/TextLineFile.h"

#include <algorithm>

namespace zyn {

TTextRows::TTextRows(std::vector<std::string> lines) {
  for (const std::string& line : lines) Add(line);
}

void TTextRows::Add(std::string_view line) {
  const std::string text = DecodeToUtf8(line);
  // Counted before the cut, so that IsCut can tell: a line of 300 characters gives a row of 255
  // and a count of 300. Both vectors grow together here, and one index must keep meaning the same
  // line in both.
  const std::size_t chars = CharCount(text);
  rows_.push_back(text.substr(0, CharToByte(text, kTextRowChars)));
  lineChars_.push_back(chars);
}

TStoreResult TTextRows::Load(TTextLineFile& file) {
  rows_.clear();
  lineChars_.clear();
  file.Rewind();
  std::string line;
  while (file.ReadNext(line)) Add(line);
  // ReadNext says false both at the end and on a failing read; only the second is a failure.
  if (!file.LastFailure()) {
    rows_.clear();
    lineChars_.clear();
    return TStoreResult::Failure(scError, file.LastFailure().errorText);
  }
  return TStoreResult::Success();
}

std::optional<std::size_t> TTextRows::Find(std::string_view text, std::size_t from,
                                           TFindDirection direction, TMatchCase match) const {
  if (text.empty() || rows_.empty()) return std::nullopt;
  // The wanted text is folded once, while each tested row is folded anew in holds.
  const std::string wanted = match == mcMatchCase ? std::string(text) : UpperText(text);
  const auto holds = [&](std::size_t row) {
    if (match == mcMatchCase) return rows_[row].find(wanted) != std::string::npos;
    return UpperText(rows_[row]).find(wanted) != std::string::npos;
  };
  if (direction == fdDown) {
    // Going down, a start past the last row tests nothing and finds nothing; going up, such a
    // start is moved to the last row.
    for (std::size_t row = from; row < rows_.size(); ++row)
      if (holds(row)) return row;
  } else {
    if (from >= rows_.size()) from = rows_.size() - 1;
    // The index is unsigned, so it is tested before it is lowered: from 2 the rows 2, 1 and 0 are
    // tried, then the loop stops.
    for (std::size_t row = from + 1; row-- > 0;)
      if (holds(row)) return row;
  }
  return std::nullopt;
}

std::optional<std::size_t> TTextRows::RowOfLine(std::int64_t line) const {
  if (line < 1 || rows_.empty()) return std::nullopt;
  const auto last = static_cast<std::int64_t>(rows_.size());
  return static_cast<std::size_t>(std::min(line, last) - 1);
}

std::size_t TTextRows::PageDown(std::size_t row, std::size_t pageRows) const {
  if (rows_.empty()) return 0;
  const std::size_t step = std::max<std::size_t>(pageRows, 1);
  const std::size_t last = rows_.size() - 1;
  // The distance to the end is compared instead of row + step, which could wrap for a huge page.
  // With 10 rows and pages of 4, row 3 goes to 7, and 7 goes to 9.
  return row >= last || last - row < step ? last : row + step;
}

std::size_t TTextRows::PageUp(std::size_t row, std::size_t pageRows) const {
  if (rows_.empty()) return 0;
  const std::size_t step = std::max<std::size_t>(pageRows, 1);
  row = std::min(row, rows_.size() - 1);
  return row < step ? 0 : row - step;
}

std::vector<std::size_t> TTextRows::RowsOfLines(std::int64_t first, std::int64_t last) const {
  if (first > last) std::swap(first, last);
  const auto count = static_cast<std::int64_t>(rows_.size());
  first = std::max<std::int64_t>(first, 1);
  last = std::min(last, count);
  std::vector<std::size_t> rows;
  for (std::int64_t line = first; line <= last; ++line)
    rows.push_back(static_cast<std::size_t>(line - 1));
  return rows;
}

}  // namespace zyn
