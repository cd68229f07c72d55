// The rows of the text viewer: reading lines cut to a row's width, finding, paging and
// going to a line.
#include "scripts/runtime/TextRows.h"

#include "scripts/store/TextLineFile.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace zyn;

// Loads text files into TTextRows and checks what the viewer shows, then searches and moves
// through rows built directly from strings. Loading runs from bytes on disk through TTextLineFile
// to rows, with each line's full length kept beside its cut text. Rows count from 0 and lines from
// 1, and the paging and line tests rest on that difference. Positions past the end are mostly
// pulled back to the last row, while a search without a match or a line below 1 gives no row.
std::string Repeat(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(TTextRows, LoadCutsEachLineToARowAndKeepsItsLength) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> rows;
    std::vector<std::size_t> lineChars;
  };
  const std::string a300 = Repeat("a", 300);
  // These 300 characters take 600 bytes; the row keeps 255 characters, which is 510 bytes, so a
  // cut counted in bytes would show at once.
  const std::string e300 = Repeat("\xC3\xA9", 300);  // é, two bytes each
  // lineChars holds the length before the cut, so the 300-character line shows 255 characters but
  // still reports 300. A final line end adds no empty row, whereas an empty line in the middle
  // does.
  const Case cases[] = {
      {"empty file", "", {}, {}},
      {"one line without a line end", "MIT", {"MIT"}, {3}},
      {"CR LF and LF ends, an empty line", "one\r\n\r\ntwo\n", {"one", "", "two"}, {3, 0, 3}},
      {"300 characters show 255", a300 + "\nnext", {Repeat("a", 255), "next"}, {300, 4}},
      {"exactly 255 are not cut", Repeat("b", 255), {Repeat("b", 255)}, {255}},
      {"256 are cut by one", Repeat("c", 256), {Repeat("c", 255)}, {256}},
      {"cut at a character, not a byte", e300, {Repeat("\xC3\xA9", 255)}, {300}},
      {"a Windows-1252 byte shows as its character", "caf\xE9", {"caf\xC3\xA9"}, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const zyn::test::ScratchDir dir("rows");
    const std::string path = dir / "SCRIPT.LIC";
    // Binary mode keeps CR LF as written, and the temporary stream is closed by the end of the
    // statement, before the file is opened for loading.
    std::ofstream(path, std::ios::binary) << c.bytes;
    TTextLineFile file(path, "SCRIPT.LIC");
    ASSERT_TRUE(file.Open(laReadOnly).Ok());
    TTextRows rows;
    ASSERT_TRUE(rows.Load(file).Ok());
    EXPECT_EQ(rows.Rows(), c.rows);
    std::vector<std::size_t> chars;
    for (std::size_t r = 0; r < rows.Count(); ++r) chars.push_back(rows.LineChars(r));
    EXPECT_EQ(chars, c.lineChars);
    file.Close();
    // The viewer only reads: the file keeps every byte of its long lines.
    std::ifstream in(path, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, c.bytes);
  }
}

TEST(TTextRows, LoadOfAFolderFailsWithTheEnginesWords) {
  const zyn::test::ScratchDir dir("folder");
  TTextLineFile file(dir.Path().string(), "SCRIPT.LIC");
  // A folder opens for reading on Linux; its first read fails.
  if (!file.Open(laReadOnly).Ok()) GTEST_SKIP() << "the folder did not open";
  TTextRows rows;
  const TStoreResult result = rows.Load(file);
  EXPECT_FALSE(result.Ok());
  EXPECT_FALSE(result.errorText.empty());
  // A failed load leaves no rows behind, so the caller must look at the result to tell it from an
  // empty file.
  EXPECT_TRUE(rows.Empty());
}

TEST(TTextRows, FindWithAndWithoutCaseInBothDirections) {
  const TTextRows rows({"Permission is hereby granted", "the SOFTWARE", "software is",
                        "THE SOFTWARE IS PROVIDED", "\xCE\xB1\xCE\xB2\xCE\xB3 greek"});
  struct Case {
    const char* name;
    const char* text;
    std::size_t from;
    TFindDirection direction;
    TMatchCase match;
    std::optional<std::size_t> found;
  };
  // The search begins with the start row itself and does not wrap around. Going up from row 2 for
  // "SOFTWARE" with case matched, row 2 holds only "software is", so row 1 is found; going down
  // from row 4 for "software" gives nothing, although rows 1 to 3 match.
  const Case cases[] = {
      {"down, case ignored: the first from row 0", "software", 0, fdDown, mcIgnoreCase, 1},
      {"down, case matched skips SOFTWARE", "software", 0, fdDown, mcMatchCase, 2},
      {"the start row itself counts", "software", 2, fdDown, mcMatchCase, 2},
      {"down past the last match", "software", 4, fdDown, mcIgnoreCase, std::nullopt},
      {"up, case ignored", "software", 4, fdUp, mcIgnoreCase, 3},
      {"up, case matched", "SOFTWARE", 2, fdUp, mcMatchCase, 1},
      {"up from the top without a match above", "granted", 0, fdUp, mcIgnoreCase, 0},
      {"up with nothing above", "SOFTWARE IS", 2, fdUp, mcMatchCase, std::nullopt},
      {"up from past the end starts at the last row", "greek", 99, fdUp, mcIgnoreCase, 4},
      {"Greek letters fold too", "\xCE\x91\xCE\x92", 0, fdDown, mcIgnoreCase, 4},
      {"Greek letters matched by case", "\xCE\x91\xCE\x92", 0, fdDown, mcMatchCase, std::nullopt},
      {"an empty text finds nothing", "", 0, fdDown, mcIgnoreCase, std::nullopt},
      {"a text in no row", "warranty", 0, fdDown, mcIgnoreCase, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rows.Find(c.text, c.from, c.direction, c.match), c.found);
  }
  EXPECT_EQ(TTextRows().Find("x", 0, fdUp, mcIgnoreCase), std::nullopt);
}

TEST(TTextRows, LinesPagesAndRanges) {
  const TTextRows rows(std::vector<std::string>(10, "line"));
  struct LineCase {
    std::int64_t line;
    std::optional<std::size_t> row;
  };
  for (const LineCase& c : {LineCase{1, 0}, LineCase{10, 9}, LineCase{11, 9}, LineCase{1000000, 9},
                            LineCase{0, std::nullopt}, LineCase{-5, std::nullopt}}) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(rows.RowOfLine(c.line), c.row);
  }
  EXPECT_EQ(TTextRows().RowOfLine(1), std::nullopt);

  struct PageCase {
    const char* name;
    std::size_t row, pageRows, down, up;
  };
  // A page moves by pageRows, but at least by one, and stops at rows 0 and 9: from row 6 by 4,
  // down would be 10 and becomes 9, up is 2. A start past the end counts as the last row, so 40
  // goes up to 9 - 4 = 5.
  const PageCase pages[] = {
      {"from the top by 4", 0, 4, 4, 0},
      {"from the middle by 4", 5, 4, 9, 1},
      {"one short of a page from the end", 6, 4, 9, 2},
      {"from the bottom", 9, 4, 9, 5},
      {"a page larger than the rows", 3, 50, 9, 0},
      {"a page of no rows moves by one", 3, 0, 4, 2},
      {"from past the end", 40, 4, 9, 5},
  };
  for (const PageCase& c : pages) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rows.PageDown(c.row, c.pageRows), c.down);
    EXPECT_EQ(rows.PageUp(c.row, c.pageRows), c.up);
  }

  using Rows = std::vector<std::size_t>;
  EXPECT_EQ(rows.RowsOfLines(2, 4), (Rows{1, 2, 3}));
  EXPECT_EQ(rows.RowsOfLines(4, 2), (Rows{1, 2, 3})) << "either order";
  EXPECT_EQ(rows.RowsOfLines(-3, 2), (Rows{0, 1})) << "kept inside the rows";
  EXPECT_EQ(rows.RowsOfLines(9, 400), (Rows{8, 9}));
  EXPECT_EQ(rows.RowsOfLines(11, 20), Rows{}) << "wholly past the end";
}

}  // namespace
