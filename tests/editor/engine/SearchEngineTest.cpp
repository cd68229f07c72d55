// The byte search behind Search and Replace.
#include "editor/engine/SearchEngine.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace zyn;

namespace {

std::size_t NaiveFind(const std::string& text, const std::string& pattern, bool matchCase) {
  const auto fold = [&](char c) {
    return matchCase ? c : static_cast<char>(TBmhSearcher::Fold(static_cast<unsigned char>(c)));
  };
  for (std::size_t i = 0; i + pattern.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < pattern.size() && fold(text[i + k]) == fold(pattern[k])) ++k;
    if (k == pattern.size()) return i;
  }
  return TBmhSearcher::NotFound;
}

}  // namespace

TEST(TBmhSearcher, AgreesWithAPlainScanOnRandomTexts) {
  std::mt19937 rng(7);
  const std::string alphabet = "abAB \t\xC3\xA9-";
  for (int round = 0; round < 3000; ++round) {
    std::string text(rng() % 40, ' ');
    for (char& c : text) c = alphabet[rng() % alphabet.size()];
    std::string pattern(1 + rng() % 4, ' ');
    for (char& c : pattern) c = alphabet[rng() % alphabet.size()];
    const bool matchCase = rng() % 2 == 0;
    const TBmhSearcher s(pattern, matchCase);
    ASSERT_EQ(s.Find(text.data(), text.size()), NaiveFind(text, pattern, matchCase))
        << "text '" << text << "' pattern '" << pattern << "'";
    std::size_t last = TBmhSearcher::NotFound;
    for (std::size_t from = 0; from <= text.size(); ++from) {
      if (NaiveFind(text.substr(from), pattern, matchCase) == 0) last = from;
    }
    ASSERT_EQ(s.FindLast(text.data(), text.size()), last);
  }
}

TEST(TBmhSearcher, CutsPatternsAt255BytesAndFoldsOnlyAsciiLetters) {
  const TBmhSearcher s(std::string(300, 'x'), true);
  EXPECT_EQ(s.Length(), 255u);
  const TBmhSearcher folded("a\xC3\xA9[z", false);
  EXPECT_EQ(folded.Pattern(), "A\xC3\xA9[Z");
  EXPECT_TRUE(folded.Equals("A\xC3\xA9[z"));
  EXPECT_FALSE(folded.Equals("a\xC3\x89[z"));
}
