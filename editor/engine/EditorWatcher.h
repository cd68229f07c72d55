// What an observer of one editor view hears: each change of the text as the text store
// reports it, and each time the view has placed its caret.
#pragma once

#include <cstdint>

namespace zyn {

// The kinds of change a paragraph list reports, with the same arguments.
enum TTextChangeKind : std::uint8_t {
  tcCharsInserted,  // Count bytes now stand at Pos of Para
  tcCharsDeleted,   // Count bytes were removed at Pos of Para
  tcParaSplit,      // Para was split at Pos; Count indent characters head Para + 1
  tcParasJoined,    // Para + 1 was appended to Para at Pos
  tcParaDeleted,    // Para left the text
};

struct TTextChange {
  TTextChangeKind Kind = tcCharsInserted;
  std::int32_t Para = 0;
  std::int32_t Pos = 0;
  std::int32_t Count = 0;
};

// Told after the view and every other view of its ring have moved their positions for the
// change, so that the text and the positions read alike.
class IZynEditorWatcher {
public:
  virtual ~IZynEditorWatcher() = default;
  virtual void TextChanged(const TTextChange& change) = 0;
  // The caret was placed anew (after a move, an edit, a scroll or a focus change).
  virtual void CaretPlaced() = 0;
  // The view is being destroyed: it is not to be touched again.
  virtual void ViewDestroyed() {}
};

}  // namespace zyn
