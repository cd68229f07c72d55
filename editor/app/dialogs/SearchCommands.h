// The editor program's searches: Find, Replace and Find next on the current editor, with
// the options of the last request carried from one to the next and from one document to
// another. No window here: the dialogs hand in their settings as they stand.
#pragma once

#include "editor/engine/EditorTypes.h"
#include "editor/engine/RegexSearcher.h"

#include <functional>
#include <string>
#include <string_view>

namespace zyn {

class TZynCustomEditor;

// The Find dialog's settings; Down is the direction.
struct TFindSettings {
  std::string Text;
  bool Down = true;
  bool MatchCase = false;
  bool WholeWord = false;
  bool Regex = false;
};

// The Replace dialog's settings; it always searches forward.
struct TReplaceSettings {
  std::string FindText;
  std::string ReplaceText;
  bool MatchCase = false;
  bool WholeWord = false;
  bool Regex = false;
};

enum TReplaceKind : std::uint8_t { rkOne, rkAll };

// SearchOptions and the Find dialog's search text live for the run of the program, so
// Find next repeats the last request in whatever editor it is given.
class TSearchCommands {
public:
  [[nodiscard]] TSearchFlags SearchOptions() const { return searchOptions_; }
  // The Find dialog's search text, which Find next looks for. The Find dialog shows it;
  // a Find Next in the Replace dialog puts that dialog's text here.
  [[nodiscard]] const std::string& FindText() const { return findText_; }
  void SetFindText(std::string text) { findText_ = std::move(text); }
  // Find next has something to look for.
  [[nodiscard]] bool CanFindNext() const { return !findText_.empty(); }

  // The Find Next button of the Find dialog: its settings become the options (its text the
  // Find dialog's text), then the editor searches. False when nothing was found, after
  // OnNotFound.
  bool FindFromFindDialog(TZynCustomEditor& editor, const TFindSettings& dialog);
  // The Find Next button of the Replace dialog: forward, with its case and word settings;
  // its text becomes the Find dialog's text, so that Find next repeats this search.
  bool FindFromReplaceDialog(TZynCustomEditor& editor, const TReplaceSettings& dialog);
  // F3: the Find dialog's text with the last request's options; false when nothing was
  // found (after OnNotFound) or there is nothing to look for.
  bool FindNext(TZynCustomEditor& editor);
  // Shift+F3: as FindNext, the other way; the options stay those of the last request.
  bool FindPrevious(TZynCustomEditor& editor);

  // The Replace dialog opens: its case and word settings become the options.
  void ReplaceShown(const TReplaceSettings& dialog);
  // Replace or Replace All of the Replace dialog, with its settings as they stand now.
  // The editor's answer: -1 when nothing was found (after OnNotFound), else what its
  // Replace reports.
  int Replace(TZynCustomEditor& editor, const TReplaceSettings& dialog, TReplaceKind kind);

  // The "not found" message for a search text.
  [[nodiscard]] static std::string NotFoundMessage(std::string_view text);

  // The message for a pattern that cannot be searched for: PCRE2's reason and where.
  [[nodiscard]] static std::string PatternErrorMessage(const TPatternError& error);

  // Told the text that was not found; the program shows NotFoundMessage.
  std::function<void(std::string_view text)> OnNotFound;
  // Told PatternErrorMessage when a pattern search was asked for with a pattern (or a
  // replacement) that cannot be used; nothing was searched.
  std::function<void(const std::string& message)> OnPatternError;

private:
  bool Search(TZynCustomEditor& editor, std::string_view text);
  // False, after OnPatternError, when the options ask for a pattern search that cannot be made.
  bool PatternUsable(const TZynCustomEditor& editor, std::string_view find,
                     std::string_view replaceWith);
  void NotFound(std::string_view text);

  TSearchFlags searchOptions_ = 0;
  std::string findText_;
};

}  // namespace zyn
