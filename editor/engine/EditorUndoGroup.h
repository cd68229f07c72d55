// An undo group held open for the life of a scope, so that one command undoes as one step.
#pragma once

#include "editor/engine/ParaList.h"

namespace zyn {

class TEditorUndoGroup {
public:
  explicit TEditorUndoGroup(TParaList& list) : buffer_(list.UndoBuffer()) {
    buffer_.BeginGroup(wasInGroup_);
  }
  ~TEditorUndoGroup() { buffer_.EndGroup(wasInGroup_); }
  TEditorUndoGroup(const TEditorUndoGroup&) = delete;
  TEditorUndoGroup& operator=(const TEditorUndoGroup&) = delete;
  TEditorUndoGroup(TEditorUndoGroup&&) = delete;
  TEditorUndoGroup& operator=(TEditorUndoGroup&&) = delete;

private:
  TUndoBuffer& buffer_;
  bool wasInGroup_ = false;
};

}  // namespace zyn
