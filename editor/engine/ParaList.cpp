// The paragraph list: creation, settings, lookups through the position cache, markers and
// the invariant check. The edits are in ParaListEdit.cpp, undo and redo in ParaListUndo.cpp.
#include "editor/engine/ParaList.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace zyn {

namespace {

// Each list takes the next value by pre-increment, so the first one made gets 1. Being atomic, the
// counter gives lists created on different threads different ids.
std::atomic<std::uint64_t> lastListId{0};

// Asks for the memory a walk of steps paragraphs from node will read, on the chance that
// they lie one after another as loading laid them out: the walk then waits for one miss
// rather than one per cache line. Where they do not, the requests cost next to nothing.
void PrefetchWalk(const TParaNode* node, std::int32_t steps, bool forward) noexcept {
  constexpr std::int32_t Line = 64;
  // At most 32 paragraphs' worth of bytes is asked for, however long the walk.
  const std::int32_t span = std::min(steps, 32) * static_cast<std::int32_t>(sizeof(TParaNode));
  const char* from = reinterpret_cast<const char*>(node);
  // Starts one cache line away, because the walk reads node itself straight away. The bound rounds
  // span up to whole lines: a span of 100 bytes still requests offsets 64 and 128.
  for (std::int32_t k = Line; k <= span + Line - 1; k += Line)
    __builtin_prefetch(forward ? from + k : from - k);
}

// The texts of paragraphs loaded one after another lie one after another too, so the text
// of the paragraph steps away from one whose text was at hint lies near hint + steps times
// a typical paragraph's room: asking for that memory now lets its address translation and
// often its cache line arrive together with the paragraph records, instead of after them.
void PrefetchText(const void* hint, std::int32_t steps, bool forward) noexcept {
  constexpr std::intptr_t TypicalRoom = 96;
  const auto at = reinterpret_cast<std::intptr_t>(hint);
  // Worked out on integers because the guess may lie outside any allocated object, where pointer
  // arithmetic is undefined. Ten steps forward give hint + 960; the cap of 32 steps keeps it
  // within 3072 bytes of hint.
  const std::intptr_t guess = at + (forward ? 1 : -1) * std::min(steps, 32) * TypicalRoom;
  __builtin_prefetch(hint);
  __builtin_prefetch(reinterpret_cast<const void*>(guess));
}

// Where a walk to a paragraph of the block named by place begins: at the block's first
// paragraph, or, for one in its later half, back from the first of the block after it when
// the index gave that. num and firstLine come back as that paragraph's number and first line,
// hint as where its text was last known to be.
TParaNode* WalkStart(const TParaIndex::TPlace& place, bool laterHalf, std::int32_t& num,
                     std::int32_t& firstLine, const void*& hint) noexcept {
  if (place.After && laterHalf) {
    // One past the block's last paragraph: a block of 32 paragraphs from number 65 gives 97. The
    // caller then has num above its target and walks back.
    num = place.Para + place.Paras;
    firstLine = place.FirstLine + place.Lines;
    hint = place.AfterTextHint;
    return place.After;
  }
  num = place.Para;
  firstLine = place.FirstLine;
  hint = place.TextHint;
  return place.Node;
}

}  // namespace

TParaList::TParaList(TParaListView* owner, std::uint16_t undoBufferSize, bool wordWrap)
    : owner_(owner), wordWrap_(wordWrap), id_(++lastListId) {
  // Even an empty text has one paragraph, so head_, tail_ and cache_.Para have a node to point at
  // from the start and the look-ups need no case for an empty chain.
  head_ = tail_ = TParaNode::Create(heap_, nullptr, 0, EffectiveWrapColumn(), tabSize_);
  if (!head_) throw std::bad_alloc();
  cache_ = TCache{head_, 1, 1, 1};
  (void)EnsureIndex();
  undoBuffer_ = std::make_unique<TUndoBuffer>(undoBufferSize, &heap_);
}

TParaList::~TParaList() {
  // The undo buffer was given the address of heap_, so it is released first, while the heap and
  // the chain are still there.
  undoBuffer_.reset();
  FreeChain();
}

void TParaList::FreeChain() noexcept {
  for (TParaNode* node = head_; node;) {
    // The link must be read before Destroy, since the node is gone afterwards.
    TParaNode* next = node->next_;
    TParaNode::Destroy(heap_, node);
    node = next;
  }
  head_ = tail_ = nullptr;
}

void TParaList::SetWordWrap(bool value) {
  wordWrap_ = value;
  RewrapAll();
  RefreshViews();
}

void TParaList::SetWrapColumn(std::int32_t value) {
  if (value == wrapColumn_) return;
  wrapColumn_ = value;
  // Without word wrap the column is just stored; turning word wrap on later rewraps the whole text
  // and picks it up then.
  if (wordWrap_) {
    RewrapAll();
    RefreshViews();
  }
}

void TParaList::SetTabSize(std::uint8_t value) {
  if (value == tabSize_) return;
  tabSize_ = value;
  if (wordWrap_) {
    RewrapAll();
    RefreshViews();
  }
}

void TParaList::SetUndoBufferSize(std::uint16_t size) {
  // The old buffer goes with all it holds, so changing the size gives up whatever could still be
  // undone.
  undoBuffer_.reset();
  undoBuffer_ = std::make_unique<TUndoBuffer>(size, &heap_);
}

void TParaList::RefreshViews() {
  if (!owner_) return;
  TParaListView* view = owner_;
  // The views may form a ring back to owner_ or a chain ending in null. The test comes after the
  // call because owner_ is both the first view to tell and the mark to stop at.
  do {
    view->TextRewrapped();
    view = view->NextView();
  } while (view && view != owner_);
}

// Wraps the whole chain in one pass and sums the line count afresh, so neither the old total nor
// any wrapping still pending matters. The cost grows with the text, hence the wait cursor above
// 10000 bytes.
void TParaList::RewrapAll() {
  const bool wait = byteCount_ > 10000 && owner_;
  if (wait) owner_->ShowWaitCursor(true);
  const std::int32_t wrapCol = EffectiveWrapColumn();
  std::int32_t lines = 0;
  for (TParaNode* node = head_; node; node = node->next_) {
    node->Wrap(heap_, wrapCol, tabSize_);
    lines += node->LineCount();
  }
  lineCount_ = lines;
  cache_ = TCache{head_, 1, 1, 1};
  wrapNode_ = nullptr;
  wrapFrom_ = 0;
  NoteChange({});
  // The line counts changed all over: the index is built anew.
  index_.Drop();
  (void)EnsureIndex();
  if (wait) owner_->ShowWaitCursor(false);
}

// Running out of memory here is not an error for the callers: the look-ups then walk the chain
// from the nearest known paragraph, and a later far look-up tries to build again.
bool TParaList::EnsureIndex() noexcept {
  if (!index_.Built()) {
    try {
      index_.Build(head_);
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  return true;
}

// Changes just the node's own lines. lineCount_, the index and the cache are left as they were, so
// the caller has to bring them in line with the new LineCount.
void TParaList::RewrapNode(TParaNode* node) {
  node->Wrap(heap_, EffectiveWrapColumn(), tabSize_);
}

// Does a limited share of the postponed wrapping and returns true once none is left. The views are
// refreshed just when some paragraph's line count changed.
bool TParaList::WrapPendingStep(std::int32_t paras) {
  if (WrapPendingFor(paras)) RefreshViews();
  return wrapNode_ == nullptr;
}

void TParaList::WrapPendingUpTo(std::int32_t para) {
  if (!wrapNode_ || para < wrapFrom_) return;
  // The count includes both ends: with wrapping pending from paragraph 10, a request for 14 wraps
  // five paragraphs, 10 to 14.
  if (WrapPendingFor(para - wrapFrom_ + 1)) RefreshViews();
}

// Wraps up to paras paragraphs from wrapNode_ on, carrying each change in line count into
// lineCount_ and the index as it goes. Returns whether any count changed, which tells the callers
// that line numbers moved.
bool TParaList::WrapPendingFor(std::int32_t paras) {
  const std::int32_t wrapCol = EffectiveWrapColumn();
  bool changed = false;
  TParaNode* node = wrapNode_;
  std::int32_t num = wrapFrom_;
  // Counts the lines a paragraph gained or lost by its wrapping.
  const auto account = [&](std::int32_t para, std::int32_t delta) {
    // A paragraph that keeps its line count moves no line number, so the cache and the views can
    // stay as they are.
    if (delta == 0) return;
    lineCount_ += delta;
    index_.LinesChanged(para, delta);
    changed = true;
  };
  for (; node && paras > 0; node = node->next_, ++num, --paras) {
    // Must be read before Wrap replaces the lines; a paragraph going from one line to four then
    // accounts for a delta of 3.
    const std::int32_t before = node->LineCount();
    try {
      node->Wrap(heap_, wrapCol, tabSize_);
    } catch (const std::bad_alloc&) {
      // Without memory for its line table the paragraph goes back on one line (which needs
      // none), still to be wrapped; the totals follow what it holds.
      node->Wrap(heap_, NoWrap, tabSize_);
      account(num, node->LineCount() - before);
      break;
    }
    account(num, node->LineCount() - before);
  }
  // After a failed allocation node is still the paragraph that failed, because break skips the
  // loop's step, so the next call retries it. At the end of the chain node is null, and wrapFrom_
  // becomes 0 to match, a pairing Check insists on.
  wrapNode_ = node;
  wrapFrom_ = node ? num : 0;
  if (changed) {
    // The lines of every paragraph after the first one wrapped have moved.
    cache_ = TCache{head_, 1, 1, 1};
    NoteChange({});
  }
  return changed;
}

TParaNode* TParaList::GetPara(std::int32_t para) {
  if (para < 1 || para > paraCount_) return nullptr;
  cache_.Line -= cache_.LineInPara - 1;
  cache_.LineInPara = 1;
  if (para == cache_.ParaNum) return cache_.Para;
  TParaNode* node = nullptr;
  std::int32_t firstLine = 0;
  if (para == 1) {
    node = head_;
    firstLine = 1;
  } else if (para == paraCount_) {
    node = tail_;
    firstLine = lineCount_ - tail_->LineCount() + 1;
  } else if (para == cache_.ParaNum + 1) {
    node = cache_.Para->next_;
    firstLine = cache_.Line + cache_.Para->LineCount();
  } else if (para == cache_.ParaNum - 1) {
    node = cache_.Para->prev_;
    firstLine = cache_.Line - node->LineCount();
  } else {
    const std::int32_t d = std::abs(para - cache_.ParaNum);
    std::int32_t num = 0;
    // Starts from whichever of head, tail and cached paragraph is nearest. With 1000 paragraphs
    // and the cache at 500, paragraph 100 is reached from the head, 900 from the tail and 480 from
    // the cache.
    if (d >= para - 1 && paraCount_ - para >= para - 1) {
      node = head_;
      num = 1;
      firstLine = 1;
    } else if (d >= paraCount_ - para) {
      node = tail_;
      num = paraCount_;
      firstLine = lineCount_ - tail_->LineCount() + 1;
    } else {
      node = cache_.Para;
      num = cache_.ParaNum;
      firstLine = cache_.Line;
    }
    // A short walk costs less than a descent of the tree. If the index cannot be built, the start
    // chosen above still stands and the loops below just take longer.
    if (std::abs(para - num) > WalkLimit() && EnsureIndex()) {
      const TParaIndex::TPlace place = index_.FindPara(para);
      assert(place.Para <= para && para < place.Para + place.Paras &&
             "the index names the block that holds the paragraph");
      const void* hint = nullptr;
      // In a block of paragraphs 65 to 96, paragraph 90 is 25 past the start, more than half of
      // 32, so the walk goes 7 back from 97 rather than 25 forward.
      node = WalkStart(place, para - place.Para > place.Paras / 2, num, firstLine, hint);
      PrefetchWalk(node, std::abs(para - num), num < para);
      PrefetchText(hint, std::abs(para - num), num < para);
    }
    // At most one of the two loops runs. Going forward adds the lines of the paragraph being left;
    // going back subtracts those of the paragraph just entered, so firstLine always belongs to
    // node.
    while (num < para) {
      firstLine += node->LineCount();
      node = node->next_;
      ++num;
    }
    while (num > para) {
      node = node->prev_;
      firstLine -= node->LineCount();
      --num;
    }
  }
  cache_ = TCache{node, para, firstLine, 1};
  return node;
}

TParaNode* TParaList::GetLine(std::int32_t line, const char*& text, std::int32_t& length) {
  // Without word wrap a paragraph is one line, so line and paragraph numbers are the same and
  // GetPara does the work, range check included.
  if (!wordWrap_) {
    TParaNode* node = GetPara(line);
    if (!node) {
      text = "";
      length = 0;
      return nullptr;
    }
    text = node->Text();
    length = node->TextLength();
    return node;
  }
  // A line out of range yields an empty, non-null text and leaves the cache where it was.
  if (line < 1 || line > lineCount_) {
    text = "";
    length = 0;
    return nullptr;
  }
  TParaNode* node = cache_.Para;
  std::int32_t num = cache_.ParaNum;
  std::int32_t lineInPara = 0;
  if (line == cache_.Line) {
    lineInPara = cache_.LineInPara;
  } else if (line == 1) {
    node = head_;
    num = 1;
    lineInPara = 1;
  } else if (line == lineCount_) {
    node = tail_;
    num = paraCount_;
    lineInPara = tail_->LineCount();
  } else if (line == cache_.Line + 1) {
    // The next line is either further on in the cached paragraph or the first of the next one.
    // That next paragraph exists, because the last line was dealt with above.
    if (cache_.LineInPara < node->LineCount()) {
      lineInPara = cache_.LineInPara + 1;
    } else {
      node = node->next_;
      ++num;
      lineInPara = 1;
    }
  } else if (line == cache_.Line - 1) {
    if (cache_.LineInPara > 1) {
      lineInPara = cache_.LineInPara - 1;
    } else {
      node = node->prev_;
      --num;
      lineInPara = node->LineCount();
    }
  } else {
    const std::int32_t d = std::abs(line - cache_.Line);
    std::int32_t first = 0;
    // The same choice of start as in GetPara, but with distances measured in lines, as the number
    // of paragraphs between is unknown.
    if (d >= line - 1 && lineCount_ - line >= line - 1) {
      node = head_;
      num = 1;
      first = 1;
    } else if (d >= lineCount_ - line) {
      node = tail_;
      num = paraCount_;
      first = lineCount_ - tail_->LineCount() + 1;
    } else {
      first = cache_.Line - (cache_.LineInPara - 1);
    }
    if (std::abs(line - first) > WalkLimit() && EnsureIndex()) {
      const TParaIndex::TPlace place = index_.FindLine(line);
      assert(place.FirstLine <= line && line < place.FirstLine + place.Lines &&
             "the index names the block that holds the line");
      const void* hint = nullptr;
      node = WalkStart(place, line - place.FirstLine > place.Lines / 2, num, first, hint);
      // The paragraphs to pass are not known yet; their lines are an upper bound.
      PrefetchWalk(node, std::abs(line - first), first < line);
      PrefetchText(hint, std::abs(line - first), first < line);
    }
    // Stops at the paragraph where first <= line < first + LineCount. The loop after it does
    // nothing unless the walk started beyond the target.
    while (line >= first + node->LineCount()) {
      first += node->LineCount();
      node = node->next_;
      ++num;
    }
    while (line < first) {
      node = node->prev_;
      first -= node->LineCount();
      --num;
    }
    lineInPara = line - first + 1;
  }
  // Unlike GetPara, this leaves the cache on the exact line asked for; LineToParaPos reads
  // LineInPara and ParaNum from it.
  cache_ = TCache{node, num, line, lineInPara};
  text = node->GetLine(lineInPara, length);
  return node;
}

std::int32_t TParaList::ParaLength(std::int32_t para) {
  const TParaNode* node = GetPara(para);
  return node ? node->TextLength() : 0;
}

std::int32_t TParaList::LineLength(std::int32_t line) {
  const char* text = nullptr;
  std::int32_t length = 0;
  GetLine(line, text, length);
  return length;
}

std::int32_t TParaList::LineWidth(std::int32_t line) {
  const char* text = nullptr;
  std::int32_t length = 0;
  GetLine(line, text, length);
  return DisplayWidth(text, length);
}

std::int32_t TParaList::ParaPosToLine(std::int32_t para, std::int32_t pos, std::int32_t& col) {
  // The list has at least one paragraph, so after clamping GetPara cannot return null.
  para = std::clamp(para, 1, paraCount_);
  const TParaNode* node = GetPara(para);
  return cache_.Line + node->PosToLine(pos, col) - 1;
}

std::int32_t TParaList::LineToParaPos(std::int32_t line, std::int32_t& offset) {
  if (!wordWrap_) {
    offset = 0;
    return line;
  }
  const char* text = nullptr;
  std::int32_t length = 0;
  const TParaNode* node = GetLine(line, text, length);
  if (!node) {
    offset = 0;
    // A line before the text maps to the first paragraph, one past the end to the last, both with
    // offset 0. Without word wrap the number is handed back unchecked.
    return line < 1 ? 1 : paraCount_;
  }
  offset = node->LineStart(cache_.LineInPara - 1);
  return cache_.ParaNum;
}

std::int32_t TParaList::DisplayWidth(const char* text, std::int32_t length) const noexcept {
  // The qualification is needed: inside the class the plain name would find this member, which
  // hides the free function.
  return zyn::DisplayWidth(text, length, tabSize_);
}

std::int32_t TParaList::PosToCol(const char* text, std::int32_t length,
                                 std::int32_t pos) const noexcept {
  return zyn::PosToCol(text, length, pos, tabSize_);
}

std::int32_t TParaList::ColToPos(const char* text, std::int32_t length,
                                 std::int32_t col) const noexcept {
  return zyn::ColToPos(text, length, col, tabSize_);
}

// Tests whether an edit would fit, in the order paragraphs, bytes, paragraph length, and returns
// the first limit broken. Reaching a limit exactly is allowed. A para of 0 skips the length test;
// otherwise that test may move the cache through GetPara.
TEditorErrorCode TParaList::CheckLimits(std::int32_t para, std::int32_t addParas,
                                        std::int64_t addBytes) {
  if (addParas > 0 || para > paraLimit_) {
    std::int64_t max = paraLimit_;
    // An empty last paragraph does not count against the limit: with a limit of 100, the list may
    // hold 101 paragraphs while the tail is empty.
    if (para <= paraLimit_ && tail_->TextLength() == 0 && paraLimit_ != MaxLongInt)
      max = static_cast<std::int64_t>(paraLimit_) + 1;
    if (static_cast<std::int64_t>(paraCount_) + addParas > max) return oeTooManyParas;
  }
  if (static_cast<std::int64_t>(byteCount_) + addBytes > byteLimit_) return oeTooManyBytes;
  if (para != 0 && addParas == 0) {
    if (const TParaNode* node = GetPara(para);
        node && node->TextLength() + addBytes > paraLengthLimit_)
      return oeParaTooLong;
  }
  return oeOk;
}

void TParaList::SetMarker(int index, std::int32_t para, std::int32_t pos) noexcept {
  if (index >= 0 && index < MarkerCount)
    markers_[static_cast<std::size_t>(index)] = TParaPos{para, pos};
}

void TParaList::SetMarkerAtLine(int index, std::int32_t line, std::int32_t col) {
  // Checked here as well as in SetMarker so that a bad index does not cost a look-up or move the
  // cache.
  if (index < 0 || index >= MarkerCount) return;
  std::int32_t offset = 0;
  const std::int32_t para = LineToParaPos(line, offset);
  SetMarker(index, para, offset + col);
}

TParaPos TParaList::Marker(int index) const noexcept {
  return index >= 0 && index < MarkerCount ? markers_[static_cast<std::size_t>(index)] : TParaPos{};
}

int TParaList::ComparePositions(TParaPos a, TParaPos b) noexcept {
  if (a.Para != b.Para) return a.Para < b.Para ? -1 : 1;
  if (a.Pos != b.Pos) return a.Pos < b.Pos ? -1 : 1;
  return 0;
}

void TParaList::NotifyCharsInserted(TParaListView* view, std::int32_t para, std::int32_t pos,
                                    std::int32_t count) {
  // When updates are switched off the view is not told either, here and in the other Notify
  // methods.
  if (!markerUpdates_) return;
  for (TParaPos& m : markers_)
    if (m.Para == para && m.Pos >= pos) m.Pos += count;
  if (view) view->CharsInserted(para, pos, count);
}

void TParaList::NotifyCharsDeleted(TParaListView* view, std::int32_t para, std::int32_t pos,
                                   std::int32_t count) {
  if (!markerUpdates_) return;
  for (TParaPos& m : markers_) {
    if (m.Para == para && m.Pos >= pos) {
      // A marker within the deleted characters is reset. Deleting 3 from position 5 resets markers
      // at 5 to 7 and moves one at 8 to 5.
      if (m.Pos < pos + count)
        m = TParaPos{};
      else
        m.Pos -= count;
    }
  }
  if (view) view->CharsDeleted(para, pos, count);
}

void TParaList::NotifyParaSplit(TParaListView* view, std::int32_t para, std::int32_t pos,
                                std::int32_t indent) {
  if (!markerUpdates_) return;
  // Splitting paragraph 4 at position 10 with indent 2 takes a marker at 12 to position 5 of
  // paragraph 5. The else keeps a marker just moved there from being counted on once more.
  for (TParaPos& m : markers_) {
    if (m.Para > para)
      ++m.Para;
    else if (m.Para == para && m.Pos >= pos)
      m = TParaPos{para + 1, indent + m.Pos - pos + 1};
  }
  if (view) view->ParaSplit(para, pos, indent);
}

void TParaList::NotifyParasJoined(TParaListView* view, std::int32_t para, std::int32_t joinPos) {
  if (!markerUpdates_) return;
  for (TParaPos& m : markers_) {
    // Position 1 of the joined paragraph lands on joinPos itself, so with joinPos 11 a marker at 3
    // comes to 13.
    if (m.Para == para + 1)
      m = TParaPos{para, m.Pos + joinPos - 1};
    else if (m.Para > para + 1)
      --m.Para;
  }
  if (view) view->ParasJoined(para, joinPos);
}

void TParaList::NotifyParaDeleted(TParaListView* view, std::int32_t para) {
  if (!markerUpdates_) return;
  for (TParaPos& m : markers_) {
    if (m.Para == para)
      m = TParaPos{};
    else if (m.Para > para)
      --m.Para;
  }
  if (view) view->ParaDeleted(para);
}

// Recounts everything from the chain itself and compares it with the stored totals, cache, index
// and undo buffer. Returns the first fault as text, or an empty string when all agree.
std::string TParaList::Check() const {
  if (paraCount_ < 1 || !head_ || !tail_ || head_->prev_ || tail_->next_)
    return "the chain has no proper ends";
  std::int64_t paras = 0;
  std::int64_t bytes = 0;
  std::int64_t lines = 0;
  bool cacheFound = false;
  const TParaNode* prev = nullptr;
  for (const TParaNode* node = head_; node; node = node->next_) {
    if (node->prev_ != prev)
      return "paragraph " + std::to_string(paras + 1) + " has a wrong back link";
    ++paras;
    if (node == wrapNode_ && paras != wrapFrom_)
      return "the first unwrapped paragraph is " + std::to_string(paras) + ", not " +
             std::to_string(wrapFrom_);
    // A paragraph left for wrapping later may still be on one line.
    if (std::string fault = node->Check(EffectiveWrapColumn(), tabSize_);
        !fault.empty() &&
        !(wrapNode_ && paras >= wrapFrom_ && node->Check(NoWrap, tabSize_).empty()))
      return "paragraph " + std::to_string(paras) + ": " + fault;
    if (node == cache_.Para) {
      cacheFound = true;
      if (cache_.ParaNum != paras)
        return "the cache names paragraph " + std::to_string(paras) + " as number " +
               std::to_string(cache_.ParaNum);
      // At this point lines holds the lines before this paragraph: with 20 before it, the cache on
      // its third line must say 23.
      if (cache_.LineInPara < 1 || cache_.LineInPara > node->LineCount() ||
          cache_.Line != lines + cache_.LineInPara)
        return "the cache holds a wrong line for paragraph " + std::to_string(paras);
    }
    bytes += node->TextLength();
    lines += node->LineCount();
    prev = node;
  }
  if (prev != tail_) return "the tail is not the last paragraph";
  if ((wrapNode_ == nullptr) != (wrapFrom_ == 0) || wrapFrom_ > paras)
    return "the first unwrapped paragraph " + std::to_string(wrapFrom_) + " is not in the chain";
  if (paras != paraCount_)
    return "ParaCount " + std::to_string(paraCount_) + " where the chain has " +
           std::to_string(paras);
  // The byte count includes two bytes for each break between paragraphs, none after the last:
  // three paragraphs of 10 bytes make 34.
  if (bytes + 2 * (paras - 1) != byteCount_)
    return "ByteCount " + std::to_string(byteCount_) + " where the text has " +
           std::to_string(bytes + 2 * (paras - 1));
  if (lines != lineCount_)
    return "LineCount " + std::to_string(lineCount_) + " where the paragraphs have " +
           std::to_string(lines);
  if (!cacheFound) return "the cache names a paragraph outside the chain";
  if (std::string fault = index_.Check(head_); !fault.empty()) return fault;
  return undoBuffer_->Check();
}

}  // namespace zyn
