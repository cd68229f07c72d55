// The road of keys, focus and the mouse into one editor view: key-downs through the
// controller's tables, typed characters, system keys, the shared insert mode across focus
// changes, and mouse selection with its drag, margin and double-click rules.
#pragma once

#include "editor/engine/CommandProcessor.h"
#include "editor/engine/EditorTypes.h"
#include "editor/engine/PrimarySelection.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zyn {

class TEditorPlatform;

// What the user did to a scroll bar: an arrow, the trough beside the thumb, or the thumb
// dropped or dragged to a position (the view follows while it is dragged).
enum TZynScrollAction : std::uint8_t {
  saLineBack,
  saLineForward,
  saPageBack,
  saPageForward,
  saThumb
};

// The window turns its events into these calls, in the order they arrive; everything that
// decides what a key or a click does lives here. Borrows the editor and its window.
class TZynEditorInput {
public:
  TZynEditorInput(TZynCustomEditor& editor, TEditorPlatform& window);

  // ---- Keyboard ----
  // A key-down without Alt. True when the key was consumed (a command ran, or Tab or Enter
  // acted for WantTab or WantEnter); then its character must not be typed. A selection the
  // key made or changed is offered as the primary selection.
  bool KeyDown(std::uint16_t key, TZynShiftState shift);
  // A key-down with Alt held. Tab and Alt themselves are left to the system; any other key
  // is looked up with Alt alone. True when a command ran.
  bool SysKeyDown(std::uint16_t key);
  // The character message that follows a key-down. Codes below 32 are never typed.
  void Char(char32_t code);
  // Text an input method or a compose sequence committed: every character of 32 or more is
  // typed, whatever the key-downs before it were.
  void CommitText(std::u32string_view text);
  [[nodiscard]] bool SkipNextChar() const { return skipNextChar_; }

  // ---- Held keys ----
  // While held, the keys and the text typed are kept in their order instead of acting, and a
  // click places nothing, so that nothing acts on a text that is still being read; Release
  // then plays the keys. Focus, scroll bars and the mouse pointer's shape act at once.
  void Hold() noexcept { holding_ = true; }
  [[nodiscard]] bool Holding() const noexcept { return holding_; }
  // Stops holding and plays what was kept, in order.
  void Release();
  // Stops holding and forgets what was kept.
  void DropHeld() noexcept;

  // ---- Focus ----
  // The editor takes the controller's insert mode, gets its caret at the cell size and shows
  // it; a hidden selection comes back.
  void FocusArrived();
  // The caret goes, a hidden selection is repainted away, the controller keeps the mode.
  void FocusLeft();

  // ---- Scroll bars ----
  // position is the thumb's, for saThumb.
  void VertScroll(TZynScrollAction action, std::int32_t position);
  void HorzScroll(TZynScrollAction action, std::int32_t position);

  // ---- Mouse ----
  // The text position under a point of the client area. A point above the view gives the
  // line before the top one, below it the line after the last whole row; lines are then cut
  // to the text. Columns are character columns.
  [[nodiscard]] TLinePos PointToText(int x, int y) const;
  // The cursor request: true (margin mode) when the point lies in the client area at or
  // left of the left margin.
  bool CursorRequest(int x, int y);
  [[nodiscard]] bool MarginMode() const { return marginMode_; }

  // A press of the primary button (the window has given the editor the focus first). An
  // empty text takes nothing more; otherwise the mouse is captured and the first step taken.
  void ButtonDown(int x, int y, bool shift);
  [[nodiscard]] bool Captured() const { return captured_; }
  // One step of the drag with the pointer at (x, y); the window calls it when StepDelay has
  // passed since the last step. Nothing happens while the mouse is not captured.
  void DragStep(int x, int y);
  // Milliseconds that must pass between two steps with the pointer at height y: 0 inside
  // the client area, less the further the pointer is above or below it, so that holding
  // it outside scrolls faster with distance. threshold is the distance (three scroll-bar
  // heights) at which steps come as fast as they can.
  [[nodiscard]] static int StepDelay(int y, int clientHeight, int threshold);
  // The end of a press of the primary button: the selection it made is offered as the
  // primary selection.
  void ButtonUp();
  // A double click of the primary button: a word, or in the margin a paragraph; offered as
  // the primary selection.
  void DoubleClick(int x, int y, bool shift);
  // A press of the middle button (the window has given the editor the focus first): the
  // primary selection is pasted at the point. Nothing happens while the primary button drags.
  void MiddleButtonDown(int x, int y);
  // The primary selection of this view, for selections made other than with keys and mouse.
  [[nodiscard]] TZynPrimarySelection& PrimarySelection() { return primary_; }

private:
  [[nodiscard]] TLinePos AnchorFor(const TLinePos& pointer, bool shift) const;
  void SelectAtDoubleClick(int x, int y, bool shift);
  void MarginStep(const TLinePos& pointer, int y);

  // A key-down or a committed text kept while holding, with the characters that followed it.
  struct THeldKey {
    bool System = false;     // a key-down with Alt
    bool Committed = false;  // text an input method committed, without a key-down
    std::uint16_t Key = 0;
    TZynShiftState Shift = 0;
    std::u32string Text;
  };

  TZynCustomEditor& editor_;
  TEditorPlatform& window_;
  TZynPrimarySelection primary_;
  bool holding_ = false;
  std::vector<THeldKey> held_;
  bool skipNextChar_ = false;
  bool marginMode_ = false;
  bool captured_ = false;
  bool shift_ = false;
  bool firstStep_ = true;
  TLinePos anchor_;
  TLinePos last_{0, 0};
};

}  // namespace zyn
