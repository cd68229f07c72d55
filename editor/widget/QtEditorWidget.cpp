// The editor view's window on Qt: what the model asks of its window, and Qt's events
// turned into the input road's calls.
#include "editor/widget/QtEditorWidget.h"

#include "editor/engine/VirtualKeys.h"
#include "editor/widget/QtEditorAccessible.h"
#include "editor/widget/QtEditorGlyphs.h"
#include "editor/widget/QtFontColor.h"
#include "editor/widget/QtKeys.h"
#include "editor/widget/QtSyntaxColouring.h"
#include "editor/widget/QtSyntaxStyle.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

namespace zyn {

namespace {

// The clipboard's text as the desktop's other programs write it: lines end with a line feed
// alone. The carriage returns go in one pass over the bytes (neither byte is ever part of a
// longer UTF-8 sequence); QString::replace moves the rest of the text again for each batch of
// matches, which took minutes on a selected 200 MB text.
QString DesktopText(const std::string& utf8) {
  // Copying resumes at the line feed itself, so each pair loses only its carriage return: in
  // "a\r\nb" the match is at 1, "a" is appended, from becomes 2 and the final append adds "\nb". A
  // carriage return without a line feed after it is kept.
  std::string lines;
  lines.reserve(utf8.size());
  std::size_t from = 0;
  for (std::size_t cr = utf8.find("\r\n"); cr != std::string::npos; cr = utf8.find("\r\n", from)) {
    lines.append(utf8, from, cr - from);
    from = cr + 1;
  }
  lines.append(utf8, from, std::string::npos);
  return QString::fromUtf8(lines.data(), static_cast<qsizetype>(lines.size()));
}

// Gives nullopt when there is no clipboard, no data in this mode or no text in the data; callers
// can tell that apart from an empty text.
std::optional<std::string> ClipboardTextOf(QClipboard::Mode mode) {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData(mode) : nullptr;
  if (!data || !data->hasText()) return std::nullopt;
  return data->text().toStdString();
}

// The primary selection of a desktop that has none, shared by the program's editors.
std::optional<std::string>& ProgramsOwnSelection() {
  static std::optional<std::string> selection;
  return selection;
}

// TPixelRect's right and bottom lie just outside the rectangle, while a QRect made from two
// corners includes both. So {0, 0, 10, 5} becomes the corners (0, 0) and (9, 4), 10 wide and 5
// high, and a rectangle with left == right stays empty.
QRect ToQRect(const TPixelRect& r) {
  return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// Dragging and jumping to either end all count as a thumb move, because in each case the slider
// position says where to go. For other actions the returned saThumb means nothing, so callers must
// test known first.
TZynScrollAction ScrollActionOf(int action, bool& known) {
  known = true;
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return saLineForward;
    case QAbstractSlider::SliderSingleStepSub: return saLineBack;
    case QAbstractSlider::SliderPageStepAdd: return saPageForward;
    case QAbstractSlider::SliderPageStepSub: return saPageBack;
    case QAbstractSlider::SliderMove:
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum: return saThumb;
    default: known = false; return saThumb;
  }
}

}  // namespace

TQtEditorWidget::TQtEditorWidget(QWidget* parent)
    : TQtEditorWidget(std::make_unique<TZynCustomEditor>(), parent) {}

TQtEditorWidget::TQtEditorWidget(std::unique_ptr<TZynCustomEditor> editor, QWidget* parent)
    : QAbstractScrollArea(parent), editor_(std::move(editor)) {
  // Init binds the input road to *editor_, so a null argument is replaced before it runs.
  if (!editor_) editor_ = std::make_unique<TZynCustomEditor>();
  Init();
}

bool TQtEditorWidget::SetSyntaxLanguage(const std::string& language) {
  const bool ok = editor_->Syntax().SetLanguage(language);
  // Runs whether or not the language could be read, since after a failure the text has to lose its
  // earlier colours too.
  syntaxColouring_->Restart();
  viewport()->update();
  return ok;
}

TQtEditorWidget::~TQtEditorWidget() {
  syntaxColouring_.reset();
  // The model's caret and notices go to this window until the model is gone.
  input_.reset();
  // The input road was built on *editor_, so it is already gone here. The caret host outlives this
  // body as a member, and the model's last caret calls still reach it.
  editor_.reset();
}

void TQtEditorWidget::Init() {
  InstallEditorAccessibility();
  syntaxColouring_ = std::make_unique<TQtSyntaxColouring>(*this);
  QWidget* view = viewport();
  // Painting covers every pixel; nothing needs erasing first.
  view->setAttribute(Qt::WA_OpaquePaintEvent);
  view->setAttribute(Qt::WA_NoSystemBackground);
  // Move events are wanted with no button down as well, so that UpdateCursor can switch between
  // the margin's arrow and the text's I-beam.
  view->setMouseTracking(true);
  view->setCursor(Qt::IBeamCursor);
  setAttribute(Qt::WA_InputMethodEnabled);
  setFocusPolicy(Qt::StrongFocus);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  marginCursor_ = MarginCursor();
  caretHost_ = std::make_unique<TQtCaretHost>(*view);
  input_ = std::make_unique<TZynEditorInput>(*editor_, *this);
  // actionTriggered comes from the user's steps and drags but not from setValue, so positions the
  // model sets through SetScrollPos don't come back to it as scroll requests.
  connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
          &TQtEditorWidget::VertAction);
  connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
          &TQtEditorWidget::HorzAction);
  // This is only how often a resting drag is looked at; the pace of the steps comes from StepDelay
  // in TryDragStep.
  dragTimer_.setInterval(5);
  connect(&dragTimer_, &QTimer::timeout, this, &TQtEditorWidget::DragTick);
  resize(sizeHint());
  // Comes last: from here on the model may call the platform's methods, which need the caret host
  // made above.
  editor_->SetPlatform(this);
}

void TQtEditorWidget::SetColor(TZynColor color) {
  if (color == color_) return;
  color_ = color;
  editor_->InvalidateAll(false);
}

int TQtEditorWidget::DragThreshold() const {
  return 3 * style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, horizontalScrollBar());
}

// ---- Metrics ----

QFont TQtEditorWidget::TextFont() const {
  MeasureFont();
  return font_;
}

void TQtEditorWidget::MeasureFont() const {
  const TZynFont& wanted = editor_->FixedFont().Font();
  // Measures only when the editor's fixed font differs from the one last measured, so the const
  // getters can call this on each query; the cached fields are mutable for that reason.
  if (!fontKnown_ || !(wanted == measuredFont_)) {
    measuredFont_ = wanted;
    font_ = ToQFont(wanted);
    const QFontMetrics metrics(font_);
    charWidth_ = std::max(1, metrics.averageCharWidth());
    // A face whose average differs from its advance would put glyphs between the cells.
    if (metrics.horizontalAdvance(QLatin1Char('x')) > 0)
      charWidth_ = metrics.horizontalAdvance(QLatin1Char('x'));
    fontHeight_ = metrics.height() + metrics.leading();
    ascent_ = metrics.ascent();
    fontKnown_ = true;
  }
}

int TQtEditorWidget::FontCharWidth() const {
  MeasureFont();
  return charWidth_;
}

int TQtEditorWidget::FontHeight() const {
  MeasureFont();
  return fontHeight_;
}

int TQtEditorWidget::ClientWidth() const {
  return viewport()->width();
}

int TQtEditorWidget::ClientHeight() const {
  return viewport()->height();
}

void TQtEditorWidget::FontMayHaveChanged() {
  const TZynFont& wanted = editor_->FixedFont().Font();
  // The comparison has to come before MeasureFont, which overwrites measuredFont_ and would hide
  // the change from this test. Only a real change makes the model recompute its metrics and the
  // gutter its width.
  if (fontKnown_ && wanted == measuredFont_) return;
  MeasureFont();
  editor_->RecalcMetrics();
  FitGutter();
}

// ---- Repaints and scrolling ----

void TQtEditorWidget::InvalidateRect(const TPixelRect& rect) {
  const QRect r = ToQRect(rect);
  // Qt doesn't tell which area is waiting for a repaint, so dirty_ keeps its own record: requests
  // add to it, paintEvent takes off what it painted, and UpdateNow paints the rest at once.
  dirty_ += r;
  viewport()->update(r);
}

void TQtEditorWidget::InvalidateAll() {
  dirty_ = viewport()->rect();
  viewport()->update();
}

void TQtEditorWidget::UpdateNow() {
  // While the viewport is hidden or its updates are off, dirty_ is left as it is, and a later call
  // still finds the area to paint.
  if (dirty_.isEmpty() || !viewport()->isVisible() || !viewport()->updatesEnabled()) return;
  // Only what was asked for: a keystroke repaints its row, not the window.
  const QRegion region = dirty_;
  // Emptied before the repaint, which runs paintEvent before it returns: an area invalidated
  // during that painting then stays recorded for the next call.
  dirty_ = QRegion();
  viewport()->repaint(region);
}

void TQtEditorWidget::ScrollPixels(int dx, int dy, const TPixelRect& clip) {
  const QRect area = ToQRect(clip);
  // The caret is drawn into the pixels; where they move, it must not move along.
  const QRect caret = caretHost_->CaretRect();
  viewport()->scroll(dx, dy, area);
  if (!caret.isEmpty()) {
    dirty_ += caret;
    dirty_ += caret.translated(dx, dy);
    viewport()->update(caret);
    viewport()->update(caret.translated(dx, dy));
  }
  // Qt marks the uncovered strip itself; the next UpdateNow paints with it.
  QRegion uncovered(area);
  // What the moved pixels no longer cover. With an area 100 pixels high and dy = -20, the moved
  // area spans rows -20 to 79, which leaves rows 80 to 99 to paint.
  uncovered -= area.translated(dx, dy);
  dirty_ += uncovered;
}

void TQtEditorWidget::SetRedraw(bool on) {
  // While updates are off, UpdateNow does nothing and the dirty area gathers. Turning them on
  // again makes Qt schedule an update of the viewport.
  viewport()->setUpdatesEnabled(on);
}

void TQtEditorWidget::SetBorder(TBorderStyle style) {
  setFrameShape(style == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

void TQtEditorWidget::SetScrollRange(TScrollBarKind bar, int minimum, int maximum, bool) {
  QScrollBar* b = bar == sbVertical ? verticalScrollBar() : horizontalScrollBar();
  const TEditorScrollState& s = editor_->ScrollState();
  // The vertical bar counts in units of VertScale lines, so its page step is scaled down like its
  // position: 50 visible rows at a scale of 4 give a step of 12. The horizontal bar counts plain
  // columns. Both steps are kept at 1 or more, and a scale of 0 can't divide.
  b->setPageStep(bar == sbVertical ? std::max(1, s.VisibleRows / std::max(1, s.VertScale))
                                   : std::max(1, s.VisibleCols));
  b->setRange(minimum, maximum);
}

void TQtEditorWidget::SetScrollPos(TScrollBarKind bar, int position, bool) {
  QScrollBar* b = bar == sbVertical ? verticalScrollBar() : horizontalScrollBar();
  b->setValue(position);
}

void TQtEditorWidget::VertAction(int action) {
  bool known = false;
  const TZynScrollAction a = ScrollActionOf(action, known);
  if (!known) return;
  QScrollBar* b = verticalScrollBar();
  // When Qt emits actionTriggered, the slider position has already moved but the value has not.
  // The model gets that position, and Qt then takes the value from whatever slider position is
  // left here, so the correction below decides where the bar ends up.
  input_->VertScroll(a, b->sliderPosition());
  // The bar shows where the view is, whatever step it would have taken by itself.
  b->setSliderPosition(editor_->TopLine() / std::max(1, editor_->ScrollState().VertScale));
}

void TQtEditorWidget::HorzAction(int action) {
  bool known = false;
  const TZynScrollAction a = ScrollActionOf(action, known);
  if (!known) return;
  QScrollBar* b = horizontalScrollBar();
  input_->HorzScroll(a, b->sliderPosition());
  b->setSliderPosition(editor_->HorzOffset());
}

void TQtEditorWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A scroll bar that shows or hides resizes the viewport from inside the model's own
  // measuring; that measuring then runs once more instead of nesting.
  if (resizing_ > 0) {
    resizeAgain_ = true;
    return;
  }
  ++resizing_;
  // Bounds the loop for a layout that never settles, such as a scroll bar whose showing makes it
  // needless again: Resized runs once, and up to three times more while nested resizes keep
  // arriving.
  int rounds = 0;
  do {
    resizeAgain_ = false;
    editor_->Resized();
  } while (resizeAgain_ && ++rounds < 4);
  --resizing_;
}

void TQtEditorWidget::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  // The rows' colours depend on the palette and on whether the widget is enabled, so either change
  // makes the whole view stale.
  switch (event->type()) {
    case QEvent::EnabledChange:
    case QEvent::PaletteChange: editor_->InvalidateAll(false); break;
    default: break;
  }
}

// ---- Painting ----

TZynPaintOptions TQtEditorWidget::PaintOptions() const {
  TZynPaintOptions o;
  o.Enabled = isEnabled();
  o.Focused = hasFocus();
  o.Background = color_;
  o.ClientWidth = ClientWidth();
  o.ClientHeight = ClientHeight();
  if (editor_->ShowBookmarks() && !glyphs_.isNull()) {
    // The pixmap's size is in device pixels and the row model works in logical ones: at a ratio of
    // 2 the 240 x 24 picture is reported as 120 x 12. When bookmarks are hidden the sizes keep
    // their defaults.
    o.GlyphBitmapWidth = static_cast<int>(glyphs_.width() / glyphs_.devicePixelRatio());
    o.GlyphBitmapHeight = static_cast<int>(glyphs_.height() / glyphs_.devicePixelRatio());
  }
  // The expanded row text is passed on only to an OnDrawLine handler, so it is asked for only when
  // one is set.
  o.WantExpanded = static_cast<bool>(editor_->OnDrawLine);
  return o;
}

void TQtEditorWidget::paintEvent(QPaintEvent* event) {
  QWidget* view = viewport();
  // The ratio starts at 0, so the first paint with bookmarks shown draws the glyphs, and a move to
  // a screen of another density draws them again. This must precede PaintOptions, which reads
  // their size.
  if (editor_->ShowBookmarks() && glyphsRatio_ != view->devicePixelRatioF()) {
    glyphsRatio_ = view->devicePixelRatioF();
    glyphs_ = BookmarkGlyphs(glyphsRatio_);
  }
  dirty_ -= event->region();
  QPainter painter(view);
  painter.setFont(TextFont());
  const QPalette& pal = palette();
  const QRect clip = event->rect();
  syntaxColouring_->Continue();
  const TZynRowModel model(*editor_);
  // The clip's right and bottom are its last pixels, and the model wants the edges just past them,
  // hence the + 1; this is the reverse of ToQRect.
  const TZynPaintFrame frame =
      model.Build({clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1}, PaintOptions());
  const QColor background = ToQColor(frame.Background, pal);
  for (const TPixelRect& strip : frame.Strips)
    if (strip.right > strip.left) painter.fillRect(ToQRect(strip), background);
  DrawGutter(painter, clip);
  for (const TZynPaintRow& row : frame.Rows) DrawRow(painter, row, frame);
  if (frame.HasPartialRow) painter.fillRect(ToQRect(frame.PartialRow), background);
  editor_->PaintFinished();
  // The caret goes on top of the finished rows, and the unfinished input text after it, so that
  // text covers the caret's cell.
  caretHost_->Paint(painter);
  DrawPreedit(painter);
}

QRect TQtEditorWidget::PreeditRect() const {
  if (preedit_.isEmpty()) return {};
  const TEditorScrollState& s = editor_->ScrollState();
  const TEditorViewState& v = editor_->View();
  // Display columns count from 1, hence the - 1. With the caret in column 5, a horizontal offset
  // of 2, cells of 8 pixels and a margin of 20, x is (5 - 2 - 1) * 8 + 20 = 36.
  const int x =
      (editor_->CaretDisplayCol() - v.HorzOffset - 1) * s.CharWidth + editor_->LeftMargin();
  const int y = (v.CaretLine - v.TopLine) * s.LineHeight;
  // Counts whole characters, not UTF-16 units, so one outside the basic plane takes one cell;
  // DrawPreedit steps through the text in the same way.
  const auto cells = static_cast<int>(preedit_.toUcs4().size());
  return QRect(x, y, cells * s.CharWidth, s.LineHeight);
}

// The unfinished text covers the cells from the caret on, underlined, with its own cursor;
// the text behind shows again once it is committed or dropped.
void TQtEditorWidget::DrawPreedit(QPainter& painter) {
  const QRect rect = PreeditRect();
  if (rect != preeditDrawn_) {
    // The caret moved while composing: where the text was drawn before is painted anew.
    viewport()->update(preeditDrawn_);
    preeditDrawn_ = rect;
  }
  if (rect.isEmpty()) return;
  const QPalette& pal = palette();
  const QColor textColor = ToQColor(editor_->FixedFont().Color(), pal);
  const int charWidth = std::max(1, editor_->ScrollState().CharWidth);
  // With the view scrolled sideways the caret's cell can lie left of the text area; the clip keeps
  // the unfinished text out of the margin.
  painter.setClipRect(viewport()->rect().adjusted(editor_->LeftMargin(), 0, 0, 0));
  painter.fillRect(rect, ToQColor(color_, pal));
  painter.setPen(textColor);
  int x = rect.left();
  for (const char32_t c : preedit_.toUcs4()) {
    painter.drawText(QPoint(x, rect.top() + ascent_), QString::fromUcs4(&c, 1));
    x += charWidth;
  }
  painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), textColor);
  if (preeditCursor_ >= 0) {
    const int cx = rect.left() + preeditCursor_ * charWidth;
    painter.fillRect(QRect(cx, rect.top(), std::max(1, charWidth / 8), rect.height()), textColor);
  }
  painter.setClipping(false);
}

void TQtEditorWidget::SetPreedit(const QString& text, int cursor) {
  if (text == preedit_ && cursor == preeditCursor_) return;
  // The old cells are marked before the text changes and the new ones after it, so a shorter or
  // moved text leaves nothing behind.
  viewport()->update(preeditDrawn_);
  preedit_ = text;
  preeditCursor_ = cursor;
  viewport()->update(PreeditRect());
}

void TQtEditorWidget::DrawRow(QPainter& painter, const TZynPaintRow& row,
                              const TZynPaintFrame& frame) {
  const QPalette& pal = palette();
  const int charWidth = std::max(1, editor_->ScrollState().CharWidth);
  if (row.Marker >= 0 && frame.GlyphCellWidth > 0) {
    // The source is worked out in logical pixels and then scaled to the pixmap's own: marker 3
    // with 12-pixel cells starts at 36, which at a ratio of 2 becomes 72, with a cell 24 wide.
    const QRectF source(row.Marker * frame.GlyphCellWidth, 0, frame.GlyphCellWidth,
                        frame.GlyphCellHeight);
    painter.drawPixmap(QRectF(ToQRect(row.MarkerRect)), glyphs_,
                       QRectF(source.topLeft() * glyphsRatio_, source.size() * glyphsRatio_));
  }
  if (editor_->OnDrawLine) {
    TQtCanvas canvas(painter);
    const TZynHighlight& hl = frame.Highlight;
    const TZynDrawLineArgs args{canvas,
                                row.TextRect,
                                row.Expanded,
                                row.ExpandedLength,
                                row.Line,
                                editor_->HorzOffset(),
                                editor_->VisibleColumns(),
                                hl.BeginLine,
                                hl.BeginCol,
                                hl.EndLine,
                                hl.EndCol};
    // The handler draws with this same painter; the save and restore keep its pen, font or clip
    // from leaking into the rows that follow.
    painter.save();
    const bool drawn = editor_->DoOnDrawLine(args);
    painter.restore();
    // A handler that returns true has replaced the text of the row, though the bookmark is already
    // drawn. When it returns false, the row is drawn over its work in the usual way.
    if (drawn) return;
  }
  const int baseline = row.TextTop + ascent_;
  cellText_.SetFont(painter.font());
  for (const TZynTextRun& run : row.Runs) {
    if (run.Right <= run.Left) continue;
    const QRect rect(run.Left, row.TextRect.top, run.Right - run.Left,
                     row.TextRect.bottom - row.TextRect.top);
    // Filled even for a run without text, since the viewport isn't erased beforehand and old
    // pixels would otherwise stay.
    painter.fillRect(rect, ToQColor(run.BackColor, pal));
    if (run.Text.empty()) continue;
    painter.setPen(SyntaxColor(run.Syntax, ToQColor(run.TextColor, pal), pal));
    // A slanted or wide glyph may reach past its run; the clip keeps it off the neighbouring run's
    // cells.
    painter.setClipRect(rect);
    // Every character in its own cell, also one taken from a fallback face of another width.
    cellText_.Draw(painter, run.Left, baseline, run.Text, charWidth);
    painter.setClipping(false);
  }
}

// ---- Caret, status, clipboard ----

void TQtEditorWidget::PostShowStatus(int displayCol, std::int32_t line) {
  // The gutter marks the caret's paragraph, so it is repainted when the caret has moved to a
  // paragraph other than the one last drawn there.
  if (lineNumbers_ && editor_->CaretParaPos().Para != gutterCaretPara_)
    viewport()->update(QRect(0, 0, editor_->LeftMargin(), viewport()->height()));
  // Queued, so the notice runs from the event loop once the model's present call has returned, not
  // in the middle of it. With the widget as context, Qt drops the call if the widget is destroyed
  // first.
  QMetaObject::invokeMethod(
      this, [this, displayCol, line] { editor_->ShowStatusNotice(displayCol, line); },
      Qt::QueuedConnection);
}

bool TQtEditorWidget::SetClipboardText(const std::string& utf8) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  clipboard->setText(DesktopText(utf8));
  return true;
}

std::optional<std::string> TQtEditorWidget::ClipboardText() const {
  return ClipboardTextOf(QClipboard::Clipboard);
}

void TQtEditorWidget::SetPrimarySelectionText(const std::string& utf8) {
  // PrimarySelectionText makes the same supportsSelection test, so reading and writing agree on
  // the place. The program's own copy gets the same line ends as the desktop's.
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard && clipboard->supportsSelection())
    clipboard->setText(DesktopText(utf8), QClipboard::Selection);
  else
    ProgramsOwnSelection() = DesktopText(utf8).toStdString();
}

std::optional<std::string> TQtEditorWidget::PrimarySelectionText() const {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard && clipboard->supportsSelection()) return ClipboardTextOf(QClipboard::Selection);
  return ProgramsOwnSelection();
}

void TQtEditorWidget::Beep() {
  QApplication::beep();
}

void TQtEditorWidget::SetWaitCursor(bool on) {
  // Qt keeps override cursors on a stack, so each call with true needs one with false before the
  // earlier cursor returns.
  if (on)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QGuiApplication::restoreOverrideCursor();
}

// ---- Keys ----

bool TQtEditorWidget::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // Tab has to be caught here, because QWidget's own event handling uses it to move the focus
    // before keyPressEvent would see it. With Ctrl or Alt held it takes the usual way.
    auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    // Tab moves the focus on unless the editor wants it.
    if (tab && editor_->WantTab() &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      keyPressEvent(key);
      return true;
    }
  } else if (event->type() == QEvent::ShortcutOverride) {
    // Alt+Backspace belongs to the editor, not to a mnemonic of its dialog.
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Backspace && (key->modifiers() & Qt::AltModifier)) {
      // Accepting a ShortcutOverride tells Qt not to run a matching shortcut; the key then arrives
      // as an ordinary key press.
      event->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

void TQtEditorWidget::keyPressEvent(QKeyEvent* event) {
  FontMayHaveChanged();
  QString text;
  // Fed before any branch below, so that the dead-key state follows each press that arrives here,
  // including those that end up as commands. The text to type comes back in text.
  const bool dead = deadKeys_.Feed(*event, text);
  const TZynVirtualKey key = VirtualKeyOf(*event).value_or(0xFF);
  const TZynShiftState shift = ShiftStateOf(event->modifiers());
  // With Alt held this branch always returns, so Alt combinations never reach the typing at the
  // end.
  if (shift & ssAlt) {
    const bool ran = input_->SysKeyDown(key);
    // Whatever the editor did not take goes on to the menus' Alt access.
    if (ran || key == vkBack)
      event->accept();
    else
      event->ignore();
    return;
  }
  if (input_->KeyDown(key, shift)) {
    event->accept();
    return;
  }
  if (!dead && text.isEmpty() && (key == vkReturn || key == vkEscape)) {
    // An Enter the editor does not want, and Escape, go to the dialog around it.
    event->ignore();
    return;
  }
  // Goes by whole characters, so a surrogate pair reaches the model as one Char call.
  for (const char32_t c : text.toUcs4()) input_->Char(c);
  event->accept();
}

void TQtEditorWidget::inputMethodEvent(QInputMethodEvent* event) {
  // A dead key still waiting must not combine with a later key once the input method has taken
  // over.
  deadKeys_.Reset();
  const QString commit = event->commitString();
  if (!commit.isEmpty()) {
    const QList<uint> chars = commit.toUcs4();
    const std::u32string text(chars.begin(), chars.end());
    // Committed before SetPreedit, which places the remaining unfinished text by the caret, and
    // the commit moves the caret.
    input_->CommitText(text);
  }
  // The cursor inside the unfinished text, in characters, when the input method gives one.
  int cursor = -1;
  for (const QInputMethodEvent::Attribute& a : event->attributes()) {
    // A cursor attribute of length 0 means that the cursor is hidden. Its start counts UTF-16
    // units, so the text before it is converted: after one surrogate pair and an "a", a start of 3
    // becomes cell 2.
    if (a.type == QInputMethodEvent::Cursor && a.length > 0) {
      const QString before = event->preeditString().left(a.start);
      cursor = static_cast<int>(before.toUcs4().size());
    }
  }
  SetPreedit(event->preeditString(), cursor);
  event->accept();
}

QVariant TQtEditorWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImFont: return TextFont();
    case Qt::ImCursorRectangle: {
      // Where the caret's cell is, so that a candidate window opens beside it.
      const TEditorScrollState& s = editor_->ScrollState();
      const TEditorViewState& v = editor_->View();
      const int x =
          (editor_->CaretDisplayCol() - v.HorzOffset - 1) * s.CharWidth + editor_->LeftMargin();
      const int y = (v.CaretLine - v.TopLine) * s.LineHeight;
      // The cell is computed in the viewport's coordinates, but the query is answered for the
      // whole widget, whose frame shifts the viewport.
      return QRect(viewport()->mapTo(this, QPoint(x, y)), QSize(s.CharWidth, s.LineHeight));
    }
    case Qt::ImHints: return static_cast<int>(Qt::ImhMultiLine);
    default: return QAbstractScrollArea::inputMethodQuery(query);
  }
}

// ---- Focus ----

void TQtEditorWidget::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  FontMayHaveChanged();
  input_->FocusArrived();
}

void TQtEditorWidget::focusOutEvent(QFocusEvent* event) {
  // Neither a waiting dead key nor unfinished text may survive into the next focus, where it would
  // join unrelated typing.
  deadKeys_.Reset();
  SetPreedit({}, -1);
  input_->FocusLeft();
  QAbstractScrollArea::focusOutEvent(event);
}

// ---- Mouse ----

void TQtEditorWidget::UpdateCursor(QPoint pos) {
  const bool margin = input_->CursorRequest(pos.x(), pos.y());
  viewport()->setCursor(margin ? marginCursor_ : QCursor(Qt::IBeamCursor));
}

void TQtEditorWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    if (!hasFocus() && focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    input_->MiddleButtonDown(pos.x(), pos.y());
    event->accept();
    return;
  }
  // The X server has already swapped the buttons for a left-handed user: the left button
  // Qt reports is the primary one.
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  const QPoint pos = event->position().toPoint();
  if (!hasFocus() && focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
  if (!input_->Captured()) UpdateCursor(pos);
  input_->ButtonDown(pos.x(), pos.y(), event->modifiers() & Qt::ShiftModifier);
  // Not every press need start a drag. When one does, the clock starts at the press, so the first
  // step outside also waits its delay.
  if (input_->Captured()) {
    dragPointer_ = pos;
    sinceStep_.start();
  }
  event->accept();
}

void TQtEditorWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (!input_->Captured()) {
    UpdateCursor(pos);
    return;
  }
  dragPointer_ = pos;
  TryDragStep();
  // Outside the client area steps go on while the pointer rests there.
  const bool outside = pos.y() < 0 || pos.y() >= ClientHeight();
  if (outside && !dragTimer_.isActive()) dragTimer_.start();
  if (!outside) dragTimer_.stop();
}

void TQtEditorWidget::TryDragStep() {
  const int delay = TZynEditorInput::StepDelay(dragPointer_.y(), ClientHeight(), DragThreshold());
  // Moves and timer ticks share this one clock, so jiggling the pointer outside doesn't speed up
  // the scrolling. With a delay of 50, a call at 50 ms is skipped and one at 55 ms steps; a delay
  // of 0 steps at once.
  if (delay > 0 && sinceStep_.isValid() && sinceStep_.elapsed() <= delay) return;
  input_->DragStep(dragPointer_.x(), dragPointer_.y());
  sinceStep_.start();
}

void TQtEditorWidget::DragTick() {
  // The capture can end without a button release arriving here, so the timer stops itself.
  if (!input_->Captured()) {
    dragTimer_.stop();
    return;
  }
  TryDragStep();
}

void TQtEditorWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    input_->ButtonUp();
    dragTimer_.stop();
    UpdateCursor(event->position().toPoint());
  }
  QAbstractScrollArea::mouseReleaseEvent(event);
}

void TQtEditorWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mouseDoubleClickEvent(event);
    return;
  }
  const QPoint pos = event->position().toPoint();
  UpdateCursor(pos);
  input_->DoubleClick(pos.x(), pos.y(), event->modifiers() & Qt::ShiftModifier);
  event->accept();
}

void TQtEditorWidget::wheelEvent(QWheelEvent* event) {
  // Three lines a notch, as the desktop's other text views scroll; high-resolution wheels
  // add up until they make a line.
  wheelRemainder_ += event->angleDelta().y();
  // A standard notch is 120 units, so 40 make a line. Division rounds towards zero and the rest is
  // kept with its sign: -50 gives -1 line and leaves -10. Turning the wheel up is positive, hence
  // the minus in the Scroll call.
  const int lines = wheelRemainder_ / 40;
  wheelRemainder_ -= lines * 40;
  if (lines != 0) editor_->Scroll(0, -lines);
  event->accept();
}

}  // namespace zyn
