// What the undo history has lost since the text was last read or saved.
#include "editor/engine/HistorySinceSave.h"

#include "editor/engine/ParaList.h"

namespace zyn {

void THistorySinceSave::Note(const TParaList& text) noexcept {
  textId_ = text.Id();
  drops_ = text.UndoBuffer().DropCount();
  notRecorded_ = false;
}

bool THistorySinceSave::Whole(const TParaList& text) const noexcept {
  return !notRecorded_ && text.Id() == textId_ && text.UndoBuffer().DropCount() == drops_;
}

}  // namespace zyn
