// Whether the undo history still leads back to the text as its file holds it: the close
// question makes saving its default only then, so that Enter after a large mistaken edit
// does not write that edit over the file.
#pragma once

#include <cstdint>

namespace zyn {

class TParaList;

class THistorySinceSave {
public:
  // The text is now as its file holds it (just read or saved), or a new text.
  void Note(const TParaList& text) noexcept;
  // An edit was made that the history could not hold (the user agreed to go on without it).
  void EditNotRecorded() noexcept { notRecorded_ = true; }
  // True while every change since Note can still be undone: the same text, no record given
  // up since (the history does not tell whether a record it gives up was older than Note,
  // so any counts), no edit that went unrecorded.
  [[nodiscard]] bool Whole(const TParaList& text) const noexcept;

private:
  std::uint64_t textId_ = 0;
  std::uint32_t drops_ = 0;
  bool notRecorded_ = false;
};

}  // namespace zyn
