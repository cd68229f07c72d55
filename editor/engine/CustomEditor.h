// TZynCustomEditor: the editing control without its window. It keeps one view of a text
// (caret, selection, top line), carries out command codes on the shared paragraph list, and
// talks to its window only through TEditorPlatform.
#pragma once

#include "editor/engine/Caret.h"
#include "editor/engine/CaretColumn.h"
#include "editor/engine/Colors.h"
#include "editor/engine/Controller.h"
#include "editor/engine/EditorDrawLine.h"
#include "editor/engine/EditorPlatform.h"
#include "editor/engine/EditorState.h"
#include "editor/engine/EditorTypes.h"
#include "editor/engine/EditorWatcher.h"
#include "editor/engine/FixedFont.h"
#include "editor/engine/ParaList.h"
#include "editor/engine/RegexSearcher.h"
#include "editor/engine/SyntaxHighlighter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zyn {

class TZynCustomEditor : public TParaListView, public IZynControllerClient {
public:
  // The platform is borrowed and may be null (no window); SetPlatform exchanges it.
  explicit TZynCustomEditor(TEditorPlatform* platform = nullptr);
  ~TZynCustomEditor() override;
  TZynCustomEditor(const TZynCustomEditor&) = delete;
  TZynCustomEditor& operator=(const TZynCustomEditor&) = delete;
  TZynCustomEditor(TZynCustomEditor&&) = delete;
  TZynCustomEditor& operator=(TZynCustomEditor&&) = delete;

  void SetPlatform(TEditorPlatform* platform);
  // The window now exists: set the scroll ranges, measure, apply wrap-to-window.
  void WindowCreated();

  // ---- Published properties (setters ignore out-of-range values) ----
  [[nodiscard]] bool AutoIndent() const { return autoIndent_; }
  void SetAutoIndent(bool value) { autoIndent_ = value; }
  [[nodiscard]] TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);
  [[nodiscard]] std::int32_t ByteLimit() const;
  virtual void SetByteLimit(std::int32_t value);
  [[nodiscard]] bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool value);
  [[nodiscard]] bool InsertMode() const { return insertMode_; }
  void SetInsertMode(bool value);
  [[nodiscard]] int LeftMargin() const { return leftMargin_; }
  void SetLeftMargin(int value);
  [[nodiscard]] int RightMargin() const { return rightMargin_; }
  void SetRightMargin(int value);
  [[nodiscard]] int ParaLengthLimit() const;
  void SetParaLengthLimit(int value);
  [[nodiscard]] std::int32_t ParaLimit() const;
  void SetParaLimit(std::int32_t value);
  [[nodiscard]] bool ReadOnly() const { return GetReadOnly(); }
  void SetReadOnly(bool value) { readOnly_ = value; }
  [[nodiscard]] TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle value);
  [[nodiscard]] bool ScrollBarsAlways() const { return scrollBarsAlways_; }
  void SetScrollBarsAlways(bool value);
  [[nodiscard]] bool ScrollPastEnd() const { return scrollPastEnd_; }
  void SetScrollPastEnd(bool value);
  [[nodiscard]] bool ShowBookmarks() const { return showBookmarks_; }
  void SetShowBookmarks(bool value);
  [[nodiscard]] std::uint8_t TabSize() const;
  void SetTabSize(std::uint8_t value);
  [[nodiscard]] TTabType TabType() const { return tabType_; }
  void SetTabType(TTabType value);
  [[nodiscard]] bool TrimWhiteSpace() const { return trimWhiteSpace_; }
  void SetTrimWhiteSpace(bool value) { trimWhiteSpace_ = value; }
  [[nodiscard]] std::uint16_t UndoBufferSize() const;
  void SetUndoBufferSize(std::uint16_t value);
  [[nodiscard]] bool WantEnter() const { return wantEnter_; }
  void SetWantEnter(bool value) { wantEnter_ = value; }
  [[nodiscard]] bool WantTab() const { return wantTab_; }
  void SetWantTab(bool value) { wantTab_ = value; }
  [[nodiscard]] bool WordWrap() const;
  void SetWordWrap(bool value);
  [[nodiscard]] bool WrapAtLeft() const { return wrapAtLeft_; }
  void SetWrapAtLeft(bool value);
  [[nodiscard]] int WrapColumn() const;
  void SetWrapColumn(int value);
  [[nodiscard]] bool WrapToWindow() const { return wrapToWindow_; }
  void SetWrapToWindow(bool value);

  // The caret shapes of insert and overwrite mode, shared by reference count; null is ignored.
  [[nodiscard]] TZynCaret* CaretIns() const { return caret_->InsertShape(); }
  void SetCaretIns(TZynCaret* caret);
  [[nodiscard]] TZynCaret* CaretOvr() const { return caret_->OverwriteShape(); }
  void SetCaretOvr(TZynCaret* caret);
  // The shape for the current mode.
  [[nodiscard]] TZynCaret* ActiveCaret() const { return insertMode_ ? CaretIns() : CaretOvr(); }
  // The window's caret as this view drives it: it follows InsertMode and exists on the
  // window while linked (from focus arrival to focus loss).
  [[nodiscard]] TZynCaretPair& Caret() const { return *caret_; }
  // A change of either colour repaints.
  [[nodiscard]] TZynColors& HighlightColors() const { return *highlightColors_; }
  // Copies the font's settings; a change of the font measures again.
  [[nodiscard]] TZynFixedFont& FixedFont() const { return *fixedFont_; }
  // Colours this view's text by its language; with none set the text is one colour.
  [[nodiscard]] TZynSyntaxHighlighter& Syntax() const { return *syntax_; }
  void SetFixedFont(const TZynFixedFont& font) { fixedFont_->Assign(font); }
  // The controller whose command tables and shared insert mode the window uses (borrowed).
  [[nodiscard]] TZynController* Controller() const { return controller_; }
  // Hears of this view's text changes and caret placings (borrowed; null for none).
  [[nodiscard]] IZynEditorWatcher* Watcher() const { return watcher_; }
  void SetWatcher(IZynEditorWatcher* watcher) { watcher_ = watcher; }
  void SetController(TZynController* controller);
  void ControllerDestroyed(TZynController& controller) override;

  TNotifyEvent OnChange;
  TEditorDrawLineEvent OnDrawLine;
  TEditorErrorEvent OnError;
  TShowStatusEvent OnShowStatus;
  TTopLineChangedEvent OnTopLineChanged;
  TUserCommandEvent OnUserCommand;
  // Asked before an edit whose undo records would not fit in the whole history, so that it
  // could not be taken back ("This cannot be undone. Go on?"); false leaves the text as it
  // was. Without a handler the edit goes ahead.
  TConfirmEvent OnConfirmNoUndo;

  // ---- Commands ----
  // Carries out one command code; false for codes below 256 that the editor does not handle.
  // ch is the character (typed characters) or the key code (bookmark commands).
  virtual bool ProcessCommand(std::uint16_t cmd, char32_t ch);

  // ---- Caret and selection (lines and columns 1-based) ----
  void MoveCaretBy(std::int32_t dCol, std::int32_t dLine, TSelectMode mode, bool pageMode);
  void MoveCaretTo(std::int32_t line, std::int32_t col, TSelectMode mode);
  void MoveCaretToPara(std::int32_t para, std::int32_t pos, TSelectMode mode);
  // Raises EInvalidLineOrPara for a line outside 1 .. LineCount or a column below 1.
  void SetCaretPosition(std::int32_t line, std::int32_t col);
  std::int32_t GetCaretPosition(std::int32_t& col) const;
  [[nodiscard]] bool HasSelection() const { return view_.SelStart != view_.SelEnd; }
  bool GetSelection(std::int32_t& line1, std::int32_t& col1, std::int32_t& line2,
                    std::int32_t& col2) const;
  void SetSelection(std::int32_t line1, std::int32_t col1, std::int32_t line2, std::int32_t col2,
                    TCaretEnd end);
  void SetSelectionPara(std::int32_t para1, std::int32_t pos1, std::int32_t para2,
                        std::int32_t pos2, TCaretEnd end);
  void SelectAll(TCaretEnd end);

  // ---- Text access ----
  [[nodiscard]] std::int32_t LineCount() const;
  [[nodiscard]] std::int32_t ParaCount() const;
  // The lines a file of this text holds, whatever the wrapping: every paragraph but an empty
  // last one, which only stands after the last line's break (an empty text holds none).
  [[nodiscard]] std::int32_t TextLineCount() const;
  [[nodiscard]] std::int32_t ByteCount() const;
  [[nodiscard]] bool Modified() const;
  void SetModified(bool value);
  // The paragraph's bytes; raises EInvalidLineOrPara outside 1 .. ParaCount.
  [[nodiscard]] std::string_view GetPara(std::int32_t para) const;
  // The line with tabs expanded, at most maxLen bytes; raises EInvalidLineOrPara. When
  // sourceBytes is given it gets, per byte of the result, the line's byte it came from (a
  // tab's blanks all come from the tab).
  [[nodiscard]] std::string GetPrintableLine(
      std::int32_t line, std::size_t maxLen,
      std::vector<std::int32_t>* sourceBytes = nullptr) const;
  [[nodiscard]] std::int32_t VisibleColumns() const { return scroll_.VisibleCols; }
  [[nodiscard]] TParaList& Text() const { return *list_; }

  // ---- Clipboard, undo, text life cycle ----
  [[nodiscard]] bool CanUndo() const;
  [[nodiscard]] bool CanRedo() const;
  virtual void Undo();
  virtual void Redo();
  virtual void CopyToClipboard();
  virtual void CutToClipboard();
  virtual void PasteFromClipboard();
  // Replaces the selection by the UTF-8 text as Paste does, in the text's encoding (a text with
  // nothing to paste changes nothing; one the encoding cannot hold is refused whole); a
  // read-only text takes nothing.
  void PasteText(const std::optional<std::string>& utf8);
  // The selection's characters in the clipboard's form: UTF-8, CR LF between paragraphs.
  [[nodiscard]] std::string SelectedText() const;
  // Replaces the selection by text that may hold line breaks; returns the first error code.
  std::uint16_t InsertTextAtCaret(std::string_view text);
  // The encoding of the shared text (ParaList.h), for every view of it.
  [[nodiscard]] TTextEncoding TextEncoding() const noexcept { return list_->Encoding(); }
  void SetTextEncoding(TTextEncoding value) noexcept { list_->SetEncoding(value); }
  void Clear(bool repaint);
  std::uint16_t AppendPara(std::string_view text);
  virtual void Attach(TZynCustomEditor* other);
  // Leaves the ring of views (a lone view frees its text) and goes on with a new, empty text
  // with the settings of the old one, as Clear does.
  void Detach();
  void RefreshLayout(bool update);
  [[nodiscard]] TZynCustomEditor* NextView() override { return nextView_; }
  [[nodiscard]] TZynCustomEditor* NextInRing() const { return nextView_; }
  [[nodiscard]] TZynCustomEditor* PrevInRing() const { return prevView_; }

  // ---- Search and replace ----
  bool Search(std::string_view text, TSearchFlags flags);
  // -1 nothing found, 0 found and selected, n replacements, or the store's error code.
  virtual int Replace(std::string_view find, std::string_view replaceWith, TSearchFlags flags);
  // With sfRegex in flags: why the find pattern, in this text's encoding, or a group its
  // replacement names cannot be used; nullopt when they can (and always without sfRegex).
  [[nodiscard]] std::optional<TPatternError> PatternError(std::string_view find,
                                                          std::string_view replaceWith,
                                                          TSearchFlags flags) const;

  // ---- Bookmarks ----
  virtual void SetMarker(int index);
  // Raises EInvalidLineOrCol for a line outside 1 .. LineCount or a column below 1.
  virtual void SetMarkerAt(int index, std::int32_t line, std::int32_t col);
  void GotoMarker(int index);

  // ---- The view's window: scrolling arithmetic and repaint bookkeeping ----
  void Scroll(std::int32_t dCols, std::int32_t dLines);
  // Raises EInvalidLineOrPara for a line outside 1 .. LineCount.
  void SetTopLine(std::int32_t line);
  void PositionCaret(int displayCol);
  // Gives the caret the size of one character cell (CharWidth by LineHeight).
  void FitCaretToCell();
  // Measures the font and the client area (and applies wrap-to-window).
  void RecalcMetrics();
  // The client area changed size; a text that now fits wholly scrolls back to its first line.
  void Resized();
  void InvalidateAll(bool update);
  void InvalidateLines(std::int32_t line1, std::int32_t line2);
  // The window has painted: carries out the deferred scroll-bar settings and places the caret.
  void PaintFinished();
  // The posted status notice has arrived.
  void ShowStatusNotice(int displayCol, std::int32_t line) { DoOnShowStatus(line, displayCol); }
  // The top line a vertical thumb position stands for.
  [[nodiscard]] std::int32_t ThumbToTopLine(std::int32_t position) const;
  void SetHorzThumb(std::int32_t position);
  [[nodiscard]] bool CaretVisible() const;
  [[nodiscard]] int CaretDisplayCol() const;

  [[nodiscard]] const TEditorViewState& View() const { return view_; }
  [[nodiscard]] const TEditorScrollState& ScrollState() const { return scroll_; }
  [[nodiscard]] std::int32_t TopLine() const { return view_.TopLine; }
  [[nodiscard]] std::int32_t HorzOffset() const { return view_.HorzOffset; }
  [[nodiscard]] std::int32_t VisibleRows() const { return scroll_.VisibleRows; }
  [[nodiscard]] TParaPos CaretParaPos() const {
    return {view_.CaretPara, view_.LineOffset + view_.CaretCol};
  }

  // True for the characters that end a word (blanks, line ends and punctuation); every
  // other byte, all from 128 up included, belongs to words.
  [[nodiscard]] static bool IsWordDelimiter(unsigned char c);
  // Calls OnDrawLine, when set, for one row; true when the handler drew it.
  virtual bool DoOnDrawLine(const TZynDrawLineArgs& args);

  // The first broken invariant of the view, its text or its ring, as text; empty when all hold.
  [[nodiscard]] std::string Check() const;

  // ---- Notifications from the text store (to the acting view, passed round the ring) ----
  void CharsInserted(std::int32_t para, std::int32_t pos, std::int32_t count) override;
  void CharsDeleted(std::int32_t para, std::int32_t pos, std::int32_t count) override;
  void ParaSplit(std::int32_t para, std::int32_t pos, std::int32_t indentCount) override;
  void ParasJoined(std::int32_t para, std::int32_t joinPos) override;
  void ParaDeleted(std::int32_t para) override;
  void TextRewrapped() override;
  void ShowWaitCursor(bool on) override { platform_->SetWaitCursor(on); }

protected:
  [[nodiscard]] virtual bool GetReadOnly() const { return readOnly_; }
  virtual void DoOnChange();
  virtual void DoOnError(std::uint16_t code);
  virtual void DoOnShowStatus(std::int32_t line, int col);
  virtual void DoOnTopLineChanged(std::int32_t line);
  virtual void DoOnUserCommand(std::uint16_t cmd);
  [[nodiscard]] virtual bool DoOnConfirmNoUndo();

  [[nodiscard]] TEditorPlatform& Platform() const { return *platform_; }

private:
  // Moves and edits behind ProcessCommand.
  void MoveLeft(TSelectMode mode);
  void MoveRight(TSelectMode mode);
  void WordLeft(TSelectMode mode);
  void WordRight(TSelectMode mode);
  void BotOfPage(TSelectMode mode);
  void TopOfPage(TSelectMode mode);
  // Deletes a non-empty selection and puts the caret at its start; false when there was none.
  // code becomes 266 when the paragraphs at the ends could not be joined for the length limit.
  bool DeleteSelection(std::uint16_t& code);
  // False when the user chose to keep a selection that could not have been undone.
  bool DeleteAtCaret();
  // True when the history can take back replacing the selection (or inserting at the caret)
  // by text, or the user agrees to an edit that cannot be undone.
  [[nodiscard]] bool ConfirmReplaceSelection(std::string_view text);
  void Backspace();
  void DeleteToLineStart();
  void DeleteToLineEnd();
  void DeleteLine();
  void DeleteWord();
  void TypeChar(char32_t ch);
  void TypeBytes(std::string_view bytes);
  void NewLine(bool split, bool move);
  void InsertTab();
  void InsertBlanks(std::int32_t count);
  [[nodiscard]] std::int32_t SmartTabTarget() const;
  // Repaints after a character edit of the store: the changed lines, or all below them.
  void RepaintChanged();
  // Paints what is invalid now, so that an edit shows without waiting for the event loop.
  void UpdateWindow() {
    if (platform_->WindowExists()) platform_->UpdateNow();
  }
  [[nodiscard]] bool IsDelimiter(unsigned char c) const;

  // After undo or redo: the caret goes where the history says, the view follows it.
  void FollowHistory(TParaPos caret);
  // Calls f for this view and then every other view of the ring.
  // Tells the watcher of every view of the ring, once all have moved their positions.
  void TellWatchers(const TTextChange& change);
  template <typename F>
  void ForEachView(F&& f) {
    TZynCustomEditor* v = this;
    do {
      f(*v);
      v = v->nextView_;
    } while (v != this);
  }

  // Puts the selection on the clipboard; 0, or the code of the failure.
  std::uint16_t CopySelection();

  // Search internals.
  // With countUpTo above 0, only counts the replacements a replace-all would make, up to
  // that many.
  int SearchRoutine(std::string_view find, std::string_view replaceWith, TSearchFlags flags,
                    bool replacing, int countUpTo = 0);
  // True when the history can take back the replace-all, or the user agrees to one that
  // cannot be undone.
  [[nodiscard]] bool ConfirmReplaceAll(std::string_view find, std::string_view replaceWith,
                                       TSearchFlags flags);

  // Caret placement and selection upkeep.
  void MoveCaret(std::int32_t dCol, std::int32_t dLine, bool absoluteCol, TSelectMode mode,
                 bool pageMode);
  void CollapseSelection(bool repaint);
  void ExtendSelection(bool repaint);
  [[nodiscard]] TParaPos ClampedCaretParaPos() const;
  void SyncCaretFromPara(TParaPos pos);
  void UpdateSelectionLines();

  // Coordinates through the store.
  [[nodiscard]] std::string_view LineText(std::int32_t line) const;
  [[nodiscard]] std::int32_t LineLen(std::int32_t line) const;
  [[nodiscard]] TLinePos ParaToLine(TParaPos pos) const;
  [[nodiscard]] int DisplayColOf(std::int32_t line, std::int32_t col) const;
  [[nodiscard]] std::int32_t ColOfDisplay(std::int32_t line, int displayCol) const;
  [[nodiscard]] std::int32_t SnapCol(std::int32_t line, std::int32_t col) const;
  // The start of the character that holds pos; positions at or past the end stay.
  [[nodiscard]] TParaPos CharStart(TParaPos pos) const;

  // Scroll bars.
  void SetVertRange();
  void SetVertPos();
  void SetHorzRange();
  void SetHorzPos();
  void ApplyWrapToWindow();
  void TopLineFromAnchor();
  void AnchorFromTopLine();

  // Keeps the text alive while a load puts another in its place, and can bring it back.
  friend class TKeptText;

  // Views sharing the text.
  // Moves this view's positions by one reported edit whose lowest paragraph is editPara.
  void AdjustPositions(bool actingView, std::int32_t editPara,
                       const std::function<void(TParaPos&)>& rule,
                       const std::function<void(TParaPos&)>& anchorRule, bool paraDeleted);
  void ReplaceList(std::unique_ptr<TParaList> list);
  // Lets go of the shared text, freeing it when no other view uses it; list_ is null after.
  void LeaveRing();
  // WrapAtLeft on and ScrollPastEnd off while the text is wrapped.
  void ApplyWordWrapRules();

  void FontChanged();

  TEditorPlatform* platform_;
  std::unique_ptr<TEditorPlatform> nullPlatform_;
  // The list is shared by the ring of views; the last view to leave deletes it.
  TParaList* list_ = nullptr;
  TZynCustomEditor* prevView_ = this;
  TZynCustomEditor* nextView_ = this;

  TEditorViewState view_;
  TEditorScrollState scroll_;
  // The display column of positions on the caret's line, kept across keystrokes.
  mutable TCaretColumn caretColumn_;

  std::unique_ptr<TZynCaretPair> caret_;
  std::unique_ptr<TZynColors> highlightColors_;
  std::unique_ptr<TZynFixedFont> fixedFont_;
  std::unique_ptr<TZynSyntaxHighlighter> syntax_;
  TZynController* controller_ = nullptr;
  IZynEditorWatcher* watcher_ = nullptr;

  bool autoIndent_ = false;
  TBorderStyle borderStyle_ = bsSingle;
  bool hideSelection_ = true;
  bool insertMode_ = true;
  int leftMargin_ = 15;
  int rightMargin_ = 5;
  bool readOnly_ = false;
  TScrollStyle scrollBars_ = ssBoth;
  bool scrollBarsAlways_ = false;
  bool scrollPastEnd_ = false;
  bool showBookmarks_ = true;
  TTabType tabType_ = ttReal;
  bool trimWhiteSpace_ = true;
  bool wantEnter_ = true;
  bool wantTab_ = false;
  bool wrapAtLeft_ = true;
  bool wrapToWindow_ = false;
};

}  // namespace zyn
