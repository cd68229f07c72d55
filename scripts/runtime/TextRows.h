// The rows of a text-file viewer (the licence window): one row per line of a text-line file,
// cut to the width of a row, with the finding, paging and line jumps the viewer offers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scripts/store/StoreResult.h"

namespace zyn {

class TTextLineFile;

// The characters a row shows of its line; the rest of a longer line stays in the file.
inline constexpr std::size_t kTextRowChars = 255;

enum TFindDirection : std::uint8_t { fdDown, fdUp };
enum TMatchCase : std::uint8_t { mcIgnoreCase, mcMatchCase };

// The rows are valid UTF-8: a line's bytes are read with the suite's character rule (UTF-8,
// else Windows-1252), so any file shows, and each row holds at most kTextRowChars characters
// of its line. Row numbers are 0-based here; the user sees line numbers from 1.
class TTextRows {
public:
  TTextRows() = default;
  explicit TTextRows(std::vector<std::string> lines);

  // Reads every line of an open file from its first line. On a read error the rows read so
  // far are dropped and the engine's words are returned.
  TStoreResult Load(TTextLineFile& file);

  [[nodiscard]] std::size_t Count() const noexcept { return rows_.size(); }
  [[nodiscard]] bool Empty() const noexcept { return rows_.empty(); }
  [[nodiscard]] const std::string& Row(std::size_t row) const { return rows_.at(row); }
  [[nodiscard]] const std::vector<std::string>& Rows() const noexcept { return rows_; }
  // The characters of the line a row stands for: more than the row shows when it was cut.
  [[nodiscard]] std::size_t LineChars(std::size_t row) const { return lineChars_.at(row); }
  [[nodiscard]] bool IsCut(std::size_t row) const { return LineChars(row) > kTextRowChars; }

  // The first row from `from` on in the direction (from itself included) whose text holds
  // `text`; std::nullopt when none does or text is empty. Ignoring case folds letters of the
  // Latin, Greek and Cyrillic alphabets as the list keys do.
  [[nodiscard]] std::optional<std::size_t> Find(std::string_view text, std::size_t from,
                                                TFindDirection direction, TMatchCase match) const;

  // The row of a line number the user gave (1 is the first line): past the end is the last
  // row. std::nullopt for a number below 1 or when there are no rows.
  [[nodiscard]] std::optional<std::size_t> RowOfLine(std::int64_t line) const;

  // A page down or up from row, for pages of pageRows rows (at least 1), kept inside the rows.
  [[nodiscard]] std::size_t PageDown(std::size_t row, std::size_t pageRows) const;
  [[nodiscard]] std::size_t PageUp(std::size_t row, std::size_t pageRows) const;

  // The rows of lines first to last (1-based, either order), kept inside the rows; empty
  // when the range lies wholly outside them.
  [[nodiscard]] std::vector<std::size_t> RowsOfLines(std::int64_t first, std::int64_t last) const;

private:
  void Add(std::string_view line);

  std::vector<std::string> rows_;
  std::vector<std::size_t> lineChars_;
};

}  // namespace zyn
