// The display column of the caret, kept from one keystroke to the next so that typing and
// moving along a line cost the same on a line of 60,000 bytes as on a short one.
#pragma once

#include "editor/engine/ParaList.h"

#include <cstdint>

namespace zyn {

// Remembers, for one line of a text, the display column of one position (the caret's) and a
// summary of the bytes from a later position to the line's end, which together give the
// line's width. What is remembered stays good while the text has not changed, or changed by
// one character edit in another paragraph or behind the remembered position, which the
// list's LastCharEdit tells; anything else makes it start again from the line's beginning.
// Every answer equals the list's PosToCol and DisplayWidth on the same line.
class TCaretColumn {
public:
  // The display column of position col (1-based, past the end allowed) of text line line,
  // which must lie in 1 .. LineCount.
  [[nodiscard]] std::int32_t DisplayCol(TParaList& list, std::int32_t line, std::int32_t col);
  void Forget() noexcept { known_ = false; }

private:
  struct TLine {
    const TParaNode* Node = nullptr;
    std::int32_t Para = 0;
    std::int32_t Start = 0;  // offsets in the paragraph
    std::int32_t End = 0;
  };

  // Brings what is remembered up to the list's last change, or forgets it.
  void Follow(const TParaList& list, const TLine& line) noexcept;
  // Takes count bytes added at offset at, the end of the tail, into the tail's summary, or
  // forgets the tail when they join a character it ended with.
  void AppendToTail(const TLine& line, std::int32_t at, std::int32_t count) noexcept;
  // Forgets the offsets that no longer fall between two characters.
  void CheckBoundaries(const char* text, const TLine& line) noexcept;
  // The columns used by the line's bytes up to offset at (a character boundary).
  std::int32_t WidthTo(const char* text, const TLine& line, std::int32_t at, std::int32_t tabSize);
  // The columns used by the whole line.
  std::int32_t Width(const char* text, const TLine& line, std::int32_t tabSize);

  bool known_ = false;
  std::uint64_t listId_ = 0;
  std::uint64_t changeCount_ = 0;
  std::int32_t tabSize_ = 0;
  TLine line_;
  // The bytes from the line's start to offset at_ use cols_ columns.
  std::int32_t at_ = 0;
  std::int32_t cols_ = 0;
  // When tail_ is set: the bytes from offset tailAt_ to the line's end hold tailChars_
  // characters before their first tab; after that tab (when tailTab_) they use tailCols_
  // columns from a tab stop.
  bool tail_ = false;
  std::int32_t tailAt_ = 0;
  std::int32_t tailChars_ = 0;
  bool tailTab_ = false;
  std::int32_t tailCols_ = 0;
};

}  // namespace zyn
