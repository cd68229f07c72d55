// Dates as day numbers: day 1 is 29 December 1800, so a day number modulo 7 is its weekday
// with 0 = Sunday; 0 means "no date". Shown as mm/dd/yyyy, entered as mm/dd/yyyy or mm/dd/yy.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zyn {

struct TCivilDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
};

// The day number of a valid date from 1 January 1801 on; std::nullopt for an invalid one.
[[nodiscard]] std::optional<std::int32_t> DayNumber(const TCivilDate& date) noexcept;
// The date of a day number above 0.
[[nodiscard]] TCivilDate CivilDate(std::int32_t dayNumber) noexcept;
// 0 = Sunday to 6 = Saturday (negative remainders brought into range).
[[nodiscard]] int Weekday(std::int32_t dayNumber) noexcept;
[[nodiscard]] std::int32_t Today();

// "mm/dd/yyyy"; blank (empty) for 0 and for numbers below 0.
[[nodiscard]] std::string FormatDate(std::int32_t dayNumber);
// "Tuesday, December 14, 1999" style, for the status bar.
[[nodiscard]] std::string FormatLongDate(std::int32_t dayNumber);
[[nodiscard]] const char* MonthName(int month) noexcept;  // "January"...

// Entry: m/d/yyyy or m/d/yy (one or two digits for month and day, "/" "-" or "." between),
// surrounding blanks allowed; a two-digit year is 1950 to 2049. Blank text is 0 (no date).
// std::nullopt for anything else, including dates that do not exist.
[[nodiscard]] std::optional<std::int32_t> ParseDate(std::string_view text);

}  // namespace zyn
