// Character offsets into the whole text of a paragraph list, as a reader of the text sees
// it: every paragraph's characters with one line break between two paragraphs.
#pragma once

#include "editor/engine/ParaList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zyn {

// Characters are counted as the editor shows them (a valid UTF-8 sequence is one character,
// any other byte one). Only the paragraphs a question needs are read: the count of a
// paragraph is made when an offset at or after it is first asked for, and kept from then
// on as the text changes, so that a long text is counted at most once and a question near
// its start never reads its end. The changes must be reported (CharsChanged, Inserted,
// Removing) in the order the list makes them.
class TTextOffsets {
public:
  explicit TTextOffsets(TParaList& list) : list_(&list) {}

  [[nodiscard]] TParaList& List() const { return *list_; }
  // Another text: everything counted is forgotten.
  void Reset(TParaList& list);

  // Characters in the whole text, the line breaks included.
  [[nodiscard]] std::int64_t CharCount();
  // The characters of paragraph para, without its break.
  [[nodiscard]] std::int32_t ParaChars(std::int32_t para);
  // The offset of the first character of paragraph para (1 .. ParaCount).
  [[nodiscard]] std::int64_t ParaStart(std::int32_t para);
  // The offset of a position; a position past the paragraph's end stands at its break, one
  // inside a character at that character.
  [[nodiscard]] std::int64_t OffsetOf(TParaPos pos);
  // The position of an offset, forced into 0 .. CharCount; the offset of a line break is the
  // position after its paragraph's last character.
  [[nodiscard]] TParaPos PosAt(std::int64_t offset);
  // The text from offset from up to (not including) to, as UTF-8; both are forced into the
  // text.
  [[nodiscard]] std::string Text(std::int64_t from, std::int64_t to);

  // The count kept for paragraph para, or -1 when it is not counted yet.
  [[nodiscard]] std::int32_t CountedChars(std::int32_t para) const;
  // The paragraph's characters changed; returns its count before, or -1 when it was not
  // counted yet.
  std::int32_t CharsChanged(std::int32_t para);
  // A paragraph entered the text as number para.
  void Inserted(std::int32_t para);
  // Paragraph para is gone; returns its count, or -1 when it was not counted. Removals at
  // one number in a row (a block deleted paragraph by paragraph) cost one move of the counts
  // after them together, made when those counts are next needed, and a question about a
  // paragraph before them meanwhile moves nothing.
  std::int32_t Removed(std::int32_t para);

  // Empty while every count kept is the paragraph's true count, else the first that is not.
  [[nodiscard]] std::string Check() const;

private:
  static constexpr std::int32_t kBlock = 256;

  [[nodiscard]] static std::int32_t CountOf(const TParaNode& node);
  // The paragraphs counted.
  [[nodiscard]] std::size_t Counted() const { return counts_.size() - gapLength_; }
  // Takes the counts of the paragraphs removed last out of counts_.
  void CloseGap();
  // Counts paragraphs until para is counted (or the text ends).
  void CountUpTo(std::int32_t para);
  // The sum of the counts of paragraphs 1 .. para - 1 (all counted, none after the gap).
  [[nodiscard]] std::int64_t CharsBefore(std::int32_t para);
  // Brings the sums of the first blocks complete blocks up to date.
  void SumBlocks(std::size_t blocks);

  TParaList* list_;
  // counts_[p - 1] is the count of paragraph p, for the first counts_.size() paragraphs.
  std::vector<std::int32_t> counts_;
  // blockSums_[b] is the sum of counts_ over block b, for every complete block below
  // validBlocks_.
  std::vector<std::int64_t> blockSums_;
  std::size_t validBlocks_ = 0;
  // counts_[gapStart_ .. gapStart_ + gapLength_ - 1] are the counts of paragraphs removed
  // since, still to be taken out; the paragraph counted as number gapStart_ + 1 follows them.
  std::size_t gapStart_ = 0;
  std::size_t gapLength_ = 0;
};

}  // namespace zyn
