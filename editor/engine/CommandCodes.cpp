// Names of the command codes.
#include "editor/engine/CommandCodes.h"

#include <array>

namespace zyn {

namespace {

// Indexed by code, so the position of a name is its number.
constexpr std::array<std::string_view, ccLastNamedCommand + 1> namedCommands = {
    "ccNone",         "ccBack",         "ccBotOfPage",   "ccBotRightCell", "ccCompleteDate",
    "ccCompleteTime", "ccCopy",         "ccCtrlChar",    "ccCut",          "ccDec",
    "ccDel",          "ccDelBol",       "ccDelEol",      "ccDelLine",      "ccDelWord",
    "ccDown",         "ccEnd",          "ccExtendDown",  "ccExtendEnd",    "ccExtendHome",
    "ccExtendLeft",   "ccExtendPgDn",   "ccExtendPgUp",  "ccExtendRight",  "ccExtendUp",
    "ccExtBotOfPage", "ccExtFirstPage", "ccExtLastPage", "ccExtTopOfPage", "ccExtWordLeft",
    "ccExtWordRight", "ccFirstPage",    "ccGotoMarker0", "ccGotoMarker1",  "ccGotoMarker2",
    "ccGotoMarker3",  "ccGotoMarker4",  "ccGotoMarker5", "ccGotoMarker6",  "ccGotoMarker7",
    "ccGotoMarker8",  "ccGotoMarker9",  "ccHome",        "ccInc",          "ccIns",
    "ccLastPage",     "ccLeft",         "ccNewLine",     "ccNextPage",     "ccPageLeft",
    "ccPageRight",    "ccPaste",        "ccPrevPage",    "ccRedo",         "ccRestore",
    "ccRight",        "ccScrollDown",   "ccScrollUp",    "ccSetMarker0",   "ccSetMarker1",
    "ccSetMarker2",   "ccSetMarker3",   "ccSetMarker4",  "ccSetMarker5",   "ccSetMarker6",
    "ccSetMarker7",   "ccSetMarker8",   "ccSetMarker9",  "ccTab",          "ccTableEdit",
    "ccTopLeftCell",  "ccTopOfPage",    "ccUndo",        "ccUp",           "ccWordLeft",
    "ccWordRight",
};

// Pairs a code with its name for the codes above the dense range, where a name's position can't
// stand for its number.
struct SpecialName {
  TZynCommand code;
  std::string_view name;
};

// Searched from front to back. Only 256 itself has a name among the user codes; 257 gives an empty
// view.
constexpr std::array<SpecialName, 5> specialCommands = {{
    {ccTypedChar, "ccTypedChar"},
    {ccNoCommand, "ccNoCommand"},
    {ccBrokenSequence, "ccBrokenSequence"},
    {ccPendingSequence, "ccPendingSequence"},
    {ccUserFirst, "ccUserFirst"},
}};

}  // namespace

// The returned view points into string literals, so it stays valid for the whole run and the
// caller frees nothing.
std::string_view CommandName(TZynCommand code) {
  // The code is unsigned, so the upper bound is the only check needed: 75 gives "ccWordRight",
  // while 76 would lie past the array and goes on to the special list.
  if (code <= ccLastNamedCommand) return namedCommands[code];
  for (const SpecialName& s : specialCommands)
    if (s.code == code) return s.name;
  return {};
}

// The inverse of CommandName, by linear search through both lists. The array has a name in each of
// its 76 places, so an empty name matches nothing.
std::optional<TZynCommand> CommandByName(std::string_view name) {
  for (std::size_t i = 0; i < namedCommands.size(); ++i)
    if (namedCommands[i] == name) return static_cast<TZynCommand>(i);
  for (const SpecialName& s : specialCommands)
    if (s.name == name) return s.code;
  // An unknown name must stay distinct from "ccNone", which is found and gives code 0.
  return std::nullopt;
}

}  // namespace zyn
