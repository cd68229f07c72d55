// The texts of the frame's status-bar clock: weekday with long date, and the time.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace zyn {

// "Wednesday, December 15, 1999": the weekday's cell of the day-name literal with its
// trailing blanks removed, then the English month name, day and four-digit year.
[[nodiscard]] QString ClockDateText(const QDate& date);
// "5:30PM": hours without a leading zero, minutes, AM or PM.
[[nodiscard]] QString ClockTimeText(const QTime& time);

}  // namespace zyn
