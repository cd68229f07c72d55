// The paragraph table of the highlighter: a language state per paragraph start, moved with
// the edits and brought up to date only as far as a request needs.
#include "editor/engine/SyntaxHighlighter.h"

#include "editor/engine/ParaList.h"
#include "editor/engine/ParaNode.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <set>
#include <utility>

namespace zyn {

// Keeps the language state at the start of each paragraph, so that a paragraph can be coloured
// without running the language over all the text before it. Edits move the table's entries, lower
// known_ and mark changed paragraphs in dirty_; they colour nothing themselves. Requests first fit
// the table to the list, then EnsureKnown carries states forward, each paragraph's end state
// becoming the next one's start. Edits must be reported one by one in the order they happen, since
// their numbers refer to the table as the previous edit left it.
TZynSyntaxHighlighter::TZynSyntaxHighlighter() {
  Reset();
}

TZynSyntaxHighlighter::~TZynSyntaxHighlighter() = default;

bool TZynSyntaxHighlighter::SetLanguage(const std::string& language) {
  engine_.reset();
  language_.clear();
  // States are indexes into one engine's pool and mean nothing to another, so they go with the old
  // engine. The table keeps its length.
  Reset(static_cast<std::int32_t>(states_.size()));
  if (language.empty()) return true;
  engine_ = TSyntaxLanguage::Load(language);
  if (!engine_) return false;
  language_ = language;
  return true;
}

bool TZynSyntaxHighlighter::Active() const noexcept {
  return engine_ != nullptr;
}

void TZynSyntaxHighlighter::Reset(std::int32_t paraCount) {
  // The table has at least one entry, even for an empty list. State 0 is the language's first
  // state, so the first paragraph's start is known from the outset.
  states_.assign(static_cast<std::size_t>(std::max(1, paraCount)), 0);
  known_ = 1;
  dirty_.clear();
  cache_.clear();
}

// Loading fills the list without telling anyone, so a table of another length is redone.
void TZynSyntaxHighlighter::Fit(TParaList& list) {
  // Uses the same minimum of 1 as Reset; otherwise an empty list would be reset on each request.
  if (states_.size() != static_cast<std::size_t>(std::max(1, list.ParaCount())))
    Reset(list.ParaCount());
}

void TZynSyntaxHighlighter::ShiftDirty(std::int32_t from, std::int32_t by) {
  for (std::int32_t& d : dirty_)
    if (d >= from) d += by;
}

void TZynSyntaxHighlighter::ParaChanged(std::int32_t para) {
  const std::int32_t index = para - 1;
  if (index < 0 || static_cast<std::size_t>(index) >= states_.size())
    return Reset(static_cast<std::int32_t>(states_.size()));
  cache_.erase(index);
  // The edited paragraph's own start stays right and only the states after it are in doubt: with
  // known_ 10, an edit at index 4 gives 5. An edit beyond the known part leaves known_ as it is
  // and only adds its mark.
  known_ = std::min(known_, index + 1);
  // Inserting at the lower bound keeps dirty_ ascending and free of duplicates, which the binary
  // searches here and in EnsureKnown need.
  const auto at = std::lower_bound(dirty_.begin(), dirty_.end(), index);
  if (at == dirty_.end() || *at != index) dirty_.insert(at, index);
  dirty_.erase(
      std::remove_if(dirty_.begin(), dirty_.end(), [&](std::int32_t d) { return d < known_ - 1; }),
      dirty_.end());
}

void TZynSyntaxHighlighter::ParaSplit(std::int32_t para) {
  // The paragraph numbers after this one move.
  cache_.clear();
  const std::int32_t index = para - 1;
  if (index < 0 || static_cast<std::size_t>(index) >= states_.size())
    return Reset(static_cast<std::int32_t>(states_.size()));
  // The second half gets the first half's start state as a placeholder. Both halves are then
  // marked as changed, and known_ falls back to the first: splitting paragraph 3 with known_ 5
  // gives 6, then 4, then 3.
  states_.insert(states_.begin() + index + 1, states_[static_cast<std::size_t>(index)]);
  ShiftDirty(index + 1, 1);
  if (known_ > index + 1) ++known_;
  ParaChanged(para + 1);
  ParaChanged(para);
}

void TZynSyntaxHighlighter::ParasJoined(std::int32_t para) {
  // The paragraph numbers after this one move.
  cache_.clear();
  const std::int32_t index = para - 1;
  if (index < 0 || static_cast<std::size_t>(index + 1) >= states_.size())
    return Reset(static_cast<std::int32_t>(states_.size()));
  states_.erase(states_.begin() + index + 1);
  // The mark of the paragraph that vanished must go before the shift, or it would stand for the
  // paragraph that moves into its place.
  dirty_.erase(std::remove(dirty_.begin(), dirty_.end(), index + 1), dirty_.end());
  ShiftDirty(index + 2, -1);
  if (known_ > index + 1) --known_;
  ParaChanged(para);
}

void TZynSyntaxHighlighter::ParaDeleted(std::int32_t para) {
  // The paragraph numbers after this one move.
  cache_.clear();
  const std::int32_t index = para - 1;
  // Deleting the only paragraph is a reset, because the table may not become empty.
  if (index < 0 || static_cast<std::size_t>(index) >= states_.size() || states_.size() == 1)
    return Reset(static_cast<std::int32_t>(states_.size()));
  states_.erase(states_.begin() + index);
  dirty_.erase(std::remove(dirty_.begin(), dirty_.end(), index), dirty_.end());
  ShiftDirty(index + 1, -1);
  if (known_ > index) --known_;
  known_ = std::max(known_, 1);
  // The paragraph now at index starts where the deleted one started.
  if (index > 0) return ParaChanged(index);
  // A new first paragraph starts in the language's first state, which may change its end.
  states_[0] = 0;
  // The shift may already have moved a mark to 0, hence the unique below: deleting the first
  // paragraph with marks {1, 4} gives {0, 3}, then {0, 0, 3}, then {0, 3}.
  dirty_.insert(dirty_.begin(), 0);
  dirty_.erase(std::unique(dirty_.begin(), dirty_.end()), dirty_.end());
  known_ = 1;
}

void TZynSyntaxHighlighter::EnsureKnown(TParaList& list, std::int32_t index) {
  const auto count = static_cast<std::int32_t>(states_.size());
  // Each round runs the last paragraph whose start is known to get the start of the one after it.
  // The last paragraph's end state has no entry, so the loop stops at count.
  while (known_ <= index && known_ < count) {
    const std::int32_t para = known_ - 1;
    const TParaNode* node = list.GetPara(para + 1);
    const std::string text(node->Text(), static_cast<std::size_t>(node->TextLength()));
    const std::uint32_t end = engine_->Run(states_[static_cast<std::size_t>(para)], text, nullptr);
    ++coloured_;
    const auto at = std::lower_bound(dirty_.begin(), dirty_.end(), para);
    const bool wasDirty = at != dirty_.end() && *at == para;
    if (wasDirty) dirty_.erase(at);
    std::uint32_t& next = states_[static_cast<std::size_t>(known_)];
    if (next == end && wasDirty) {
      // The edit changed nothing past this paragraph: the states that follow hold up to
      // the next paragraph whose text changed.
      const auto nextDirty = std::lower_bound(dirty_.begin(), dirty_.end(), known_);
      known_ = nextDirty == dirty_.end() ? count : *nextDirty + 1;
    } else {
      // The new end state replaces the old start of the following paragraph, which becomes the
      // next one to run.
      next = end;
      ++known_;
    }
  }
}

std::vector<TZynSyntaxStyle> TZynSyntaxHighlighter::StylesOfLine(TParaList& list, std::int32_t line,
                                                                 std::int32_t length,
                                                                 std::int32_t guessLimit) {
  std::vector<TZynSyntaxStyle> styles(static_cast<std::size_t>(std::max(length, 0)), ssNormal);
  std::int32_t offset = 0;
  const std::int32_t para = list.LineToParaPos(line, offset);
  for (const TZynSyntaxSpan& span : SpansOfPara(list, para, guessLimit)) {
    // Span positions count from the paragraph's start and styles from the line's. With offset 80
    // and length 20, a span of 15 bytes at 70 gives from 0 and to 5; a span outside the line gives
    // an empty range.
    const std::int32_t from = std::max(span.Start - offset, 0);
    const std::int32_t to = std::min(span.Start + span.Length - offset, length);
    for (std::int32_t b = from; b < to; ++b) styles[static_cast<std::size_t>(b)] = span.Style;
  }
  return styles;
}

bool TZynSyntaxHighlighter::ColourAhead(TParaList& list, std::int32_t count) {
  Fit(list);
  // Without a language there is nothing to colour, so the work counts as finished.
  if (!engine_) return true;
  // With known_ 5 and count 3 the target is index 7. The sum is made in 64 bits so that a large
  // count cannot overflow before it is cut to the last paragraph.
  EnsureKnown(list, std::min<std::int64_t>(static_cast<std::int64_t>(known_) + count - 1,
                                           static_cast<std::int64_t>(states_.size()) - 1));
  return known_ >= static_cast<std::int32_t>(states_.size());
}

std::vector<TZynSyntaxSpan> TZynSyntaxHighlighter::SpansOfPara(TParaList& list, std::int32_t para,
                                                               std::int32_t guessLimit) {
  Fit(list);
  const std::int32_t index = para - 1;
  if (index < 0 || index >= list.ParaCount()) return {};
  const TParaNode* node = list.GetPara(para);
  const std::int32_t length = node->TextLength();
  std::vector<TZynSyntaxSpan> spans;
  if (!engine_) {
    if (length > 0) spans.push_back({0, length, ssNormal});
    return spans;
  }
  std::uint32_t start = 0;
  // With known_ 10, index 500 and a limit of 100, the distance of 490 is too far: the paragraph is
  // coloured from state 0 and known_ does not move. A limit of 0 uses only starts that are already
  // known.
  if (index - known_ < guessLimit) {
    EnsureKnown(list, index);
    start = states_[static_cast<std::size_t>(index)];
  }
  const auto cached = cache_.find(index);
  // The start state is compared too, so spans coloured from a guess are dropped once the real
  // start proves different.
  if (cached != cache_.end() && cached->second.Start == start) return cached->second.Spans;
  const std::string text(node->Text(), static_cast<std::size_t>(length));
  (void)engine_->Run(start, text, &spans);
  ++coloured_;
  // A few screens' worth of paragraphs is all a paint needs again.
  constexpr std::size_t cacheLimit = 1024;
  // The whole cache is emptied when full, with no record of use; dropped spans are simply coloured
  // again on request.
  if (cache_.size() >= cacheLimit) cache_.clear();
  cache_[index] = {start, spans};
  return spans;
}

}  // namespace zyn
