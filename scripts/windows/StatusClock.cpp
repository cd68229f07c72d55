// Status-bar clock texts, independent of the desktop's language.
#include "scripts/windows/StatusClock.h"

#include "scripts/runtime/Dates.h"

#include <QLocale>

namespace zyn {

// Turns a date and a time into the clock's English texts; a date for which DayNumber gives no
// number yields an empty text.
QString ClockDateText(const QDate& date) {
  const std::optional<std::int32_t> day =
      DayNumber(TCivilDate{date.year(), date.month(), date.day()});
  if (!day) return {};
  return QString::fromStdString(FormatLongDate(*day));
}

QString ClockTimeText(const QTime& time) {
  // The fixed locale keeps AM and PM English on any desktop: 17:30 becomes 5:30PM.
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  return english.toString(time, QStringLiteral("h:mmAP"));
}

}  // namespace zyn
