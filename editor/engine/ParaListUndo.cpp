// Undo and redo of the paragraph list: replaying the records of one group backwards or
// forwards through the list's own editing operations.
#include "editor/engine/ParaList.h"

#include <cstring>

namespace zyn {

namespace {

// The two texts of an ukReplaceChars record: old text, a zero, new text, a zero.
struct TReplaceTexts {
  const char* OldText;
  std::int32_t OldLen;
  const char* NewText;
  std::int32_t NewLen;
};

TReplaceTexts SplitReplace(const TUndoRecord& record) noexcept {
  const auto oldLen = static_cast<std::int32_t>(std::strlen(record.Data));
  return {record.Data, oldLen, record.Data + oldLen + 1, record.Len - oldLen - 2};
}

}  // namespace

// A paragraph an undo record kept goes back in front of paragraph para (at the end for
// ParaCount + 1), wrapped with the settings of now.
void TParaList::Relink(TParaListView* view, TParaNode* node, std::int32_t para) {
  RewrapNode(node);
  LinkBefore(view, node, para);
  modified_ = true;
  NotifyParaSplit(view, para, 1, 0);
}

bool TParaList::Undo(TParaListView* view, std::int32_t& para, std::int32_t& pos) {
  if (undoBuffer_->UndoCount() == 0) return modified_;
  undoSuspended_ = true;
  const int group = undoBuffer_->UndoGroup();
  bool restored = modified_;
  do {
    const TUndoRecord record = undoBuffer_->PopUndo();
    para = record.Para;
    pos = record.Pos;
    switch (record.Kind) {
      case ukPosition: break;
      case ukInsertChars: DeleteChars(view, record.Para, record.Pos, record.Len); break;
      case ukInsertParaBefore: DeleteParagraph(view, record.Para); break;
      case ukInsertParaAfter: DeleteParagraph(view, record.Para + 1); break;
      case ukDeleteChars:
        (void)InsertChars(view, record.Para, record.Pos, record.Data, record.Len);
        break;
      case ukDeletePara: Relink(view, record.Node(), record.Para); break;
      case ukReplaceChars: {
        const TReplaceTexts texts = SplitReplace(record);
        (void)ReplaceChars(view, record.Para, record.Pos, texts.NewLen, texts.OldText,
                           texts.OldLen);
        break;
      }
    }
    restored = record.WasModified;
  } while (undoBuffer_->UndoCount() > 0 && undoBuffer_->UndoGroup() == group);
  modified_ = restored;
  undoSuspended_ = false;
  return modified_;
}

void TParaList::Redo(TParaListView* view, std::int32_t& para, std::int32_t& pos) {
  if (undoBuffer_->RedoCount() == 0) return;
  undoSuspended_ = true;
  const int group = undoBuffer_->RedoGroup();
  do {
    const TUndoRecord record = undoBuffer_->PopRedo(modified_);
    para = record.Para;
    pos = record.Pos;
    switch (record.Kind) {
      case ukPosition: break;
      case ukInsertChars:
        (void)InsertChars(view, record.Para, record.Pos, record.Data, record.Len);
        pos += record.Len;
        break;
      case ukInsertParaBefore:
      case ukInsertParaAfter:
        Relink(view, record.Node(),
               record.Kind == ukInsertParaBefore ? record.Para : record.Para + 1);
        if (record.Kind == ukInsertParaAfter)
          (void)GetPara(record.Para);  // where inserting behind a paragraph leaves the cache
        ++para;
        pos = 1;
        break;
      case ukDeleteChars: DeleteChars(view, record.Para, record.Pos, record.Len); break;
      case ukDeletePara: DeleteParagraph(view, record.Para); break;
      case ukReplaceChars: {
        const TReplaceTexts texts = SplitReplace(record);
        (void)ReplaceChars(view, record.Para, record.Pos, texts.OldLen, texts.NewText,
                           texts.NewLen);
        pos += texts.NewLen;
        break;
      }
    }
  } while (undoBuffer_->RedoCount() > 0 && undoBuffer_->RedoGroup() == group);
  undoSuspended_ = false;
}

}  // namespace zyn
