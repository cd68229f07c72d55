// Status panels sized from their font, so that a larger interface font cuts no text off.
#include "editor/app/StatusPanels.h"

#include <QFontMetrics>
#include <QLocale>

#include <algorithm>

namespace zyn {

namespace {

struct TPanelSample {
  int narrowest;          // the width at 8 points
  const char* widest[2];  // the texts it must hold, the second one optional
};

// Each panel's widest usual texts: seven-digit line counts and sizes of ten digits, both of
// its words, the longest weekday and month.
const TPanelSample PanelSamples[spCount] = {
    {95, {"Lines: 9999999", nullptr}}, {95, {"Pos: 9999999:9999", nullptr}},
    {65, {"Original", "Changed"}},     {105, {"Size: 9999999999", nullptr}},
    {65, {"Overwrite", "Insert"}},     {50, {"CR LF", nullptr}},
    {95, {"Windows-1252", nullptr}},   {130, {"Wednesday, September 30, 2027 12:59PM", nullptr}},
};

// The panel's frame on both sides, its indent of 3 on both sides and a little air.
constexpr int PanelPadding = 2 * 2 + 2 * 3 + 6;

}  // namespace

std::array<int, spCount> StatusPanelWidths(const QFontMetrics& metrics, int room,
                                           const std::array<QString, spCount>& texts) {
  std::array<int, spCount> widths{};
  int others = 0;
  for (int i = 0; i < spCount; ++i) {
    const TPanelSample& sample = PanelSamples[i];
    widths[i] = sample.narrowest;
    for (const char* text : sample.widest)
      if (text)
        widths[i] = std::max(widths[i],
                             metrics.horizontalAdvance(QString::fromLatin1(text)) + PanelPadding);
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
