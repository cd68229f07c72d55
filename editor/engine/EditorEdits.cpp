// The editing commands: deletes, typed characters, new line, tabs.
#include "editor/engine/CustomEditor.h"

#include "common/TextCodec.h"
#include "editor/engine/EditorUndoGroup.h"
#include "editor/engine/TextEncoding.h"

#include <algorithm>
#include <optional>

namespace zyn {

namespace {

// Carries out the editing commands of one view: deletions, typed characters, new lines and tabs.
// Each command turns the caret or selection into a paragraph and byte position, has the store
// behind list_ make the edit, then repaints, moves the caret and reports a store error code
// through DoOnError. That order matters, because the changed-line range and the new caret place
// are only known once the store has edited. DeleteSelection is the shared first step for replacing
// a selection, and DeleteAtCaret is the fallback of several other deletions. Commands that make
// more than one store edit can wrap them in a TEditorUndoGroup.
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

// Call this right after a store edit, since it reads the changed-line range the store keeps. The
// vertical range is recomputed only when the store reports MaxLongInt as the last line, and a
// first line below 1 is raised to 1.
void TZynCustomEditor::RepaintChanged() {
  const std::int32_t first = list_->ChangedFirstLine();
  const std::int32_t last = list_->ChangedLastLine();
  if (last == MaxLongInt) SetVertRange();
  InvalidateLines(std::max(first, 1), last);
}

// Returns whether there was a selection, not whether it went completely: a failed join still
// returns true, with oeCantJoin in code. Callers must therefore test code as well. It neither asks
// about undo nor calls UpdateWindow; both are left to the caller.
bool TZynCustomEditor::DeleteSelection(std::uint16_t& code) {
  code = 0;
  if (!HasSelection()) return false;
  const TParaPos start = view_.SelStart;
  const TParaPos end = view_.SelEnd;
  if (start.Para == end.Para) {
    // The end position is exclusive, so a selection from position 3 to 7 deletes 4 bytes.
    list_->DeleteChars(this, start.Para, start.Pos, end.Pos - start.Pos);
    RepaintChanged();
  } else {
    // The paragraph count a complete deletion leaves: with 10 paragraphs and a selection from
    // paragraph 3 to 5, 8 remain. A higher count afterwards means the ends were not joined.
    const std::int32_t parasLeft = list_->ParaCount() - (end.Para - start.Para);
    list_->DeleteBlock(this, start.Para, start.Pos, end.Para, end.Pos);
    // The store leaves the two ends apart when joining them would pass the length limit;
    // say so rather than let the deletion pass for complete.
    if (list_->ParaCount() > parasLeft) code = oeCantJoin;
    SetVertRange();
    InvalidateAll(false);
  }
  MoveCaretToPara(start.Para, start.Pos, smCollapse);
  return true;
}

// Returns false only when the user declines a deletion that cannot be undone; read-only text and
// an empty deletion return true. InsertTab relies on this to stop before putting in its blanks.
bool TZynCustomEditor::DeleteAtCaret() {
  if (GetReadOnly()) return true;
  if (HasSelection() && !ConfirmReplaceSelection({})) return false;
  // Inside an undo group that is already open, UpdateWindow is left to whoever opened the group.
  const bool grouped = list_->UndoBuffer().InGroup();
  std::uint16_t selectionCode = 0;
  if (!DeleteSelection(selectionCode)) {
    const TParaPos caret = CaretParaPos();
    const std::string_view text = GetPara(caret.Para);
    const auto len = static_cast<std::int32_t>(text.size());
    std::uint16_t code = 0;
    if (caret.Pos <= len) {
      // Deletes a whole character, which may take several bytes, so no partial character is left
      // behind.
      const auto n = zyn::CharLength(text, static_cast<std::size_t>(caret.Pos - 1));
      list_->DeleteChars(this, caret.Para, caret.Pos, static_cast<std::int32_t>(n));
      RepaintChanged();
    } else if (caret.Para < ParaCount()) {
      // At or beyond the paragraph's end there is no character to delete, so the next paragraph is
      // joined on. In the last paragraph nothing happens.
      code = list_->JoinParagraphs(this, caret.Para, caret.Pos);
      if (code == 0) {
        SetVertRange();
        InvalidateAll(false);
      }
    }
    MoveCaretToPara(caret.Para, caret.Pos, smCollapse);
    if (!grouped) UpdateWindow();
    DoOnError(code);
    return true;
  }
  if (!grouped) UpdateWindow();
  DoOnError(selectionCode);
  return true;
}

// Works as a move left followed by a delete at the caret, so DeleteAtCaret supplies the read-only
// check, the character length and the joining of paragraphs.
void TZynCustomEditor::Backspace() {
  if (HasSelection()) {
    DeleteAtCaret();
    return;
  }
  const TParaPos caret = CaretParaPos();
  // At the very start of the text there is nothing to the left. At the start of any other
  // paragraph, Back joins it to the one before only if wrapAtLeft_ lets the caret move there.
  if ((view_.CaretLine == 1 && view_.CaretCol == 1) || (caret.Pos == 1 && !wrapAtLeft_)) return;
  // Both caret and len are read before MoveLeft, because the test below concerns the place the
  // caret came from.
  const std::int32_t len = list_->ParaLength(caret.Para);
  MoveLeft(smCollapse);
  // In the blank space beyond a paragraph's end (scrolling past the end) Back only moves
  // the caret: there is no character to its left to delete.
  if (caret.Pos > len + 1) return;
  DeleteAtCaret();
}

void TZynCustomEditor::DeleteToLineStart() {
  if (GetReadOnly()) return;
  const std::int32_t len = LineLen(view_.CaretLine);
  if (len > 0 && view_.CaretCol > 1) {
    const std::int32_t para = view_.CaretPara;
    const std::int32_t from = view_.LineOffset + 1;
    // Beyond the line's end only the existing text counts: with a length of 10, caret column 5
    // deletes 4 bytes and column 15 deletes min(15, 11) - 1 = 10.
    const std::int32_t count = std::min(view_.CaretCol, len + 1) - 1;
    list_->DeleteChars(this, para, from, count);
    RepaintChanged();
    MoveCaretToPara(para, from, smCollapse);
    UpdateWindow();
  } else {
    CollapseSelection(true);
  }
}

void TZynCustomEditor::DeleteToLineEnd() {
  if (GetReadOnly()) return;
  const std::int32_t len = LineLen(view_.CaretLine);
  if (len > 0 && view_.CaretCol <= len) {
    const TParaPos caret = CaretParaPos();
    // The byte under the caret is included: with a length of 10 and the caret at column 4, 7 bytes
    // go. A wrapped line loses only its own part of the paragraph.
    list_->DeleteChars(this, caret.Para, caret.Pos, len - view_.CaretCol + 1);
    RepaintChanged();
    MoveCaretToPara(caret.Para, caret.Pos, smCollapse);
    UpdateWindow();
  } else {
    CollapseSelection(true);
  }
}

// Works on a display line, which with wrapping may be just part of a paragraph. The selection
// plays no part in what is deleted.
void TZynCustomEditor::DeleteLine() {
  if (GetReadOnly()) return;
  const std::int32_t para = view_.CaretPara;
  const std::int32_t from = view_.LineOffset + 1;
  std::uint16_t code = 0;
  // The last line has no following line to move up, so only its text is removed and the empty line
  // stays.
  if (view_.CaretLine == LineCount()) {
    const std::int32_t len = LineLen(view_.CaretLine);
    if (len == 0) {
      CollapseSelection(true);
      return;
    }
    list_->DeleteChars(this, para, from, len);
    RepaintChanged();
  } else {
    TEditorUndoGroup group(*list_);
    std::int32_t nextOffset = 0;
    const std::int32_t nextPara = list_->LineToParaPos(view_.CaretLine + 1, nextOffset);
    if (nextPara == para) {
      // The next line belongs to the same paragraph, so there is no break to remove. With from =
      // 11 and nextOffset = 20, the 10 bytes at 11 to 20 are deleted.
      list_->DeleteChars(this, para, from, nextOffset + 1 - from);
    } else {
      const std::int32_t parasLeft = list_->ParaCount() - (nextPara - para);
      list_->DeleteBlock(this, para, from, nextPara, nextOffset + 1);
      // The break stays where taking it along would pass the length limit; say so.
      if (list_->ParaCount() > parasLeft) code = oeCantJoin;
    }
    SetVertRange();
    InvalidateAll(false);
  }
  MoveCaretToPara(para, from, smCollapse);
  UpdateWindow();
  DoOnError(code);
}

// Deletes from the caret to the start of the next word: the rest of the word, then the blanks
// after it. With blanks as delimiters, the caret at position 1 of "foo  bar" gives end = 5, which
// removes "foo" and both blanks.
void TZynCustomEditor::DeleteWord() {
  if (GetReadOnly()) return;
  if (HasSelection()) {
    DeleteAtCaret();
    return;
  }
  const TParaPos caret = CaretParaPos();
  const std::string_view text = GetPara(caret.Para);
  auto end = static_cast<std::size_t>(caret.Pos - 1);
  if (end < text.size()) {
    const auto c = static_cast<unsigned char>(text[end]);
    if (!IsDelimiter(c) || IsBlank(static_cast<char>(c))) {
      while (end < text.size() && !IsDelimiter(static_cast<unsigned char>(text[end]))) ++end;
      while (end < text.size() && IsBlank(text[end])) ++end;
    }
  }
  const auto count = static_cast<std::int32_t>(end) - (caret.Pos - 1);
  // A count of 0 means the caret is on a delimiter other than a blank, or at the paragraph's end.
  // DeleteAtCaret then removes that one character or joins the next paragraph.
  if (count <= 0) {
    DeleteAtCaret();
    return;
  }
  list_->DeleteChars(this, caret.Para, caret.Pos, count);
  RepaintChanged();
  MoveCaretToPara(caret.Para, caret.Pos, smCollapse);
  UpdateWindow();
}

void TZynCustomEditor::TypeChar(char32_t ch) {
  // Paragraphs end at a zero byte, so a zero character would cut off the rest of its line.
  if (ch == 0) return;
  std::string utf8;
  zyn::AppendUtf8(utf8, ch);
  const std::optional<std::string> bytes = EncodeText(utf8, list_->Encoding());
  if (!bytes) {
    DoOnError(oeNotInEncoding);
    return;
  }
  TypeBytes(*bytes);
}

// Expects bytes already in the text's encoding and holding one character, because overwrite mode
// replaces exactly one old character with them.
void TZynCustomEditor::TypeBytes(std::string_view bytes) {
  if (HasSelection() && !ConfirmReplaceSelection(bytes)) return;
  std::uint16_t code = 0;
  TParaPos caret;
  {
    // Only a replaced selection needs a group: plain typing must stay mergeable.
    std::optional<TEditorUndoGroup> group;
    if (HasSelection()) group.emplace(*list_);
    DeleteSelection(code);
    // The caret and the paragraph's text are read only after the selection is gone, since the
    // deletion changes both.
    caret = CaretParaPos();
    const std::string_view text = GetPara(caret.Para);
    const auto count = static_cast<std::int32_t>(bytes.size());
    // A selection that could not be deleted whole leaves the character untyped.
    if (code == 0 && (insertMode_ || caret.Pos > static_cast<std::int32_t>(text.size()))) {
      code = list_->InsertChars(this, caret.Para, caret.Pos, bytes.data(), count);
    } else if (code == 0) {
      // Overwrite replaces one whole character, whatever the byte lengths of the two.
      const auto old =
          static_cast<std::int32_t>(zyn::CharLength(text, static_cast<std::size_t>(caret.Pos - 1)));
      // Only growth needs checking: a 3-byte character over a 1-byte one asks for 2 more bytes,
      // while an equal or shorter one skips the check.
      code = count > old ? list_->CheckLimits(caret.Para, 0, count - old) : 0;
      if (code == 0)
        code = list_->ReplaceChars(this, caret.Para, caret.Pos, old, bytes.data(), count);
    }
  }
  if (code != 0) {
    DoOnError(code);
    return;
  }
  RepaintChanged();
  MoveCaretToPara(caret.Para, caret.Pos + static_cast<std::int32_t>(bytes.size()), smCollapse);
  UpdateWindow();
}

// split breaks the paragraph at the caret and move takes the caret to the next line; either may be
// given without the other. Only a split replaces the selection.
void TZynCustomEditor::NewLine(bool split, bool move) {
  // Remembers that the text was altered, so that DoOnChange still runs when the selection was
  // deleted but the split then failed.
  bool changed = false;
  bool didSplit = false;
  std::int32_t indentChars = 0;
  if (split && HasSelection()) {
    if (!ConfirmReplaceSelection({})) return;
    std::uint16_t code = 0;
    {
      TEditorUndoGroup group(*list_);
      DeleteSelection(code);
    }
    changed = true;
    if (code != 0) {
      DoOnChange();
      DoOnError(code);
      return;
    }
  }
  const TParaPos caret = CaretParaPos();
  if (split) {
    std::int32_t indent = 0;
    if (autoIndent_) {
      const std::string_view line = LineText(view_.CaretLine);
      // Only blanks left of the caret count: on a line with 8 leading blanks and the caret at
      // column 3, the indent is 2. Without this bound the new line could be indented further than
      // the caret stood.
      const auto upTo =
          std::min<std::size_t>(static_cast<std::size_t>(view_.CaretCol - 1), line.size());
      std::size_t blanks = 0;
      while (blanks < upTo && IsBlank(line[blanks])) ++blanks;
      indent = list_->DisplayWidth(line.data(), static_cast<std::int32_t>(blanks));
    }
    // Asks for room before splitting: one more paragraph, two bytes for its break and one for each
    // column of indent.
    std::uint16_t code = list_->CheckLimits(0, 1, indent + 2);
    if (code == 0) {
      indentChars = indent;
      code = list_->SplitParagraph(this, caret.Para, caret.Pos, true, indentChars,
                                   tabType_ == ttReal ? TabSize() : 0);
    }
    if (code != 0) {
      if (changed) DoOnChange();
      DoOnError(code);
      return;
    }
    didSplit = true;
    changed = true;
    SetVertRange();
    InvalidateAll(true);
  }
  if (move) {
    if (didSplit || caret.Para < ParaCount()) {
      // After a split the caret lands just behind the indent. Without a split indentChars is still
      // 0, so it goes to the start of the next paragraph.
      MoveCaretToPara(caret.Para + 1, indentChars + 1, smCollapse);
    } else {
      MoveCaretTo(LineCount(), LineLen(LineCount()) + 1, smCollapse);
    }
  }
  if (changed) DoOnChange();
}

// Finds the column to align with in the line above or, if that line is empty, in the line below. A
// line above that has text but ends short of the caret gives 0 without a look below. For "int  x;"
// and display column 1 the result is 6, the column of the x.
std::int32_t TZynCustomEditor::SmartTabTarget() const {
  const int d = CaretDisplayCol();
  // The column after the next word at or after display column d of a line, or 0.
  const auto targetOn = [&](std::int32_t line) -> int {
    const std::string_view text = LineText(line);
    const auto len = static_cast<std::int32_t>(text.size());
    const int width = list_->DisplayWidth(text.data(), len);
    if (width == 0 || width < d) return 0;
    int col = d;
    // Columns of the character covering col, then onwards: non-blanks, then blanks.
    std::int32_t pos = list_->ColToPos(text.data(), len, col);
    const auto blankAt = [&](std::int32_t p) {
      return p <= len && IsBlank(text[static_cast<std::size_t>(p - 1)]);
    };
    while (pos <= len && !blankAt(pos))
      pos = static_cast<std::int32_t>(zyn::NextCharBoundary(text, pos - 1)) + 1;
    while (pos <= len && blankAt(pos)) ++pos;
    // When no word follows, the target is the column just after the line's last one.
    col = pos > len ? width + 1 : list_->PosToCol(text.data(), len, pos);
    return std::min(col, width + 1);
  };
  if (view_.CaretLine <= 1) return 0;
  const std::int32_t above = view_.CaretLine - 1;
  if (LineLen(above) > 0) return targetOn(above);
  if (view_.CaretLine < LineCount()) return targetOn(view_.CaretLine + 1);
  return 0;
}

void TZynCustomEditor::InsertTab() {
  if (GetReadOnly()) return;
  if (HasSelection() && !DeleteAtCaret()) return;
  if (tabType_ == ttReal) {
    TypeBytes("\t");
    return;
  }
  const int tabSize = TabSize();
  const int d = CaretDisplayCol();
  // The number of blanks to the next tab stop, from 1 to tabSize. With tabSize 8, column 3 gives 8
  // - 3 + 1 = 6 and so leads to column 9; column 9, itself a stop, gives 8.
  const std::int32_t fixed = tabSize * ((d - 1) / tabSize + 1) - d + 1;
  if (tabType_ == ttSmart && view_.CaretPara > 1) {
    const std::int32_t target = SmartTabTarget();
    // A target of 0, meaning none was found, fails this test too, so the fixed tab stop is used.
    if (target > d) {
      InsertBlanks(target - d);
      return;
    }
  }
  InsertBlanks(fixed);
}

void TZynCustomEditor::InsertBlanks(std::int32_t count) {
  const TParaPos caret = CaretParaPos();
  std::uint16_t code = 0;
  {
    std::optional<TEditorUndoGroup> group;
    // In overwrite mode the blanks replace up to count characters, fewer near the paragraph's end.
    // Deletion and insertion share a group, so that one undo restores the old text.
    if (!insertMode_) {
      group.emplace(*list_);
      const std::string_view text = GetPara(caret.Para);
      std::size_t end = static_cast<std::size_t>(caret.Pos - 1);
      for (std::int32_t i = 0; i < count && end < text.size(); ++i)
        end = zyn::NextCharBoundary(text, end);
      const auto n = static_cast<std::int32_t>(end) - (caret.Pos - 1);
      if (n > 0) list_->DeleteChars(this, caret.Para, caret.Pos, n);
    }
    const std::string blanks(static_cast<std::size_t>(count), ' ');
    code = list_->InsertChars(this, caret.Para, caret.Pos, blanks.data(), count);
  }
  RepaintChanged();
  // If the insertion failed, the caret stays where it was instead of moving past blanks that are
  // not there.
  MoveCaretToPara(caret.Para, code == 0 ? caret.Pos + count : caret.Pos, smCollapse);
  UpdateWindow();
  DoOnError(code);
}

}  // namespace zyn
