// The reading rules of an import, line by line.
#include "scripts/runtime/ImportText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TextCodec.h"

namespace {

using namespace zyn;

// Joins lines into one source text and checks what is kept, cut and counted on the way. Lines go
// one at a time into TImportText, which limits each to 255 characters and the whole to 32,000, and
// counts in characters rather than bytes. A caller asks IsFull before adding more and reports
// leftover lines with MarkMoreAfterFull. ImportCutNotice then turns the recorded cuts into a
// message.
TImportText Assemble(const std::vector<std::string>& lines) {
  TImportText text;
  for (const std::string& line : lines) text.AddLine(line);
  return text;
}

TEST(TImportText, FollowsTheReadingRules) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string text;
    std::size_t linesCut;
  };
  const std::string x300(300, 'x');
  // A line is cut at 255 first and loses its trailing blanks afterwards. In the case of 250
  // letters, 10 blanks and a "q", the cut leaves 5 blanks, which then go; the lost "q" makes it
  // count as cut. Where only blanks lie beyond 255, nothing counts as lost.
  const Case cases[] = {
      {"first line blank: two lines joined", {"", "second", "third"}, "second\r\nthird", 0},
      {"leading blank lines of blanks dropped", {"   ", "", "  a"}, "  a", 0},
      {"later blank lines stay empty", {"a", "", "   ", "b"}, "a\r\n\r\n\r\nb", 0},
      {"trailing blanks dropped", {"a   ", "b  ", "c "}, "a\r\nb\r\nc", 0},
      {"tabs are not blanks", {"a\t", "b"}, "a\t\r\nb", 0},
      {"a 300-character line keeps 255", {x300}, std::string(255, 'x'), 1},
      {"cut blanks are no loss",
       {std::string(255, 'y') + std::string(40, ' ')},
       std::string(255, 'y'),
       0},
      {"cut at 255 then trailing blanks dropped",
       {std::string(250, 'z') + std::string(10, ' ') + "q"},
       std::string(250, 'z'),
       1},
      {"trailing empty lines stay", {"a", ""}, "a\r\n", 0},
      {"no lines at all", {}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TImportText text = Assemble(c.lines);
    EXPECT_EQ(text.Text(), c.text);
    // The byte size serves as the character count only because these cases are plain ASCII.
    EXPECT_EQ(text.Characters(), c.text.size());
    EXPECT_EQ(text.LinesCut(), c.linesCut);
    EXPECT_FALSE(text.TextCut());
    EXPECT_EQ(text.HasText(), !c.text.empty());
  }
}

TEST(TImportText, CountsCharactersNotBytes) {
  // 300 two-byte characters in UTF-8: the line keeps 255 characters, 510 bytes.
  std::string accents;
  for (int i = 0; i < 300; ++i) accents += "\xC3\xA9";
  TImportText text = Assemble({accents});
  EXPECT_EQ(text.Characters(), 255u);
  EXPECT_EQ(text.Text().size(), 510u);
  EXPECT_EQ(text.LinesCut(), 1u);

  // Windows-1252 bytes arrive as their characters, written as UTF-8.
  text = Assemble({"caf\xE9 \x80 na\xEFve", "caf\xC3\xA9"});
  EXPECT_EQ(text.Text(), "caf\xC3\xA9 \xE2\x82\xAC na\xC3\xAFve\r\ncaf\xC3\xA9");
}

TEST(TImportText, StopsAtThirtyTwoThousandCharacters) {
  // 40,000 characters without blanks, in lines of 200: 32000 characters of the joined text.
  std::vector<std::string> lines(200, std::string(200, 'w'));
  std::string joined;
  TImportText text;
  bool fullSeen = false;
  for (const std::string& line : lines) {
    if (!joined.empty()) joined += "\r\n";
    joined += line;
    if (text.IsFull()) {
      fullSeen = true;
      // The text cannot know by itself that the file goes on; the reading loop has to tell it
      // before it stops.
      text.MarkMoreAfterFull();
      break;
    }
    text.AddLine(line);
  }
  EXPECT_TRUE(fullSeen) << "reading stops once the text is full";
  EXPECT_EQ(text.Text(), joined.substr(0, 32000));
  EXPECT_EQ(text.Characters(), 32000u);
  EXPECT_TRUE(text.TextCut());
  EXPECT_EQ(ImportCutNotice(text),
            "The file holds more than a source can take in: only its first 32,000 characters "
            "were imported.");
}

TEST(TImportText, ABlankEndAtTheLimitMakesRoomAgain) {
  // 31,900 characters, then a line that reaches the limit with blanks: the next join drops
  // those blanks and fills the room again, so the text is not full yet.
  TImportText text;
  text.AddLine(std::string(156, 'a'));
  // The count comes to 156 + 124 * (2 + 254) = 31,900, since each further line brings its CR LF
  // along.
  for (int i = 0; i < 124; ++i) text.AddLine(std::string(254, 'a'));
  ASSERT_EQ(text.Characters(), 31900u);
  // This line is exactly 255 characters, so the line limit takes nothing. With the join it would
  // reach 32,157, and what passes 32,000 is blank.
  text.AddLine(std::string(10, 'b') + std::string(245, ' '));
  EXPECT_FALSE(text.IsFull()) << "ends in blanks at the limit";
  EXPECT_FALSE(text.TextCut()) << "only blanks fell off";
  text.AddLine("c");
  // The blanks are gone: 31,900 + 2 + 10 for the line of b, then 2 + 1 for the "c".
  EXPECT_EQ(text.Characters(), 31915u);
  const std::string result = text.Text();
  EXPECT_EQ(result.substr(result.size() - 13), "bbbbbbbbbb\r\nc");
  EXPECT_FALSE(text.IsFull());
}

TEST(TImportText, NoticeNamesEveryCut) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* notice;
  };
  // One character over the limit is enough to count as a cut.
  const std::string longLine(256, 'l');
  const Case cases[] = {
      {"nothing cut", {"a", "b"}, ""},
      {"one line",
       {longLine, "b"},
       "1 line of the file was longer than 255 characters and was cut there."},
      {"two lines",
       {longLine, longLine},
       "2 lines of the file were longer than 255 characters and were cut there."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ImportCutNotice(Assemble(c.lines)), c.notice);
  }
  TImportText dropped;
  // The line itself is short, so only the flag can reveal the loss. A reader that holds just part
  // of a huge line passes it this way.
  dropped.AddLine("short", /*droppedText=*/true);
  EXPECT_EQ(dropped.LinesCut(), 1u) << "the reader read past text of the line";
}

}  // namespace
