// Keys, focus and mouse of one editor view, as the window reports them.
#include "editor/engine/EditorInput.h"

#include "editor/engine/CommandCodes.h"
#include "editor/engine/CustomEditor.h"
#include "editor/engine/VirtualKeys.h"

#include <algorithm>

namespace zyn {

// Translates a window's key, focus, scroll bar and mouse events into commands, scrolling and
// selections of one editor view. A key is first offered to KeyDown, and its characters arrive
// through Char if it was not consumed. While holding_ is set, keys are queued in held_ until
// Release replays them or DropHeld discards them. For the mouse, CursorRequest decides whether the
// pointer is in the margin, and the later press, drag and double click rely on that answer.
// Changed selections are offered to primary_, which also serves the middle button's paste.
TZynEditorInput::TZynEditorInput(TZynCustomEditor& editor, TEditorPlatform& window)
    : editor_(editor), window_(window), primary_(editor, window) {}

// ---- Keyboard ----

bool TZynEditorInput::KeyDown(std::uint16_t key, TZynShiftState shift) {
  if (holding_) {
    // Returning false lets the key's characters still arrive, and Char adds them to this entry.
    // Whether they get typed is decided when Release replays the key.
    held_.push_back({false, false, key, shift, {}});
    return false;
  }
  TZynController* controller = editor_.Controller();
  const TZynCommand cmd =
      controller ? controller->EntryCommands().TranslateKeyShift(key, shift) : ccNoCommand;
  const TParaPos selStart = editor_.View().SelStart;
  const TParaPos selEnd = editor_.View().SelEnd;
  // The key code goes along: the bookmark commands take their number from it.
  if (editor_.ProcessCommand(cmd, key)) {
    // Only a changed selection is offered again: holding a key that leaves it as it is
    // copies nothing.
    if (editor_.View().SelStart != selStart || editor_.View().SelEnd != selEnd) primary_.Offer();
    return true;
  }
  // Reached only when no command took the key, so a command bound to Tab or Return has precedence
  // over typing it.
  if (key == vkTab && editor_.WantTab()) {
    editor_.ProcessCommand(ccTab, 0);
    return true;
  }
  if (key == vkReturn && editor_.WantEnter()) {
    editor_.ProcessCommand(ccNewLine, 0);
    return true;
  }
  // The character of a key that began a two-key command, and the backspace character,
  // are not typed. A consumed key leaves the flag alone, so that the second key of a
  // two-key command does not type its character either.
  skipNextChar_ = cmd == ccPendingSequence || key == vkBack;
  return false;
}

// Handles keys pressed with Alt. The result tells the window whether the key was used up; false
// leaves it to the window's own handling.
bool TZynEditorInput::SysKeyDown(std::uint16_t key) {
  if (key == vkTab || key == vkMenu) return false;
  TZynController* controller = editor_.Controller();
  if (!controller) return false;
  if (holding_) {
    // Held only when it would run a command: other Alt keys go on to the menus at once.
    if (controller->EntryCommands().TranslateKeyShift(key, ssAlt) == ccNone) return false;
    held_.push_back({true, false, key, ssAlt, {}});
    return true;
  }
  const TZynCommand cmd = controller->EntryCommands().TranslateKeyShift(key, ssAlt);
  if (cmd == ccNone) return false;
  return editor_.ProcessCommand(cmd, key);
}

void TZynEditorInput::Char(char32_t code) {
  if (holding_) {
    // The characters of a key belong to its key-down, which decides whether they are typed.
    if (held_.empty() || held_.back().System || held_.back().Committed)
      held_.push_back({false, true, 0, 0, {}});
    held_.back().Text += code;
    return;
  }
  // Control characters below 32 are not typed here; Tab and Return get their effect in KeyDown.
  if (code < 32 || skipNextChar_) return;
  editor_.ProcessCommand(ccTypedChar, code);
}

void TZynEditorInput::CommitText(std::u32string_view text) {
  if (holding_) {
    held_.push_back({false, true, 0, 0, std::u32string(text)});
    return;
  }
  // Committed text belongs to no key-down, so a skip left by an earlier key must not swallow it.
  skipNextChar_ = false;
  for (const char32_t c : text)
    if (c >= 32) editor_.ProcessCommand(ccTypedChar, c);
}

// ---- Held keys ----

void TZynEditorInput::Release() {
  // Cleared before the replay, or the calls below would only queue the keys again.
  holding_ = false;
  std::vector<THeldKey> held;
  // The loop runs over a separate list, so the replay may add to held_ safely. Should holding_ be
  // set again midway, the remaining keys queue up there in their old order.
  held.swap(held_);
  for (const THeldKey& k : held) {
    if (k.System) {
      (void)SysKeyDown(k.Key);
    } else if (k.Committed) {
      CommitText(k.Text);
    } else if (!KeyDown(k.Key, k.Shift)) {
      // As with live input, a key's characters are typed only if KeyDown did not consume the key.
      for (const char32_t c : k.Text) Char(c);
    }
  }
}

void TZynEditorInput::DropHeld() noexcept {
  holding_ = false;
  held_.clear();
}

// ---- Focus ----

void TZynEditorInput::FocusArrived() {
  // The controller carries the insert mode from view to view: a view takes it over when focus
  // arrives and FocusLeft stores it back.
  if (TZynController* controller = editor_.Controller())
    editor_.SetInsertMode(controller->InsertMode());
  editor_.FitCaretToCell();
  editor_.Caret().SetLinked(true);
  editor_.PositionCaret(0);
  editor_.Caret().SetVisible(true);
  if (editor_.HideSelection()) editor_.InvalidateAll(false);
}

void TZynEditorInput::FocusLeft() {
  editor_.Caret().SetLinked(false);
  if (editor_.HideSelection()) editor_.InvalidateAll(false);
  if (TZynController* controller = editor_.Controller())
    controller->SetInsertMode(editor_.InsertMode());
}

// ---- Scroll bars ----

void TZynEditorInput::VertScroll(TZynScrollAction action, std::int32_t position) {
  const std::int32_t rows = editor_.VisibleRows();
  switch (action) {
    case saLineBack: editor_.Scroll(0, -1); break;
    case saLineForward: editor_.Scroll(0, 1); break;
    case saPageBack: editor_.Scroll(0, -rows); break;
    case saPageForward: editor_.Scroll(0, rows); break;
    case saThumb: editor_.SetTopLine(editor_.ThumbToTopLine(position)); break;
  }
}

void TZynEditorInput::HorzScroll(TZynScrollAction action, std::int32_t position) {
  // One column less than is visible, so a page step keeps a column of the old view: 80 visible
  // columns scroll by 79.
  const std::int32_t page = editor_.VisibleColumns() - 1;
  switch (action) {
    case saLineBack: editor_.Scroll(-1, 0); break;
    case saLineForward: editor_.Scroll(1, 0); break;
    case saPageBack: editor_.Scroll(-page, 0); break;
    case saPageForward: editor_.Scroll(page, 0); break;
    case saThumb: editor_.SetHorzThumb(position); break;
  }
}

// ---- Mouse ----

TLinePos TZynEditorInput::PointToText(int x, int y) const {
  const TEditorScrollState& s = editor_.ScrollState();
  const std::int64_t top = editor_.TopLine();
  // At least 1, because both sizes are used as divisors below.
  const int lineHeight = std::max(1, s.LineHeight);
  const int charWidth = std::max(1, s.CharWidth);
  std::int64_t line = 0;
  if (y < 0) {
    line = top - 1;
  } else if (y >= window_.ClientHeight()) {
    line = top + s.VisibleRows;
  } else {
    line = y / lineHeight + top;
    // The partly visible row at the bottom counts as the last whole one. With 10 rows of height
    // 16, y = 162 gives top + 10, which becomes top + 9.
    if (y >= s.VisibleRows * lineHeight) --line;
  }
  const auto lineNum =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(line, 1, editor_.LineCount()));

  TParaList& list = editor_.Text();
  const char* text = nullptr;
  std::int32_t length = 0;
  list.GetLine(lineNum, text, length);
  const int left = editor_.LeftMargin();
  // Division truncates towards zero, as the nearest boundary is found on both sides.
  const std::int64_t displayCol =
      static_cast<std::int64_t>((x - left + charWidth / 2) / charWidth) + 1 + editor_.HorzOffset();
  std::int32_t col = 1;
  if (displayCol >= 1) {
    // Turns a display column into a position in the line, since tabs and multi-byte characters
    // make the two differ. Adding half a character before dividing picks the nearest boundary:
    // with a width of 8 and a margin of 10, x = 25 gives (15 + 4) / 8 + 1 = 3 when not scrolled.
    col = list.ColToPos(text, length,
                        static_cast<std::int32_t>(std::min<std::int64_t>(displayCol, MaxLongInt)));
    if (!editor_.ScrollPastEnd()) col = std::min(col, length + 1);
  }
  // Right of the middle of the last whole column the pointer means the last visible one,
  // so that dragging to the right never scrolls sideways.
  const int lastMiddle = left + (s.VisibleCols - 1) * charWidth + charWidth / 2;
  if (x > lastMiddle && x < window_.ClientWidth()) col = s.VisibleCols + editor_.HorzOffset();
  return {lineNum, std::max(col, 1)};
}

// Must run before a press at the same point, because ButtonDown, DragStep and SelectAtDoubleClick
// read marginMode_ instead of testing the position themselves.
bool TZynEditorInput::CursorRequest(int x, int y) {
  marginMode_ = x >= 0 && y >= 0 && y < window_.ClientHeight() && x < window_.ClientWidth() &&
                x <= editor_.LeftMargin();
  return marginMode_;
}

// Picks the fixed end of a margin selection. Without Shift it is the start of the pointed line;
// with Shift it is the selection's start if that is at or above the pointer, otherwise its end.
TLinePos TZynEditorInput::AnchorFor(const TLinePos& pointer, bool shift) const {
  if (!shift) return {pointer.Line, 1};
  const TEditorViewState& v = editor_.View();
  return v.SelStartLine.Line <= pointer.Line ? v.SelStartLine : v.SelEndLine;
}

void TZynEditorInput::ButtonDown(int x, int y, bool shift) {
  // A refused press leaves captured_ unset, so the drag steps and the release that follow do
  // nothing.
  if (holding_ || editor_.ByteCount() == 0) return;
  captured_ = true;
  shift_ = shift;
  firstStep_ = true;
  last_ = {0, 0};
  // Taken once, before the first step, because MarginStep alters the selection the anchor is
  // derived from.
  if (marginMode_) anchor_ = AnchorFor(PointToText(x, y), shift);
  DragStep(x, y);
}

// The further the pointer is outside the window, the shorter the delay. With a threshold of 50, y
// = -20 gives 30 and y = -60 gives 0; inside the window the result is 0 as well.
int TZynEditorInput::StepDelay(int y, int clientHeight, int threshold) {
  int distance = threshold;
  if (y < 0) {
    distance = -y;
  } else if (y >= clientHeight) {
    distance = y - clientHeight + 1;
  }
  return std::max(0, threshold - distance);
}

void TZynEditorInput::MarginStep(const TLinePos& pointer, int y) {
  const std::int32_t top = editor_.TopLine();
  const bool outside = pointer.Line < top || pointer.Line >= top + editor_.VisibleRows();
  // Setting the selection scrolls and repaints twice; outside the view, one paint is enough.
  if (outside) window_.SetRedraw(false);
  // Going up, the selection runs from the start of the pointed line to the anchor, with the caret
  // at its start. The test for y < 0 also covers a pointer above the window while the anchor is on
  // the first line.
  if (pointer.Line < anchor_.Line || y < 0) {
    editor_.SetSelection(pointer.Line, 1, anchor_.Line, anchor_.Col, ceAtStart);
  } else if (pointer.Line < editor_.LineCount()) {
    // Ending at column 1 of the next line takes in the whole pointed line. The last line has no
    // next one, so there the selection ends after its last character.
    editor_.SetSelection(anchor_.Line, anchor_.Col, pointer.Line + 1, 1, ceAtEnd);
  } else {
    editor_.SetSelection(anchor_.Line, anchor_.Col, pointer.Line,
                         editor_.Text().LineLength(pointer.Line) + 1, ceAtEnd);
  }
  if (outside) {
    window_.SetRedraw(true);
    editor_.InvalidateAll(true);
  }
}

void TZynEditorInput::DragStep(int x, int y) {
  if (!captured_) return;
  const TLinePos pointer = PointToText(x, y);
  // A step that stays on the same position is skipped. In the margin only a change of line counts,
  // but the first step after a press always acts.
  const bool moved =
      pointer.Line != last_.Line || (!marginMode_ && pointer.Col != last_.Col) || firstStep_;
  if (moved) {
    last_ = pointer;
    if (marginMode_) {
      MarginStep(pointer, y);
    } else {
      editor_.MoveCaretTo(pointer.Line, pointer.Col, shift_ ? smExtend : smCollapse);
      if (window_.WindowExists()) window_.UpdateNow();
    }
  }
  // After the press the selection grows from the press point, as if Shift were held.
  firstStep_ = false;
  shift_ = true;
}

void TZynEditorInput::ButtonUp() {
  // The selection is offered once, when the drag ends, not at each step.
  if (captured_) primary_.Offer();
  captured_ = false;
}

void TZynEditorInput::MiddleButtonDown(int x, int y) {
  if (captured_ || holding_) return;
  primary_.PasteAt(PointToText(x, y));
}

void TZynEditorInput::DoubleClick(int x, int y, bool shift) {
  if (holding_) return;
  SelectAtDoubleClick(x, y, shift);
  primary_.Offer();
}

void TZynEditorInput::SelectAtDoubleClick(int x, int y, bool shift) {
  const TLinePos pointer = PointToText(x, y);
  TParaList& list = editor_.Text();
  std::int32_t offset = 0;
  const std::int32_t para = list.LineToParaPos(pointer.Line, offset);
  const std::string_view text = editor_.GetPara(para);
  const auto length = static_cast<std::int32_t>(text.size());
  const TEditorViewState& v = editor_.View();
  if (marginMode_) {
    // In the margin a double click selects whole paragraphs. With Shift, a selection reaching
    // outside this paragraph is extended to it, keeping the far end in place.
    if (!shift || (v.SelStart.Para == para && v.SelEnd.Para == para)) {
      editor_.SetSelectionPara(para, 1, para, length + 1, ceAtEnd);
    } else if (para > v.SelStart.Para) {
      editor_.SetSelectionPara(v.SelStart.Para, v.SelStart.Pos, para, length + 1, ceAtEnd);
    } else {
      editor_.SetSelectionPara(para, 1, v.SelEnd.Para, v.SelEnd.Pos, ceAtStart);
    }
    return;
  }
  const std::int32_t lineLength = list.LineLength(pointer.Line);
  // A position in the paragraph, kept within the line's text, so a click beyond the line's end
  // means its last character.
  const std::int32_t s = offset + std::max(1, std::min(pointer.Col, lineLength));
  std::int32_t start = s;
  if (s > 1 && length > 0) {
    // From the character at s: left over delimiters, then over the word found there.
    auto i = static_cast<std::size_t>(std::min(s, length));
    while (i > 0 && TZynCustomEditor::IsWordDelimiter(static_cast<unsigned char>(text[i - 1]))) --i;
    while (i > 0 && !TZynCustomEditor::IsWordDelimiter(static_cast<unsigned char>(text[i - 1])))
      --i;
    start = static_cast<std::int32_t>(i) + 1;
  }
  auto j = static_cast<std::size_t>(start - 1);
  while (j < text.size() && !TZynCustomEditor::IsWordDelimiter(static_cast<unsigned char>(text[j])))
    ++j;
  while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) ++j;
  // Exclusive end, after the word and the blanks behind it. In "foo bar" a click on position 5
  // selects 5 to 8, "bar"; a click on the blank at 4 goes back to the word before it and selects 1
  // to 5, "foo" with its blank.
  const auto end = static_cast<std::int32_t>(j) + 1;
  if (!shift) {
    editor_.SetSelectionPara(para, start, para, end, ceAtEnd);
    return;
  }
  const TParaPos wordStart{para, start};
  // With Shift, a selection that begins before the word keeps its start and grows to the word's
  // end. Otherwise its end is kept and the word's start becomes the new start, with the caret
  // there.
  if (v.SelStartLine.Line < pointer.Line ||
      (v.SelStartLine.Line == pointer.Line && v.SelStart < wordStart)) {
    const TParaPos from = v.SelStart;
    editor_.SetSelectionPara(from.Para, from.Pos, para, end, ceAtEnd);
  } else {
    const TParaPos to = v.SelEnd;
    editor_.SetSelectionPara(para, start, to.Para, to.Pos, ceAtStart);
  }
}

}  // namespace zyn
