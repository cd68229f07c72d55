// The 16-bit command codes that key tables produce and the editor carries out,
// with the names under which they are stored and shown.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zyn {

using TZynCommand = std::uint16_t;

// The named commands: each code is its position in the list, so the numbers are fixed.
constexpr TZynCommand ccNone = 0;
constexpr TZynCommand ccBack = 1;
constexpr TZynCommand ccBotOfPage = 2;
constexpr TZynCommand ccBotRightCell = 3;
constexpr TZynCommand ccCompleteDate = 4;
constexpr TZynCommand ccCompleteTime = 5;
constexpr TZynCommand ccCopy = 6;
constexpr TZynCommand ccCtrlChar = 7;
constexpr TZynCommand ccCut = 8;
constexpr TZynCommand ccDec = 9;
constexpr TZynCommand ccDel = 10;
constexpr TZynCommand ccDelBol = 11;
constexpr TZynCommand ccDelEol = 12;
constexpr TZynCommand ccDelLine = 13;
constexpr TZynCommand ccDelWord = 14;
constexpr TZynCommand ccDown = 15;
constexpr TZynCommand ccEnd = 16;
constexpr TZynCommand ccExtendDown = 17;
constexpr TZynCommand ccExtendEnd = 18;
constexpr TZynCommand ccExtendHome = 19;
constexpr TZynCommand ccExtendLeft = 20;
constexpr TZynCommand ccExtendPgDn = 21;
constexpr TZynCommand ccExtendPgUp = 22;
constexpr TZynCommand ccExtendRight = 23;
constexpr TZynCommand ccExtendUp = 24;
constexpr TZynCommand ccExtBotOfPage = 25;
constexpr TZynCommand ccExtFirstPage = 26;
constexpr TZynCommand ccExtLastPage = 27;
constexpr TZynCommand ccExtTopOfPage = 28;
constexpr TZynCommand ccExtWordLeft = 29;
constexpr TZynCommand ccExtWordRight = 30;
constexpr TZynCommand ccFirstPage = 31;
constexpr TZynCommand ccGotoMarker0 = 32;
constexpr TZynCommand ccGotoMarker1 = 33;
constexpr TZynCommand ccGotoMarker2 = 34;
constexpr TZynCommand ccGotoMarker3 = 35;
constexpr TZynCommand ccGotoMarker4 = 36;
constexpr TZynCommand ccGotoMarker5 = 37;
constexpr TZynCommand ccGotoMarker6 = 38;
constexpr TZynCommand ccGotoMarker7 = 39;
constexpr TZynCommand ccGotoMarker8 = 40;
constexpr TZynCommand ccGotoMarker9 = 41;
constexpr TZynCommand ccHome = 42;
constexpr TZynCommand ccInc = 43;
constexpr TZynCommand ccIns = 44;
constexpr TZynCommand ccLastPage = 45;
constexpr TZynCommand ccLeft = 46;
constexpr TZynCommand ccNewLine = 47;
constexpr TZynCommand ccNextPage = 48;
constexpr TZynCommand ccPageLeft = 49;
constexpr TZynCommand ccPageRight = 50;
constexpr TZynCommand ccPaste = 51;
constexpr TZynCommand ccPrevPage = 52;
constexpr TZynCommand ccRedo = 53;
constexpr TZynCommand ccRestore = 54;
constexpr TZynCommand ccRight = 55;
constexpr TZynCommand ccScrollDown = 56;
constexpr TZynCommand ccScrollUp = 57;
constexpr TZynCommand ccSetMarker0 = 58;
constexpr TZynCommand ccSetMarker1 = 59;
constexpr TZynCommand ccSetMarker2 = 60;
constexpr TZynCommand ccSetMarker3 = 61;
constexpr TZynCommand ccSetMarker4 = 62;
constexpr TZynCommand ccSetMarker5 = 63;
constexpr TZynCommand ccSetMarker6 = 64;
constexpr TZynCommand ccSetMarker7 = 65;
constexpr TZynCommand ccSetMarker8 = 66;
constexpr TZynCommand ccSetMarker9 = 67;
constexpr TZynCommand ccTab = 68;
constexpr TZynCommand ccTableEdit = 69;
constexpr TZynCommand ccTopLeftCell = 70;
constexpr TZynCommand ccTopOfPage = 71;
constexpr TZynCommand ccUndo = 72;
constexpr TZynCommand ccUp = 73;
constexpr TZynCommand ccWordLeft = 74;
constexpr TZynCommand ccWordRight = 75;
constexpr TZynCommand ccLastNamedCommand = ccWordRight;

// Codes that are answers of the processor rather than commands of a table.
constexpr TZynCommand ccTypedChar = 249;
constexpr TZynCommand ccNoCommand = 252;
constexpr TZynCommand ccBrokenSequence = 254;
constexpr TZynCommand ccPendingSequence = 255;

// User-defined commands start here; the editor hands them to its user-command event.
constexpr TZynCommand ccUserFirst = 256;

// The name of a code ("ccLeft", "ccTypedChar"), or an empty view for a code without one.
std::string_view CommandName(TZynCommand code);

// The code of a name as CommandName gives it; the comparison respects letter case.
std::optional<TZynCommand> CommandByName(std::string_view name);

}  // namespace zyn
