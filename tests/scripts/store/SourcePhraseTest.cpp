// The text search's scan of a source for a phrase of ASCII characters must find exactly what
// the filter's INSTRING finds in the source, upper-cased or as it stands: each case is also
// decided by the filter itself, so the two cannot drift apart.
#include "scripts/store/SourcePhrase.h"

#include <gtest/gtest.h>

#include <string>

#include "scripts/store/Filter.h"
#include "scripts/store/Records.h"

namespace {

using namespace zyn;

// What the filter says of a source; caseBlind is the windows' text search.
bool FilterFinds(const std::string& phrase, const std::string& source, bool caseBlind) {
  TFilterBindings bindings;
  bindings.Bind("GLO:P", [&] { return TFilterValue::Text(phrase); });
  std::string error;
  const auto expr = TFilterExpr::Parse(
      caseBlind ? "INSTRING(GLO:P, UPPER(SCR:Source), 1, 1)" : "INSTRING(GLO:P, SCR:Source, 1, 1)",
      &bindings, error);
  EXPECT_NE(expr, nullptr) << error;
  TScriptsRecord row;
  row.Source = source;
  return expr != nullptr && expr->Matches(row);
}

TEST(SourcePhrase, FindsWhatTheFilterFinds) {
  const std::string filler(40, '.');
  struct Case {
    const char* name;
    std::string phrase;
    std::string source;
    bool caseBlind;
    bool found;
  };
  const Case cases[] = {
      {"one letter, either case", "Q", "a q here", true, true},
      {"two letters in mixed case", "QU", "the qUick fox", true, true},
      {"not there", "QU", "the quick fox", false, false},
      {"as it stands: same case only", "qu", "the quick fox", false, true},
      {"a small letter never meets an upper-cased source", "qu", "the quick fox", true, false},
      {"at the very start", "AB", "ab" + filler, true, true},
      {"at the very end", "YZ", filler + "yz", true, true},
      {"across the sixteen-byte step", "XY", std::string(15, '.') + "xy" + filler, true, true},
      {"starting at sixteen", "XY", std::string(16, '.') + "Xy" + filler, true, true},
      {"first and last fit but not the middle", "ABC", filler + "aXc" + filler, true, false},
      {"a long phrase over two steps", "BEGIN PROCEDURE X;", filler + "begin procedure x;" + filler,
       true, true},
      {"longer than the source", "ABCDEF", "abc", true, false},
      {"case only for letters: [ is not {", "A[", "a{", true, false},
      {"digits and punctuation as they are", "1+2", "x = 1+2;", true, true},
      {"a blank in the phrase", "Q U", "q  u q u", true, true},
      {"around non-ASCII characters", "QU", "\xc3\xa9qu\xc3\xa9", true, true},
      {"a dotless i is not an I", "I", "\xc4\xb1", true, false},
      {"a long s is not an S", "S", "\xc5\xbf", true, false},
      {"bytes that are not UTF-8", "QU", "\xff\xfeQu\x80", true, true},
      {"a lead byte before the phrase", "QU", "\xc3qu", true, true},
      {"a NUL in the source", "QU", std::string("a\0qu", 4), true, true},
      {"Cyrillic around it", "OK", "\xd0\xb1ok\xd0\xb1", true, true},
      {"only in the last places", "Q", filler + "q", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto finder = TSourcePhraseFinder::For(c.phrase, c.caseBlind);
    ASSERT_TRUE(finder.has_value());
    EXPECT_EQ(FilterFinds(c.phrase, c.source, c.caseBlind), c.found) << "the filter";
    EXPECT_EQ(finder->FoundIn(c.source), c.found) << "the scan";
  }
}

TEST(SourcePhrase, EveryPlaceOfALongSourceIsFound) {
  // The phrase at each place of a source longer than several steps, and nowhere else.
  for (std::size_t at = 0; at + 2 <= 70; ++at) {
    SCOPED_TRACE(at);
    std::string source(70, 'x');
    source.replace(at, 2, "qU");
    EXPECT_TRUE(TSourcePhraseFinder::For("QU", true)->FoundIn(source));
    EXPECT_FALSE(TSourcePhraseFinder::For("QV", true)->FoundIn(source));
    EXPECT_EQ(FilterFinds("QU", source, true), true);
  }
}

TEST(SourcePhrase, LeavesToTheFilterWhatItCannotDecide) {
  EXPECT_FALSE(TSourcePhraseFinder::For("", true).has_value()) << "an empty phrase";
  EXPECT_FALSE(TSourcePhraseFinder::For("\xc3\x89T\xc3\x89", true).has_value()) << "an accent";
  EXPECT_FALSE(TSourcePhraseFinder::For("\xff", false).has_value()) << "a byte beyond ASCII";
}

}  // namespace
