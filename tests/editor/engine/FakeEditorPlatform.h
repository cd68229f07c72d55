// A window for editor model tests: fixed metrics, an in-memory clipboard, and a log of every
// call the model makes, so that tests can check what reached the window and in which order.
#pragma once

#include "editor/engine/EditorPlatform.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zyn::test {

class TFakeEditorPlatform : public TEditorPlatform {
public:
  // A window of 20 rows of 10 pixels and 80 columns of 8 pixels between the default margins.
  int charWidth = 8;
  int fontHeight = 9;  // plus the model's one pixel gives rows of 10 pixels
  int clientWidth = 15 + 80 * 8 + 5;
  int clientHeight = 200;
  bool windowExists = true;
  bool focused = true;
  bool clipboardRefuses = false;
  std::optional<std::string> clipboard;
  // The primary selection and how often it was offered.
  std::optional<std::string> primarySelection;
  int primaryOffers = 0;
  // Called when the model asks for an immediate paint, as a real window would paint.
  std::function<void()> onPaint;

  int beeps = 0;
  int waitCursorDepth = 0;
  int waitCursorShown = 0;
  int invalidateAllCount = 0;
  int updateNowCount = 0;
  std::vector<TPixelRect> invalidatedRects;
  struct StatusNotice {
    int col;
    std::int32_t line;
    friend bool operator==(const StatusNotice&, const StatusNotice&) = default;
  };
  std::vector<StatusNotice> statusNotices;
  struct ScrollCall {
    int dx;
    int dy;
  };
  std::vector<ScrollCall> scrolls;
  struct Range {
    int minimum = 0;
    int maximum = 0;
  };
  Range horzRange, vertRange;
  int horzPos = 0;
  int vertPos = 0;
  // The window's caret: its place (as the host was last told), whether it exists and shows.
  int caretX = caretOffWindow;
  int caretY = caretOffWindow;
  bool caretExists = false;
  bool caretShown = false;
  TZynCaretImage caretImage;
  std::uint16_t caretBlinkTime = 500;

  void ClearLog() {
    beeps = 0;
    invalidateAllCount = 0;
    updateNowCount = 0;
    invalidatedRects.clear();
    statusNotices.clear();
    scrolls.clear();
  }

  bool WindowExists() const override { return windowExists; }
  bool HasFocus() const override { return focused; }
  int FontCharWidth() const override { return charWidth; }
  int FontHeight() const override { return fontHeight; }
  int ClientWidth() const override { return clientWidth; }
  int ClientHeight() const override { return clientHeight; }
  void InvalidateRect(const TPixelRect& rect) override { invalidatedRects.push_back(rect); }
  void InvalidateAll() override { ++invalidateAllCount; }
  void UpdateNow() override {
    ++updateNowCount;
    if (onPaint) onPaint();
  }
  void ScrollPixels(int dx, int dy, const TPixelRect&) override { scrolls.push_back({dx, dy}); }
  void SetScrollRange(TScrollBarKind bar, int minimum, int maximum, bool) override {
    (bar == sbHorizontal ? horzRange : vertRange) = Range{minimum, maximum};
  }
  void SetScrollPos(TScrollBarKind bar, int position, bool) override {
    (bar == sbHorizontal ? horzPos : vertPos) = position;
  }
  void CreateCaret(const TZynCaretImage& image) override {
    caretExists = true;
    caretShown = false;
    caretImage = image;
  }
  void DestroyCaret() override { caretExists = caretShown = false; }
  void ShowCaret() override { caretShown = caretExists; }
  void HideCaret() override { caretShown = false; }
  void SetCaretPos(int x, int y) override {
    caretX = x;
    caretY = y;
  }
  std::uint16_t CaretBlinkTime() const override { return caretBlinkTime; }
  void SetCaretBlinkTime(std::uint16_t ms) override { caretBlinkTime = ms; }
  void PostShowStatus(int displayCol, std::int32_t line) override {
    statusNotices.push_back({displayCol, line});
  }
  bool SetClipboardText(const std::string& utf8) override {
    if (clipboardRefuses) return false;
    clipboard = utf8;
    return true;
  }
  std::optional<std::string> ClipboardText() const override { return clipboard; }
  void SetPrimarySelectionText(const std::string& utf8) override {
    primarySelection = utf8;
    ++primaryOffers;
  }
  std::optional<std::string> PrimarySelectionText() const override { return primarySelection; }
  void Beep() override { ++beeps; }
  void SetWaitCursor(bool on) override {
    waitCursorDepth += on ? 1 : -1;
    if (on) ++waitCursorShown;
  }
};

}  // namespace zyn::test
