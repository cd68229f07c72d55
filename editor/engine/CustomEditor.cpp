// TZynCustomEditor: construction, published properties, events and error routing, text
// access and bookmarks.
#include "editor/engine/CustomEditor.h"

#include "common/TextCodec.h"
#include "editor/engine/ZynExceptions.h"

#include <algorithm>
#include <utility>

namespace zyn {

namespace {

constexpr std::uint16_t DefaultUndoBufferSize = 8192;

}  // namespace

TZynCustomEditor::TZynCustomEditor(TEditorPlatform* platform)
    : platform_(platform), nullPlatform_(std::make_unique<TNoEditorWindow>()) {
  if (!platform_) platform_ = nullPlatform_.get();
  // A raw pointer because ownership belongs to the whole ring of views: LeaveRing frees the list
  // once no other view uses it.
  list_ = new TParaList(this, DefaultUndoBufferSize, false);
  // The pair starts with a vertical line for inserting and a block for overwriting.
  caret_ = std::make_unique<TZynCaretPair>(*platform_);
  highlightColors_ = std::make_unique<TZynColors>(clHighlightText, clHighlight);
  // Capturing this is sound because the view owns the colours, and the font below, through unique
  // pointers, so neither callback outlives it.
  highlightColors_->OnColorChange = [this] { InvalidateAll(false); };
  fixedFont_ = std::make_unique<TZynFixedFont>();
  syntax_ = std::make_unique<TZynSyntaxHighlighter>();
  fixedFont_->OnChange = [this] { FontChanged(); };
  // Comes last because measuring and wrapping rely on the list, caret and font made above.
  if (platform_->WindowExists()) WindowCreated();
}

TZynCustomEditor::~TZynCustomEditor() {
  // The pointer is cleared before the call, so a watcher that calls back into the view is no
  // longer registered there.
  if (IZynEditorWatcher* watcher = std::exchange(watcher_, nullptr)) watcher->ViewDestroyed();
  // Unregisters the view; otherwise the controller would later call ControllerDestroyed on a dead
  // object.
  SetController(nullptr);
  LeaveRing();
}

void TZynCustomEditor::SetPlatform(TEditorPlatform* platform) {
  // The caret lives on the window: the old one goes with its window, the shapes stay.
  auto next = std::make_unique<TZynCaretPair>(platform ? *platform : *nullPlatform_);
  // The shapes are read from the old pair, so it must stay alive until the new one is fully set
  // up.
  next->SetInsertShape(caret_->InsertShape());
  next->SetOverwriteShape(caret_->OverwriteShape());
  next->SetInsertMode(insertMode_);
  caret_ = std::move(next);
  platform_ = platform ? platform : nullPlatform_.get();
  if (platform_->WindowExists()) WindowCreated();
}

// Also run again when the border or scroll bar settings change, so it must stay repeatable.
// Metrics come before wrapping, since wrap-to-window depends on the measured width.
void TZynCustomEditor::WindowCreated() {
  platform_->SetBorder(borderStyle_);
  scroll_.HorzBarWanted = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
  scroll_.VertBarWanted = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
  SetVertRange();
  SetHorzRange();
  RecalcMetrics();
  ApplyWrapToWindow();
}

// ---- Properties ----

void TZynCustomEditor::SetBorderStyle(TBorderStyle value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  if (platform_->WindowExists()) WindowCreated();
}

std::int32_t TZynCustomEditor::ByteLimit() const {
  return list_->ByteLimit();
}

void TZynCustomEditor::SetByteLimit(std::int32_t value) {
  // Zero is passed on to the list, unlike in SetParaLimit, which refuses it.
  if (value < 0) return;
  list_->SetByteLimit(value);
}

void TZynCustomEditor::SetHideSelection(bool value) {
  if (value == hideSelection_) return;
  hideSelection_ = value;
  InvalidateAll(false);
}

void TZynCustomEditor::SetInsertMode(bool value) {
  if (value == insertMode_) return;
  insertMode_ = value;
  caret_->SetInsertMode(value);
  PositionCaret(0);
}

void TZynCustomEditor::SetCaretIns(TZynCaret* caret) {
  caret_->SetInsertShape(caret);
}

void TZynCustomEditor::SetCaretOvr(TZynCaret* caret) {
  caret_->SetOverwriteShape(caret);
}

void TZynCustomEditor::FitCaretToCell() {
  // Uses the cell size from the last RecalcMetrics, so measure first after a font change.
  caret_->SetCellWidth(scroll_.CharWidth);
  caret_->SetCellHeight(scroll_.LineHeight);
}

void TZynCustomEditor::FontChanged() {
  RecalcMetrics();
  ApplyWrapToWindow();
  // The window's caret exists only while the view has the focus; without it there is nothing to
  // resize or place.
  if (platform_->HasFocus()) {
    FitCaretToCell();
    PositionCaret(0);
  }
}

void TZynCustomEditor::SetController(TZynController* controller) {
  if (controller == controller_) return;
  // Leaves the old controller before joining the new one, so at most one controller holds this
  // view.
  if (controller_) controller_->RemoveClient(*this);
  controller_ = controller;
  if (controller_) controller_->AddClient(*this);
}

void TZynCustomEditor::ControllerDestroyed(TZynController& controller) {
  // Only drops the pointer: the dying controller has already emptied its client list. The
  // comparison ignores a controller this view is not bound to.
  if (&controller == controller_) controller_ = nullptr;
}

void TZynCustomEditor::SetLeftMargin(int value) {
  if (value < 0 || value == leftMargin_) return;
  leftMargin_ = value;
  // Margins take width from the text, so the area is measured again before the wrap is worked out.
  RecalcMetrics();
  ApplyWrapToWindow();
  InvalidateAll(false);
}

void TZynCustomEditor::SetRightMargin(int value) {
  if (value < 0 || value == rightMargin_) return;
  rightMargin_ = value;
  RecalcMetrics();
  ApplyWrapToWindow();
  InvalidateAll(false);
}

int TZynCustomEditor::ParaLengthLimit() const {
  return list_->ParaLengthLimit();
}

void TZynCustomEditor::SetParaLengthLimit(int value) {
  if (value < 1 || value > 32767) return;
  list_->SetParaLengthLimit(value);
  SetHorzRange();
  SetHorzPos();
}

std::int32_t TZynCustomEditor::ParaLimit() const {
  return list_->ParaLimit();
}

void TZynCustomEditor::SetParaLimit(std::int32_t value) {
  if (value <= 0) return;
  list_->SetParaLimit(value);
}

void TZynCustomEditor::SetScrollBars(TScrollStyle value) {
  if (value == scrollBars_) return;
  scrollBars_ = value;
  // Without bars, "always" has no meaning. The flag is cleared for good, so turning bars on again
  // does not bring it back.
  if (value == ssNone) scrollBarsAlways_ = false;
  if (platform_->WindowExists()) WindowCreated();
}

void TZynCustomEditor::SetScrollBarsAlways(bool value) {
  const bool next = value && scrollBars_ != ssNone;
  if (next == scrollBarsAlways_) return;
  scrollBarsAlways_ = next;
  if (platform_->WindowExists()) WindowCreated();
}

void TZynCustomEditor::SetScrollPastEnd(bool value) {
  scrollPastEnd_ = value;
  // Scrolling past the end and word wrap exclude each other. Passing false skips the branch in
  // SetWordWrap that would clear scrollPastEnd_ again.
  if (value) SetWordWrap(false);
}

void TZynCustomEditor::SetShowBookmarks(bool value) {
  if (value == showBookmarks_) return;
  showBookmarks_ = value;
  InvalidateAll(!value);
}

std::uint8_t TZynCustomEditor::TabSize() const {
  return list_->TabSize();
}

void TZynCustomEditor::SetTabSize(std::uint8_t value) {
  // GetPrintableLine divides by the tab size, so zero must never reach the list.
  if (value == 0) return;
  list_->SetTabSize(value);
  InvalidateAll(false);
}

void TZynCustomEditor::SetTabType(TTabType value) {
  if (value == tabType_) return;
  tabType_ = value;
  InvalidateAll(false);
}

std::uint16_t TZynCustomEditor::UndoBufferSize() const {
  return list_->UndoBuffer().BufSize();
}

void TZynCustomEditor::SetUndoBufferSize(std::uint16_t value) {
  list_->SetUndoBufferSize(value);
}

bool TZynCustomEditor::WordWrap() const {
  return list_->WordWrap();
}

void TZynCustomEditor::SetWordWrap(bool value) {
  if (value) {
    wrapAtLeft_ = true;
    scrollPastEnd_ = false;
  }
  list_->SetWordWrap(value);
}

void TZynCustomEditor::SetWrapAtLeft(bool value) {
  // While the text is wrapped, a request for false is overridden and the flag stays on.
  wrapAtLeft_ = value || list_->WordWrap();
}

int TZynCustomEditor::WrapColumn() const {
  return list_->WrapColumn();
}

void TZynCustomEditor::SetWrapColumn(int value) {
  if (value <= 0) return;
  list_->SetWrapColumn(value);
}

void TZynCustomEditor::SetWrapToWindow(bool value) {
  if (value == wrapToWindow_) return;
  wrapToWindow_ = value;
  // Without a window the flag is just kept; WindowCreated applies it later.
  if (platform_->WindowExists()) ApplyWrapToWindow();
}

// ---- Events ----

void TZynCustomEditor::DoOnChange() {
  if (OnChange) OnChange(*this);
}

bool TZynCustomEditor::DoOnDrawLine(const TZynDrawLineArgs& args) {
  bool wasDrawn = false;
  if (OnDrawLine) OnDrawLine(*this, args, wasDrawn);
  return wasDrawn;
}

// Code 0 means success. With a handler set, this returns and the caller carries on; without one it
// throws, so callers should have their state in order before calling.
void TZynCustomEditor::DoOnError(std::uint16_t code) {
  if (code == 0) return;
  if (OnError) {
    OnError(*this, code);
    return;
  }
  throw EEditorError(code);
}

void TZynCustomEditor::DoOnShowStatus(std::int32_t line, int col) {
  if (OnShowStatus) OnShowStatus(*this, line, col);
}

void TZynCustomEditor::DoOnTopLineChanged(std::int32_t line) {
  if (OnTopLineChanged) OnTopLineChanged(*this, line);
}

void TZynCustomEditor::DoOnUserCommand(std::uint16_t cmd) {
  if (OnUserCommand) OnUserCommand(*this, cmd);
}

bool TZynCustomEditor::DoOnConfirmNoUndo() {
  return !OnConfirmNoUndo || OnConfirmNoUndo(*this);
}

// ---- Text access ----

std::int32_t TZynCustomEditor::LineCount() const {
  return list_->LineCount();
}
std::int32_t TZynCustomEditor::ParaCount() const {
  return list_->ParaCount();
}
std::int32_t TZynCustomEditor::TextLineCount() const {
  const std::int32_t paras = list_->ParaCount();
  // "a", "b" and an empty last paragraph count as 2 lines, and so do "a" and "b" alone; a single
  // empty paragraph gives 0.
  return list_->ParaLength(paras) == 0 ? paras - 1 : paras;
}
std::int32_t TZynCustomEditor::ByteCount() const {
  return list_->ByteCount();
}
bool TZynCustomEditor::Modified() const {
  return list_->Modified();
}

void TZynCustomEditor::SetModified(bool value) {
  // Stands before the equality test, so clearing a flag that is already clear still marks the undo
  // records.
  if (!value) list_->UndoBuffer().MarkAllModified();
  if (value == list_->Modified()) return;
  list_->SetModified(value);
  // The flag belongs to the shared list, so every view of the ring repaints.
  ForEachView([](TZynCustomEditor& v) { v.InvalidateAll(false); });
}

std::string_view TZynCustomEditor::GetPara(std::int32_t para) const {
  if (para < 1 || para > list_->ParaCount()) throw EInvalidLineOrPara();
  const TParaNode* node = list_->GetPara(para);
  // The view points into the node's own storage; copy the bytes before editing the text.
  return {node->Text(), static_cast<std::size_t>(node->TextLength())};
}

std::string TZynCustomEditor::GetPrintableLine(std::int32_t line, std::size_t maxLen,
                                               std::vector<std::int32_t>* sourceBytes) const {
  // maxLen counts characters and tab blanks, so multi-byte characters can make the result longer
  // in bytes. Entries are appended to sourceBytes, so pass it empty. With tab size 4, "a", tab,
  // "b" gives "a", three blanks and "b", with sources 0, 1, 1, 1, 2.
  if (line < 1 || line > list_->LineCount()) throw EInvalidLineOrPara();
  const std::string_view text = LineText(line);
  const int tabSize = list_->TabSize();
  std::string out;
  std::int32_t col = 0;  // display columns used so far
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size() && chars < maxLen;) {
    if (text[i] == '\t') {
      // The next stop strictly after col: with size 8, column 3 goes to 8 (five blanks) and column
      // 8 goes to 16 (eight blanks).
      const std::int32_t stop = (col / tabSize + 1) * tabSize;
      for (; col < stop && chars < maxLen; ++col, ++chars) {
        out += ' ';
        if (sourceBytes) sourceBytes->push_back(static_cast<std::int32_t>(i));
      }
      col = stop;
      ++i;
      continue;
    }
    const std::size_t next = zyn::NextCharBoundary(text, i);
    out.append(text.substr(i, next - i));
    if (sourceBytes)
      for (std::size_t b = i; b < next; ++b) sourceBytes->push_back(static_cast<std::int32_t>(b));
    // Every character takes one column, as in the text store's column rule.
    ++col;
    ++chars;
    i = next;
  }
  return out;
}

// ---- Bookmarks ----

void TZynCustomEditor::SetMarker(int index) {
  if (index < 0 || index > 9) return;
  const TParaPos caret = CaretParaPos();
  // Kept as paragraph and position rather than line and column, so rewrapping does not move the
  // bookmark.
  list_->SetMarker(index, caret.Para, caret.Pos);
  InvalidateAll(false);
}

void TZynCustomEditor::SetMarkerAt(int index, std::int32_t line, std::int32_t col) {
  if (index < 0 || index > 9) return;
  // A bad index is ignored, but a bad line or column throws. The column has no upper bound here.
  if (line < 1 || line > list_->LineCount() || col < 1) throw EInvalidLineOrCol();
  list_->SetMarkerAtLine(index, line, col);
  InvalidateAll(false);
}

void TZynCustomEditor::GotoMarker(int index) {
  if (index < 0 || index > 9) return;
  const TParaPos m = list_->Marker(index);
  // A zero paragraph or position means the bookmark is not set, and the caret stays put.
  if (m.Para != 0 && m.Pos != 0) MoveCaretToPara(m.Para, m.Pos, smCollapse);
}

// ---- Invariants ----

std::string TZynCustomEditor::Check() const {
  const auto fail = [](const char* what) { return std::string(what); };
  // The text comes first, because the later checks look positions up in it.
  if (std::string s = list_->Check(); !s.empty()) return "text: " + s;
  const TEditorViewState& v = view_;
  if (v.CaretLine < 1 || v.CaretLine > list_->LineCount())
    return fail("caret line outside the text");
  std::int32_t offset = 0;
  // Once this holds, CaretPara is a real paragraph, so the GetPara call below cannot throw for it.
  if (list_->LineToParaPos(v.CaretLine, offset) != v.CaretPara || offset != v.LineOffset)
    return fail("caret paragraph or line offset out of step with the caret line");
  if (v.CaretCol < 1) return fail("caret column below 1");
  const std::int32_t paraLen = list_->ParaLength(v.CaretPara);
  // A 1-based position in the paragraph: offset 80 and column 5 give 85, which is byte index 84.
  // Position paraLen + 1 stands just after the last byte.
  const std::int32_t pos = v.LineOffset + v.CaretCol;
  if (!scrollPastEnd_ && pos > paraLen + 1) return fail("caret beyond the end of its paragraph");
  if (pos <= paraLen &&
      !zyn::IsCharBoundary(GetPara(v.CaretPara), static_cast<std::size_t>(pos - 1)))
    return fail("caret inside a character");
  if (v.SelEnd < v.SelStart) return fail("selection start after its end");
  if (v.ActiveEnd != v.SelStart && v.ActiveEnd != v.SelEnd)
    return fail("active end is neither selection end");
  for (const TParaPos& p : {v.SelStart, v.SelEnd}) {
    if (p.Para < 1 || p.Para > list_->ParaCount()) return fail("selection end outside the text");
    const std::int32_t len = list_->ParaLength(p.Para);
    // Selection ends must stay inside the paragraph even with scrollPastEnd_ on, which frees only
    // the caret.
    if (p.Pos < 1 || p.Pos > len + 1) return fail("selection end outside its paragraph");
    if (!zyn::IsCharBoundary(GetPara(p.Para), static_cast<std::size_t>(p.Pos - 1)))
      return fail("selection end inside a character");
  }
  if (v.TopLine < 1 || v.TopLine > list_->LineCount()) return fail("top line outside the text");
  if (v.HorzOffset < 0) return fail("negative horizontal offset");
  // Every view of the ring shares the list and the links agree both ways.
  const TZynCustomEditor* w = this;
  int guard = 0;
  do {
    if (w->list_ != list_) return fail("a view of the ring holds another text");
    if (w->nextView_->prevView_ != w) return fail("ring links disagree");
    w = w->nextView_;
    // Ends the walk if the links loop without coming back to this view; a ring of more than 1000
    // views is reported as well.
    if (++guard > 1000) return fail("ring does not close");
  } while (w != this);
  return {};
}

}  // namespace zyn
