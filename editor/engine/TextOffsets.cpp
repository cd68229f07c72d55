// Character offsets of a paragraph list's text, counted paragraph by paragraph as asked.
#include "editor/engine/TextOffsets.h"

#include "common/TextCodec.h"

#include <algorithm>

namespace zyn {

namespace {

// Turns paragraph positions into character offsets of the whole text and back, from counts that
// are extended only as far as a question reaches. Queries have CountUpTo read further paragraphs,
// then add up through CharsBefore, which takes complete blocks of 256 paragraphs from stored sums.
// Removals leave their counts behind as a gap, so code that indexes counts_ by paragraph number
// must call CloseGap first or stay below the gap. CharsChanged and Inserted read the paragraph
// from the list, which must therefore hold the change before it is reported.
std::string_view TextOf(const TParaNode& node) {
  return {node.Text(), static_cast<std::size_t>(node.TextLength())};
}

}  // namespace

void TTextOffsets::Reset(TParaList& list) {
  list_ = &list;
  counts_.clear();
  blockSums_.clear();
  validBlocks_ = 0;
  gapLength_ = 0;
}

// The block sums stay as they are: Removed has already cut validBlocks_ back to blocks that end
// before the gap.
void TTextOffsets::CloseGap() {
  if (gapLength_ == 0) return;
  const auto start = counts_.begin() + static_cast<std::ptrdiff_t>(gapStart_);
  counts_.erase(start, start + static_cast<std::ptrdiff_t>(gapLength_));
  gapLength_ = 0;
}

std::int32_t TTextOffsets::CountOf(const TParaNode& node) {
  return static_cast<std::int32_t>(zyn::CharCount(TextOf(node)));
}

void TTextOffsets::CountUpTo(std::int32_t para) {
  para = std::min(para, list_->ParaCount());
  auto counted = static_cast<std::int32_t>(Counted());
  if (counted >= para) return;
  CloseGap();
  const TParaNode* node = list_->GetPara(counted + 1);
  while (node && counted < para) {
    counts_.push_back(CountOf(*node));
    ++counted;
    node = node->Next();
  }
}

void TTextOffsets::SumBlocks(std::size_t blocks) {
  if (validBlocks_ >= blocks) return;
  if (blockSums_.size() < blocks) blockSums_.resize(blocks);
  for (std::size_t b = validBlocks_; b < blocks; ++b) {
    std::int64_t sum = 0;
    for (std::size_t i = b * kBlock; i < (b + 1) * kBlock; ++i) sum += counts_[i];
    blockSums_[b] = sum;
  }
  validBlocks_ = blocks;
}

// For paragraph 600 this adds two block sums and counts_[512 .. 598]. Nothing from index para - 1
// on is read, which is why ParaStart may call it with a gap still open there.
std::int64_t TTextOffsets::CharsBefore(std::int32_t para) {
  const auto before = static_cast<std::size_t>(para - 1);
  const std::size_t blocks = before / kBlock;
  SumBlocks(blocks);
  std::int64_t sum = 0;
  for (std::size_t b = 0; b < blocks; ++b) sum += blockSums_[b];
  for (std::size_t i = blocks * kBlock; i < before; ++i) sum += counts_[i];
  return sum;
}

std::int64_t TTextOffsets::CharCount() {
  CloseGap();
  const std::int32_t paras = list_->ParaCount();
  CountUpTo(paras);
  // Paragraphs of 5, 0 and 3 characters give 8 and two breaks, so 10. The list must hold at least
  // one paragraph, as the last count is read directly.
  return CharsBefore(paras) + counts_[static_cast<std::size_t>(paras - 1)] + (paras - 1);
}

std::int32_t TTextOffsets::ParaChars(std::int32_t para) {
  para = std::clamp(para, 1, list_->ParaCount());
  CloseGap();
  CountUpTo(para);
  return counts_[static_cast<std::size_t>(para - 1)];
}

std::int64_t TTextOffsets::ParaStart(std::int32_t para) {
  para = std::clamp(para, 1, list_->ParaCount());
  // The paragraphs before the removed ones are where they were.
  if (static_cast<std::size_t>(para - 1) > gapStart_) CloseGap();
  CountUpTo(para - 1);
  return CharsBefore(para) + (para - 1);
}

std::int64_t TTextOffsets::OffsetOf(TParaPos pos) {
  const std::int64_t start = ParaStart(pos.Para);
  const TParaNode* node = list_->GetPara(std::clamp(pos.Para, 1, list_->ParaCount()));
  const std::string_view text = TextOf(*node);
  const auto at =
      static_cast<std::size_t>(std::clamp<std::int32_t>(pos.Pos - 1, 0, node->TextLength()));
  // A position inside a character counts as that character.
  std::size_t boundary = at;
  while (boundary > 0 && !IsCharBoundary(text, boundary)) --boundary;
  // In "a€b" byte position 4 lies inside the three-byte character: boundary goes back from 3 to 1
  // and the result is start + 1.
  return start + static_cast<std::int64_t>(zyn::CharCount(text.substr(0, boundary)));
}

TParaPos TTextOffsets::PosAt(std::int64_t offset) {
  offset = std::max<std::int64_t>(offset, 0);
  CloseGap();
  const std::int32_t paras = list_->ParaCount();
  // Whole blocks first, then paragraph by paragraph; each paragraph takes its break.
  std::int32_t para = 1;
  std::int64_t start = 0;
  for (;;) {
    const bool blockStart = (para - 1) % kBlock == 0;
    // A block is skipped only when a paragraph follows it, so para cannot run past the last one.
    if (blockStart && para + kBlock <= paras) {
      CountUpTo(para + kBlock - 1);
      SumBlocks(static_cast<std::size_t>(para - 1) / kBlock + 1);
      const std::int64_t span = blockSums_[static_cast<std::size_t>(para - 1) / kBlock] + kBlock;
      // With 256 paragraphs of 10 characters span is 2816: offset 2815 is the block's last break
      // and stays in it, 2816 starts paragraph 257.
      if (start + span <= offset) {
        start += span;
        para += kBlock;
        continue;
      }
    }
    CountUpTo(para);
    const std::int64_t chars = counts_[static_cast<std::size_t>(para - 1)];
    // For "ab" and "cd", offset 2 is the break and gives paragraph 1, position 3; offset 3 gives
    // paragraph 2, position 1. The last paragraph takes whatever is left, cut to its end.
    if (offset <= start + chars || para == paras) {
      const TParaNode* node = list_->GetPara(para);
      const std::int64_t inPara = std::min(offset - start, chars);
      const std::size_t at = CharToByte(TextOf(*node), static_cast<std::size_t>(inPara));
      return {para, static_cast<std::int32_t>(at) + 1};
    }
    start += chars + 1;
    ++para;
  }
}

std::string TTextOffsets::Text(std::int64_t from, std::int64_t to) {
  from = std::max<std::int64_t>(from, 0);
  if (to <= from) return {};
  const TParaPos first = PosAt(from);
  std::int64_t left = to - from;
  std::string out;
  const TParaNode* node = list_->GetPara(first.Para);
  std::size_t at = static_cast<std::size_t>(first.Pos - 1);
  while (node && left > 0) {
    const std::string_view text = TextOf(*node);
    std::size_t end = at;
    while (end < text.size() && left > 0) {
      end = NextCharBoundary(text, end);
      --left;
    }
    out += DecodeToUtf8(text.substr(at, end - at));
    node = node->Next();
    // A break counts as one character and exists only between paragraphs: for "ab" and "cd",
    // Text(1, 4) is "b", a line feed and "c".
    if (node && left > 0) {
      out += '\n';
      --left;
    }
    at = 0;
  }
  return out;
}

std::int32_t TTextOffsets::CountedChars(std::int32_t para) const {
  if (para < 1 || static_cast<std::size_t>(para) > Counted()) return -1;
  const auto i = static_cast<std::size_t>(para - 1);
  // With gapStart_ 4 and gapLength_ 2, paragraph 4 reads counts_[3] and paragraph 5 reads
  // counts_[6].
  return counts_[i < gapStart_ ? i : i + gapLength_];
}

std::int32_t TTextOffsets::CharsChanged(std::int32_t para) {
  CloseGap();
  if (para < 1 || static_cast<std::size_t>(para) > counts_.size()) return -1;
  const auto i = static_cast<std::size_t>(para - 1);
  const std::int32_t before = counts_[i];
  const TParaNode* node = list_->GetPara(para);
  counts_[i] = node ? CountOf(*node) : 0;
  // No paragraph moved, so the block's sum is corrected by the difference and the later sums stay
  // valid.
  if (i / kBlock < validBlocks_) blockSums_[i / kBlock] += counts_[i] - before;
  return before;
}

void TTextOffsets::Inserted(std::int32_t para) {
  CloseGap();
  // A paragraph right after the last counted one extends the counts; one further on is left for
  // CountUpTo, since counts_ may have no holes.
  if (para < 1 || static_cast<std::size_t>(para) > counts_.size() + 1) return;
  const auto i = static_cast<std::size_t>(para - 1);
  const TParaNode* node = list_->GetPara(para);
  counts_.insert(counts_.begin() + static_cast<std::ptrdiff_t>(i), node ? CountOf(*node) : 0);
  validBlocks_ = std::min(validBlocks_, i / kBlock);
}

std::int32_t TTextOffsets::Removed(std::int32_t para) {
  const auto i = static_cast<std::size_t>(para - 1);
  // Only removals at the same number widen the gap. Removing paragraph 5 three times reads
  // counts_[4], [5] and [6] in turn and moves nothing.
  if (gapLength_ > 0 && i != gapStart_) CloseGap();
  if (para < 1 || static_cast<std::size_t>(para) > Counted()) return -1;
  const std::int32_t before = counts_[i + gapLength_];
  gapStart_ = i;
  ++gapLength_;
  validBlocks_ = std::min(validBlocks_, i / kBlock);
  return before;
}

std::string TTextOffsets::Check() const {
  if (Counted() > static_cast<std::size_t>(list_->ParaCount()))
    return "more paragraphs counted than the text has";
  if (gapLength_ > 0 && validBlocks_ * kBlock > gapStart_)
    return "a block summed over removed paragraphs";
  const TParaNode* node = list_->Head();
  for (std::int32_t para = 1; static_cast<std::size_t>(para) <= Counted() && node;
       ++para, node = node->Next())
    if (CountedChars(para) != CountOf(*node))
      return "paragraph " + std::to_string(para) + " counted " +
             std::to_string(CountedChars(para)) + ", holds " + std::to_string(CountOf(*node));
  // Plain indexes will do here, as the gap was shown above to start after the summed blocks.
  for (std::size_t b = 0; b < validBlocks_; ++b) {
    std::int64_t sum = 0;
    for (std::size_t i = b * kBlock; i < (b + 1) * kBlock; ++i) sum += counts_[i];
    if (sum != blockSums_[b]) return "block " + std::to_string(b) + " sums wrong";
  }
  return {};
}

}  // namespace zyn
