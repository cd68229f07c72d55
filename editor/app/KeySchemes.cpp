// The desktop's keys and the classic keys of the menus, and the program's own editing commands.
#include "editor/app/KeySchemes.h"

#include "editor/app/dialogs/KeybCmd.h"
#include "editor/engine/CustomEditor.h"

namespace zyn {

namespace {

// Holds what differs between the two key sets and runs the one editing command the program adds
// itself. Menu keys come from a table with a row for each command, while the editing keys are only
// named here, as a data file for each set. The lines of the keyboard window start from the classic
// list, and the desktop set swaps a block of them.
struct TMenuKeys {
  TMenuCommand command;
  // Order matters within a list, as the menu shows the first key: Close shows Ctrl+W on the
  // desktop and takes Ctrl+F4 as well.
  QList<QKeySequence> desktop;
  QList<QKeySequence> classic;
};

// The classic keys are the editor's own from before the desktop set; a command without a
// classic key has none there.
const QList<TMenuKeys>& MenuKeyTable() {
  static const QList<TMenuKeys> table = {
      {mcNew, {QKeySequence(Qt::CTRL | Qt::Key_N)}, {}},
      {mcOpen, {QKeySequence(Qt::CTRL | Qt::Key_O)}, {}},
      {mcSave, {QKeySequence(Qt::CTRL | Qt::Key_S)}, {}},
      // Ctrl+F4 closes a document window in every multiple-document program, in both sets.
      {mcClose,
       {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)},
       {QKeySequence(Qt::CTRL | Qt::Key_F4)}},
      {mcExit, {QKeySequence(Qt::CTRL | Qt::Key_Q)}, {QKeySequence(Qt::ALT | Qt::Key_F4)}},
      {mcUndo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}, {QKeySequence(Qt::CTRL | Qt::Key_U)}},
      {mcRestore,
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
       {QKeySequence(Qt::CTRL | Qt::Key_R)}},
      {mcCut, {QKeySequence(Qt::CTRL | Qt::Key_X)}, {QKeySequence(Qt::CTRL | Qt::Key_X)}},
      {mcCopy, {QKeySequence(Qt::CTRL | Qt::Key_C)}, {QKeySequence(Qt::CTRL | Qt::Key_C)}},
      {mcPaste,
       {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
       {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
      {mcDelete, {QKeySequence(Qt::Key_Delete)}, {QKeySequence(Qt::Key_Delete)}},
      {mcSelectAll, {QKeySequence(Qt::CTRL | Qt::Key_A)}, {}},
      {mcFind, {QKeySequence(Qt::CTRL | Qt::Key_F)}, {}},
      {mcReplace, {QKeySequence(Qt::CTRL | Qt::Key_H)}, {}},
      {mcFindNext, {QKeySequence(Qt::Key_F3)}, {QKeySequence(Qt::Key_F3)}},
      {mcFindPrevious, {QKeySequence(Qt::SHIFT | Qt::Key_F3)}, {}},
      {mcGoToLine, {QKeySequence(Qt::CTRL | Qt::Key_G)}, {QKeySequence(Qt::Key_F4)}},
  };
  return table;
}

}  // namespace

QList<QKeySequence> MenuKeys(TKeyScheme scheme, TMenuCommand command) {
  // Rows are found by their command, not their position, so they may stand in any order; mcCount
  // has no row and gets an empty list.
  for (const TMenuKeys& keys : MenuKeyTable())
    if (keys.command == command) return scheme == ksDesktop ? keys.desktop : keys.classic;
  return {};
}

QStringList KeyCommandLines(TKeyScheme scheme) {
  QStringList lines;
  for (const char* line : TKeyCommand::Lines) lines << QString::fromUtf8(line);
  if (scheme == ksClassic) return lines;
  // The desktop set differs from the classic one in its undo keys and its word deletes.
  const qsizetype at = lines.indexOf(QStringLiteral("Ctrl+Y - Delete current line"));
  // Without the line that marks the place, the desktop set gets the classic list unchanged.
  if (at < 0) return lines;
  const QStringList desktop = {
      QStringLiteral(
          QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+Backspace - Delete previous word")),
      QStringLiteral(QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+Delete - Delete next word")),
      QStringLiteral(QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+Z - Undo last change")),
      QStringLiteral(
          QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+Shift+Z, Ctrl+Y - Restore last change"))};
  return lines.mid(0, at) + desktop + lines.mid(at + 3);
}

const char* KeyTablesFileName(TKeyScheme scheme) {
  return scheme == ksDesktop ? "DesktopKeyTables.txt" : "KeyTables.txt";
}

std::string_view KeySchemeName(TKeyScheme scheme) {
  return scheme == ksDesktop ? "desktop" : "classic";
}

std::optional<TKeyScheme> KeySchemeNamed(std::string_view name) {
  // Comparing with KeySchemeName keeps the two directions in step; the match is exact, so
  // "Desktop" names no set.
  for (const TKeyScheme scheme : {ksDesktop, ksClassic})
    if (name == KeySchemeName(scheme)) return scheme;
  return std::nullopt;
}

bool RunProgramCommand(TZynCustomEditor& editor, std::uint16_t command) {
  if (command != ccDelWordLeft) return false;
  // True means the code was recognised, even though a read-only text is left as it is.
  if (editor.ReadOnly()) return true;
  if (!editor.HasSelection()) static_cast<void>(editor.ProcessCommand(ccExtWordLeft, 0));
  // Asked again because the word move may have selected nothing, and Back would then act on the
  // bare caret.
  if (editor.HasSelection()) static_cast<void>(editor.ProcessCommand(ccBack, 0));
  return true;
}

}  // namespace zyn
