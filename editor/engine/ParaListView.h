// What a paragraph list asks of the views that show it: the acting view hears of every edit
// and passes it round the ring of views that share the list.
#pragma once

#include <cstdint>

namespace zyn {

// A view of a TParaList. The list tells only the view that made an edit (the acting view),
// after it has adjusted its markers and with the same arguments; that view moves its own
// positions and those of the other views of its ring.
class TParaListView {
public:
  virtual ~TParaListView() = default;

  // count bytes were inserted into paragraph para at pos.
  virtual void CharsInserted(std::int32_t para, std::int32_t pos, std::int32_t count) = 0;
  // count bytes were removed from paragraph para at pos.
  virtual void CharsDeleted(std::int32_t para, std::int32_t pos, std::int32_t count) = 0;
  // Paragraph para was split at pos into para and para + 1; indent characters were put at
  // the head of para + 1. An inserted paragraph reports a split at position 1 with no indent.
  virtual void ParaSplit(std::int32_t para, std::int32_t pos, std::int32_t indent) = 0;
  // Paragraph para + 1 was appended to paragraph para at joinPos.
  virtual void ParasJoined(std::int32_t para, std::int32_t joinPos) = 0;
  // Paragraph para left the text; the next one now has its number.
  virtual void ParaDeleted(std::int32_t para) = 0;
  // The whole text was wrapped anew: recompute line positions and layout, repaint.
  // Unlike the edits above, the list calls this for every view of the ring itself.
  virtual void TextRewrapped() = 0;
  // The next view of the ring of views sharing the list (this view when it is alone).
  [[nodiscard]] virtual TParaListView* NextView() = 0;
  // Shows or hides the wait cursor around long work (wrapping a large text).
  virtual void ShowWaitCursor(bool on) { (void)on; }
};

}  // namespace zyn
