// Clipboard operations, inserting text at the caret, and undo and redo.
#include "editor/engine/CustomEditor.h"

#include "common/TextCodec.h"
#include "editor/engine/EditorUndoGroup.h"
#include "editor/engine/TextEncoding.h"
#include "editor/engine/TextSegments.h"
#include "editor/engine/UndoCost.h"

#include <algorithm>
#include <new>

namespace zyn {

namespace {

// Texts longer than this are inserted piece by piece, each in one pass over the store.
constexpr std::size_t PieceSize = 61440;
// How far a piece may grow so as not to cut a run of line-end characters in two.
constexpr std::size_t PieceLineEndReach = 4080;

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// 0, or the paragraph or byte limit that replacing the selection by text would pass. The
// store tests each step as it goes, but a multi-line text would then stop halfway with its
// first lines in; a text that cannot fit whole goes in not at all. Paragraphs and bytes are
// counted as the store's InsertText splits the text (a run of CR and LF ending in a line
// feed, or CRs at the text's end, make one break of two bytes).
std::uint16_t WholeInsertionLimit(TParaList& list, const TEditorViewState& v,
                                  std::string_view text) {
  std::int64_t paras = 0;
  std::int64_t bytes = 0;
  ForEachTextLine(text, [&](std::string_view content, bool breaking) {
    bytes += static_cast<std::int64_t>(content.size());
    if (breaking) {
      ++paras;
      bytes += 2;
    }
  });
  if (v.SelStart != v.SelEnd) {
    paras -= v.SelEnd.Para - v.SelStart.Para;
    if (v.SelStart.Para == v.SelEnd.Para) {
      bytes -= v.SelEnd.Pos - v.SelStart.Pos;
    } else {
      bytes -= list.ParaLength(v.SelStart.Para) - v.SelStart.Pos + 1 + v.SelEnd.Pos - 1;
      for (std::int32_t p = v.SelStart.Para + 1; p < v.SelEnd.Para; ++p)
        bytes -= list.ParaLength(p);
      bytes -= 2 * static_cast<std::int64_t>(v.SelEnd.Para - v.SelStart.Para);
    }
  }
  const auto addParas =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(paras, -MaxLongInt, MaxLongInt));
  return list.CheckLimits(0, addParas, bytes);
}

}  // namespace

void TZynCustomEditor::CopyToClipboard() {
  if (!HasSelection()) return;
  DoOnError(CopySelection());
}

std::string TZynCustomEditor::SelectedText() const {
  const TParaPos start = view_.SelStart;
  const TParaPos end = view_.SelEnd;
  std::string bytes;
  for (std::int32_t para = start.Para; para <= end.Para && start != end; ++para) {
    const std::string_view text = GetPara(para);
    const std::size_t from = para == start.Para ? static_cast<std::size_t>(start.Pos - 1) : 0;
    const std::size_t to = para == end.Para ? static_cast<std::size_t>(end.Pos - 1) : text.size();
    if (to > from) bytes.append(text.substr(from, to - from));
    if (para != end.Para) bytes.append("\r\n");
  }
  return zyn::DecodeToUtf8(bytes);
}

std::uint16_t TZynCustomEditor::CopySelection() {
  std::uint16_t code = 0;
  try {
    if (!platform_->SetClipboardText(SelectedText())) code = oeOutOfMemory;
  } catch (const std::bad_alloc&) {
    code = oeOutOfMemory;
  }
  return code;
}

void TZynCustomEditor::CutToClipboard() {
  if (HasSelection() && !GetReadOnly()) {
    // Text the clipboard did not take stays where it is: a cut never loses it.
    const std::uint16_t code = CopySelection();
    if (code == 0) {
      DeleteAtCaret();
    } else {
      DoOnError(code);
    }
  }
  SetVertRange();
  Scroll(0, 0);
}

void TZynCustomEditor::PasteFromClipboard() {
  if (GetReadOnly()) return;
  PasteText(platform_->ClipboardText());
}

void TZynCustomEditor::PasteText(const std::optional<std::string>& utf8) {
  if (GetReadOnly()) return;
  if (utf8) {
    // Text that cannot be written in the text's encoding is not put in at all, rather than
    // in part or in another encoding.
    const std::optional<std::string> text = EncodeText(*utf8, list_->Encoding());
    const std::uint16_t code = text ? InsertTextAtCaret(*text) : oeNotInEncoding;
    SetVertRange();
    Scroll(0, 0);
    DoOnError(code);
    return;
  }
  SetVertRange();
  Scroll(0, 0);
}

bool TZynCustomEditor::ConfirmReplaceSelection(std::string_view text) {
  const TUndoBuffer& history = list_->UndoBuffer();
  // A text without a history (size 0) is never undone: asking at every keystroke would say
  // nothing new.
  if (history.BufSize() == 0 || list_->UndoSuspended()) return true;
  const TParaPos start = HasSelection() ? view_.SelStart : CaretParaPos();
  const TParaPos end = HasSelection() ? view_.SelEnd : start;
  std::int64_t bytes = HasSelection() ? DeleteRecordBytes(*list_, start, end) : 0;
  if (!text.empty()) {
    const std::string_view para = GetPara(start.Para);
    const std::string_view before = para.substr(0, static_cast<std::size_t>(start.Pos - 1));
    const std::int32_t remainder = std::max(0, list_->ParaLength(end.Para) - (end.Pos - 1));
    // Beyond the paragraph's end (scrolling past it) the blanks that fill the gap are
    // recorded with the first characters.
    const std::int64_t fill = std::max<std::int64_t>(0, start.Pos - 1 - std::ssize(para));
    bytes += fill + InsertRecordBytes(text, before, remainder, PieceSize);
  }
  return bytes <= history.BufSize() || DoOnConfirmNoUndo();
}

std::uint16_t TZynCustomEditor::InsertTextAtCaret(std::string_view text) {
  if (GetReadOnly()) return 0;
  // The text ends at its first zero character, as the clipboard's text does.
  text = text.substr(0, text.find('\0'));
  if (const std::uint16_t code = WholeInsertionLimit(*list_, view_, text); code != 0) return code;
  if ((HasSelection() || !text.empty()) && !ConfirmReplaceSelection(text)) return 0;
  std::uint16_t code = 0;
  TParaPos at;
  {
    TEditorUndoGroup group(*list_);
    DeleteSelection(code);
    at = CaretParaPos();
    if (text.empty() || code != 0) {
      UpdateWindow();
      return code;
    }
    std::size_t from = 0;
    while (from < text.size() && code == 0) {
      std::size_t to = std::min(text.size(), from + PieceSize);
      if (to < text.size()) {
        const std::size_t reach = std::min(text.size(), to + PieceLineEndReach);
        while (to < reach && IsLineEnd(text[to])) ++to;
        // A piece never ends inside a character either.
        while (to > from + 1 && !zyn::IsCharBoundary(text, to)) --to;
        // Nor just after a lone carriage return: at a text's end that reads as a line
        // end, inside the text it is an ordinary character.
        if (to < text.size() && !IsLineEnd(text[to]) && text[to - 1] == '\r')
          to = zyn::NextCharBoundary(text, to);
      }
      code = list_->InsertText(this, at.Para, at.Pos, text.substr(from, to - from));
      from = to;
    }
  }
  SetVertRange();
  InvalidateLines(std::max(list_->ChangedFirstLine(), 1), list_->ChangedLastLine());
  MoveCaretToPara(at.Para, at.Pos, smCollapse);
  UpdateWindow();
  return code;
}

bool TZynCustomEditor::CanUndo() const {
  return !GetReadOnly() && list_->UndoBuffer().UndoCount() > 0;
}

bool TZynCustomEditor::CanRedo() const {
  return !GetReadOnly() && list_->UndoBuffer().RedoCount() > 0;
}

void TZynCustomEditor::Undo() {
  if (!CanUndo()) {
    platform_->Beep();
    return;
  }
  std::int32_t para = 1;
  std::int32_t pos = 1;
  TEditorErrorCode code = oeOk;
  list_->Undo(this, para, pos, &code);
  FollowHistory({para, pos});
  DoOnError(code);
}

void TZynCustomEditor::Redo() {
  if (!CanRedo()) {
    platform_->Beep();
    return;
  }
  std::int32_t para = 1;
  std::int32_t pos = 1;
  TEditorErrorCode code = oeOk;
  list_->Redo(this, para, pos, &code);
  FollowHistory({para, pos});
  DoOnError(code);
}

void TZynCustomEditor::FollowHistory(TParaPos caret) {
  // A recorded position can lie inside a character that the replayed edit made of stray bytes.
  SyncCaretFromPara(CharStart(caret));
  // A redo can add lines as well as an undo can, so the vertical range follows both.
  SetVertRange();
  Scroll(0, 0);
  CollapseSelection(false);
  InvalidateAll(false);
  if (!CaretVisible()) MoveCaretTo(view_.CaretLine, view_.CaretCol, smCollapse);
}

}  // namespace zyn
