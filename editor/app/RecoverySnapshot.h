// A copy of an editor's text taken in slices, so that copying a large text never holds up
// the window for long, and the way such a copy goes back into an editor.
#pragma once

#include "editor/engine/CustomEditor.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zyn {

// Each slice copies up to a number of bytes; a change of the text between slices starts the
// copy over.
class TRecoverySnapshot {
public:
  // Copies the next paragraphs, at least one and about budget bytes; true when the copy
  // now holds the whole text as it is (paragraphs joined by LF).
  bool Step(const TZynCustomEditor& editor, std::size_t budget);
  // The whole copy; the next Step starts a new one.
  [[nodiscard]] std::string Take();

private:
  std::uint64_t listId_ = 0;
  std::uint64_t changeCount_ = 0;
  std::int32_t nextPara_ = 0;  // 0: no copy under way
  std::string text_;
};

// Makes text (paragraphs joined by LF, as a snapshot holds it) the editor's whole text,
// marked modified; returns the first error code of the text store (the text then holds the
// paragraphs before it).
std::uint16_t SetRecoveredText(TZynCustomEditor& editor, std::string_view text);

}  // namespace zyn
