// The text a view showed before a load replaced it, kept until the load is known to be good.
#pragma once

#include "editor/engine/CustomEditor.h"

#include <memory>

namespace zyn {

// While it lives, the view's text (paragraphs, undo history, Modified) survives the view
// taking a new one; Restore brings the view back to it with its caret, selection and top
// line, and frees whatever text the view had meanwhile. Without Restore the old text is
// freed when this goes, unless other views still share it.
class TKeptText {
public:
  explicit TKeptText(TZynCustomEditor& view);
  ~TKeptText();
  TKeptText(const TKeptText&) = delete;
  TKeptText& operator=(const TKeptText&) = delete;
  TKeptText(TKeptText&&) = delete;
  TKeptText& operator=(TKeptText&&) = delete;

  void Restore();

private:
  TZynCustomEditor& view_;
  // A view without a window that shares the old text, so that the text outlives the view
  // leaving it.
  std::unique_ptr<TZynCustomEditor> keeper_;
  TEditorViewState state_;
};

}  // namespace zyn
