// Day numbers and their display and entry forms.
#include "scripts/runtime/Dates.h"

#include <ctime>
#include <vector>

#include "common/Ascii.h"

namespace zyn {

namespace {

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) noexcept {
  // Counts years from March, so January and February belong to the year before and a leap day
  // comes last in its year.
  y -= m <= 2;
  // Rounds down for negative years too, which keeps yoe within 0 to 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year, 1 March being 0. For 28 December the month index is 9: (153 * 9 +
  // 2) / 5 + 28 - 1 = 302. Adding -3 to the unsigned month wraps round to the right result.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days; the last term makes 1970-01-01 day 0. For 1800-12-28 this gives 4
  // * 146097 + 73350 - 719468 = -61730, the value of kEpoch.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Day 0 is Sunday 28 December 1800.
constexpr std::int64_t kEpoch = DaysFromCivil(1800, 12, 28);

bool IsLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Needs a month from 1 to 12, as it indexes the table with it.
int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                             "Thursday", "Friday", "Saturday"};

std::string TwoDigits(int v) {
  return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10);
}

}  // namespace

std::optional<std::int32_t> DayNumber(const TCivilDate& date) noexcept {
  // The month is tested before DaysInMonth uses it as an index, so the order of these tests
  // matters. The earliest date accepted, 1 January 1801, is day 4.
  if (date.year < 1801 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > DaysInMonth(date.year, date.month)) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(
      DaysFromCivil(date.year, static_cast<unsigned>(date.month), static_cast<unsigned>(date.day)) -
      kEpoch);
}

// Undoes DaysFromCivil step by step. Day 4 gives z = 657742, era 4, doe 73354, yoe 200, doy 306
// and mp 10, which is 1 January 1801.
TCivilDate CivilDate(std::int32_t dayNumber) noexcept {
  std::int64_t z = dayNumber + kEpoch + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365, so the last day of a leap year does not slip
  // into the next year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

int Weekday(std::int32_t dayNumber) noexcept {
  // The remainder takes the sign of the day number: -1 gives -1, which becomes 6, Saturday.
  int r = dayNumber % 7;
  return r < 0 ? r + 7 : r;
}

std::int32_t Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0. A clock outside the accepted years gives 0, no
  // date.
  return DayNumber({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}).value_or(0);
}

std::string FormatDate(std::int32_t dayNumber) {
  if (dayNumber <= 0) return "";
  const TCivilDate c = CivilDate(dayNumber);
  return TwoDigits(c.month) + "/" + TwoDigits(c.day) + "/" + std::to_string(c.year);
}

std::string FormatLongDate(std::int32_t dayNumber) {
  if (dayNumber <= 0) return "";
  const TCivilDate c = CivilDate(dayNumber);
  return std::string(kDays[Weekday(dayNumber)]) + ", " + kMonths[c.month - 1] + " " +
         std::to_string(c.day) + ", " + std::to_string(c.year);
}

const char* MonthName(int month) noexcept {
  return month >= 1 && month <= 12 ? kMonths[month - 1] : "";
}

std::optional<std::int32_t> ParseDate(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return 0;
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  char separator = 0;
  // Runs one step past the end so that the last part, which no separator follows, is stored too.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '/' || text[i] == '-' || text[i] == '.') {
      if (i < text.size()) {
        // The first separator sets the one to use: "1/2-99" is refused.
        if (separator && text[i] != separator) return std::nullopt;
        separator = text[i];
      }
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  if (parts.size() != 3) return std::nullopt;
  int values[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    const std::string_view p = parts[static_cast<std::size_t>(k)];
    // The length limit also keeps the sums below from overflowing.
    const std::size_t maxLen = k == 2 ? 4 : 2;
    if (p.empty() || p.size() > maxLen) return std::nullopt;
    for (char c : p) {
      if (!IsAsciiDigit(c)) return std::nullopt;
      values[k] = values[k] * 10 + (c - '0');
    }
  }
  int year = values[2];
  if (parts[2].size() <= 2) {
    // 49 becomes 2049 and 50 becomes 1950; a single digit counts as well, so 5 is 2005.
    year += year < 50 ? 2000 : 1900;
  } else if (parts[2].size() != 4) {
    return std::nullopt;
  }
  // The parts come as month, day, year. DayNumber refuses dates such as 2/30/2000.
  return DayNumber({year, values[0], values[1]});
}

}  // namespace zyn
