// The main window's status panels: the widest text each is made to hold, and the clock's text.
#pragma once

#include "editor/app/ZynMain.h"

#include <QDateTime>
#include <QString>

class QFontMetrics;

namespace zyn {

// The width a panel needs, in pixels of the given font, for its widest usual text and the
// room its frame and indent take; never below the width the panel had at 8 points.
[[nodiscard]] int StatusPanelWidth(TStatusPanel panel, const QFontMetrics& metrics);

// The height of every panel: a line of the font and the frame around it, at least 19.
[[nodiscard]] int StatusPanelHeight(const QFontMetrics& metrics);

// The clock's text, the same in both programs and in every language: the weekday and the long
// date, then the time in hours and minutes with AM or PM ("Monday, January 4, 2027 5:30PM").
[[nodiscard]] QString ClockText(const QDateTime& now);

}  // namespace zyn
