// The main window's status panels: the widest text each is made to hold, and the clock's text.
#pragma once

#include "editor/app/ZynMain.h"

#include <QDateTime>
#include <QString>

#include <array>

class QFontMetrics;

namespace zyn {

// The widths of the panels in a bar of the given room showing these texts. Where there is
// room, each panel is wide enough for its widest usual text and the frame and indent around
// it, never narrower than it was at 8 points. Where there is not (a small screen, a large
// scale), the clock keeps that width and the other panels hold their present texts and
// share what is left; with no room for their texts either, they share the rest in proportion.
[[nodiscard]] std::array<int, spCount> StatusPanelWidths(const QFontMetrics& metrics, int room,
                                                         const std::array<QString, spCount>& texts);

// The height of every panel: a line of the font and the frame around it, at least 19.
[[nodiscard]] int StatusPanelHeight(const QFontMetrics& metrics);

// The clock's text, the same in both programs and in every language: the weekday and the long
// date, then the time in hours and minutes with AM or PM ("Monday, January 4, 2027 5:30PM").
[[nodiscard]] QString ClockText(const QDateTime& now);

}  // namespace zyn
