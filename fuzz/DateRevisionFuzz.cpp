// Date and revision entry: what the entry accepts is shown in a form that reads back as the
// same value, day numbers and calendar dates agree with a plain day-by-day model, and every
// revision number is shown in a form the entry reads back.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "scripts/runtime/Dates.h"
#include "scripts/runtime/Revisions.h"

using namespace zyn;
using zyn::fuzz::Check;

namespace {

bool IsLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysIn(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// The day number of a date by counting whole years and months from 1 January 1801 (day 4).
std::int64_t ModelDayNumber(int y, int m, int d) {
  std::int64_t n = 4;
  for (int year = 1801; year < y; ++year) n += IsLeap(year) ? 366 : 365;
  for (int month = 1; month < m; ++month) n += DaysIn(y, month);
  return n + d - 1;
}

void CheckDayNumber(std::int32_t day, std::string_view input) {
  static const std::int32_t last = *DayNumber({9999, 12, 31});
  if (day < 4 || day > last) return;  // 1 January 1801 to 31 December 9999
  const TCivilDate c = CivilDate(day);
  Check(c.month >= 1 && c.month <= 12 && c.day >= 1 && c.day <= DaysIn(c.year, c.month),
        "a day number gives a real date", input);
  Check(DayNumber(c) == day, "the date gives its day number back", input);
  if (c.year <= 2400)
    Check(ModelDayNumber(c.year, c.month, c.day) == day, "the model agrees", input);
  Check(Weekday(day) == day % 7, "weekday", input);
  const std::string shown = FormatDate(day);
  Check(ParseDate(shown) == day, "a shown date reads back", input, shown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view text = zyn::fuzz::AsText(data, size);
  if (const auto day = ParseDate(text)) {
    Check(*day >= 0, "an entered date is 0 or a day number", text);
    if (*day > 0) {
      CheckDayNumber(*day, text);
      Check(ParseDate(FormatDate(*day)) == *day, "an entered date reads back", text);
    }
  }
  if (const auto revision = ParseRevision(text)) {
    const std::string shown = FormatRevision(*revision);
    Check(ParseRevision(shown) == *revision, "an entered revision reads back", text, shown);
    Check(ParseRevision(GroupedRevision(*revision)) == *revision, "grouped reads back", text);
  }
  if (size >= 4) {
    std::int32_t n = 0;
    std::memcpy(&n, data, 4);
    CheckDayNumber(n, text);
    Check(ParseRevision(FormatRevision(n)) == n, "every revision is shown readably", text,
          FormatRevision(n));
  }
  return 0;
}
