// The editing operations of the paragraph list: character edits, paragraphs in and out,
// split, join, block delete and the insertion of text with line ends.
#include "editor/engine/ParaList.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string>

namespace zyn {

namespace {

bool IsLineEnd(char c) noexcept {
  return c == '\r' || c == '\n';
}

// The length up to the first zero byte, as a paragraph keeps it.
std::int32_t StoredLength(const char* text, std::int32_t length) noexcept {
  // Null text and a zero or negative length both count as empty, so callers may pass either
  // without a test of their own. With length 5 and bytes "ab", zero, "cd" the result is 2.
  if (!text || length <= 0) return 0;
  const void* zero = std::memchr(text, 0, static_cast<std::size_t>(length));
  return zero ? static_cast<std::int32_t>(static_cast<const char*>(zero) - text) : length;
}

}  // namespace

// Builds a wrapped paragraph that is not yet in the chain; the caller must link it. The length
// test follows the cut at the first zero byte, so only the bytes that would be kept count against
// MaxParaLength.
TEditorErrorCode TParaList::NewParagraph(const char* text, std::int32_t length, TParaNode*& node) {
  length = StoredLength(text, length);
  if (length > MaxParaLength) return oeParaTooLong;
  node = TParaNode::CreateWithoutZeros(heap_, text, length, EffectiveWrapColumn(), tabSize_);
  return node ? oeOk : oeOutOfMemory;
}

// The new paragraph goes in front of the last one, so the last paragraph stays last however many
// are appended. Whether it is wrapped now or later depends on the lines the list held before it
// came.
TEditorErrorCode TParaList::AppendParagraph(const char* text, std::int32_t length, bool trim) {
  length = StoredLength(text, length);
  if (trim)
    while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t')) --length;
  if (length > MaxParaLength) return oeParaTooLong;
  const bool later = wrapLater_ && wordWrap_ && lineCount_ > wrapAtOnceLines_;
  TParaNode* node = TParaNode::CreateWithoutZeros(heap_, text, length,
                                                  later ? NoWrap : EffectiveWrapColumn(), tabSize_);
  if (!node) return oeOutOfMemory;
  LinkBefore(nullptr, node, paraCount_);
  cache_ = TCache{head_, 1, 1, 1};
  // Only the first paragraph left on one line is remembered; later ones lie behind it and are
  // covered by it. Linking in front of the last paragraph has just given it the number paraCount_
  // - 1.
  if (later && !wrapNode_) {
    wrapNode_ = node;
    wrapFrom_ = paraCount_ - 1;
  }
  return oeOk;
}

// Brings the totals, the index and the changed line range up to date after one paragraph's
// characters changed. The old length and line count must be taken before the change, and the cache
// must still stand on this paragraph from the caller's GetPara.
void TParaList::AccountCharEdit(std::int32_t para, TParaNode* node, std::int32_t oldLength,
                                std::int32_t oldLines, std::int32_t firstLine,
                                std::int32_t lastLine) {
  byteCount_ += node->TextLength() - oldLength;
  lineCount_ += node->LineCount() - oldLines;
  index_.LinesChanged(para, node->LineCount() - oldLines);
  const std::int32_t first = cache_.Line;  // the cache sits on the paragraph's first line
  changedFirstLine_ = first + firstLine - 1;
  changedLastLine_ = node->LineCount() == oldLines ? first + lastLine - 1 : MaxLongInt;
}

// Character edits share one order: wrap what is pending, find the paragraph, test, change the
// node, then account, note, record and notify. Here the undo record is written after the change,
// because it takes its bytes from the paragraph, where fill blanks already stand.
TEditorErrorCode TParaList::InsertChars(TParaListView* view, std::int32_t para, std::int32_t pos,
                                        const char* text, std::int32_t count) {
  WrapPendingUpTo(para);
  TParaNode* node = GetPara(para);
  // A paragraph ends at a zero byte: what follows one in the text is not taken.
  count = StoredLength(text, count);
  if (!node || count <= 0) return oeOk;
  pos = std::max(pos, 1);
  // Undo and redo bring back a text that was there; limits set since must not stop them.
  if (!undoSuspended_)
    if (const TEditorErrorCode code = CheckLimits(para, 0, count); code != oeOk) return code;
  const std::int32_t oldLength = node->TextLength();
  const std::int32_t oldLines = node->LineCount();
  const bool wasModified = modified_;
  std::int32_t firstLine = 0;
  std::int32_t lastLine = 0;
  if (const TEditorErrorCode code = node->InsertChars(
          heap_, pos, text, count, EffectiveWrapColumn(), tabSize_, firstLine, lastLine);
      code != oeOk)
    return code;
  AccountCharEdit(para, node, oldLength, oldLines, firstLine, lastLine);
  // The difference in length is used instead of count, since a pos past the end also adds blanks.
  // With oldLength 3, pos 6 and count 2 the text grows to 7, so 4 bytes are noted as inserted at
  // offset 3.
  NoteChange({para, std::min(pos, oldLength + 1) - 1, 0, node->TextLength() - oldLength});
  modified_ = true;
  if (Recording()) {
    // The record starts at the first fill blank, not at pos, so that undoing it takes the blanks
    // away too. In the case of oldLength 3 and pos 6 it starts at position 4.
    const std::int32_t from = std::min(pos, oldLength + 1);  // fill blanks included
    undoBuffer_->Push(ukInsertChars, wasModified, para, from, node->Text() + from - 1,
                      static_cast<std::uint32_t>(node->TextLength() - oldLength));
  }
  NotifyCharsInserted(view, para, pos, count);
  return oeOk;
}

void TParaList::DeleteChars(TParaListView* view, std::int32_t para, std::int32_t pos,
                            std::int32_t count) {
  WrapPendingUpTo(para);
  TParaNode* node = GetPara(para);
  if (!node || pos < 1) return;
  // Cuts the count at the paragraph's end: length 5, pos 4 and count 10 leave 2. At pos = length +
  // 1 nothing is left and the call ends before anything is recorded or marked as modified.
  count = std::min(count, node->TextLength() - pos + 1);
  if (count <= 0) return;
  // The record must come before the deletion, because it reads the bytes that are about to go, and
  // modified_ still holds the state from before the edit.
  if (Recording())
    undoBuffer_->Push(ukDeleteChars, modified_, para, pos, node->Text() + pos - 1,
                      static_cast<std::uint32_t>(count));
  const std::int32_t oldLength = node->TextLength();
  const std::int32_t oldLines = node->LineCount();
  std::int32_t firstLine = 0;
  std::int32_t lastLine = 0;
  node->DeleteChars(heap_, pos, count, EffectiveWrapColumn(), tabSize_, firstLine, lastLine);
  AccountCharEdit(para, node, oldLength, oldLines, firstLine, lastLine);
  NoteChange({para, pos - 1, count, 0});
  modified_ = true;
  NotifyCharsDeleted(view, para, pos, count);
}

TEditorErrorCode TParaList::ReplaceChars(TParaListView* view, std::int32_t para, std::int32_t pos,
                                         std::int32_t oldCount, const char* text,
                                         std::int32_t newCount) {
  WrapPendingUpTo(para);
  TParaNode* node = GetPara(para);
  if (!node) return oeOk;
  pos = std::max(pos, 1);
  const std::int32_t oldLength = node->TextLength();
  // Overwriting past the end has nothing to overwrite: it is an insertion (with fill blanks).
  if (pos > oldLength + 1) return InsertChars(view, para, pos, text, newCount);
  // At pos = oldLength + 1 this gives 0, so the replacement becomes a plain insertion at the end.
  oldCount = std::clamp(oldCount, 0, oldLength - pos + 1);
  newCount = StoredLength(text, newCount);
  if (oldCount == 0 && newCount == 0) return oeOk;
  const std::int32_t newLength = oldLength - oldCount + newCount;
  // The record is written before the change, so every failure is found first.
  if (newLength > MaxParaLength) return oeParaTooLong;
  std::string source;
  // The new text may lie inside this very paragraph, whose bytes are rewritten below. It is copied
  // first, so that both the undo record and the replacement read the bytes as they were.
  if (text >= node->Text() && text < node->Text() + oldLength + 1) {
    source.assign(text, static_cast<std::size_t>(newCount));
    text = source.data();
  }
  // Room is made before the record is pushed, so running out of memory here leaves neither a
  // changed text nor a record of a change.
  if (!node->GrowText(heap_, newLength + 1)) return oeOutOfMemory;
  if (Recording())
    undoBuffer_->PushReplace(modified_, para, pos, node->Text() + pos - 1,
                             static_cast<std::uint32_t>(oldCount), text,
                             static_cast<std::uint32_t>(newCount));
  const std::int32_t oldLines = node->LineCount();
  std::int32_t firstLine = 0;
  std::int32_t lastLine = 0;
  const TEditorErrorCode code = node->ReplaceChars(
      heap_, pos, oldCount, text, newCount, EffectiveWrapColumn(), tabSize_, firstLine, lastLine);
  if (code != oeOk) return code;
  AccountCharEdit(para, node, oldLength, oldLines, firstLine, lastLine);
  NoteChange({para, pos - 1, oldCount, newCount});
  modified_ = true;
  // Only the difference in length is reported as inserted or deleted, behind the part that was
  // overwritten in place. With pos 3 and oldCount 4, a newCount of 6 reports 2 inserted at 7, and
  // a newCount of 1 reports 3 deleted at 4. Equal counts report an insertion of 0.
  if (newCount == oldCount)
    NotifyCharsInserted(view, para, pos, 0);
  else if (newCount > oldCount)
    NotifyCharsInserted(view, para, pos + oldCount, newCount - oldCount);
  else
    NotifyCharsDeleted(view, para, pos + newCount, oldCount - newCount);
  return oeOk;
}

// Puts a finished node into the chain as number para, or behind the tail when para is above
// paraCount_. Totals, index, cache and change count are kept in step here, while Modified, undo
// and notification are left to the callers. The chain must already hold a paragraph.
void TParaList::LinkBefore(TParaListView* view, TParaNode* node, std::int32_t para) {
  (void)view;
  // A paragraph put in front of the first unwrapped one moves it on; the new one is wrapped.
  if (wrapNode_ && para <= wrapFrom_) ++wrapFrom_;
  if (para > paraCount_) {
    node->prev_ = tail_;
    node->next_ = nullptr;
    tail_->next_ = node;
    tail_ = node;
    ++paraCount_;
    byteCount_ += node->TextLength() + 2;
    lineCount_ += node->LineCount();
    cache_ = TCache{node, paraCount_, lineCount_ - node->LineCount() + 1, 1};
    index_.Inserted(paraCount_, node);
    NoteChange({});
    return;
  }
  TParaNode* target = GetPara(para);
  // GetPara has just put the cache on the target. The new paragraph takes over the target's number
  // and its first line, so this value stays right for the cache set below.
  const std::int32_t firstLine = cache_.Line;
  node->next_ = target;
  node->prev_ = target->prev_;
  if (target->prev_)
    target->prev_->next_ = node;
  else
    head_ = node;
  target->prev_ = node;
  ++paraCount_;
  byteCount_ += node->TextLength() + 2;
  lineCount_ += node->LineCount();
  cache_ = TCache{node, para, firstLine, 1};
  index_.Inserted(para, node);
  NoteChange({});
}

// Takes a paragraph out of the chain and hands it to the caller, who must then keep or destroy it.
// It returns nullptr, with nothing changed, for a number without a paragraph and for the only
// paragraph left.
TParaNode* TParaList::Unlink(std::int32_t para) {
  TParaNode* node = GetPara(para);
  if (!node || paraCount_ <= 1) return nullptr;
  // The edits wrap up to the paragraphs they remove, so the first unwrapped one stays.
  assert(node != wrapNode_ && "an unwrapped paragraph is removed");
  if (wrapNode_ && para < wrapFrom_) --wrapFrom_;
  const std::int32_t firstLine = cache_.Line;
  // The index is told while the node is still linked and counted; the chain and the totals change
  // only after this.
  index_.Removing(para, node);
  NoteChange({});
  TParaNode* prev = node->prev_;
  TParaNode* next = node->next_;
  (prev ? prev->next_ : head_) = next;
  (next ? next->prev_ : tail_) = prev;
  node->next_ = node->prev_ = nullptr;
  --paraCount_;
  byteCount_ -= node->TextLength() + 2;
  lineCount_ -= node->LineCount();
  if (para == 1)
    cache_ = TCache{head_, 1, 1, 1};
  else
    cache_ = TCache{prev, para - 1, firstLine - prev->LineCount(), 1};
  return node;
}

// The new paragraph takes the number para and the old one becomes para + 1, which is why views are
// told of a split at position 1. The 2 added to the length in the limit test is the paragraph
// break, as ByteCount counts it.
TEditorErrorCode TParaList::InsertParagraphBefore(TParaListView* view, std::int32_t para,
                                                  const char* text, std::int32_t length) {
  WrapPendingUpTo(para);
  if (!GetPara(para)) return oeOk;
  if (!undoSuspended_)
    if (const TEditorErrorCode code = CheckLimits(0, 1, static_cast<std::int64_t>(length) + 2);
        code != oeOk)
      return code;
  TParaNode* node = nullptr;
  if (const TEditorErrorCode code = NewParagraph(text, length, node); code != oeOk) return code;
  const bool wasModified = modified_;
  LinkBefore(view, node, para);
  modified_ = true;
  if (Recording()) undoBuffer_->PushNode(ukInsertParaBefore, wasModified, para, 1, node);
  NotifyParaSplit(view, para, 1, 0);
  return oeOk;
}

// When para is the last paragraph, para + 1 lies above paraCount_ and LinkBefore appends at the
// tail. The undo record names para, the paragraph inserted after, while the views hear the number
// of the new one.
TEditorErrorCode TParaList::InsertParagraphAfter(TParaListView* view, std::int32_t para,
                                                 const char* text, std::int32_t length) {
  WrapPendingUpTo(para);
  if (!GetPara(para)) return oeOk;
  TParaNode* node = nullptr;
  if (const TEditorErrorCode code = NewParagraph(text, length, node); code != oeOk) return code;
  const bool wasModified = modified_;
  LinkBefore(view, node, para + 1);
  (void)GetPara(para);  // leaves the cache on paragraph para
  modified_ = true;
  if (Recording()) undoBuffer_->PushNode(ukInsertParaAfter, wasModified, para, 1, node);
  NotifyParaSplit(view, para + 1, 1, 0);
  return oeOk;
}

// Decides who owns the unlinked node: the undo history if it accepts the record, otherwise it is
// destroyed here. With no history, or when PushNode returns false, the paragraph is freed at once
// and node must not be used afterwards.
void TParaList::DeleteParagraph(TParaListView* view, std::int32_t para) {
  WrapPendingUpTo(para);
  const bool wasModified = modified_;
  TParaNode* node = Unlink(para);
  if (!node) return;
  modified_ = true;
  // While a record is replayed, that record keeps the paragraph.
  if (!undoSuspended_ &&
      !(Recording() && undoBuffer_->PushNode(ukDeletePara, wasModified, para, 1, node)))
    TParaNode::Destroy(heap_, node);
  NotifyParaDeleted(view, para);
}

// The split is made of smaller edits: a copy of the tail goes into a new paragraph behind, the
// tail is deleted from the old one, and the indent is inserted in front of the copy. One undo
// group holds them all, with a position record at each end.
TEditorErrorCode TParaList::SplitParagraph(TParaListView* view, std::int32_t para, std::int32_t pos,
                                           bool trimBlanks, std::int32_t& indentWidth,
                                           std::int32_t indentTabSize) {
  WrapPendingUpTo(para);
  TParaNode* node = GetPara(para);
  if (!node) return oeOk;
  const std::int32_t length = node->TextLength();
  pos = std::clamp(pos, 1, length + 1);
  // Splitting at the start needs no text moved: an empty paragraph in front has the same effect,
  // and no indent is added.
  if (pos == 1) {
    indentWidth = 0;
    return InsertParagraphBefore(view, para, "", 0);
  }
  bool wasInGroup = false;
  BeginGroup(wasInGroup);
  if (Recording()) undoBuffer_->Push(ukPosition, modified_, para, pos, nullptr, 0);
  // Off during the single steps and on again before NotifyParaSplit, which describes them to the
  // views as one split. Every way out of the method has to switch it back on.
  markerUpdates_ = false;
  const TEditorErrorCode code =
      InsertParagraphAfter(view, para, node->Text() + pos - 1, length - pos + 1);
  // The old paragraph has not been touched yet, so a failure here leaves the text as it was.
  if (code != oeOk) {
    markerUpdates_ = true;
    EndGroup(wasInGroup);
    return code;
  }
  if (pos <= length) {
    // Blanks in front of the split go together with the tail. For "ab  cd" split at 5 with
    // trimming, blanks is 2 and 4 bytes are deleted from position 3, leaving "ab" and a new
    // paragraph "cd".
    const std::int32_t blanks = trimBlanks ? node->TrailingBlanksBefore(pos) : 0;
    DeleteChars(view, para, pos - blanks, length - pos + 1 + blanks);
  }
  if (indentWidth > 0) {
    std::string indent;
    // As many tabs as fit, then blanks for the rest: width 10 with tabs of 4 gives 2 tabs and 2
    // blanks, and indentWidth comes back as 4 characters. If the insertion is refused, the split
    // still stands, without an indent.
    if (indentTabSize > 0)
      indent.assign(static_cast<std::size_t>(indentWidth / indentTabSize), '\t');
    indent.append(
        static_cast<std::size_t>(indentTabSize > 0 ? indentWidth % indentTabSize : indentWidth),
        ' ');
    indentWidth = static_cast<std::int32_t>(indent.size());
    if (InsertChars(view, para + 1, 1, indent.data(), indentWidth) != oeOk) indentWidth = 0;
  } else {
    indentWidth = 0;
  }
  if (Recording()) undoBuffer_->Push(ukPosition, modified_, para + 1, indentWidth + 1, nullptr, 0);
  markerUpdates_ = true;
  NotifyParaSplit(view, para, pos, indentWidth);
  EndGroup(wasInGroup);
  return code;
}

// Copies the next paragraph's text to joinPos and then deletes that paragraph, as one undo group.
// Without a following paragraph it does nothing and returns oeOk.
TEditorErrorCode TParaList::JoinParagraphs(TParaListView* view, std::int32_t para,
                                           std::int32_t joinPos) {
  WrapPendingUpTo(para + 1);
  TParaNode* node = GetPara(para);
  if (!node || !node->next_) return oeOk;
  const std::int32_t length = node->TextLength();
  // Joining at the start means the paragraph is empty; never drop a paragraph with text.
  if (joinPos <= 1 && length > 0) joinPos = length + 1;
  bool wasInGroup = false;
  BeginGroup(wasInGroup);
  TEditorErrorCode code = oeOk;
  // Here the first paragraph is empty, so deleting it is enough: the next one moves up to its
  // number with its text untouched.
  if (joinPos <= 1) {
    markerUpdates_ = false;
    DeleteParagraph(view, para);
    markerUpdates_ = true;
    NotifyParasJoined(view, para, 1);
  } else {
    TParaNode* next = node->next_;
    const std::int32_t n = next->TextLength();
    // Tested before any change, counting the text moved up plus the gap to fill: length 5, joinPos
    // 8 and 4 bytes give 6. Whichever limit fails, the caller gets oeCantJoin.
    if (!undoSuspended_ &&
        CheckLimits(para, 0, static_cast<std::int64_t>(n) + joinPos - 1 - length) != oeOk) {
      EndGroup(wasInGroup);
      return oeCantJoin;
    }
    markerUpdates_ = false;
    if (n > 0) code = InsertChars(view, para, joinPos, next->Text(), n);
    if (code == oeOk) DeleteParagraph(view, para + 1);
    markerUpdates_ = true;
    if (Recording()) undoBuffer_->Push(ukPosition, modified_, para, joinPos, nullptr, 0);
    if (code == oeOk) NotifyParasJoined(view, para, joinPos);
  }
  EndGroup(wasInGroup);
  return code;
}

void TParaList::DeleteBlock(TParaListView* view, std::int32_t para1, std::int32_t pos1,
                            std::int32_t para2, std::int32_t pos2) {
  WrapPendingUpTo(para2);
  if (para1 < 1 || para1 > paraCount_ || para2 < para1) return;
  // A block reaching past the last paragraph ends behind that paragraph's last byte.
  if (para2 > paraCount_) {
    para2 = paraCount_;
    pos2 = ParaLength(para2) + 1;
  }
  if (para1 == para2) {
    DeleteChars(view, para1, pos1, pos2 - pos1);
    return;
  }
  bool wasInGroup = false;
  BeginGroup(wasInGroup);
  // With both ends at position 1 only whole paragraphs go and no join is needed. Each deletion
  // moves the next paragraph up to para1, so the number stays the same: from 3 to 6 it is deleted
  // three times, and the old paragraph 6 becomes 3.
  if (pos1 == 1 && pos2 == 1) {
    for (std::int32_t k = para1; k < para2; ++k) DeleteParagraph(view, para1);
  } else {
    const std::int32_t tail = ParaLength(para1) - pos1 + 1;
    if (tail > 0) DeleteChars(view, para1, pos1, tail);
    // The last paragraph is cut while it still has the number para2. The loop below then removes
    // those between, which brings it to para1 + 1, where the join expects it.
    if (pos2 > 1) DeleteChars(view, para2, 1, pos2 - 1);
    for (std::int32_t k = para1 + 1; k < para2; ++k) DeleteParagraph(view, para1 + 1);
    // A join refused for a limit leaves the two paragraphs apart.
    (void)JoinParagraphs(view, para1, ParaLength(para1) + 1);
  }
  EndGroup(wasInGroup);
}

TEditorErrorCode TParaList::InsertText(TParaListView* view, std::int32_t& para, std::int32_t& pos,
                                       std::string_view text) {
  WrapPendingUpTo(para);
  if (text.empty()) return oeOk;
  const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), MaxLongInt));
  // Text without a line end takes the short way as one character insertion. A carriage return
  // inside it, with no line feed anywhere, is no break and goes in as a character.
  if (text.find('\n') == std::string_view::npos && !IsLineEnd(text.back())) {
    const TEditorErrorCode code = InsertChars(view, para, pos, text.data(), length);
    if (code == oeOk) pos += length;
    return code;
  }
  const std::int32_t startPara = para;
  const std::int32_t startPos = pos;
  bool wasInGroup = false;
  BeginGroup(wasInGroup);
  TEditorErrorCode code = oeOk;
  // Each round takes one segment up to and including its line feed. Inserting "ab", a line feed
  // and "cd" at (1, 3) puts in "ab", splits at 5, then puts "cd" at (2, 1) and ends at (2, 3). The
  // first error ends the loop; earlier segments stay, and para and pos stand behind them.
  for (std::int32_t i = 0; i < length && code == oeOk;) {
    const void* lf = std::memchr(text.data() + i, '\n', static_cast<std::size_t>(length - i));
    const std::int32_t segmentEnd =
        lf ? static_cast<std::int32_t>(static_cast<const char*>(lf) - text.data()) + 1 : length;
    std::int32_t contentEnd = segmentEnd;
    // Strips the whole run of line end characters, so a carriage return before the line feed does
    // not get into the paragraph. Anything stripped means a break follows.
    while (contentEnd > i && IsLineEnd(text[static_cast<std::size_t>(contentEnd - 1)]))
      --contentEnd;
    const bool breaking = contentEnd < segmentEnd;
    const char* content = text.data() + i;
    const std::int32_t contentLength = contentEnd - i;
    // At position 1 a complete line can become a paragraph of its own in front of the current one,
    // which saves an insertion and a split. In both branches the text that followed the caret ends
    // up in para + 1.
    if (breaking && pos == 1) {
      code = InsertParagraphBefore(view, para, content, contentLength);
    } else {
      if (contentLength > 0) {
        code = InsertChars(view, para, pos, content, contentLength);
        if (code == oeOk) pos += contentLength;
      }
      if (breaking && code == oeOk) {
        std::int32_t indent = 0;
        code = SplitParagraph(view, para, pos, true, indent, 0);
      }
    }
    if (breaking && code == oeOk) {
      ++para;
      pos = 1;
    }
    i = segmentEnd;
  }
  EndGroup(wasInGroup);
  std::int32_t col = 0;
  // Every step above set the changed range for itself alone, so it is set again for the whole
  // insertion: from one line above the start, but not below 1, down to the end.
  changedFirstLine_ = std::max(1, ParaPosToLine(startPara, startPos, col) - 1);
  changedLastLine_ = MaxLongInt;
  return code;
}

}  // namespace zyn
