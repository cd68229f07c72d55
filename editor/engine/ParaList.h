// The text of one editor document: a chain of paragraphs with word wrap, running totals,
// a position cache, ten bookmarks, limits, the Modified flag and the undo history.
#pragma once

#include "editor/engine/EditorErrors.h"
#include "editor/engine/ParaIndex.h"
#include "editor/engine/ParaListView.h"
#include "editor/engine/ParaNode.h"
#include "editor/engine/ParaNodePool.h"
#include "editor/engine/TextEncoding.h"
#include "editor/engine/UndoBuffer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zyn {

// A paragraph position: paragraph number and position in it, both 1-based; (0, 0) is unset.
struct TParaPos {
  std::int32_t Para = 0;
  std::int32_t Pos = 0;
  friend bool operator==(const TParaPos&, const TParaPos&) = default;
};

inline constexpr std::int32_t MaxLongInt = 2147483647;
inline constexpr int MarkerCount = 10;

// Invariants at rest: ParaCount >= 1; LineCount and ByteCount equal the sums over the chain
// (ByteCount counts 2 for every paragraph break); every line table is what Wrap builds with
// EffectiveWrapColumn and TabSize (from WrapPendingFrom on, that or a single line); the cache
// names a paragraph of the chain with its true number and a true line inside it.
//
// Edits take the acting view first (nullptr for none), never throw for a limit, and return
// 0 or the code of the first limit that fails, changing nothing then.
class TParaList {
public:
  TParaList(TParaListView* owner, std::uint16_t undoBufferSize, bool wordWrap);
  ~TParaList();
  TParaList(const TParaList&) = delete;
  TParaList& operator=(const TParaList&) = delete;
  TParaList(TParaList&&) = delete;
  TParaList& operator=(TParaList&&) = delete;

  // Settings.
  [[nodiscard]] TParaListView* Owner() const noexcept { return owner_; }
  void SetOwner(TParaListView* owner) noexcept { owner_ = owner; }
  [[nodiscard]] bool WordWrap() const noexcept { return wordWrap_; }
  void SetWordWrap(bool value);
  [[nodiscard]] std::int32_t WrapColumn() const noexcept { return wrapColumn_; }
  void SetWrapColumn(std::int32_t value);
  [[nodiscard]] std::uint8_t TabSize() const noexcept { return tabSize_; }
  void SetTabSize(std::uint8_t value);
  [[nodiscard]] std::int32_t ByteLimit() const noexcept { return byteLimit_; }
  void SetByteLimit(std::int32_t value) noexcept { byteLimit_ = value; }
  [[nodiscard]] std::int32_t ParaLimit() const noexcept { return paraLimit_; }
  void SetParaLimit(std::int32_t value) noexcept { paraLimit_ = value; }
  [[nodiscard]] std::int32_t ParaLengthLimit() const noexcept { return paraLengthLimit_; }
  void SetParaLengthLimit(std::int32_t value) noexcept { paraLengthLimit_ = value; }
  [[nodiscard]] bool Modified() const noexcept { return modified_; }
  void SetModified(bool value) noexcept { modified_ = value; }
  [[nodiscard]] bool MarkerUpdates() const noexcept { return markerUpdates_; }
  [[nodiscard]] bool UndoSuspended() const noexcept { return undoSuspended_; }
  // A new, empty history of size bytes.
  void SetUndoBufferSize(std::uint16_t size);
  [[nodiscard]] TUndoBuffer& UndoBuffer() noexcept { return *undoBuffer_; }
  [[nodiscard]] const TUndoBuffer& UndoBuffer() const noexcept { return *undoBuffer_; }
  [[nodiscard]] std::int32_t EffectiveWrapColumn() const noexcept {
    return wordWrap_ ? wrapColumn_ : NoWrap;
  }
  // Tells every view of the owner's ring that the text was wrapped anew.
  void RefreshViews();
  // Wraps every paragraph anew with the current settings.
  void RewrapAll();

  // Totals and the chain.
  [[nodiscard]] std::int32_t ParaCount() const noexcept { return paraCount_; }
  [[nodiscard]] std::int32_t LineCount() const noexcept { return lineCount_; }
  [[nodiscard]] std::int32_t ByteCount() const noexcept { return byteCount_; }
  [[nodiscard]] std::int32_t ChangedFirstLine() const noexcept { return changedFirstLine_; }
  [[nodiscard]] std::int32_t ChangedLastLine() const noexcept { return changedLastLine_; }
  [[nodiscard]] TParaNode* Head() const noexcept { return head_; }
  [[nodiscard]] TParaNode* Tail() const noexcept { return tail_; }
  // Bytes held by the paragraphs (the heap they live in).
  [[nodiscard]] std::size_t HeldBytes() const noexcept { return heap_.HeldBytes(); }
  [[nodiscard]] TParaHeap& Heap() noexcept { return heap_; }

  // Every change of the text or of its wrapping counts one. The last one is described by
  // LastCharEdit when it changed the characters of one paragraph only (else its Para is 0):
  // Removed bytes at offset At were replaced by Inserted bytes. Lets a view keep what it
  // worked out about a line across the typing of a character.
  struct TCharEdit {
    std::int32_t Para = 0;
    std::int32_t At = 0;
    std::int32_t Removed = 0;
    std::int32_t Inserted = 0;
  };
  [[nodiscard]] std::uint64_t ChangeCount() const noexcept { return changeCount_; }
  // A number no other list of this process has had, so that a view can tell lists apart
  // even when one takes the memory of another.
  [[nodiscard]] std::uint64_t Id() const noexcept { return id_; }
  // The encoding of the text's bytes, in which typed and pasted characters are put: UTF-8
  // for a new text, the file's own for a text read from one.
  [[nodiscard]] TTextEncoding Encoding() const noexcept { return encoding_; }
  void SetEncoding(TTextEncoding value) noexcept { encoding_ = value; }
  [[nodiscard]] const TCharEdit& LastCharEdit() const noexcept { return lastCharEdit_; }

  // Reading. These move the position cache but never change the text. Text handed out
  // points into a paragraph and is valid until the next change.
  [[nodiscard]] TParaNode* GetPara(std::int32_t para);
  // With word wrap off a line is a paragraph and a line outside 1 .. ParaCount gives "";
  // with word wrap on line must lie in 1 .. LineCount (else "" and nullptr as well).
  TParaNode* GetLine(std::int32_t line, const char*& text, std::int32_t& length);
  [[nodiscard]] std::int32_t ParaLength(std::int32_t para);
  [[nodiscard]] std::int32_t LineLength(std::int32_t line);
  [[nodiscard]] std::int32_t LineWidth(std::int32_t line);
  // para is first forced into 1 .. ParaCount.
  std::int32_t ParaPosToLine(std::int32_t para, std::int32_t pos, std::int32_t& col);
  std::int32_t LineToParaPos(std::int32_t line, std::int32_t& offset);
  [[nodiscard]] std::int32_t DisplayWidth(const char* text, std::int32_t length) const noexcept;
  [[nodiscard]] std::int32_t PosToCol(const char* text, std::int32_t length,
                                      std::int32_t pos) const noexcept;
  [[nodiscard]] std::int32_t ColToPos(const char* text, std::int32_t length,
                                      std::int32_t col) const noexcept;
  // 0, or the first limit that adding addParas paragraphs and addBytes bytes (to paragraph
  // para when it is not 0) would pass.
  [[nodiscard]] TEditorErrorCode CheckLimits(std::int32_t para, std::int32_t addParas,
                                             std::int64_t addBytes);

  // Loading: puts a paragraph in front of the last one, without undo, notification or
  // Modified. trim removes its trailing blanks and tabs.
  [[nodiscard]] TEditorErrorCode AppendParagraph(const char* text, std::int32_t length, bool trim);

  // Wrapping later. While WrapLater is set and word wrap is on, AppendParagraph wraps the
  // paragraphs of the first screens only (atOnceLines lines) and leaves each later one on one
  // line, so that a large text shows before it is wrapped. From WrapPendingFrom on, a
  // paragraph may then still be on one line where word wrap would give it more; the totals,
  // the index and every look-up describe the text as it is. WrapPendingStep wraps it on; an
  // edit first wraps every paragraph up to the last one it touches (undo and redo all of
  // them), so that an edit always meets wrapped paragraphs. A change of the wrap settings
  // wraps the whole text. Whenever wrapping on changes lines, the views hear TextRewrapped.
  // Results never depend on atOnceLines; tests make it small.
  static constexpr std::int32_t WrapAtOnceLines = 1000;
  void SetWrapLater(bool value, std::int32_t atOnceLines = WrapAtOnceLines) noexcept {
    wrapLater_ = value;
    wrapAtOnceLines_ = atOnceLines;
  }
  [[nodiscard]] bool WrapLater() const noexcept { return wrapLater_; }
  [[nodiscard]] bool WrapPending() const noexcept { return wrapFrom_ != 0; }
  // The first paragraph that may still be unwrapped; 0 when none is.
  [[nodiscard]] std::int32_t WrapPendingFrom() const noexcept { return wrapFrom_; }
  // Wraps up to paras more paragraphs; true when none is left unwrapped.
  bool WrapPendingStep(std::int32_t paras);

  // Editing.
  [[nodiscard]] TEditorErrorCode InsertChars(TParaListView* view, std::int32_t para,
                                             std::int32_t pos, const char* text,
                                             std::int32_t count);
  // count is cut to the bytes from pos to the end.
  void DeleteChars(TParaListView* view, std::int32_t para, std::int32_t pos, std::int32_t count);
  [[nodiscard]] TEditorErrorCode ReplaceChars(TParaListView* view, std::int32_t para,
                                              std::int32_t pos, std::int32_t oldCount,
                                              const char* text, std::int32_t newCount);
  [[nodiscard]] TEditorErrorCode InsertParagraphBefore(TParaListView* view, std::int32_t para,
                                                       const char* text, std::int32_t length);
  [[nodiscard]] TEditorErrorCode InsertParagraphAfter(TParaListView* view, std::int32_t para,
                                                      const char* text, std::int32_t length);
  // The only paragraph of a text is never removed: then this does nothing.
  void DeleteParagraph(TParaListView* view, std::int32_t para);
  // The new-line operation: splits para at pos, indenting the new paragraph by indentWidth
  // display columns (tabs of indentTabSize, or blanks when it is 0); indentWidth comes back
  // as the number of characters put there.
  [[nodiscard]] TEditorErrorCode SplitParagraph(TParaListView* view, std::int32_t para,
                                                std::int32_t pos, bool trimBlanks,
                                                std::int32_t& indentWidth,
                                                std::int32_t indentTabSize);
  // Appends paragraph para + 1 to para at joinPos (filling a gap with blanks).
  [[nodiscard]] TEditorErrorCode JoinParagraphs(TParaListView* view, std::int32_t para,
                                                std::int32_t joinPos);
  // Deletes from (para1, pos1) up to (para2, pos2), para1 < para2.
  void DeleteBlock(TParaListView* view, std::int32_t para1, std::int32_t pos1, std::int32_t para2,
                   std::int32_t pos2);
  // Inserts text that may hold line ends at (para, pos), which come back after the text.
  [[nodiscard]] TEditorErrorCode InsertText(TParaListView* view, std::int32_t& para,
                                            std::int32_t& pos, std::string_view text);

  // Undo and redo of the last group; para and pos come back as the caret's place. Undo
  // returns the Modified state it restored. The caller tests the counts first. A record the
  // list cannot replay (out of memory) ends the replay and stays next in line, the text as
  // the records before it left it; its code goes to code when given, else oeOk does.
  bool Undo(TParaListView* view, std::int32_t& para, std::int32_t& pos,
            TEditorErrorCode* code = nullptr);
  void Redo(TParaListView* view, std::int32_t& para, std::int32_t& pos,
            TEditorErrorCode* code = nullptr);

  // Bookmarks 0 .. 9; other indexes are ignored (and read as unset).
  void SetMarker(int index, std::int32_t para, std::int32_t pos) noexcept;
  void SetMarkerAtLine(int index, std::int32_t line, std::int32_t col);
  [[nodiscard]] TParaPos Marker(int index) const noexcept;
  [[nodiscard]] static int ComparePositions(TParaPos a, TParaPos b) noexcept;

  // Empty when every invariant holds, else the first one that does not.
  [[nodiscard]] std::string Check() const;
  // The shape of the index behind far look-ups (see TParaIndex::SetShape); the index is
  // built anew. Results never depend on it; tests make it small.
  void SetIndexShape(std::int32_t blockSize, int fanout) noexcept {
    index_.SetShape(blockSize, fanout);
    (void)EnsureIndex();
  }
  [[nodiscard]] bool IndexBuilt() const noexcept { return index_.Built(); }
  // Before a load appends many paragraphs: the index is forgotten until a far look-up or
  // BuildIndex needs it, since building it once afterwards costs less than keeping it up to
  // date paragraph by paragraph.
  void DropIndex() noexcept { index_.Drop(); }
  void BuildIndex() noexcept { (void)EnsureIndex(); }

private:
  struct TCache {
    TParaNode* Para = nullptr;
    std::int32_t ParaNum = 1;
    std::int32_t Line = 1;
    std::int32_t LineInPara = 1;
  };

  void FreeChain() noexcept;
  [[nodiscard]] bool Recording() const noexcept {
    return !undoSuspended_ && undoBuffer_->BufSize() > 0;
  }
  void LinkBefore(TParaListView* view, TParaNode* node, std::int32_t para);
  void Relink(TParaListView* view, TParaNode* node, std::int32_t para);
  TParaNode* Unlink(std::int32_t para);
  TEditorErrorCode NewParagraph(const char* text, std::int32_t length, TParaNode*& node);
  void AccountCharEdit(std::int32_t para, TParaNode* node, std::int32_t oldLength,
                       std::int32_t oldLines, std::int32_t firstLine, std::int32_t lastLine);
  // True when the index can answer (building it first when needed); without memory for it
  // the look-ups walk the chain.
  bool EnsureIndex() noexcept;
  // A walk longer than this goes through the index instead.
  [[nodiscard]] std::int32_t WalkLimit() const noexcept { return index_.BlockSize(); }
  void NoteChange(TCharEdit edit) noexcept {
    ++changeCount_;
    lastCharEdit_ = edit;
  }
  void BeginGroup(bool& wasInGroup) noexcept { undoBuffer_->BeginGroup(wasInGroup); }
  void EndGroup(bool wasInGroup) noexcept { undoBuffer_->EndGroup(wasInGroup); }
  void RewrapNode(TParaNode* node);
  // Wraps up to paras paragraphs from the first unwrapped one on; true when lines changed.
  bool WrapPendingFor(std::int32_t paras);
  // Before an edit of paragraphs up to para: they are wrapped, and the views told.
  void WrapPendingUpTo(std::int32_t para);

  void NotifyCharsInserted(TParaListView* view, std::int32_t para, std::int32_t pos,
                           std::int32_t count);
  void NotifyCharsDeleted(TParaListView* view, std::int32_t para, std::int32_t pos,
                          std::int32_t count);
  void NotifyParaSplit(TParaListView* view, std::int32_t para, std::int32_t pos,
                       std::int32_t indent);
  void NotifyParasJoined(TParaListView* view, std::int32_t para, std::int32_t joinPos);
  void NotifyParaDeleted(TParaListView* view, std::int32_t para);

  // The heap is declared first so that it outlives the paragraphs and the undo records.
  TParaHeap heap_;
  TParaListView* owner_;
  TParaNode* head_ = nullptr;
  TParaNode* tail_ = nullptr;
  TCache cache_;
  TParaIndex index_;
  std::int32_t paraCount_ = 1;
  std::int32_t byteCount_ = 0;
  std::int32_t lineCount_ = 1;
  std::int32_t paraLimit_ = MaxLongInt;
  std::int32_t byteLimit_ = MaxLongInt;
  std::int32_t paraLengthLimit_ = 32767;
  bool wordWrap_;
  std::int32_t wrapColumn_ = 80;
  std::uint8_t tabSize_ = 8;
  bool modified_ = false;
  bool markerUpdates_ = true;
  bool undoSuspended_ = false;
  std::array<TParaPos, MarkerCount> markers_{};
  std::unique_ptr<TUndoBuffer> undoBuffer_;
  std::int32_t changedFirstLine_ = 0;
  std::int32_t changedLastLine_ = 0;
  bool wrapLater_ = false;
  std::int32_t wrapAtOnceLines_ = WrapAtOnceLines;
  // The first paragraph that may still be unwrapped, and its number (0 when none is).
  TParaNode* wrapNode_ = nullptr;
  std::int32_t wrapFrom_ = 0;
  std::uint64_t changeCount_ = 0;
  std::uint64_t id_;
  TCharEdit lastCharEdit_;
  TTextEncoding encoding_ = teUtf8;
};

}  // namespace zyn
