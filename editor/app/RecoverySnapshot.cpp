// The sliced copy of a text.
#include "editor/app/RecoverySnapshot.h"

namespace zyn {

bool TRecoverySnapshot::Step(const TZynCustomEditor& editor, std::size_t budget) {
  const TParaList& list = editor.Text();
  if (nextPara_ == 0 || list.Id() != listId_ || list.ChangeCount() != changeCount_) {
    listId_ = list.Id();
    changeCount_ = list.ChangeCount();
    nextPara_ = 1;
    text_.clear();
  }
  const std::int32_t count = editor.ParaCount();
  std::size_t copied = 0;
  while (nextPara_ <= count && (copied == 0 || copied < budget)) {
    const std::string_view para = editor.GetPara(nextPara_);
    if (nextPara_ > 1) text_ += '\n';
    text_ += para;
    copied += para.size() + 1;
    ++nextPara_;
  }
  return nextPara_ > count;
}

std::string TRecoverySnapshot::Take() {
  nextPara_ = 0;
  return std::move(text_);
}

std::uint16_t SetRecoveredText(TZynCustomEditor& editor, std::string_view text) {
  // A cleared text is one empty paragraph, and each paragraph appended goes in front of it.
  editor.Clear(true);
  std::uint16_t code = 0;
  std::size_t at = 0;
  for (std::size_t lf = text.find('\n'); code == 0 && lf != std::string_view::npos;
       lf = text.find('\n', at)) {
    code = editor.AppendPara(text.substr(at, lf - at));
    at = lf + 1;
  }
  const std::string_view last = text.substr(at);
  if (code == 0 && !last.empty()) {
    code = editor.AppendPara(last);
    // The empty paragraph is not part of the recovered text; taking it away is no step the
    // user could undo.
    if (code == 0) {
      editor.Text().DeleteParagraph(&editor, editor.ParaCount());
      editor.Text().UndoBuffer().Clear();
    }
  }
  editor.SetModified(true);
  return code;
}

}  // namespace zyn
