// Revisions grouped by threes.
#include "scripts/runtime/Revisions.h"

#include <gtest/gtest.h>

namespace {

using namespace zyn;

// Converts revision numbers to their grouped form and back, then tries entries typed less neatly,
// where a refused one gives no value instead of a wrong number.
TEST(Revisions, DisplayAndEntry) {
  struct Case {
    std::int32_t value;
    const char* shown;
  };
  const Case cases[] = {
      {0, "   0.000.000"},       {999, "   0.000.999"},
      {1000, "   0.001.000"},    {1001001, "   1.001.001"},
      {1002003, "   1.002.003"}, {2147483647, "2147.483.647"},
      {-1500, "  -0.001.500"},   {-2147483647 - 1, "-2147.483.648"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(FormatRevision(c.value), c.shown);
    EXPECT_EQ(ParseRevision(c.shown), c.value);
  }
}

TEST(Revisions, EntryRefusesWhatIsNotANumber) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // A single group is the plain number, but with points the first group counts millions and
  // missing groups are zero: "1.5" is 1 * 1,000,000 + 5 * 1,000. The sign holds even when the
  // first group is 0. "2148.0" would be 2,148,000,000, above the 32-bit limit of 2,147,483,647.
  const Case cases[] = {
      {"1.002.003", 1002003},
      {"1002003", 1002003},
      {"", 0},
      {"  12 ", 12},
      {"1.2.3", 1002003},
      {"1.5", 1005000},
      {"0.001.000", 1000},
      {"2147.483.647", 2147483647},
      {"-0.001.5", -1005},
      {"1.1000", std::nullopt},
      {"12345.0.0", std::nullopt},
      {"1.2.3.4", std::nullopt},
      {"1234.567", 1234567000},
      {"2148.0", std::nullopt},
      {"1..000", std::nullopt},
      {".100", std::nullopt},
      {"1.000.", std::nullopt},
      {"2.147.483.648", std::nullopt},
      {"99999999999", std::nullopt},
      {"1,000", std::nullopt},
      {"-", std::nullopt},
      {"x", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseRevision(c.text), c.value);
  }
}

}  // namespace
