// Find, Replace and Find next with their options carried between requests.
#include "editor/app/dialogs/SearchCommands.h"

#include "common/Translate.h"
#include "editor/engine/CustomEditor.h"

namespace zyn {

namespace {

TSearchFlags CaseAndWord(bool matchCase, bool wholeWord) {
  return static_cast<TSearchFlags>((matchCase ? sfMatchCase : 0) | (wholeWord ? sfWholeWord : 0));
}

}  // namespace

bool TSearchCommands::FindFromFindDialog(TZynCustomEditor& editor, const TFindSettings& dialog) {
  searchOptions_ = static_cast<TSearchFlags>(CaseAndWord(dialog.MatchCase, dialog.WholeWord) |
                                             (dialog.Down ? 0 : sfBackward));
  findText_ = dialog.Text;
  return Search(editor, dialog.Text);
}

bool TSearchCommands::FindFromReplaceDialog(TZynCustomEditor& editor,
                                            const TReplaceSettings& dialog) {
  searchOptions_ = CaseAndWord(dialog.MatchCase, dialog.WholeWord);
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
  searchOptions_ = static_cast<TSearchFlags>(searchOptions_ ^ sfBackward);
  // The last match is selected: the search the other way starts beyond it, not in it.
  std::int32_t line1 = 0, col1 = 0, line2 = 0, col2 = 0;
  if (editor.GetSelection(line1, col1, line2, col2)) {
    if (searchOptions_ & sfBackward)
      editor.MoveCaretTo(line1, col1, smCollapse);
    else
      editor.MoveCaretTo(line2, col2, smCollapse);
  }
  const bool found = Search(editor, findText_);
  searchOptions_ = static_cast<TSearchFlags>(searchOptions_ ^ sfBackward);
  return found;
}

void TSearchCommands::ReplaceShown(const TReplaceSettings& dialog) {
  searchOptions_ = CaseAndWord(dialog.MatchCase, dialog.WholeWord);
}

int TSearchCommands::Replace(TZynCustomEditor& editor, const TReplaceSettings& dialog,
                             TReplaceKind kind) {
  searchOptions_ = static_cast<TSearchFlags>(CaseAndWord(dialog.MatchCase, dialog.WholeWord) |
                                             (kind == rkAll ? sfReplaceAll : sfReplace));
  const int result = editor.Replace(dialog.FindText, dialog.ReplaceText, searchOptions_);
  if (result == -1) NotFound(dialog.FindText);
  return result;
}

std::string TSearchCommands::NotFoundMessage(std::string_view text) {
  return FillNumbered(Translate("SearchCommands", "Search string '%1' not found"), {text});
}

bool TSearchCommands::Search(TZynCustomEditor& editor, std::string_view text) {
  // A search never replaces, whatever the last request was.
  searchOptions_ = static_cast<TSearchFlags>(searchOptions_ & ~(sfReplace | sfReplaceAll));
  const bool found = editor.Search(text, searchOptions_);
  if (!found) NotFound(text);
  return found;
}

void TSearchCommands::NotFound(std::string_view text) {
  if (OnNotFound) OnNotFound(text);
}

}  // namespace zyn
