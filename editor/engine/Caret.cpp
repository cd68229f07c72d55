// Caret shapes, the geometry of a caret in its character cell, and the insert and
// overwrite pair.
#include "editor/engine/Caret.h"

#include <cassert>
#include <cstdint>

namespace zyn {

namespace {

// A cell position plus an offset, where the off-window mark stays as it is and nothing
// wraps round.
int Offset(int position, int offset) {
  // The mark has to pass through untouched: a negative offset added to it would give an ordinary
  // coordinate.
  if (position == caretOffWindow) return caretOffWindow;
  const std::int64_t sum = static_cast<std::int64_t>(position) + offset;
  // A real position may not turn into the mark, so the sum stops one below it: INT_MAX - 1 plus 5
  // gives INT_MAX - 1. The 64-bit sum keeps the addition itself from overflowing.
  if (sum >= caretOffWindow) return caretOffWindow - 1;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}

}  // namespace

// A new object starts with a count of 0, and the returned reference raises it to 1.
TZynCaretRef TZynCaret::Create() {
  return TZynCaretRef(new TZynCaret());
}

void TZynCaret::Release() {
  assert(refCount > 0 && "a caret shape released more often than referenced");
  // The last release deletes the object, so nothing may touch its members afterwards.
  if (refCount <= 1) {
    delete this;
    return;
  }
  --refCount;
}

void TZynCaret::Changed() {
  if (changeClient != nullptr) changeClient->CaretTypeHasChanged();
}

// The fields are written directly and not through the setters, so that one change of shape causes
// a single Changed call, made when all values fit together. A bitmap keeps the alignment it finds,
// and csCustom keeps alignment and sizes.
void TZynCaret::SetShape(TZynCaretShape value) {
  if (value == shape) return;
  shape = value;
  switch (value) {
    case csBlock: align = caLeft; break;
    case csHalfBlock: align = caBottom; break;
    case csVertLine:
      align = caLeft;
      caretWidth = 2;
      break;
    case csHorzLine:
      align = caBottom;
      caretHeight = 2;
      break;
    case csBitmap:
      // Direct assignment lets an empty picture give 0 x 0, which the size setters would ignore.
      caretHeight = bitmap.Height;
      caretWidth = bitmap.Width;
      break;
    case csCustom: break;
  }
  Changed();
}

void TZynCaret::SetAlign(TZynCaretAlign value) {
  if (value == align) return;
  align = value;
  Changed();
}

void TZynCaret::SetCaretHeight(int value) {
  if (value <= 0 || value == caretHeight) return;
  caretHeight = value;
  Changed();
}

void TZynCaret::SetCaretWidth(int value) {
  if (value <= 0 || value == caretWidth) return;
  caretWidth = value;
  Changed();
}

void TZynCaret::SetBlinkTime(std::uint16_t value) {
  if (value == blinkTime) return;
  blinkTime = value;
  Changed();
}

void TZynCaret::SetIsGray(bool value) {
  if (value == isGray) return;
  isGray = value;
  Changed();
}

void TZynCaret::SetBitmap(const TZynCaretBitmap& value) {
  // A picture whose pixels do not fill its size would be read past its end when drawn.
  if (value.Width < 0 || value.Height < 0 ||
      value.Pixels.size() !=
          static_cast<std::size_t>(value.Width) * static_cast<std::size_t>(value.Height))
    return;
  bitmap = value;
  Changed();
}

void TZynCaret::SetBitmapHotSpotX(int value) {
  if (value == hotSpotX) return;
  hotSpotX = value;
  // The hot spot enters the geometry for csBitmap alone; for other shapes the value is just
  // stored.
  if (shape == csBitmap) Changed();
}

void TZynCaret::SetBitmapHotSpotY(int value) {
  if (value == hotSpotY) return;
  hotSpotY = value;
  if (shape == csBitmap) Changed();
}

// ComputeGeometry also enters this caret as the new shape's change client.
TZynSingleCaret::TZynSingleCaret(IZynCaretHost& owner) : owner(owner), shape(TZynCaret::Create()) {
  ComputeGeometry();
}

TZynSingleCaret::~TZynSingleCaret() {
  // Hiding comes first, while the host's caret still exists; unlinking then restores the blink
  // time and destroys that caret.
  SetVisible(false);
  SetLinked(false);
  LetGoOfShape();
}

void TZynSingleCaret::LetGoOfShape() {
  // A shape shared with another caret must not call back into one that is gone.
  if (shape.get() != nullptr && shape->changeClient == this) shape->changeClient = nullptr;
  shape = TZynCaretRef();
}

void TZynSingleCaret::SetShape(TZynCaret* caret) {
  if (caret == nullptr || caret == shape.get()) return;
  TZynCaretRef next(caret);
  LetGoOfShape();
  shape = std::move(next);
  // A shape has room for one client, so of several carets sharing it, the one that last took or
  // measured it is told of changes.
  shape->changeClient = this;
  CaretTypeHasChanged();
}

void TZynSingleCaret::SetCellHeight(int value) {
  if (value <= 0 || value == cellHeight) return;
  cellHeight = value;
  CaretTypeHasChanged();
}

void TZynSingleCaret::SetCellWidth(int value) {
  if (value <= 0 || value == cellWidth) return;
  cellWidth = value;
  CaretTypeHasChanged();
}

void TZynSingleCaret::CaretTypeHasChanged() {
  const bool wasLinked = linked;
  // The host is given size and picture only at creation, so its caret is destroyed and made anew.
  // Unlinking first also puts the shared blink time back, so that relinking saves that value and
  // not the one the old shape had set.
  SetLinked(false);
  ComputeGeometry();
  if (wasLinked) SetLinked(true);
}

void TZynSingleCaret::ComputeGeometry() {
  TZynCaret& s = *shape;
  // The sizes are written through the setters, which must not call back here.
  s.changeClient = nullptr;
  // Only the dimensions that follow the cell are set here: a vertical line keeps its own width, a
  // horizontal line its own height, and custom and bitmap shapes keep both.
  switch (s.Shape()) {
    case csBlock:
      s.SetCaretHeight(cellHeight);
      s.SetCaretWidth(cellWidth);
      break;
    case csHalfBlock:
      s.SetCaretHeight(cellHeight / 2);
      s.SetCaretWidth(cellWidth);
      break;
    case csVertLine: s.SetCaretHeight(cellHeight); break;
    case csHorzLine: s.SetCaretWidth(cellWidth); break;
    case csCustom:
    case csBitmap: break;
  }
  s.changeClient = this;

  const int oldX = xOffset;
  const int oldY = yOffset;
  const int freeHeight = cellHeight - s.CaretHeight();
  const int freeWidth = cellWidth - s.CaretWidth();
  switch (s.Align()) {
    case caLeft:
      yOffset = freeHeight / 2;
      xOffset = 0;
      break;
    case caTop:
      yOffset = 0;
      xOffset = freeWidth / 2;
      break;
    case caRight:
      yOffset = freeHeight / 2;
      xOffset = freeWidth;
      break;
    case caBottom:
      yOffset = freeHeight;
      xOffset = freeWidth / 2;
      break;
    case caCenter:
      yOffset = freeHeight / 2;
      xOffset = freeWidth / 2;
      break;
  }
  if (s.Shape() == csBitmap) {
    // Shifts the picture so that its hot spot, not its corner, falls on the aligned point.
    yOffset -= s.BitmapHotSpotY();
    xOffset -= s.BitmapHotSpotX();
  }
  if ((xOffset != oldX || yOffset != oldY) && linked) MoveHostCaret();
}

void TZynSingleCaret::MoveHostCaret() {
  owner.SetCaretPos(Offset(x, xOffset), Offset(y, yOffset));
}

void TZynSingleCaret::SetLinked(bool value) {
  if (value == linked) return;
  if (value) {
    if (!owner.HasWindow()) return;
    // Must be read before the shape's own blink time is set below, as unlinking writes this value
    // back.
    savedBlinkTime = owner.CaretBlinkTime();
    const TZynCaret& s = *shape;
    TZynCaretImage image{s.CaretWidth(), s.CaretHeight(), s.IsGray(), nullptr};
    if (s.Shape() == csBitmap) {
      image = {s.Bitmap().Width, s.Bitmap().Height, false, &s.Bitmap()};
    }
    owner.CreateCaret(image);
    linked = true;
    if (shown) owner.ShowCaret();
    MoveHostCaret();
    // A shape's 0 means that the time found at linking stays in force.
    if (s.BlinkTime() != 0 && s.BlinkTime() != savedBlinkTime)
      owner.SetCaretBlinkTime(s.BlinkTime());
  } else {
    owner.SetCaretBlinkTime(savedBlinkTime);
    owner.DestroyCaret();
    linked = false;
  }
}

void TZynSingleCaret::SetVisible(bool value) {
  if (value == shown) return;
  shown = value;
  // While unlinked the wish is only remembered; SetLinked shows the new caret if shown is set.
  if (!linked) return;
  if (shown)
    owner.ShowCaret();
  else
    owner.HideCaret();
}

void TZynSingleCaret::SetPosition(int newX, int newY) {
  if (newX == x && newY == y) return;
  x = newX;
  y = newY;
  if (linked) MoveHostCaret();
}

TZynCaretPair::TZynCaretPair(IZynCaretHost& owner)
    : TZynSingleCaret(owner),
      insertShape(TZynCaret::Create()),
      overwriteShape(TZynCaret::Create()) {
  overwriteShape->SetShape(csBlock);
  // Replaces the default shape that the base constructor made; its last reference goes with it and
  // it is freed.
  SetShape(insertShape.get());
}

void TZynCaretPair::SetInsertMode(bool value) {
  if (value == insertMode) return;
  insertMode = value;
  SetShape(insertMode ? insertShape.get() : overwriteShape.get());
}

void TZynCaretPair::SetInsertShape(TZynCaret* caret) {
  if (caret == nullptr || caret == insertShape.get()) return;
  // If the old shape is in use, the base class still holds a reference, which keeps it alive until
  // SetShape lets go of it.
  insertShape = TZynCaretRef(caret);
  if (insertMode) SetShape(caret);
}

void TZynCaretPair::SetOverwriteShape(TZynCaret* caret) {
  if (caret == nullptr || caret == overwriteShape.get()) return;
  overwriteShape = TZynCaretRef(caret);
  if (!insertMode) SetShape(caret);
}

}  // namespace zyn
