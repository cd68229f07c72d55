// The byte search behind Search and Replace.
#include "editor/engine/SearchEngine.h"

#include "editor/engine/CaseFold.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace zyn;

namespace {

// Every place where the text, folded as a whole when case does not matter, holds the
// pattern folded alike.
std::vector<std::size_t> NaiveFindAll(std::string text, std::string pattern, bool matchCase) {
  if (!matchCase) {
    FoldCase(text.data(), text.size());
    FoldCase(pattern.data(), pattern.size());
  }
  std::vector<std::size_t> hits;
  for (std::size_t i = 0; i + pattern.size() <= text.size(); ++i) {
    if (text.compare(i, pattern.size(), pattern) == 0) hits.push_back(i);
  }
  return hits;
}

}  // namespace

TEST(TBmhSearcher, AgreesWithAPlainScanOnRandomTexts) {
  std::mt19937 rng(7);
  // Pieces of both cases in ASCII, UTF-8 and Windows-1252, drawn byte by byte for the
  // pattern so that it can begin or end inside a character.
  const std::string pieces[] = {"a",        "b",    "A",        "B",           " ",
                                "\t",       "-",    "\xC3\xA9", "\xC3\x89",    "\xD0\xB4",
                                "\xD0\x94", "\xE9", "\xC9",     "\xE2\x82\xAC"};
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (auto n = rng() % 30; n > 0; --n) text += pieces[rng() % std::size(pieces)];
    std::string bytes;
    for (auto n = 1 + rng() % 3; n > 0; --n) bytes += pieces[rng() % std::size(pieces)];
    const std::size_t from = rng() % bytes.size();
    std::string pattern = bytes.substr(from, 1 + rng() % (bytes.size() - from));
    const bool matchCase = rng() % 2 == 0;
    const TBmhSearcher s(pattern, matchCase);
    const std::vector<std::size_t> hits = NaiveFindAll(text, pattern, matchCase);
    SCOPED_TRACE("text '" + text + "' pattern '" + pattern + "'");
    ASSERT_EQ(s.Find(text.data(), text.size()), hits.empty() ? TBmhSearcher::NotFound : hits[0]);
    ASSERT_EQ(s.FindLast(text.data(), text.size()),
              hits.empty() ? TBmhSearcher::NotFound : hits.back());
  }
}

TEST(TBmhSearcher, CutsPatternsAt255BytesAndFoldsLettersBeyondAscii) {
  const TBmhSearcher s(std::string(300, 'x'), true);
  EXPECT_EQ(s.Length(), 255u);
  const TBmhSearcher folded("a\xC3\xA9[z", false);
  EXPECT_EQ(folded.Pattern(), "A\xC3\x89[Z");
  EXPECT_TRUE(folded.Equals("A\xC3\xA9[z"));
  EXPECT_TRUE(folded.Equals("a\xC3\x89[z"));
  EXPECT_FALSE(folded.Equals("a\xC3\x8A[z"));
  const TBmhSearcher exact("a\xC3\xA9[z", true);
  EXPECT_FALSE(exact.Equals("a\xC3\x89[z"));
}
