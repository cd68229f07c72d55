// Contents of the built-in command tables.
#include "editor/engine/BuiltinCommandTables.h"

#include "editor/engine/VirtualKeys.h"

#include <array>

#include "common/Ascii.h"

namespace zyn {

namespace {

// Holds the entries of the built-in key-to-command tables as constant arrays and hands them out
// through read-only views. Small helpers build one entry or a run of ten digit entries; the Make
// functions collect them at compile time, and builtinTables joins each result with its name and
// initial active state. An entry is a first key with its modifiers, a second key with its
// modifiers, and the command. Lookups go through SameTableName, so the letter case of a name does
// not matter.
constexpr TZynKeyModifiers kmCtrlShift = kmCtrl | kmShift;

// A single-stroke entry: the second key is 0 and has no modifiers.
constexpr TZynCommandEntry Key(TZynVirtualKey key, TZynKeyModifiers shift, TZynCommand command) {
  return {key, shift, 0, kmNone, command};
}

// The letter must be upper case, because a letter's virtual-key code equals its upper-case ASCII
// code and the cast does no conversion.
constexpr TZynCommandEntry Ctrl(char letter, TZynCommand command) {
  return {static_cast<TZynVirtualKey>(letter), kmCtrl, 0, kmNone, command};
}

// A WordStar sequence: Ctrl+first, then the second key alone or with Ctrl.
constexpr TZynCommandEntry CtrlThen(char first, char second, TZynCommand command) {
  // kmWordStar takes the place of the second key's modifiers, so one entry covers both Ctrl+Q S
  // and Ctrl+Q Ctrl+S.
  return {static_cast<TZynVirtualKey>(first), kmCtrl, static_cast<TZynVirtualKey>(second),
          kmWordStar, command};
}

// Ten entries: digit keys 0 .. 9 with the given modifiers, bound to firstCommand + digit.
template <std::size_t N>
constexpr void AddDigits(std::array<TZynCommandEntry, N>& table, std::size_t& at,
                         TZynKeyModifiers shift, TZynCommand firstCommand) {
  // Relies on the digit keys and the ten commands both being numbered in sequence: digit 3 with
  // ccGotoMarker0 is bound to ccGotoMarker0 + 3. The caller's index moves on by ten, so the next
  // call continues behind these entries.
  for (int digit = 0; digit < 10; ++digit)
    table[at++] = Key(static_cast<TZynVirtualKey>(vk0 + digit), shift,
                      static_cast<TZynCommand>(firstCommand + digit));
}

// Ten WordStar sequences: Ctrl+first, then a digit.
template <std::size_t N>
constexpr void AddDigitSequences(std::array<TZynCommandEntry, N>& table, std::size_t& at,
                                 char first, TZynCommand firstCommand) {
  // The character '0' + digit serves directly as the key code, and the ten commands must again be
  // consecutive. For 'K' and digit 2 the entry is Ctrl+K, then 2, with firstCommand + 2.
  for (int digit = 0; digit < 10; ++digit)
    table[at++] = CtrlThen(first, static_cast<char>('0' + digit),
                           static_cast<TZynCommand>(firstCommand + digit));
}

// The size is the 44 entries listed plus two runs of ten digits. Whoever adds or removes an entry
// must change it in both places: too small a size fails to compile, since the table is built in a
// constant expression, and too large a size leaves zeroed entries at the end.
constexpr std::array<TZynCommandEntry, 64> MakeDefault() {
  std::array<TZynCommandEntry, 64> t{};
  std::size_t at = 0;
  // Several commands have more than one key, such as ccCut on Shift+Delete and on Ctrl+X, but no
  // key combination appears twice in this table.
  for (const TZynCommandEntry& e : {Key(vkLeft, kmNone, ccLeft),
                                    Key(vkRight, kmNone, ccRight),
                                    Key(vkLeft, kmCtrl, ccWordLeft),
                                    Key(vkRight, kmCtrl, ccWordRight),
                                    Key(vkHome, kmNone, ccHome),
                                    Key(vkEnd, kmNone, ccEnd),
                                    Key(vkDelete, kmNone, ccDel),
                                    Key(vkBack, kmNone, ccBack),
                                    Key(vkBack, kmShift, ccBack),
                                    Key(vkPrior, kmCtrl, ccTopOfPage),
                                    Key(vkNext, kmCtrl, ccBotOfPage),
                                    Key(vkInsert, kmNone, ccIns),
                                    Ctrl('Z', ccUndo),
                                    Key(vkBack, kmAlt, ccRestore),
                                    Key(vkUp, kmNone, ccUp),
                                    Key(vkDown, kmNone, ccDown),
                                    Key(vkReturn, kmCtrl, ccNewLine),
                                    Key(vkLeft, kmShift, ccExtendLeft),
                                    Key(vkRight, kmShift, ccExtendRight),
                                    Key(vkHome, kmShift, ccExtendHome),
                                    Key(vkEnd, kmShift, ccExtendEnd),
                                    Key(vkLeft, kmCtrlShift, ccExtWordLeft),
                                    Key(vkRight, kmCtrlShift, ccExtWordRight),
                                    Key(vkPrior, kmShift, ccExtendPgUp),
                                    Key(vkNext, kmShift, ccExtendPgDn),
                                    Key(vkUp, kmShift, ccExtendUp),
                                    Key(vkDown, kmShift, ccExtendDown),
                                    Key(vkHome, kmCtrlShift, ccExtFirstPage),
                                    Key(vkEnd, kmCtrlShift, ccExtLastPage),
                                    Key(vkPrior, kmCtrlShift, ccExtTopOfPage),
                                    Key(vkNext, kmCtrlShift, ccExtBotOfPage),
                                    Key(vkDelete, kmShift, ccCut),
                                    Ctrl('X', ccCut),
                                    Key(vkInsert, kmCtrl, ccCopy),
                                    Ctrl('C', ccCopy),
                                    Key(vkInsert, kmShift, ccPaste),
                                    Ctrl('V', ccPaste),
                                    Key(vkPrior, kmNone, ccPrevPage),
                                    Key(vkNext, kmNone, ccNextPage),
                                    Key(vkHome, kmCtrl, ccFirstPage),
                                    Key(vkEnd, kmCtrl, ccLastPage),
                                    Key(vkTab, kmNone, ccTab),
                                    Key(vkTab, kmCtrl, ccTab),
                                    Key('Z', kmCtrlShift, ccRedo)})
    t[at++] = e;
  // The list has filled indexes 0 to 43; the Ctrl digits take 44 to 53 and the Ctrl+Shift digits
  // 54 to 63.
  AddDigits(t, at, kmCtrl, ccGotoMarker0);
  AddDigits(t, at, kmCtrlShift, ccSetMarker0);
  return t;
}

// The size is 20 listed entries plus two runs of ten digit sequences, and must follow any change
// to them.
constexpr std::array<TZynCommandEntry, 40> MakeWordStar() {
  std::array<TZynCommandEntry, 40> t{};
  std::size_t at = 0;
  // Ctrl+Q and Ctrl+K have no single-stroke entry here, as they begin the two-key sequences. Other
  // keys clash with the Default table: Ctrl+X is ccDown here but ccCut there, and Ctrl+C is
  // ccNextPage instead of ccCopy.
  for (const TZynCommandEntry& e : {Ctrl('S', ccLeft),
                                    Ctrl('D', ccRight),
                                    Ctrl('E', ccUp),
                                    Ctrl('X', ccDown),
                                    Ctrl('R', ccPrevPage),
                                    Ctrl('C', ccNextPage),
                                    Ctrl('W', ccScrollUp),
                                    Ctrl('Z', ccScrollDown),
                                    Ctrl('A', ccWordLeft),
                                    Ctrl('F', ccWordRight),
                                    CtrlThen('Q', 'S', ccHome),
                                    CtrlThen('Q', 'D', ccEnd),
                                    Ctrl('G', ccDel),
                                    Ctrl('H', ccBack),
                                    Ctrl('Y', ccDelLine),
                                    CtrlThen('Q', 'Y', ccDelEol),
                                    Ctrl('V', ccIns),
                                    Ctrl('T', ccDelWord),
                                    Ctrl('P', ccCtrlChar),
                                    CtrlThen('Q', 'L', ccRestore)})
    t[at++] = e;
  // Ctrl+Q with a digit takes indexes 20 to 29, and Ctrl+K with a digit 30 to 39.
  AddDigitSequences(t, at, 'Q', ccGotoMarker0);
  AddDigitSequences(t, at, 'K', ccSetMarker0);
  return t;
}

constexpr std::array<TZynCommandEntry, 38> MakeGrid() {
  // All 38 entries are listed in place, without digit keys. Some keys differ from the Default
  // table: Ctrl+Left and Ctrl+Right give page commands instead of word commands, and Ctrl+Z gives
  // ccRestore instead of ccUndo. The last entry reaches F2 as vkF1 + 1, since function keys have
  // consecutive codes.
  return {{
      Key(vkLeft, kmNone, ccLeft),
      Key(vkRight, kmNone, ccRight),
      Key(vkLeft, kmCtrl, ccPageLeft),
      Key(vkRight, kmCtrl, ccPageRight),
      Key(vkHome, kmNone, ccHome),
      Key(vkEnd, kmNone, ccEnd),
      Key(vkDelete, kmNone, ccDel),
      Key(vkBack, kmNone, ccBack),
      Key(vkNext, kmCtrl, ccBotOfPage),
      Key(vkPrior, kmCtrl, ccTopOfPage),
      Key(vkInsert, kmNone, ccIns),
      Ctrl('Z', ccRestore),
      Key(vkUp, kmNone, ccUp),
      Key(vkDown, kmNone, ccDown),
      Key(vkLeft, kmShift, ccExtendLeft),
      Key(vkRight, kmShift, ccExtendRight),
      Key(vkHome, kmShift, ccExtendHome),
      Key(vkEnd, kmShift, ccExtendEnd),
      Key(vkLeft, kmCtrlShift, ccExtWordLeft),
      Key(vkRight, kmCtrlShift, ccExtWordRight),
      Key(vkPrior, kmShift, ccExtendPgUp),
      Key(vkNext, kmShift, ccExtendPgDn),
      Key(vkUp, kmShift, ccExtendUp),
      Key(vkDown, kmShift, ccExtendDown),
      Key(vkHome, kmCtrlShift, ccExtFirstPage),
      Key(vkEnd, kmCtrlShift, ccExtLastPage),
      Key(vkPrior, kmCtrlShift, ccExtTopOfPage),
      Key(vkNext, kmCtrlShift, ccExtBotOfPage),
      Ctrl('X', ccCut),
      Ctrl('C', ccCopy),
      Ctrl('V', ccPaste),
      Key(vkPrior, kmNone, ccPrevPage),
      Key(vkHome, kmCtrl, ccFirstPage),
      Key(vkNext, kmNone, ccNextPage),
      Key(vkEnd, kmCtrl, ccLastPage),
      Key(vkUp, kmCtrl, ccTopLeftCell),
      Key(vkDown, kmCtrl, ccBotRightCell),
      Key(vkF1 + 1, kmNone, ccTableEdit),
  }};
}

// These arrays need static storage, because the spans in builtinTables point into them and copy
// nothing.
constexpr auto defaultEntries = MakeDefault();
constexpr auto wordStarEntries = MakeWordStar();
constexpr auto gridEntries = MakeGrid();

// The order is part of what BuiltinCommandTables promises, and Default alone starts active.
const std::array<TZynBuiltinTable, 3> builtinTables = {{
    {"Default", true, defaultEntries},
    {"WordStar", false, wordStarEntries},
    {"Grid", false, gridEntries},
}};

}  // namespace

// The view refers to a static array, so a caller may keep it after the call.
std::span<const TZynBuiltinTable> BuiltinCommandTables() {
  return builtinTables;
}

bool SameTableName(std::string_view a, std::string_view b) {
  return EqualsIgnoringAsciiCase(a, b);
}

// The result points into the static array and is not the caller's to free. "wordstar" finds the
// WordStar table; a name that matches none of the three gives null.
const TZynBuiltinTable* FindBuiltinCommandTable(std::string_view name) {
  for (const TZynBuiltinTable& t : builtinTables)
    if (SameTableName(t.Name, name)) return &t;
  return nullptr;
}

}  // namespace zyn
