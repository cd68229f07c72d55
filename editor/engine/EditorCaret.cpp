// Caret placement and selection upkeep of one view, and the coordinate helpers they use.
#include "editor/engine/CustomEditor.h"

#include "common/TextCodec.h"
#include "editor/engine/ZynExceptions.h"

#include <algorithm>

namespace zyn {

// ---- Coordinates ----

std::string_view TZynCustomEditor::LineText(std::int32_t line) const {
  // The result borrows the list's bytes and owns nothing, so use it before an edit can move them.
  // A null pointer or negative length becomes an empty view, which lets callers take size()
  // unchecked.
  const char* text = nullptr;
  std::int32_t length = 0;
  list_->GetLine(line, text, length);
  return {text ? text : "", static_cast<std::size_t>(std::max(length, 0))};
}

std::int32_t TZynCustomEditor::LineLen(std::int32_t line) const {
  return static_cast<std::int32_t>(LineText(line).size());
}

TLinePos TZynCustomEditor::ParaToLine(TParaPos pos) const {
  std::int32_t col = 1;
  const std::int32_t line = list_->ParaPosToLine(pos.Para, pos.Pos, col);
  return {line, col};
}

// The caret's line goes through caretColumn_, which keeps its result across keystrokes; other
// lines are measured from their start. The range test keeps a caret line outside the text away
// from that path.
int TZynCustomEditor::DisplayColOf(std::int32_t line, std::int32_t col) const {
  if (line == view_.CaretLine && line >= 1 && line <= list_->LineCount())
    return caretColumn_.DisplayCol(*list_, line, col);
  const std::string_view text = LineText(line);
  return list_->PosToCol(text.data(), static_cast<std::int32_t>(text.size()), col);
}

std::int32_t TZynCustomEditor::ColOfDisplay(std::int32_t line, int displayCol) const {
  const std::string_view text = LineText(line);
  return list_->ColToPos(text.data(), static_cast<std::int32_t>(text.size()), displayCol);
}

// A column inside a multi-byte character moves back to its first byte: with a two-byte character
// at columns 3 and 4, column 4 gives 3. Columns past the text come back unchanged, so a caret
// beyond the line end keeps its place.
std::int32_t TZynCustomEditor::SnapCol(std::int32_t line, std::int32_t col) const {
  const std::string_view text = LineText(line);
  if (col < 1 || col > static_cast<std::int32_t>(text.size())) return col;
  // Back over the bytes of the character that holds col. (PrevCharBoundary answers for a
  // position after a whole character, not for one inside it.)
  auto at = static_cast<std::size_t>(col - 1);
  while (at > 0 && !zyn::IsCharBoundary(text, at)) --at;
  return static_cast<std::int32_t>(at) + 1;
}

TParaPos TZynCustomEditor::CharStart(TParaPos pos) const {
  const TParaNode* node = list_->GetPara(pos.Para);
  if (!node || pos.Pos < 1 || pos.Pos > node->TextLength()) return pos;
  const std::string_view text(node->Text(), static_cast<std::size_t>(node->TextLength()));
  auto at = static_cast<std::size_t>(pos.Pos - 1);
  while (at > 0 && !zyn::IsCharBoundary(text, at)) --at;
  return {pos.Para, static_cast<std::int32_t>(at) + 1};
}

int TZynCustomEditor::CaretDisplayCol() const {
  // The caret line can exceed a text that has become shorter, so it is capped before it is
  // measured.
  return DisplayColOf(std::min(view_.CaretLine, list_->LineCount()), view_.CaretCol);
}

bool TZynCustomEditor::CaretVisible() const {
  if (view_.CaretLine < view_.TopLine || view_.CaretLine >= view_.TopLine + scroll_.VisibleRows)
    return false;
  const int d = CaretDisplayCol();
  // HorzOffset counts the columns hidden at the left: with 10 hidden and 80 visible, display
  // columns 11 to 90 are on screen.
  return d >= view_.HorzOffset + 1 && d <= view_.HorzOffset + scroll_.VisibleCols;
}

void TZynCustomEditor::SyncCaretFromPara(TParaPos pos) {
  const TLinePos lp = ParaToLine(pos);
  view_.CaretLine = lp.Line;
  view_.CaretCol = lp.Col;
  // CaretPara and LineOffset are set together with the line, so that LineOffset + CaretCol stays
  // the caret's position in its paragraph.
  view_.CaretPara = list_->LineToParaPos(lp.Line, view_.LineOffset);
}

// Selection ends must lie in the text, while the caret may stand beyond it. In a paragraph of 5
// bytes, a caret at position 9 yields 6, just after the last byte.
TParaPos TZynCustomEditor::ClampedCaretParaPos() const {
  const std::int32_t len = list_->ParaLength(view_.CaretPara);
  return {view_.CaretPara, std::min(view_.LineOffset + view_.CaretCol, len + 1)};
}

// The selection is held twice, as paragraph positions and as line positions. This derives the line
// form from the paragraph form, which has to be right beforehand.
void TZynCustomEditor::UpdateSelectionLines() {
  view_.SelStartLine = ParaToLine(view_.SelStart);
  view_.SelEndLine = ParaToLine(view_.SelEnd);
}

// ---- Caret placement ----

void TZynCustomEditor::MoveCaretBy(std::int32_t dCol, std::int32_t dLine, TSelectMode mode,
                                   bool pageMode) {
  MoveCaret(dCol, dLine, false, mode, pageMode);
}

void TZynCustomEditor::MoveCaretTo(std::int32_t line, std::int32_t col, TSelectMode mode) {
  // The difference is taken in 64 bits and clamped, so that extreme line numbers cannot overflow
  // the 32-bit step.
  const std::int64_t dLine = static_cast<std::int64_t>(line) - view_.CaretLine;
  MoveCaret(col,
            static_cast<std::int32_t>(std::clamp<std::int64_t>(dLine, -MaxLongInt, MaxLongInt)),
            true, mode, false);
}

void TZynCustomEditor::MoveCaretToPara(std::int32_t para, std::int32_t pos, TSelectMode mode) {
  const TLinePos lp = ParaToLine({para, pos});
  MoveCaretTo(lp.Line, lp.Col, mode);
}

// Settles the line, then the column, then the selection, and scrolls last. The selection routines
// read the caret fields, so these must be complete before either is called.
void TZynCustomEditor::MoveCaret(std::int32_t dCol, std::int32_t dLine, bool absoluteCol,
                                 TSelectMode mode, bool pageMode) {
  TEditorViewState& v = view_;
  const std::int32_t lineCount = list_->LineCount();
  std::int32_t rowOffset = 0;
  if (v.CaretLine >= v.TopLine && v.CaretLine < v.TopLine + scroll_.VisibleRows) {
    // Page moves keep the caret on its screen row, so its distance from the top line is noted
    // before anything changes. A caret outside the window has no such row, and the move is then
    // treated as an ordinary one.
    rowOffset = v.CaretLine - v.TopLine;
  } else {
    pageMode = false;
  }
  const std::int32_t oldLine = v.CaretLine;
  std::int64_t newLine = static_cast<std::int64_t>(v.CaretLine) + dLine;
  if (newLine < 0) newLine = dLine < 0 ? 1 : lineCount;
  if (newLine == 0) newLine = 1;
  if (newLine > lineCount) {
    newLine = lineCount;
    // Going beyond the end from the last line changes nothing, neither column nor selection.
    // SetSelection clamps its lines first, so its moves do not end here.
    if (oldLine == lineCount) return;
  }
  const auto line = static_cast<std::int32_t>(newLine);

  std::int32_t col = v.CaretCol;
  if (!absoluteCol && line != oldLine) {
    // The column keeps its place on screen, not its byte count.
    col = ColOfDisplay(line, DisplayColOf(std::min(oldLine, lineCount), v.CaretCol));
  }
  const std::int32_t limit = list_->ParaLengthLimit();
  const std::int32_t lineEnd = LineLen(line) + 1;
  // For a line of 20 bytes the caret may reach column 21, or go on towards the paragraph limit
  // when scrollPastEnd_ is set.
  std::int32_t maxCol = scrollPastEnd_ ? limit + 1 : lineEnd;
  // Beyond the text the caret stops at the character found at the limit's display column.
  // The limit counts bytes while tabs widen a line on screen, so a line within the limit can
  // reach past that column: every position of the text stays reachable all the same, or the
  // edits meant for its end would land before it.
  if (DisplayColOf(line, maxCol) > limit) maxCol = std::min(maxCol, ColOfDisplay(line, limit) + 1);
  maxCol = std::max(maxCol, lineEnd);
  std::int64_t wanted = absoluteCol ? dCol : static_cast<std::int64_t>(col) + dCol;
  v.CaretLine = line;
  // Snapping only goes back, so a dCol of 1 from the start of a two-byte character lands on that
  // same character. To pass it, the caller must give its full byte length.
  v.CaretCol = SnapCol(
      line, static_cast<std::int32_t>(std::clamp<std::int64_t>(wanted, 1, std::max(maxCol, 1))));
  v.CaretPara = list_->LineToParaPos(line, v.LineOffset);

  if (mode == smExtend) {
    ExtendSelection(true);
  } else {
    CollapseSelection(true);
  }

  const int d = CaretDisplayCol();
  const bool lineInView = v.CaretLine >= v.TopLine && v.CaretLine < v.TopLine + scroll_.VisibleRows;
  const bool visible =
      lineInView && d >= v.HorzOffset + 1 && d <= v.HorzOffset + scroll_.VisibleCols;
  // Without visible rows there is nothing to scroll, so only the caret is placed. A page move goes
  // on even when the caret is visible, because the text has to move with it.
  if ((!pageMode && visible) || scroll_.VisibleRows <= 0) {
    PositionCaret(d);
    return;
  }
  std::int32_t newTop = v.TopLine;
  if (pageMode) {
    newTop = v.CaretLine - rowOffset;
  } else if (!lineInView) {
    newTop = v.CaretLine < v.TopLine ? v.CaretLine : v.CaretLine - scroll_.VisibleRows + 1;
  }
  // Paging near the start can give a top line below 1, and a window that has lost rows could leave
  // the caret under its last row; both are corrected here.
  newTop = std::max({newTop, 1, v.CaretLine - scroll_.VisibleRows + 1});
  std::int32_t newHorz = v.HorzOffset;
  if (d < v.HorzOffset + 1) {
    // The caret's column becomes the first visible one: display column 5 gives offset 4. Columns 1
    // and 2 return fully to the left edge.
    newHorz = d > 2 ? d - 1 : 0;
  } else if (d > v.HorzOffset + scroll_.VisibleCols) {
    // The caret's column becomes the last visible one: display column 95 in 80 columns gives
    // offset 15.
    newHorz = d - scroll_.VisibleCols;
  }
  if (newHorz != v.HorzOffset && v.CaretLine > oldLine) {
    Scroll(-v.HorzOffset, newTop - v.TopLine);
  } else {
    Scroll(newHorz - v.HorzOffset, newTop - v.TopLine);
  }
}

void TZynCustomEditor::SetCaretPosition(std::int32_t line, std::int32_t col) {
  // Only a column below 1 is refused; one too far right is accepted and limited by MoveCaret.
  if (line < 1 || line > list_->LineCount() || col < 1) throw EInvalidLineOrPara();
  MoveCaretTo(line, col, smCollapse);
}

std::int32_t TZynCustomEditor::GetCaretPosition(std::int32_t& col) const {
  col = view_.CaretCol;
  return view_.CaretLine;
}

// ---- Selection ----

void TZynCustomEditor::CollapseSelection(bool repaint) {
  TEditorViewState& v = view_;
  // The old selection's lines must be invalidated before the fields below overwrite them.
  if (repaint && HasSelection()) InvalidateLines(v.SelStartLine.Line, v.SelEndLine.Line);
  const TParaPos p = ClampedCaretParaPos();
  // The columns by which the caret stands past the text, taken off so that the line form matches
  // the clamped position: caret column 9 after 5 bytes gives a cut of 3 and column 6.
  const std::int32_t cut = v.LineOffset + v.CaretCol - p.Pos;
  v.SelStart = v.SelEnd = v.ActiveEnd = p;
  v.SelStartLine = v.SelEndLine = TLinePos{v.CaretLine, v.CaretCol - cut};
}

void TZynCustomEditor::ExtendSelection(bool repaint) {
  TEditorViewState& v = view_;
  const TParaPos p = ClampedCaretParaPos();
  const TLinePos pLine{v.CaretLine, v.CaretCol - (v.LineOffset + v.CaretCol - p.Pos)};
  std::int32_t low = v.CaretLine;
  std::int32_t high = v.CaretLine;
  // ActiveEnd tells which end follows the caret; the other is the anchor. The reference is chosen
  // before SelStart changes, and its old line is read for the repaint range before it is
  // overwritten.
  TLinePos& changed = (v.ActiveEnd == v.SelStart) ? v.SelStartLine : v.SelEndLine;
  low = std::min(low, changed.Line);
  high = std::max(high, changed.Line);
  if (v.ActiveEnd == v.SelStart) {
    v.SelStart = p;
  } else {
    v.SelEnd = p;
  }
  changed = pLine;
  // The moving end may have crossed the anchor. With 3 to 7 selected and 7 active, moving to 2
  // gives 3 to 2, swapped to 2 to 3 with 2 active.
  if (v.SelEnd < v.SelStart) {
    std::swap(v.SelStart, v.SelEnd);
    std::swap(v.SelStartLine, v.SelEndLine);
  }
  v.ActiveEnd = p;
  if (repaint) InvalidateLines(low, high);
}

bool TZynCustomEditor::GetSelection(std::int32_t& line1, std::int32_t& col1, std::int32_t& line2,
                                    std::int32_t& col2) const {
  // The four outputs are left untouched when nothing is selected.
  if (!HasSelection()) return false;
  line1 = view_.SelStartLine.Line;
  col1 = view_.SelStartLine.Col;
  line2 = view_.SelEndLine.Line;
  col2 = view_.SelEndLine.Col;
  return true;
}

void TZynCustomEditor::SetSelection(std::int32_t line1, std::int32_t col1, std::int32_t line2,
                                    std::int32_t col2, TCaretEnd end) {
  if (list_->ByteCount() == 0) return;
  const std::int32_t lineCount = list_->LineCount();
  line1 = std::clamp(line1, 1, lineCount);
  line2 = std::clamp(line2, 1, lineCount);
  // The columns are clamped after the lines, because LineLen needs a line that exists.
  col1 = std::clamp(col1, 1, LineLen(line1) + 1);
  col2 = std::clamp(col2, 1, LineLen(line2) + 1);
  // The first move collapses at the anchor and the second extends to the end where the caret
  // stays. The ends may come in either order, since ExtendSelection sorts them.
  if (end == ceAtEnd) {
    MoveCaretTo(line1, col1, smCollapse);
    MoveCaretTo(line2, col2, smExtend);
  } else {
    MoveCaretTo(line2, col2, smCollapse);
    MoveCaretTo(line1, col1, smExtend);
  }
}

void TZynCustomEditor::SetSelectionPara(std::int32_t para1, std::int32_t pos1, std::int32_t para2,
                                        std::int32_t pos2, TCaretEnd end) {
  const TLinePos a = ParaToLine({para1, pos1});
  const TLinePos b = ParaToLine({para2, pos2});
  SetSelection(a.Line, a.Col, b.Line, b.Col, end);
}

void TZynCustomEditor::SelectAll(TCaretEnd end) {
  // The large values are not real positions; SetSelection clamps them to the last line and to the
  // end of a shorter line.
  SetSelection(1, 1, MaxLongInt, 32767, end);
}

}  // namespace zyn
