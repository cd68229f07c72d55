// The window side of the model: metrics, repaint requests, scrolling, scroll-bar ranges and
// the caret's place on screen.
#include "editor/engine/CustomEditor.h"

#include "editor/engine/ZynExceptions.h"

#include <algorithm>
#include <cstdlib>

namespace zyn {

// Turns the window's pixel size into whole rows and columns, and keeps the view, the scroll bars
// and the caret in step with them. Measuring comes first, because ranges, scrolling and caret
// placement all work from the cell size and visible counts it leaves in scroll_. A vertical range
// must be set before its position, since the position is divided by the scale the range chose.
// Scroll moves the view, ties the new top line to a place in the text, then shifts or repaints
// pixels. One pending full repaint stands for smaller requests until PaintFinished clears it.
void TZynCustomEditor::RecalcMetrics() {
  if (!platform_->WindowExists()) return;
  TEditorScrollState& s = scroll_;
  s.CharWidth = std::max(1, platform_->FontCharWidth());
  // A scroll bar that shows or hides changes the client area, so measure until it settles.
  for (int round = 0; round < 4; ++round) {
    bool changed = false;
    const int width = platform_->ClientWidth();
    const std::int32_t cols = std::max(1, (width - leftMargin_ - rightMargin_) / s.CharWidth);
    if (cols != s.VisibleCols) {
      s.VisibleCols = cols;
      changed = true;
      // A client width of zero still counts as one column, but the bar keeps its range until there
      // is a real width to fit.
      if (width > 0) {
        SetHorzRange();
        SetHorzPos();
        if (s.HorzMax == 0) view_.HorzOffset = 0;
      }
    }
    s.LineHeight = std::max(1, platform_->FontHeight() + 1);
    const int height = platform_->ClientHeight();
    const std::int32_t rows = std::max(1, height / s.LineHeight);
    if (rows != s.VisibleRows) {
      s.VisibleRows = rows;
      changed = true;
      if (height > 0) {
        SetVertRange();
        SetVertPos();
      }
    }
    if (!changed) break;
  }
  ApplyWrapToWindow();
  InvalidateAll(true);
}

void TZynCustomEditor::Resized() {
  const std::int32_t rowsBefore = scroll_.VisibleRows;
  const bool didNotFit = rowsBefore < list_->LineCount();
  RecalcMetrics();
  if (didNotFit && list_->LineCount() <= scroll_.VisibleRows && view_.TopLine != 1) SetTopLine(1);
}

void TZynCustomEditor::ApplyWrapToWindow() {
  // The test for more than 2 columns keeps the wrap column at 1 or above; 80 visible columns wrap
  // at 78.
  if (wrapToWindow_ && list_->WordWrap() && scroll_.VisibleCols > 2)
    SetWrapColumn(scroll_.VisibleCols - 2);
}

void TZynCustomEditor::InvalidateAll(bool update) {
  if (!platform_->WindowExists()) return;
  // Further calls send no second request while one is pending, though update still forces the
  // paint at once.
  if (!scroll_.PaintPending) {
    scroll_.PaintPending = true;
    platform_->InvalidateAll();
  }
  if (update) platform_->UpdateNow();
}

void TZynCustomEditor::InvalidateLines(std::int32_t line1, std::int32_t line2) {
  if (!platform_->WindowExists() || scroll_.PaintPending) return;
  if (line1 > line2) std::swap(line1, line2);
  const std::int64_t top = view_.TopLine;
  const std::int64_t rows = scroll_.VisibleRows;
  if (line2 < top || line1 >= top + rows) return;
  const std::int64_t row1 = std::max<std::int64_t>(0, line1 - top);
  const std::int64_t row2 = std::min<std::int64_t>(line2 - top, rows - 1);
  TPixelRect rect;
  rect.left = 0;
  rect.right = platform_->ClientWidth();
  rect.top = static_cast<int>(row1 * scroll_.LineHeight);
  // VisibleRows counts whole rows, so the last one is stretched to the window's bottom to take in
  // the strip left below it.
  rect.bottom = row2 == rows - 1 ? platform_->ClientHeight()
                                 : static_cast<int>((row2 + 1) * scroll_.LineHeight);
  platform_->InvalidateRect(rect);
}

void TZynCustomEditor::PaintFinished() {
  scroll_.PaintPending = false;
  if (scroll_.PendingVertRange) SetVertRange();
  if (scroll_.PendingVertPos) SetVertPos();
  if (scroll_.PendingHorzPos) SetHorzPos();
  scroll_.PendingVertRange = scroll_.PendingVertPos = scroll_.PendingHorzPos = false;
  PositionCaret(0);
}

// A displayCol of 0 means the caret's own column. Columns count from 1: with HorzOffset 10 and 80
// visible columns, 11 to 90 are in view and 11 stands at the left margin.
void TZynCustomEditor::PositionCaret(int displayCol) {
  view_.CaretLine = std::min(view_.CaretLine, list_->LineCount());
  const int d = displayCol != 0 ? displayCol : CaretDisplayCol();
  int x = caretOffWindow;
  int y = caretOffWindow;
  const bool lineInView =
      view_.CaretLine >= view_.TopLine && view_.CaretLine < view_.TopLine + scroll_.VisibleRows;
  if (lineInView && d >= view_.HorzOffset + 1 && d <= view_.HorzOffset + scroll_.VisibleCols) {
    x = (d - view_.HorzOffset - 1) * scroll_.CharWidth + leftMargin_;
    y = (view_.CaretLine - view_.TopLine) * scroll_.LineHeight;
  }
  if (platform_->HasFocus()) {
    // A thin line caret stands one pixel left of its cell, on the gap between two
    // characters; the caret adds its shape's own offset in the cell.
    const TZynCaret& shape = *caret_->Shape();
    const bool thinLine =
        (shape.Shape() == csVertLine || shape.Shape() == csCustom) && shape.CaretWidth() <= 4;
    caret_->SetPosition(thinLine && x != caretOffWindow ? x - 1 : x, y);
  }
  platform_->PostShowStatus(d, view_.CaretLine);
  if (watcher_) watcher_->CaretPlaced();
}

// A paragraph and offset still name the same text after rewrapping has renumbered the lines;
// TopLineFromAnchor turns them back into a line.
void TZynCustomEditor::AnchorFromTopLine() {
  std::int32_t offset = 0;
  view_.TopAnchor.Para = list_->LineToParaPos(view_.TopLine, offset);
  view_.TopAnchor.Pos = offset;
}

void TZynCustomEditor::TopLineFromAnchor() {
  std::int32_t col = 1;
  const std::int32_t para = std::clamp(view_.TopAnchor.Para, 1, list_->ParaCount());
  // The anchor's offset counts from 0 and the position passed here from 1, hence the + 1.
  const std::int32_t line = list_->ParaPosToLine(para, view_.TopAnchor.Pos + 1, col);
  const std::int32_t old = view_.TopLine;
  view_.TopLine = std::clamp(line, 1, list_->LineCount());
  AnchorFromTopLine();
  if (view_.TopLine != old) DoOnTopLineChanged(view_.TopLine);
}

void TZynCustomEditor::Scroll(std::int32_t dCols, std::int32_t dLines) {
  TEditorViewState& v = view_;
  TEditorScrollState& s = scroll_;
  const std::int32_t oldHorz = v.HorzOffset;
  const std::int32_t oldTop = v.TopLine;
  v.HorzOffset = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(static_cast<std::int64_t>(v.HorzOffset) + dCols, 0, MaxLongInt));
  std::int64_t top = static_cast<std::int64_t>(v.TopLine) + dLines;
  top = std::min<std::int64_t>(
      top, static_cast<std::int64_t>(list_->LineCount()) - std::max(s.VisibleRows, 1) + 1);
  v.TopLine = static_cast<std::int32_t>(std::max<std::int64_t>(top, 1));
  if (v.TopLine == oldTop && v.HorzOffset == oldHorz) {
    PositionCaret(0);
    return;
  }
  if (v.TopLine != oldTop) {
    AnchorFromTopLine();
    SetVertPos();
  }
  if (v.HorzOffset != oldHorz) SetHorzPos();

  if (platform_->WindowExists()) {
    const int textWidth = s.VisibleCols * s.CharWidth;
    const int textHeight = s.VisibleRows * s.LineHeight;
    // Shifts larger than the text area count as just past it, so the products cannot overflow.
    const auto shift = [](std::int64_t units, int unitSize, int area) {
      // With a text height of 480 and lines of 16 the limit is 31 lines; a larger jump returns
      // 481, enough to choose the full repaint below.
      const std::int64_t limit = area / std::max(unitSize, 1) + 1;
      if (units > limit) return area + 1;
      if (units < -limit) return -(area + 1);
      return static_cast<int>(units * unitSize);
    };
    const int dx = shift(static_cast<std::int64_t>(oldHorz) - v.HorzOffset, s.CharWidth, textWidth);
    const int dy = shift(static_cast<std::int64_t>(oldTop) - v.TopLine, s.LineHeight, textHeight);
    // The whole window is already due for repainting, so moving its old pixels would gain nothing.
    if (s.PaintPending) {
      platform_->UpdateNow();
    } else if (std::abs(dx) >= textWidth || std::abs(dy) >= textHeight || (dx != 0 && dy != 0)) {
      InvalidateAll(true);
    } else {
      platform_->ScrollPixels(dx, dy, {leftMargin_, 0, leftMargin_ + textWidth, textHeight});
      // The left margin follows vertical moves only, so it is shifted apart from the text.
      if (showBookmarks_ && dy != 0)
        platform_->ScrollPixels(0, dy, {0, 0, leftMargin_, textHeight});
      platform_->UpdateNow();
    }
  }
  if (v.TopLine != oldTop) DoOnTopLineChanged(v.TopLine);
}

// Throws for a line outside the text, but a valid line near the end may not reach the top, because
// Scroll keeps the last page full.
void TZynCustomEditor::SetTopLine(std::int32_t line) {
  if (line < 1 || line > list_->LineCount()) throw EInvalidLineOrPara();
  if (line != view_.TopLine) Scroll(0, line - view_.TopLine);
}

// ---- Scroll bars ----

void TZynCustomEditor::SetVertRange() {
  TEditorScrollState& s = scroll_;
  const std::int32_t lineCount = list_->LineCount();
  const std::int32_t a = std::max(0, lineCount - s.VisibleRows + 1);
  // Keeps the bar's maximum within 32767. With 100000 lines and 50 rows, a is 99951, the scale 6
  // and the maximum 16658.
  s.VertScale = a > 32767 ? 2 * (a >> 15) : 1;
  s.VertMax = a / s.VertScale;
  // A maximum of 2 keeps the range from 1 from being empty when the bar must show.
  if (s.VertMax <= 1 && scrollBarsAlways_) s.VertMax = 2;
  if (!platform_->WindowExists()) return;
  if (!s.VertBarWanted) {
    platform_->SetScrollRange(sbVertical, 0, 0, false);
  } else if (lineCount > s.VisibleRows || scrollBarsAlways_) {
    platform_->SetScrollRange(sbVertical, 1, s.VertMax, false);
  } else {
    platform_->SetScrollRange(sbVertical, 1, 1, false);
  }
}

void TZynCustomEditor::SetVertPos() {
  if (!platform_->WindowExists() || !scroll_.VertBarWanted) return;
  platform_->SetScrollPos(sbVertical, view_.TopLine / scroll_.VertScale, true);
}

void TZynCustomEditor::SetHorzRange() {
  TEditorScrollState& s = scroll_;
  s.HorzMax = std::min(list_->WordWrap() ? list_->WrapColumn() : list_->ParaLengthLimit(), 512);
  if (s.HorzMax <= 0 && scrollBarsAlways_) s.HorzMax = 1;
  if (!platform_->WindowExists()) return;
  if (s.HorzBarWanted && (s.VisibleCols < s.HorzMax || scrollBarsAlways_)) {
    platform_->SetScrollRange(sbHorizontal, 0, s.HorzMax, false);
  } else {
    platform_->SetScrollRange(sbHorizontal, 0, 0, false);
  }
}

void TZynCustomEditor::SetHorzPos() {
  if (!platform_->WindowExists() || !scroll_.HorzBarWanted) return;
  platform_->SetScrollPos(sbHorizontal, view_.HorzOffset, true);
}

std::int32_t TZynCustomEditor::ThumbToTopLine(std::int32_t position) const {
  if (position <= 1) return 1;
  if (position >= scroll_.VertMax) return std::max(1, list_->LineCount() - scroll_.VisibleRows + 1);
  return std::min(position * scroll_.VertScale, list_->LineCount());
}

// Sets the offset without going through Scroll, so it must update the bar and repaint by itself.
void TZynCustomEditor::SetHorzThumb(std::int32_t position) {
  if (position == view_.HorzOffset || position < 0) return;
  view_.HorzOffset = position;
  SetHorzPos();
  InvalidateAll(true);
}

}  // namespace zyn
