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

int StatusPanelWidth(TStatusPanel panel, const QFontMetrics& metrics) {
  const TPanelSample& sample = PanelSamples[panel];
  int width = sample.narrowest;
  for (const char* text : sample.widest)
    if (text)
      width = std::max(width, metrics.horizontalAdvance(QString::fromLatin1(text)) + PanelPadding);
  return width;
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
