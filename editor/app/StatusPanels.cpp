// Status panels sized from their font, so that a larger interface font cuts no text off.
#include "editor/app/StatusPanels.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace zyn {

namespace {

// Each panel's width at 8 points.
constexpr int Narrowest[spCount] = {95, 95, 65, 105, 65, 50, 95, 130};

QString Words(const char* text) {
  return QCoreApplication::translate("zyn::TMainForm", text);
}

// Each panel's widest usual texts, in the words the main window shows: seven-digit line
// counts and sizes of ten digits, both of its words, the longest weekday and month.
std::array<QStringList, spCount> PanelSamples() {
  return {{{Words("Lines: %1").arg(9999999)},
           {Words("Pos: %1:%2").arg(9999999).arg(9999)},
           {Words("Original"), Words("Changed")},
           {Words("Size: %1").arg(9999999999LL)},
           {Words("Overwrite"), Words("Insert")},
           {QStringLiteral("CR LF")},
           {QStringLiteral("Windows-1252")},
           {QStringLiteral("Wednesday, September 30, 2027 12:59PM")}}};
}

// The panel's frame on both sides, its indent of 3 on both sides and a little air.
constexpr int PanelPadding = 2 * 2 + 2 * 3 + 6;

}  // namespace

std::array<int, spCount> StatusPanelWidths(const QFontMetrics& metrics, int room,
                                           const std::array<QString, spCount>& texts) {
  std::array<int, spCount> widths{};
  int others = 0;
  const std::array<QStringList, spCount> samples = PanelSamples();
  for (int i = 0; i < spCount; ++i) {
    widths[i] = Narrowest[i];
    for (const QString& text : samples[static_cast<std::size_t>(i)])
      widths[i] = std::max(widths[i], metrics.horizontalAdvance(text) + PanelPadding);
    if (i != spClock) others += widths[i];
  }
  const int left = room - widths[spClock];
  if (others <= left) return widths;
  // Each of the others holds its present text and gets a share of the rest in proportion to
  // what its widest text would have wanted more.
  std::array<int, spCount> needs{};
  int need = 0;
  int wanted = 0;
  for (int i = 0; i < spClock; ++i) {
    needs[i] =
        std::max(metrics.averageCharWidth() * 3,
                 metrics.horizontalAdvance(texts[static_cast<std::size_t>(i)]) + PanelPadding);
    need += needs[i];
    wanted += std::max(0, widths[i] - needs[i]);
  }
  // Narrower still, they give up room in proportion to their texts: the clock stays whole.
  if (need > left) {
    for (int i = 0; i < spClock; ++i)
      widths[i] =
          std::max(metrics.averageCharWidth() * 2,
                   static_cast<int>(static_cast<long long>(needs[i]) * std::max(0, left) / need));
    return widths;
  }
  const int spare = left - need;
  for (int i = 0; i < spClock; ++i) {
    const int more = std::max(0, widths[i] - needs[i]);
    widths[i] = needs[i] +
                (wanted > 0 ? static_cast<int>(static_cast<long long>(spare) * more / wanted) : 0);
  }
  return widths;
}

int StatusPanelHeight(const QFontMetrics& metrics) {
  return std::max(19, metrics.height() + 6);
}

QString ClockText(const QDateTime& now) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  return english.toString(now.date(), QStringLiteral("dddd, MMMM d, yyyy")) + QLatin1Char(' ') +
         english.toString(now.time(), QStringLiteral("h:mmAP"));
}

}  // namespace zyn
