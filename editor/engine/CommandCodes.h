// The 16-bit command codes that key tables produce and the editor carries out,
// with the names under which they are stored and shown.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

using TOvcCommand = std::uint16_t;

// The named commands: each code is its position in the list, so the numbers are fixed.
constexpr TOvcCommand ccNone = 0;
constexpr TOvcCommand ccBack = 1;
constexpr TOvcCommand ccBotOfPage = 2;
constexpr TOvcCommand ccBotRightCell = 3;
constexpr TOvcCommand ccCompleteDate = 4;
constexpr TOvcCommand ccCompleteTime = 5;
constexpr TOvcCommand ccCopy = 6;
constexpr TOvcCommand ccCtrlChar = 7;
constexpr TOvcCommand ccCut = 8;
constexpr TOvcCommand ccDec = 9;
constexpr TOvcCommand ccDel = 10;
constexpr TOvcCommand ccDelBol = 11;
constexpr TOvcCommand ccDelEol = 12;
constexpr TOvcCommand ccDelLine = 13;
constexpr TOvcCommand ccDelWord = 14;
constexpr TOvcCommand ccDown = 15;
constexpr TOvcCommand ccEnd = 16;
constexpr TOvcCommand ccExtendDown = 17;
constexpr TOvcCommand ccExtendEnd = 18;
constexpr TOvcCommand ccExtendHome = 19;
constexpr TOvcCommand ccExtendLeft = 20;
constexpr TOvcCommand ccExtendPgDn = 21;
constexpr TOvcCommand ccExtendPgUp = 22;
constexpr TOvcCommand ccExtendRight = 23;
constexpr TOvcCommand ccExtendUp = 24;
constexpr TOvcCommand ccExtBotOfPage = 25;
constexpr TOvcCommand ccExtFirstPage = 26;
constexpr TOvcCommand ccExtLastPage = 27;
constexpr TOvcCommand ccExtTopOfPage = 28;
constexpr TOvcCommand ccExtWordLeft = 29;
constexpr TOvcCommand ccExtWordRight = 30;
constexpr TOvcCommand ccFirstPage = 31;
constexpr TOvcCommand ccGotoMarker0 = 32;
constexpr TOvcCommand ccGotoMarker1 = 33;
constexpr TOvcCommand ccGotoMarker2 = 34;
constexpr TOvcCommand ccGotoMarker3 = 35;
constexpr TOvcCommand ccGotoMarker4 = 36;
constexpr TOvcCommand ccGotoMarker5 = 37;
constexpr TOvcCommand ccGotoMarker6 = 38;
constexpr TOvcCommand ccGotoMarker7 = 39;
constexpr TOvcCommand ccGotoMarker8 = 40;
constexpr TOvcCommand ccGotoMarker9 = 41;
constexpr TOvcCommand ccHome = 42;
constexpr TOvcCommand ccInc = 43;
constexpr TOvcCommand ccIns = 44;
constexpr TOvcCommand ccLastPage = 45;
constexpr TOvcCommand ccLeft = 46;
constexpr TOvcCommand ccNewLine = 47;
constexpr TOvcCommand ccNextPage = 48;
constexpr TOvcCommand ccPageLeft = 49;
constexpr TOvcCommand ccPageRight = 50;
constexpr TOvcCommand ccPaste = 51;
constexpr TOvcCommand ccPrevPage = 52;
constexpr TOvcCommand ccRedo = 53;
constexpr TOvcCommand ccRestore = 54;
constexpr TOvcCommand ccRight = 55;
constexpr TOvcCommand ccScrollDown = 56;
constexpr TOvcCommand ccScrollUp = 57;
constexpr TOvcCommand ccSetMarker0 = 58;
constexpr TOvcCommand ccSetMarker1 = 59;
constexpr TOvcCommand ccSetMarker2 = 60;
constexpr TOvcCommand ccSetMarker3 = 61;
constexpr TOvcCommand ccSetMarker4 = 62;
constexpr TOvcCommand ccSetMarker5 = 63;
constexpr TOvcCommand ccSetMarker6 = 64;
constexpr TOvcCommand ccSetMarker7 = 65;
constexpr TOvcCommand ccSetMarker8 = 66;
constexpr TOvcCommand ccSetMarker9 = 67;
constexpr TOvcCommand ccTab = 68;
constexpr TOvcCommand ccTableEdit = 69;
constexpr TOvcCommand ccTopLeftCell = 70;
constexpr TOvcCommand ccTopOfPage = 71;
constexpr TOvcCommand ccUndo = 72;
constexpr TOvcCommand ccUp = 73;
constexpr TOvcCommand ccWordLeft = 74;
constexpr TOvcCommand ccWordRight = 75;
constexpr TOvcCommand ccLastNamedCommand = ccWordRight;

// Codes that are answers of the processor rather than commands of a table.
constexpr TOvcCommand ccTypedChar = 249;
constexpr TOvcCommand ccNoCommand = 252;
constexpr TOvcCommand ccBrokenSequence = 254;
constexpr TOvcCommand ccPendingSequence = 255;

// User-defined commands start here; the editor hands them to its user-command event.
constexpr TOvcCommand ccUserFirst = 256;

// The name of a code ("ccLeft", "ccTypedChar"), or an empty view for a code without one.
std::string_view CommandName(TOvcCommand code);

// The code of a name as CommandName gives it; the comparison respects letter case.
std::optional<TOvcCommand> CommandByName(std::string_view name);
