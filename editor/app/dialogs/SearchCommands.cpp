// Find, Replace and Find next with their options carried between requests.
#include "editor/app/dialogs/SearchCommands.h"

#include "common/Translate.h"
#include "editor/engine/CustomEditor.h"
#include "editor/engine/EditorErrors.h"

namespace zyn {

namespace {

// A template, because the two dialogs' settings share these member names but no base type. The
// result starts from zero, so direction and replace bits of an earlier request are dropped.
template <typename Settings>
TSearchFlags CaseAndWord(const Settings& dialog) {
  return static_cast<TSearchFlags>((dialog.MatchCase ? sfMatchCase : 0) |
                                   (dialog.WholeWord ? sfWholeWord : 0) |
                                   (dialog.Regex ? sfRegex : 0));
}

}  // namespace

bool TSearchCommands::FindFromFindDialog(TZynCustomEditor& editor, const TFindSettings& dialog) {
  searchOptions_ = static_cast<TSearchFlags>(CaseAndWord(dialog) | (dialog.Down ? 0 : sfBackward));
  // Stored before searching, so Find next can repeat the text even when this search fails.
  findText_ = dialog.Text;
  return Search(editor, dialog.Text);
}

bool TSearchCommands::FindFromReplaceDialog(TZynCustomEditor& editor,
                                            const TReplaceSettings& dialog) {
  // No backward bit is set, which makes this search run forward.
  searchOptions_ = CaseAndWord(dialog);
  const bool found = Search(editor, dialog.FindText);
  findText_ = dialog.FindText;
  return found;
}

bool TSearchCommands::FindNext(TZynCustomEditor& editor) {
  if (!CanFindNext()) return false;
  return Search(editor, findText_);
}

bool TSearchCommands::FindPrevious(TZynCustomEditor& editor) {
  if (!CanFindNext()) return false;
  // Exclusive or reverses the direction: after a forward request this searches backward, after a
  // backward one forward. The second flip below restores it, which works because Search clears
  // only the replace bits.
  searchOptions_ = static_cast<TSearchFlags>(searchOptions_ ^ sfBackward);
  // The last match is selected: the search the other way starts beyond it, not in it.
  std::int32_t line1 = 0, col1 = 0, line2 = 0, col2 = 0;
  if (editor.GetSelection(line1, col1, line2, col2)) {
    // Going backward the caret collapses to the selection's start, going forward to its end.
    if (searchOptions_ & sfBackward)
      editor.MoveCaretTo(line1, col1, smCollapse);
    else
      editor.MoveCaretTo(line2, col2, smCollapse);
  }
  const bool found = Search(editor, findText_);
  searchOptions_ = static_cast<TSearchFlags>(searchOptions_ ^ sfBackward);
  return found;
}

// Only the options change; the text for Find next stays as it was.
void TSearchCommands::ReplaceShown(const TReplaceSettings& dialog) {
  searchOptions_ = CaseAndWord(dialog);
}

int TSearchCommands::Replace(TZynCustomEditor& editor, const TReplaceSettings& dialog,
                             TReplaceKind kind) {
  searchOptions_ =
      static_cast<TSearchFlags>(CaseAndWord(dialog) | (kind == rkAll ? sfReplaceAll : sfReplace));
  // An unusable pattern returns before the editor is touched, and OnNotFound is not called.
  if (!PatternUsable(editor, dialog.FindText, dialog.ReplaceText)) return oeBadPattern;
  const int result = editor.Replace(dialog.FindText, dialog.ReplaceText, searchOptions_);
  if (result == -1) NotFound(dialog.FindText);
  return result;
}

std::string TSearchCommands::NotFoundMessage(std::string_view text) {
  return FillNumbered(Translate("SearchCommands", "Search string '%1' not found"), {text});
}

std::string TSearchCommands::PatternErrorMessage(const TPatternError& error) {
  return FillNumbered(
      Translate("SearchCommands", "The pattern cannot be used (at character %1): %2"),
      {std::to_string(error.Character), error.Message});
}

// Reads searchOptions_, so callers set the options first. The result does not depend on whether a
// handler is installed.
bool TSearchCommands::PatternUsable(const TZynCustomEditor& editor, std::string_view find,
                                    std::string_view replaceWith) {
  const std::optional<TPatternError> error = editor.PatternError(find, replaceWith, searchOptions_);
  if (error && OnPatternError) OnPatternError(PatternErrorMessage(*error));
  return !error;
}

bool TSearchCommands::Search(TZynCustomEditor& editor, std::string_view text) {
  // A search never replaces, whatever the last request was.
  searchOptions_ = static_cast<TSearchFlags>(searchOptions_ & ~(sfReplace | sfReplaceAll));
  // The replacement is empty because a search inserts nothing. A refused pattern ends here, so it
  // is not reported as "not found" too.
  if (!PatternUsable(editor, text, {})) return false;
  const bool found = editor.Search(text, searchOptions_);
  if (!found) NotFound(text);
  return found;
}

void TSearchCommands::NotFound(std::string_view text) {
  // Calling an empty std::function would throw, so the handler may be left unset.
  if (OnNotFound) OnNotFound(text);
}

}  // namespace zyn
