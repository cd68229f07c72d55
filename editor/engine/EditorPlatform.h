// The window an editor model draws into, seen from the model: metrics, repaint requests,
// scrolling, scroll bars, the caret, the status notice, the clipboard, beep and wait cursor.
#pragma once

#include "editor/engine/Caret.h"
#include "editor/engine/EditorTypes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zyn {

// Which scroll bar a range or position is meant for.
enum TScrollBarKind : std::uint8_t { sbHorizontal, sbVertical };

// A rectangle in client pixels, right and bottom exclusive.
struct TPixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const TPixelRect&, const TPixelRect&) = default;
};

// What the model needs of the window that shows it. The Qt widget implements it; tests use a
// fake that records every call. The model calls these in the order in which their effects
// have to happen, so an implementation must carry each out when called (or queue it in order).
// The caret calls are those of IZynCaretHost: the model's caret pair drives the window's
// caret through them, and caretOffWindow is the one coordinate that means "not on the window".
class TEditorPlatform : public IZynCaretHost {
public:
  virtual ~TEditorPlatform() = default;

  // False until the window exists; while false the model keeps its state but paints nothing.
  [[nodiscard]] virtual bool WindowExists() const = 0;
  [[nodiscard]] virtual bool HasFocus() const = 0;

  // The fixed font's average character width and its height plus external leading, in pixels.
  [[nodiscard]] virtual int FontCharWidth() const = 0;
  [[nodiscard]] virtual int FontHeight() const = 0;
  // The client area as it is now; it may change when a scroll bar shows or hides.
  [[nodiscard]] virtual int ClientWidth() const = 0;
  [[nodiscard]] virtual int ClientHeight() const = 0;

  // Marks a part of the client area, or all of it, for repainting without erasing.
  virtual void InvalidateRect(const TPixelRect& rect) = 0;
  virtual void InvalidateAll() = 0;
  // Paints what is marked now instead of waiting for the event loop.
  virtual void UpdateNow() = 0;
  // Moves the pixels inside clip by (dx, dy); the uncovered parts are marked for painting.
  virtual void ScrollPixels(int dx, int dy, const TPixelRect& clip) = 0;
  // Suspends drawing (off) until it is resumed (on), so that several changes paint once.
  virtual void SetRedraw(bool /*on*/) {}
  // The border the window is to have; told each time the model (re)creates its window.
  virtual void SetBorder(TBorderStyle /*style*/) {}

  // A range of 0 .. 0 (or equal ends) hides the bar.
  virtual void SetScrollRange(TScrollBarKind bar, int minimum, int maximum, bool redraw) = 0;
  virtual void SetScrollPos(TScrollBarKind bar, int position, bool redraw) = 0;

  // The caret exists only where the window does.
  [[nodiscard]] bool HasWindow() const override { return WindowExists(); }
  // Queues the status notice, handled later on the same thread (the model's ShowStatusNotice).
  virtual void PostShowStatus(int displayCol, std::int32_t line) = 0;

  // The clipboard carries Unicode text as UTF-8; paragraphs are separated by CR LF.
  // False when the clipboard could not take the text.
  virtual bool SetClipboardText(const std::string& utf8) = 0;
  // The clipboard's text, or nothing when it holds none.
  [[nodiscard]] virtual std::optional<std::string> ClipboardText() const = 0;
  // The desktop's primary selection, what a middle click pastes: the text the user selected
  // last in any program, in the clipboard's form. A window without one keeps nothing and
  // gives nothing.
  virtual void SetPrimarySelectionText(const std::string& /*utf8*/) {}
  [[nodiscard]] virtual std::optional<std::string> PrimarySelectionText() const {
    return std::nullopt;
  }

  virtual void Beep() = 0;
  // Shows the wait cursor while on is true; calls nest.
  virtual void SetWaitCursor(bool on) = 0;
};

// The window of a model that has none: nothing exists and nothing is shown. Benchmarks and
// headless users derive from it to give it the few metrics they need.
class TNoEditorWindow : public TEditorPlatform {
public:
  [[nodiscard]] bool WindowExists() const override { return false; }
  [[nodiscard]] bool HasFocus() const override { return false; }
  [[nodiscard]] int FontCharWidth() const override { return 1; }
  [[nodiscard]] int FontHeight() const override { return 0; }
  [[nodiscard]] int ClientWidth() const override { return 0; }
  [[nodiscard]] int ClientHeight() const override { return 0; }
  void InvalidateRect(const TPixelRect&) override {}
  void InvalidateAll() override {}
  void UpdateNow() override {}
  void ScrollPixels(int, int, const TPixelRect&) override {}
  void SetScrollRange(TScrollBarKind, int, int, bool) override {}
  void SetScrollPos(TScrollBarKind, int, bool) override {}
  void CreateCaret(const TZynCaretImage&) override {}
  void DestroyCaret() override {}
  void ShowCaret() override {}
  void HideCaret() override {}
  void SetCaretPos(int, int) override {}
  [[nodiscard]] std::uint16_t CaretBlinkTime() const override { return 0; }
  void SetCaretBlinkTime(std::uint16_t) override {}
  void PostShowStatus(int, std::int32_t) override {}
  bool SetClipboardText(const std::string&) override { return false; }
  [[nodiscard]] std::optional<std::string> ClipboardText() const override { return std::nullopt; }
  void Beep() override {}
  void SetWaitCursor(bool) override {}
};

}  // namespace zyn
