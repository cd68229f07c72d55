// The two sets of keys ZynEdit offers: the desktop's own, which a new user gets, and the
// editor's classic keys. A set names the editing key tables it loads and the keys of the
// menu items.
#pragma once

#include "editor/engine/CommandCodes.h"

#include <QKeySequence>
#include <QList>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string_view>

namespace zyn {

class TZynCustomEditor;

enum TKeyScheme : std::uint8_t { ksDesktop, ksClassic };

// The menu items that may have keys.
enum TMenuCommand : std::uint8_t {
  mcNew,
  mcOpen,
  mcSave,
  mcClose,
  mcExit,
  mcUndo,
  mcRestore,
  mcCut,
  mcCopy,
  mcPaste,
  mcDelete,
  mcSelectAll,
  mcFind,
  mcReplace,
  mcFindNext,
  mcFindPrevious,
  mcGoToLine,
  mcCount
};

// The keys of a menu item, the one the menu shows first; none when the set gives it none.
[[nodiscard]] QList<QKeySequence> MenuKeys(TKeyScheme scheme, TMenuCommand command);

// The lines of the keyboard commands window for the set.
[[nodiscard]] QStringList KeyCommandLines(TKeyScheme scheme);

// The data file with the set's editing key tables.
[[nodiscard]] const char* KeyTablesFileName(TKeyScheme scheme);

// The set's name in the settings file, and the set of such a name (none for another text).
[[nodiscard]] std::string_view KeySchemeName(TKeyScheme scheme);
[[nodiscard]] std::optional<TKeyScheme> KeySchemeNamed(std::string_view name);

// Deletes the word before the caret (a selection, when there is one, instead); at the start
// of a line it joins the line to the one before, as Backspace does. The desktop tables bind
// it to Ctrl+Backspace through this code, a command of the program rather than of the control.
constexpr TZynCommand ccDelWordLeft = ccUserFirst;
// Runs a command of the program's own; false for a code that is not one.
bool RunProgramCommand(TZynCustomEditor& editor, std::uint16_t command);

}  // namespace zyn
