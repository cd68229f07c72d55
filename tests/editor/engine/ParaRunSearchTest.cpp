// The run scan against the searcher's own Find: on random buffers of every length around the
// scan's 16-byte steps, and on paragraph lists whose texts lie next to each other in memory
// with stale copies of the pattern in the room behind shortened paragraphs.
#include "editor/engine/ParaRunSearch.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace zyn;

namespace {

// Holds the run scan to the answers of the plain searcher, first on single buffers and then on
// lists that are edited between searches. The pattern table feeds both comparisons; for lists,
// Expected asks Find of one paragraph after another and so gives the answer that SkipToOccurrence
// must reach. The generators start from fixed seeds, so a failure comes back on the next run. The
// last test covers patterns the scan cannot take whole, which are cut down to an ASCII stretch.
struct TPattern {
  const char* name;
  const char* text;
  bool matchCase;
};

// The characters @ and ` differ only in the bit that separates upper from lower case ASCII
// letters, yet they are no letters, so a search in any case must still tell them apart.
const TPattern patterns[] = {
    {"one letter, exact", "a", true},
    {"one letter, any case", "B", false},
    {"word, exact", "ab-", true},
    {"word, any case", "aBc", false},
    {"digits and blanks, any case", "1 2", false},
    {"at and grave accent, any case", "@`", false},
    {"longer than a step, any case", "abcabcabcabcabcabcab", false},
};

std::string RandomText(std::mt19937& rnd, std::size_t length) {
  static const char alphabet[] = "abcABC12 -@`\xC3\xA9";
  std::string s;
  // The - 1 keeps the terminator out of the draw. The two bytes of the accented letter are drawn
  // singly, so the text also holds broken UTF-8.
  for (std::size_t k = 0; k < length; ++k) s += alphabet[rnd() % (sizeof alphabet - 1)];
  return s;
}

TEST(TParaRunSearch, ScanFindsWhatFindFinds) {
  std::mt19937 rnd(5);
  for (const TPattern& p : patterns) {
    SCOPED_TRACE(p.name);
    const TBmhSearcher searcher(p.text, p.matchCase);
    const TParaRunSearch runs(searcher);
    ASSERT_TRUE(runs.Usable());
    // Lengths run from the empty buffer to 69, which is four whole steps of 16 and a rest of 5.
    for (std::size_t length = 0; length < 70; ++length) {
      for (int round = 0; round < 30; ++round) {
        const std::string text = RandomText(rnd, length);
        ASSERT_EQ(runs.Scan(text.data(), text.size()), searcher.Find(text.data(), text.size()))
            << "\"" << text << "\"";
      }
    }
  }
}

TEST(TParaRunSearch, PatternsFoldedBeyondAsciiAreLeftToTheSearcher) {
  EXPECT_FALSE(TParaRunSearch(TBmhSearcher("caf\xC3\xA9", false)).Usable());
  EXPECT_TRUE(TParaRunSearch(TBmhSearcher("caf\xC3\xA9", true)).Usable());
}

// The first paragraph of para .. last with an occurrence at or after pos, by asking Find of
// each paragraph in turn.
std::int32_t Expected(TParaList& list, const TBmhSearcher& searcher, std::int32_t para,
                      std::int32_t pos, std::int32_t last) {
  // The start position counts for the first paragraph alone; later ones are searched from their
  // beginning. A result of last + 1 means that none matched.
  for (; para <= last; ++para, pos = 1) {
    const TParaNode* node = list.GetPara(para);
    // Can lie beyond a short paragraph: with position 8 and 3 bytes, from is 7, and the unsigned
    // length - from would wrap round, so the bound is tested first.
    const auto from = static_cast<std::size_t>(pos - 1);
    const auto length = static_cast<std::size_t>(node->TextLength());
    if (from <= length &&
        searcher.Find(node->Text() + from, length - from) != TBmhSearcher::NotFound)
      return para;
  }
  return last + 1;
}

TEST(TParaRunSearch, SkipsToTheParagraphThatFindFindsFirst) {
  for (const TPattern& p : patterns) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(std::string(p.name) + " seed " + std::to_string(seed));
      std::mt19937 rnd(seed);
      const TBmhSearcher searcher(p.text, p.matchCase);
      const TParaRunSearch runs(searcher);
      TParaList list(nullptr, 0, false);
      // Loaded paragraphs lie one after another in memory; some hold the pattern.
      for (int k = 0; k < 120; ++k) {
        std::string text = RandomText(rnd, rnd() % 12);
        if (rnd() % 9 == 0) text.insert(text.size() / 2, p.text);
        ASSERT_EQ(list.AppendParagraph(text.data(), static_cast<std::int32_t>(text.size()), false),
                  oeOk);
      }
      for (int step = 0; step < 200; ++step) {
        const std::int32_t count = list.ParaCount();
        const auto target = static_cast<std::int32_t>(rnd() % static_cast<unsigned>(count)) + 1;
        // Taken before the edit and used as the delete count, it reaches the end from any
        // position: with 9 bytes and position 4, six are removed and three stay.
        const std::int32_t length = list.ParaLength(target);
        switch (rnd() % 3) {
          case 0:
            // Cutting a paragraph short leaves its old bytes, the pattern among them, behind
            // its zero byte.
            if (length > 0)
              list.DeleteChars(nullptr, target, static_cast<std::int32_t>(rnd() % length) + 1,
                               length);
            break;
          case 1: {
            // Growing one moves it elsewhere and breaks the run.
            const std::string text = rnd() % 4 == 0 ? std::string(p.text) : RandomText(rnd, 9);
            (void)list.InsertChars(nullptr, target, static_cast<std::int32_t>(rnd() % 5) + 1,
                                   text.data(), static_cast<std::int32_t>(text.size()));
            break;
          }
          default: break;
        }
        const auto para = static_cast<std::int32_t>(rnd() % static_cast<unsigned>(count)) + 1;
        const std::int32_t pos = static_cast<std::int32_t>(rnd() % 8) + 1;
        const std::int32_t last =
            para + static_cast<std::int32_t>(rnd() % static_cast<unsigned>(count - para + 1));
        // SkipToOccurrence moves its arguments, so it gets copies, and Expected still starts from
        // the original place.
        std::int32_t gotPara = para;
        std::int32_t gotPos = pos;
        runs.SkipToOccurrence(list, gotPara, gotPos, last);
        const std::int32_t want = Expected(list, searcher, para, pos, last);
        ASSERT_EQ(gotPara, want) << "from paragraph " << para << " position " << pos << " to "
                                 << last;
        // The position is not moved to the hit: it stays as given if the first paragraph matches,
        // and becomes 1 once the search has gone on, even when nothing was found.
        ASSERT_EQ(gotPos, gotPara == para ? pos : 1);
      }
    }
  }
}

}  // namespace

// An occurrence of the whole pattern contains its stretch, so text without the stretch can be
// passed over. Blanks belong to a stretch, as in "COLE X", and of two equally long ones the first
// wins.
TEST(TParaRunSearch, APatternFoldedBeyondAsciiIsScannedForItsLongestAsciiStretch) {
  struct Case {
    const char* name;
    const char* pattern;
    const char* stretch;  // nullptr: none
  };
  const Case cases[] = {
      {"\xC3\x89"
       "cole x",
       "\xC3\x89"
       "cole x",
       "COLE X"},
      {"the first of two as long",
       "ab\xC3\xA9"
       "cd",
       "AB"},
      {"the longer one last",
       "a\xC3\xA9"
       "bc",
       "BC"},
      {"windows-1252",
       "\xC9"
       "cole",
       "COLE"},
      {"no ascii at all", "\xE6\x97\xA5\xE6\x9C\xAC", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<TBmhSearcher> stretch =
        AsciiStretchSearcher(TBmhSearcher(c.pattern, false));
    ASSERT_EQ(stretch.has_value(), c.stretch != nullptr);
    if (!stretch) continue;
    EXPECT_EQ(stretch->Pattern(), c.stretch);
    // The stretch must go on ignoring case like the pattern it came from, or it would miss
    // occurrences written in the other case.
    EXPECT_FALSE(stretch->MatchCase());
    EXPECT_TRUE(TParaRunSearch(*stretch).Usable());
  }
}
