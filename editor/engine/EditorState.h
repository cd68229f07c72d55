// The state one view of a text keeps for itself: caret, selection, top of the view, and the
// metrics and scroll-bar bookkeeping that the scrolling arithmetic works on.
#pragma once

#include "editor/engine/EditorTypes.h"

#include <cstdint>

namespace zyn {

// Caret, selection and top line of one view. SelStart <= SelEnd always; ActiveEnd is the end
// at which the caret stands; the paragraph position of the caret is (CaretPara, LineOffset +
// CaretCol). The line forms of the selection ends follow SelStart and SelEnd.
struct TEditorViewState {
  std::int32_t CaretLine = 1;
  std::int32_t CaretCol = 1;
  std::int32_t CaretPara = 1;
  std::int32_t LineOffset = 0;
  TParaPos SelStart{1, 1};
  TParaPos SelEnd{1, 1};
  TParaPos ActiveEnd{1, 1};
  TLinePos SelStartLine;
  TLinePos SelEndLine;
  std::int32_t TopLine = 1;
  // The paragraph of the top line and how many of its bytes lie before the top line.
  TParaPos TopAnchor{1, 0};
  std::int32_t HorzOffset = 0;
};

// Window metrics and the deferred scroll-bar work of one view.
struct TEditorScrollState {
  std::int32_t VisibleRows = 0;
  std::int32_t VisibleCols = 1;
  int CharWidth = 1;
  int LineHeight = 1;
  std::int32_t VertScale = 1;
  std::int32_t VertMax = 0;
  std::int32_t HorzMax = 0;
  bool HorzBarWanted = true;
  bool VertBarWanted = true;
  bool PendingVertRange = false;
  bool PendingVertPos = false;
  bool PendingHorzPos = false;
  bool PaintPending = false;
};

}  // namespace zyn
