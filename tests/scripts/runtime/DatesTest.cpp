// Day numbers: weekdays, display and entry.
#include "scripts/runtime/Dates.h"

#include <gtest/gtest.h>

namespace {

using namespace zyn;

// Pins the conversions between calendar dates, day numbers and text. The first test takes known
// dates through DayNumber, Weekday and both formats, then back through ParseDate, and samples a
// wide range with CivilDate. The second gives typed text to ParseDate, where an empty optional
// means refused and 0 means no date.
TEST(Dates, WeekdaysAndRoundTrips) {
  struct Case {
    TCivilDate date;
    int weekday;
    const char* shown;
    const char* longForm;
  };
  const Case cases[] = {
      {{1801, 1, 1}, 4, "01/01/1801", "Thursday, January 1, 1801"},
      {{1999, 12, 14}, 2, "12/14/1999", "Tuesday, December 14, 1999"},
      {{2000, 2, 29}, 2, "02/29/2000", "Tuesday, February 29, 2000"},
      {{2026, 12, 20}, 0, "12/20/2026", "Sunday, December 20, 2026"},
      {{2026, 12, 23}, 3, "12/23/2026", "Wednesday, December 23, 2026"},
      {{9999, 12, 31}, 5, "12/31/9999", "Friday, December 31, 9999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    auto n = DayNumber(c.date);
    ASSERT_TRUE(n);
    EXPECT_GT(*n, 0);
    EXPECT_EQ(Weekday(*n), c.weekday);
    EXPECT_EQ(FormatDate(*n), c.shown);
    EXPECT_EQ(FormatLongDate(*n), c.longForm);
    EXPECT_EQ(ParseDate(c.shown), n);
  }
  EXPECT_EQ(FormatDate(0), "");
  // A plain C++ remainder would give -1 here; the weekday has to wrap round into 0 to 6, where 0
  // is Sunday.
  EXPECT_EQ(Weekday(-1), 6);
  // Since 97 leaves 6 when divided by 7, the samples step through all seven weekdays.
  for (std::int32_t d = *DayNumber({1801, 1, 1}); d < 200000; d += 97) {
    const TCivilDate c = CivilDate(d);
    ASSERT_EQ(DayNumber(c), d);
  }
}

TEST(Dates, Entry) {
  struct Case {
    const char* text;
    std::optional<TCivilDate> date;  // nullopt: refused
    bool blank = false;
  };
  // A two-digit year is widened, 99 to 1999 and 03 to 2003, but the three digits of 199 are
  // refused. Slashes or dashes will do, though not both in one date.
  const Case cases[] = {
      {"12/14/1999", TCivilDate{1999, 12, 14}},
      {"12/14/99", TCivilDate{1999, 12, 14}},
      {"1/2/03", TCivilDate{2003, 1, 2}},
      {" 02/29/2000 ", TCivilDate{2000, 2, 29}},
      {"12-14-1999", TCivilDate{1999, 12, 14}},
      {"", std::nullopt, true},
      {"   ", std::nullopt, true},
      {"02/29/1999", std::nullopt},
      {"13/01/2000", std::nullopt},
      {"12/14", std::nullopt},
      {"12/14/199", std::nullopt},
      {"12/14-1999", std::nullopt},
      {"aa/bb/cccc", std::nullopt},
      {"12/14/1800", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = ParseDate(c.text);
    if (c.blank) {
      EXPECT_EQ(got, 0);
    } else if (c.date) {
      EXPECT_EQ(got, DayNumber(*c.date));
    } else {
      EXPECT_EQ(got, std::nullopt);
    }
  }
}

}  // namespace
