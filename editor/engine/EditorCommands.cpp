// ProcessCommand: what each command code does, and the caret moves behind it.
#include "editor/engine/CustomEditor.h"

#include "common/TextCodec.h"
#include "editor/engine/CommandCodes.h"

#include <algorithm>

namespace zyn {

namespace {

// The characters that end a word; every other byte, all from 128 up included, is a word byte,
// so word moves never stop inside a UTF-8 sequence.
constexpr unsigned char WordDelimiters[] = {9,  39, 13, 10, 32, 44,  46,  47, 63, 59,  58, 96,
                                            34, 60, 62, 91, 93, 123, 125, 45, 61, 92,  43, 124,
                                            40, 41, 37, 64, 38, 94,  36,  35, 33, 126, 42};

// Turns the list into one flag per byte value at compile time, so that testing a character is a
// single lookup. An unsigned char cannot index outside the 256 entries, which is why the callers
// cast before they ask.
struct TDelimiterTable {
  bool is[256] = {};
  constexpr TDelimiterTable() {
    for (unsigned char c : WordDelimiters) is[c] = true;
  }
};
constexpr TDelimiterTable Delimiters;

}  // namespace

bool TZynCustomEditor::IsDelimiter(unsigned char c) const {
  return Delimiters.is[c];
}

// The same table, open to callers without an editor object: a double click finds its word through
// it, so mouse and keyboard agree on where words end.
bool TZynCustomEditor::IsWordDelimiter(unsigned char c) {
  return Delimiters.is[c];
}

// Returns true for a command it knows, even if that had nothing to do, and false only for an
// unknown one, which lets TZynEditorInput::KeyDown go on to its own handling of Tab and Return.
// What ch holds depends on the command: the character for ccTypedChar, the key's code for the
// bookmark commands.
bool TZynCustomEditor::ProcessCommand(std::uint16_t cmd, char32_t ch) {
  // A page is one row less than the view, so that one row of the old page stays visible: 20 rows
  // move by 19. The lower bound of 1 keeps the page keys working in a view of one row.
  const std::int32_t page = std::max(1, scroll_.VisibleRows - 1);
  const bool readOnly = GetReadOnly();
  // The bookmark number is the key's code less that of the digit 0, as one byte.
  const int marker = static_cast<std::uint8_t>(static_cast<std::uint32_t>(ch) - 48u);
  // Marks the commands that end in a call of DoOnChange. It goes by the kind of command, not by
  // whether the text really changed.
  bool changes = false;
  // The application's own commands leave before the switch, so DoOnChange is not called for them
  // here.
  if (cmd >= ccUserFirst) {
    DoOnUserCommand(cmd);
    return true;
  }
  switch (cmd) {
    case ccBack:
      // In a read-only editor Back is a plain move to the left.
      if (readOnly) {
        MoveLeft(smCollapse);
      } else {
        Backspace();
      }
      changes = true;
      break;
    case ccBotOfPage: BotOfPage(smCollapse); break;
    case ccCopy:
      if (HasSelection()) CopyToClipboard();
      break;
    case ccCtrlChar: break;
    case ccCut:
      CutToClipboard();
      changes = true;
      break;
    case ccDel:
      DeleteAtCaret();
      changes = true;
      break;
    case ccDelBol:
      DeleteToLineStart();
      changes = true;
      break;
    case ccDelEol:
      DeleteToLineEnd();
      changes = true;
      break;
    case ccDelLine:
      DeleteLine();
      changes = true;
      break;
    case ccDelWord:
      DeleteWord();
      changes = true;
      break;
    case ccDown: MoveCaretBy(0, 1, smCollapse, false); break;
    // The column after the last character is a valid caret place: on a line of 10 characters End
    // goes to column 11.
    case ccEnd: MoveCaretTo(view_.CaretLine, LineLen(view_.CaretLine) + 1, smCollapse); break;
    case ccExtendDown: MoveCaretBy(0, 1, smExtend, false); break;
    case ccExtendEnd: MoveCaretTo(view_.CaretLine, LineLen(view_.CaretLine) + 1, smExtend); break;
    case ccExtendHome: MoveCaretTo(view_.CaretLine, 1, smExtend); break;
    case ccExtendLeft: MoveLeft(smExtend); break;
    case ccExtendPgDn: MoveCaretBy(0, page, smExtend, true); break;
    case ccExtendPgUp: MoveCaretBy(0, -page, smExtend, true); break;
    case ccExtendRight: MoveRight(smExtend); break;
    case ccExtendUp: MoveCaretBy(0, -1, smExtend, false); break;
    case ccExtBotOfPage: BotOfPage(smExtend); break;
    case ccExtFirstPage: MoveCaretTo(1, 1, smExtend); break;
    case ccExtLastPage: MoveCaretTo(LineCount(), LineLen(LineCount()) + 1, smExtend); break;
    case ccExtTopOfPage: TopOfPage(smExtend); break;
    case ccExtWordLeft: WordLeft(smExtend); break;
    case ccExtWordRight: WordRight(smExtend); break;
    case ccFirstPage: MoveCaretTo(1, 1, smCollapse); break;
    case ccGotoMarker0:
    case ccGotoMarker1:
    case ccGotoMarker2:
    case ccGotoMarker3:
    case ccGotoMarker4:
    case ccGotoMarker5:
    case ccGotoMarker6:
    case ccGotoMarker7:
    case ccGotoMarker8:
    // All ten codes share one branch because the number comes from ch and not from cmd. The key 3
    // has code 51, and 51 - 48 gives bookmark 3, so a caller has to pass the digit's code along
    // with the command.
    case ccGotoMarker9: GotoMarker(marker); break;
    case ccHome: MoveCaretTo(view_.CaretLine, 1, smCollapse); break;
    case ccIns: SetInsertMode(!insertMode_); break;
    case ccLastPage: MoveCaretTo(LineCount(), LineLen(LineCount()) + 1, smCollapse); break;
    case ccLeft: MoveLeft(smCollapse); break;
    // In overwrite mode or a read-only editor the text is not split and only the caret moves on.
    // NewLine calls DoOnChange itself when it changed something, so the flag stays false here.
    case ccNewLine: NewLine(insertMode_ && !readOnly, true); break;
    case ccNextPage: MoveCaretBy(0, page, smCollapse, true); break;
    case ccPaste:
      PasteFromClipboard();
      changes = true;
      break;
    case ccPrevPage: MoveCaretBy(0, -page, smCollapse, true); break;
    case ccRedo:
      Redo();
      changes = true;
      break;
    case ccRight: MoveRight(smCollapse); break;
    case ccScrollDown: Scroll(0, 1); break;
    case ccScrollUp: Scroll(0, -1); break;
    case ccSetMarker0:
    case ccSetMarker1:
    case ccSetMarker2:
    case ccSetMarker3:
    case ccSetMarker4:
    case ccSetMarker5:
    case ccSetMarker6:
    case ccSetMarker7:
    case ccSetMarker8:
    case ccSetMarker9: SetMarker(marker); break;
    case ccTab:
      InsertTab();
      changes = true;
      break;
    case ccTopOfPage: TopOfPage(smCollapse); break;
    case ccUndo:
      Undo();
      changes = true;
      break;
    case ccUp: MoveCaretBy(0, -1, smCollapse, false); break;
    case ccWordLeft: WordLeft(smCollapse); break;
    case ccWordRight: WordRight(smCollapse); break;
    case ccTypedChar:
      if (!readOnly) TypeChar(ch);
      changes = true;
      break;
    default: return false;
  }
  if (changes) DoOnChange();
  return true;
}

// ---- Moves ----

void TZynCustomEditor::MoveLeft(TSelectMode mode) {
  const TParaPos caret = CaretParaPos();
  if (caret.Pos <= 1) {
    // At a paragraph's start there is no character to step over; the caret goes to the end of the
    // line above, but only if wrapping at the left is on.
    if (view_.CaretLine > 1 && wrapAtLeft_) {
      MoveCaretTo(view_.CaretLine - 1, LineLen(view_.CaretLine - 1) + 1, mode);
    }
    return;
  }
  const std::string_view text = GetPara(caret.Para);
  std::int32_t pos = caret.Pos - 1;
  // Positions count from 1 and the codec's offsets from 0, hence the - 1 and + 1. A two-byte
  // character is crossed in one step: in a text of one ASCII letter and one such character,
  // position 4 leads to 2. Past the text's end there are no characters, and the plain step of one
  // stands.
  if (caret.Pos <= static_cast<std::int32_t>(text.size()) + 1) {
    pos = static_cast<std::int32_t>(
              zyn::PrevCharBoundary(text, static_cast<std::size_t>(caret.Pos - 1))) +
          1;
  }
  MoveCaretToPara(caret.Para, pos, mode);
}

void TZynCustomEditor::MoveRight(TSelectMode mode) {
  const TParaPos caret = CaretParaPos();
  const std::string_view text = GetPara(caret.Para);
  const auto len = static_cast<std::int32_t>(text.size());
  if (caret.Pos <= len) {
    const auto next = zyn::NextCharBoundary(text, static_cast<std::size_t>(caret.Pos - 1));
    MoveCaretToPara(caret.Para, static_cast<std::int32_t>(next) + 1, mode);
  } else if (scrollPastEnd_) {
    // With scrolling past the end the caret walks on into the blank space, so it does not wrap to
    // the next line in this mode.
    MoveCaretTo(view_.CaretLine, view_.CaretCol + 1, mode);
  } else if (view_.CaretLine < LineCount()) {
    MoveCaretTo(view_.CaretLine + 1, 1, mode);
  }
}

// Goes left over delimiters first and then over the word before them, ending on that word's first
// byte. In "foo, bar" position 6 leads to 1, as the blank and the comma are skipped before the
// word is.
void TZynCustomEditor::WordLeft(TSelectMode mode) {
  const TParaPos caret = CaretParaPos();
  if (caret.Pos <= 1) {
    if (caret.Para > 1) MoveCaretTo(view_.CaretLine - 1, LineLen(view_.CaretLine - 1) + 1, mode);
    return;
  }
  const std::string_view text = GetPara(caret.Para);
  // The caret may stand beyond the text's end, so the offset is cut to the text's size before any
  // byte is read.
  auto i = std::min<std::size_t>(static_cast<std::size_t>(caret.Pos - 1), text.size());
  while (i > 0 && IsDelimiter(static_cast<unsigned char>(text[i - 1]))) --i;
  while (i > 0 && !IsDelimiter(static_cast<unsigned char>(text[i - 1]))) --i;
  MoveCaretToPara(caret.Para, static_cast<std::int32_t>(i) + 1, mode);
}

// Takes the opposite order to WordLeft, the rest of the word and then the delimiters, so it also
// ends where a word begins: in "foo, bar" position 1 leads to 6.
void TZynCustomEditor::WordRight(TSelectMode mode) {
  const TParaPos caret = CaretParaPos();
  const std::string_view text = GetPara(caret.Para);
  // From a paragraph's end the move goes to the start of the next paragraph; in the last one the
  // caret stays.
  if (caret.Pos > static_cast<std::int32_t>(text.size())) {
    if (caret.Para < ParaCount()) MoveCaretToPara(caret.Para + 1, 1, mode);
    return;
  }
  auto i = static_cast<std::size_t>(caret.Pos - 1);
  while (i < text.size() && !IsDelimiter(static_cast<unsigned char>(text[i]))) ++i;
  while (i < text.size() && IsDelimiter(static_cast<unsigned char>(text[i]))) ++i;
  MoveCaretToPara(caret.Para, static_cast<std::int32_t>(i) + 1, mode);
}

void TZynCustomEditor::BotOfPage(TSelectMode mode) {
  const TEditorViewState& v = view_;
  const bool inView = v.CaretLine >= v.TopLine && v.CaretLine < v.TopLine + scroll_.VisibleRows;
  if (inView) {
    const std::int32_t last = std::min(v.TopLine + scroll_.VisibleRows - 1, LineCount());
    if (last != v.CaretLine) MoveCaretBy(0, last - v.CaretLine, mode, false);
  } else if (mode == smCollapse) {
    SetTopLine(std::max(1, v.CaretLine - scroll_.VisibleRows + 1));
  }
}

void TZynCustomEditor::TopOfPage(TSelectMode mode) {
  const TEditorViewState& v = view_;
  const bool inView = v.CaretLine >= v.TopLine && v.CaretLine < v.TopLine + scroll_.VisibleRows;
  if (inView) {
    if (v.TopLine != v.CaretLine) MoveCaretBy(0, v.TopLine - v.CaretLine, mode, false);
  } else if (mode == smCollapse) {
    // As in BotOfPage the caret stays and the view comes to it, here with the caret's line as the
    // top row.
    SetTopLine(v.CaretLine);
  }
}

}  // namespace zyn
