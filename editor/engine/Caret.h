// The editor's caret: TZynCaret describes a caret's look, TZynSingleCaret drives the
// caret of one control with such a description through IZynCaretHost, and TZynCaretPair
// keeps an insert-mode and an overwrite-mode shape and switches between them.
#pragma once

#include "editor/engine/Persistent.h"

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

namespace zyn {

enum TZynCaretShape : std::uint8_t {
  csBlock,
  csHalfBlock,
  csVertLine,
  csHorzLine,
  csCustom,
  csBitmap
};
enum TZynCaretAlign : std::uint8_t { caLeft, caTop, caRight, caBottom, caCenter };

// The picture of a bitmap caret: Width x Height pixels, 0xAARRGGBB, row by row.
struct TZynCaretBitmap {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;
  bool operator==(const TZynCaretBitmap&) const = default;
};

class TZynSingleCaret;
class TZynCaretRef;

// A caret's look, shared by reference count: Create hands out the first reference and
// the object is freed when the last one is released. Setters store a changed value and
// then tell the single caret that uses the shape (the hot spot only while the shape is
// csBitmap); sizes of 0 or less are ignored.
class TZynCaret : public TZynPersistent {
public:
  static TZynCaretRef Create();
  const char* ClassName() const override { return "TZynCaret"; }

  void AddRef() { ++refCount; }
  // Frees the object when the count falls from 1.
  void Release();
  std::uint16_t RefCount() const { return refCount; }

  TZynCaretShape Shape() const { return shape; }
  TZynCaretAlign Align() const { return align; }
  int CaretHeight() const { return caretHeight; }
  int CaretWidth() const { return caretWidth; }
  // Milliseconds; 0 keeps the blink time of the system.
  std::uint16_t BlinkTime() const { return blinkTime; }
  bool IsGray() const { return isGray; }
  const TZynCaretBitmap& Bitmap() const { return bitmap; }
  int BitmapHotSpotX() const { return hotSpotX; }
  int BitmapHotSpotY() const { return hotSpotY; }

  // Also sets the alignment and sizes that go with the shape (block: left; half
  // block: bottom; vertical line: left and width 2; horizontal line: bottom and
  // height 2; bitmap: the bitmap's size, 0 x 0 for an empty one), then tells once.
  void SetShape(TZynCaretShape value);
  void SetAlign(TZynCaretAlign value);
  void SetCaretHeight(int value);
  void SetCaretWidth(int value);
  void SetBlinkTime(std::uint16_t value);
  void SetIsGray(bool value);
  // Copies the picture.
  void SetBitmap(const TZynCaretBitmap& value);
  void SetBitmapHotSpotX(int value);
  void SetBitmapHotSpotY(int value);

private:
  TZynCaret() = default;
  ~TZynCaret() override = default;
  void Changed();

  friend class TZynSingleCaret;
  TZynCaretShape shape = csVertLine;
  TZynCaretAlign align = caLeft;
  int caretHeight = 10;
  int caretWidth = 2;
  std::uint16_t blinkTime = 0;
  bool isGray = false;
  TZynCaretBitmap bitmap;
  int hotSpotX = 0;
  int hotSpotY = 0;
  std::uint16_t refCount = 0;
  // The single caret told of changes; set by it, and cleared when it lets go.
  TZynSingleCaret* changeClient = nullptr;
};

// One reference to a TZynCaret; copying adds a reference, destruction releases one.
class TZynCaretRef {
public:
  TZynCaretRef() = default;
  // Takes a new reference to caret (which may be null).
  explicit TZynCaretRef(TZynCaret* caret) : caret(caret) {
    if (caret != nullptr) caret->AddRef();
  }
  TZynCaretRef(const TZynCaretRef& other) : TZynCaretRef(other.caret) {}
  TZynCaretRef(TZynCaretRef&& other) noexcept : caret(other.caret) { other.caret = nullptr; }
  TZynCaretRef& operator=(TZynCaretRef other) noexcept {
    std::swap(caret, other.caret);
    return *this;
  }
  ~TZynCaretRef() {
    if (caret != nullptr) caret->Release();
  }
  TZynCaret* get() const { return caret; }
  TZynCaret* operator->() const { return caret; }
  TZynCaret& operator*() const { return *caret; }

private:
  TZynCaret* caret = nullptr;
};

// What the host is asked to create: a caret of Width x Height pixels, grey or solid, or
// the given picture.
struct TZynCaretImage {
  int Width = 0;
  int Height = 0;
  bool IsGray = false;
  const TZynCaretBitmap* Bitmap = nullptr;
};

// The caret calls of the control's window. There is one caret per focused window; the
// blink time is the one all carets share.
class IZynCaretHost {
public:
  virtual bool HasWindow() const = 0;
  virtual void CreateCaret(const TZynCaretImage& image) = 0;
  virtual void DestroyCaret() = 0;
  virtual void ShowCaret() = 0;
  virtual void HideCaret() = 0;
  virtual void SetCaretPos(int x, int y) = 0;
  virtual std::uint16_t CaretBlinkTime() const = 0;
  virtual void SetCaretBlinkTime(std::uint16_t milliseconds) = 0;

protected:
  ~IZynCaretHost() = default;
};

// The coordinate that places the caret off the window, for either axis; it is the only
// value that means so. Every other coordinate, negative ones included, is on the window's
// grid (a line caret in a margin of 0 stands at x -1, partly cut off).
constexpr int caretOffWindow = INT_MAX;

// Drives the host's caret for one control: the shape's size fitted to the character
// cell, its offset in the cell, and the caret's existence between linking (the control
// gains the focus) and unlinking (it loses it). While linked the shared blink time may be
// the shape's; unlinking restores the one found at linking.
class TZynSingleCaret {
public:
  // A cell of 10 x 10, a new default shape, positioned off the window.
  explicit TZynSingleCaret(IZynCaretHost& owner);
  // Hides, unlinks and releases the shape.
  virtual ~TZynSingleCaret();
  TZynSingleCaret(const TZynSingleCaret&) = delete;
  TZynSingleCaret& operator=(const TZynSingleCaret&) = delete;

  TZynCaret* Shape() const { return shape.get(); }
  // Takes a reference to the very object; null is ignored.
  void SetShape(TZynCaret* caret);
  int CellHeight() const { return cellHeight; }
  int CellWidth() const { return cellWidth; }
  void SetCellHeight(int value);
  void SetCellWidth(int value);
  bool Linked() const { return linked; }
  // Linking a control without a window leaves the caret unlinked.
  void SetLinked(bool value);
  bool Visible() const { return shown; }
  void SetVisible(bool value);
  int X() const { return x; }
  int Y() const { return y; }
  int XOffset() const { return xOffset; }
  int YOffset() const { return yOffset; }
  // caretOffWindow for either coordinate puts the caret off the window.
  void SetPosition(int newX, int newY);

  // Recreates the host's caret, if there is one, for the shape as it is now.
  void CaretTypeHasChanged();

private:
  void ComputeGeometry();
  void MoveHostCaret();
  void LetGoOfShape();

  IZynCaretHost& owner;
  TZynCaretRef shape;
  int cellHeight = 10;
  int cellWidth = 10;
  bool linked = false;
  bool shown = false;
  int x = caretOffWindow;
  int y = caretOffWindow;
  int xOffset = 0;
  int yOffset = 0;
  std::uint16_t savedBlinkTime = 0;
};

// Two shapes, for insert and for overwrite mode (csBlock at first); the one of the
// current mode is the shape in use. Shapes given to it are shared, not copied.
class TZynCaretPair : public TZynSingleCaret {
public:
  explicit TZynCaretPair(IZynCaretHost& owner);

  bool InsertMode() const { return insertMode; }
  void SetInsertMode(bool value);
  TZynCaret* InsertShape() const { return insertShape.get(); }
  TZynCaret* OverwriteShape() const { return overwriteShape.get(); }
  // Null is ignored.
  void SetInsertShape(TZynCaret* caret);
  void SetOverwriteShape(TZynCaret* caret);

private:
  TZynCaretRef insertShape;
  TZynCaretRef overwriteShape;
  bool insertMode = true;
};

}  // namespace zyn
