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

// Suspends recording while a replay runs, however it ends.
class TReplay {
public:
  explicit TReplay(bool& suspended) : suspended_(suspended) { suspended_ = true; }
  ~TReplay() { suspended_ = false; }
  TReplay(const TReplay&) = delete;
  TReplay& operator=(const TReplay&) = delete;

private:
  bool& suspended_;
};

}  // namespace

// A paragraph an undo record kept goes back in front of paragraph para (at the end for
// ParaCount + 1), wrapped with the settings of now.
void TParaList::Relink(TParaListView* view, TParaNode* node, std::int32_t para) {
  RewrapNode(node);
  LinkBefore(view, node, para);
  modified_ = true;
  NotifyParaSplit(view, para, 1, 0);
}

bool TParaList::Undo(TParaListView* view, std::int32_t& para, std::int32_t& pos,
                     TEditorErrorCode* code) {
  TEditorErrorCode failure = oeOk;
  if (code) *code = oeOk;
  if (undoBuffer_->UndoCount() == 0) return modified_;
  // A record may name any paragraph.
  WrapPendingUpTo(paraCount_);
  const TReplay replay(undoSuspended_);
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
        failure = InsertChars(view, record.Para, record.Pos, record.Data, record.Len);
        break;
      case ukDeletePara: Relink(view, record.Node(), record.Para); break;
      case ukReplaceChars: {
        const TReplaceTexts texts = SplitReplace(record);
        failure =
            ReplaceChars(view, record.Para, record.Pos, texts.NewLen, texts.OldText, texts.OldLen);
        break;
      }
    }
    if (failure != oeOk) {
      // The record goes back as it was, so that history and text still agree.
      (void)undoBuffer_->PopRedo(record.WasModified);
      break;
    }
    restored = record.WasModified;
  } while (undoBuffer_->UndoCount() > 0 && undoBuffer_->UndoGroup() == group);
  modified_ = restored;
  if (code) *code = failure;
  return modified_;
}

void TParaList::Redo(TParaListView* view, std::int32_t& para, std::int32_t& pos,
                     TEditorErrorCode* code) {
  TEditorErrorCode failure = oeOk;
  if (code) *code = oeOk;
  if (undoBuffer_->RedoCount() == 0) return;
  WrapPendingUpTo(paraCount_);
  const TReplay replay(undoSuspended_);
  const int group = undoBuffer_->RedoGroup();
  do {
    const TUndoRecord record = undoBuffer_->PopRedo(modified_);
    para = record.Para;
    pos = record.Pos;
    switch (record.Kind) {
      case ukPosition: break;
      case ukInsertChars:
        failure = InsertChars(view, record.Para, record.Pos, record.Data, record.Len);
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
        failure =
            ReplaceChars(view, record.Para, record.Pos, texts.OldLen, texts.NewText, texts.NewLen);
        pos += texts.NewLen;
        break;
      }
    }
    if (failure != oeOk) {
      (void)undoBuffer_->PopUndo();
      pos = record.Pos;
      break;
    }
  } while (undoBuffer_->RedoCount() > 0 && undoBuffer_->RedoGroup() == group);
  if (code) *code = failure;
}

}  // namespace zyn
