// The editor widget's accessible interface: Qt's text questions answered through the
// engine's reader, and the reader's change events sent as Qt's accessibility events.
#include "editor/widget/QtEditorAccessible.h"

#include "editor/widget/QtEditorWidget.h"

#include <QAccessibleEvent>

#include <algorithm>
#include <climits>

namespace zyn {

namespace {

// NoBoundary, like a value outside the listed cases, leaves the switch and gets tuAll.
TTextUnit UnitOf(QAccessible::TextBoundaryType boundary) {
  switch (boundary) {
    case QAccessible::CharBoundary: return tuChar;
    case QAccessible::WordBoundary: return tuWord;
    case QAccessible::LineBoundary: return tuLine;
    // A text without sentences of its own: a sentence is read as its paragraph.
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary: return tuParagraph;
    case QAccessible::NoBoundary: break;
  }
  return tuAll;
}

// Engine offsets are 64-bit while Qt's are int. Clamping keeps the cast from wrapping:
// 3,000,000,000 becomes INT_MAX and a negative offset becomes 0.
int ToInt(std::int64_t offset) {
  return static_cast<int>(std::clamp<std::int64_t>(offset, 0, INT_MAX));
}

// The size is passed explicitly, so a zero byte inside the text does not end the conversion early.
// The result's length is in UTF-16 units, so it can exceed the number of characters read.
QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One sender for all editor interfaces of the process; null means that events go to Qt.
TQtEditorAccessible::TEventSender eventSender = nullptr;

// Qt may offer any object here. Returning nullptr for the ones that are not editors lets it try
// other factories. The interface is created with new and handed over to Qt, which keeps and
// deletes it.
QAccessibleInterface* EditorFactory(const QString&, QObject* object) {
  if (auto* widget = qobject_cast<TQtEditorWidget*>(object)) return new TQtEditorAccessible(widget);
  return nullptr;
}

}  // namespace

void InstallEditorAccessibility() {
  // The static's initialiser runs on the first call only, so later calls do not install the
  // factory again.
  static const bool installed = [] {
    QAccessible::installFactory(EditorFactory);
    return true;
  }();
  (void)installed;
}

TQtEditorAccessible::TQtEditorAccessible(TQtEditorWidget* widget)
    : QAccessibleWidget(widget, QAccessible::EditableText) {
  // The sink is a private base, so the conversion has to happen here, inside the class. Passing
  // this straight to make_unique would attempt it in the library's code, where it is not
  // accessible.
  IAccessibleTextSink* sink = this;
  reader_ = std::make_unique<TAccessibleText>(widget->Editor(), sink);
}

TQtEditorAccessible::~TQtEditorAccessible() = default;

TQtEditorWidget& TQtEditorAccessible::Widget() const {
  // The constructor takes nothing but a TQtEditorWidget, which makes the downcast hold. The result
  // is dereferenced unchecked, so callers test reader_->Alive() first.
  return *static_cast<TQtEditorWidget*>(widget());
}

bool TQtEditorAccessible::isValid() const {
  // Both halves are needed: the QWidget part can still exist during destruction when the editor
  // model is already gone.
  return QAccessibleWidget::isValid() && reader_->Alive();
}

// Each text interface is a separate base with its own address inside the object. The static_cast
// adjusts the pointer before it turns into void*; a plain this would make Qt call through the
// wrong base.
void* TQtEditorAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface)
    return static_cast<QAccessibleEditableTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TQtEditorAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  s.multiLine = true;
  // Alive() comes first so that Editor() is not asked of a dead model, which therefore reports as
  // read-only.
  s.editable = reader_->Alive() && !reader_->Editor().ReadOnly();
  s.readOnly = !s.editable;
  s.selectableText = true;
  return s;
}

QString TQtEditorAccessible::text(QAccessible::Text kind) const {
  QString result = QAccessibleWidget::text(kind);
  // Unnamed, the text is called after the window it stands in (the document's name).
  if (kind == QAccessible::Name && result.isEmpty()) {
    // The walk starts at the widget itself and stops at the nearest title that is not empty.
    for (const QWidget* w = widget(); w && result.isEmpty(); w = w->parentWidget())
      result = w->windowTitle();
    // windowTitle() returns Qt's modification placeholder unreplaced: "notes.txt[*]" is announced
    // as "notes.txt".
    result.remove(QLatin1String("[*]"));
  }
  return result;
}

// ---- Text ----

int TQtEditorAccessible::characterCount() const {
  // An assistive tool may still hold the interface when the model has gone, so this test precedes
  // every use of the reader in the questions and edits below.
  if (!reader_->Alive()) return 0;
  return ToInt(reader_->CharCount());
}

int TQtEditorAccessible::cursorPosition() const {
  if (!reader_->Alive()) return 0;
  return ToInt(reader_->CaretOffset());
}

void TQtEditorAccessible::setCursorPosition(int position) {
  if (!reader_->Alive()) return;
  reader_->SetCaret(position);
}

int TQtEditorAccessible::selectionCount() const {
  if (!reader_->Alive()) return 0;
  return reader_->Editor().HasSelection() ? 1 : 0;
}

void TQtEditorAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  // The outputs are zeroed before this test, so an unknown index or a missing selection yields the
  // empty range 0, 0.
  if (!reader_->Alive() || selectionIndex != 0 || !reader_->Editor().HasSelection()) return;
  const TTextRange range = reader_->Selection();
  *startOffset = ToInt(range.Start);
  *endOffset = ToInt(range.End);
}

void TQtEditorAccessible::addSelection(int startOffset, int endOffset) {
  if (!reader_->Alive()) return;
  // One selection at most: a new one takes the place of the old.
  reader_->Select(startOffset, endOffset);
}

void TQtEditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (!reader_->Alive()) return;
  if (selectionIndex == 0) reader_->Select(startOffset, endOffset);
}

void TQtEditorAccessible::removeSelection(int selectionIndex) {
  if (!reader_->Alive()) return;
  // The selection is dropped by setting the caret to the offset it already has. Without a
  // selection nothing is touched.
  if (selectionIndex == 0 && reader_->Editor().HasSelection())
    reader_->SetCaret(reader_->CaretOffset());
}

QString TQtEditorAccessible::text(int startOffset, int endOffset) const {
  if (!reader_->Alive()) return {};
  // -1 as the end means the end of the text.
  const std::int64_t end = endOffset < 0 ? reader_->CharCount() : endOffset;
  return FromUtf8(reader_->Text(startOffset, end));
}

// Shared ending of the three unit queries. Only the offsets reported to Qt are clamped to int; the
// text is read with the full 64-bit range.
QString TQtEditorAccessible::Unit(TTextRange range, int* startOffset, int* endOffset) const {
  *startOffset = ToInt(range.Start);
  *endOffset = ToInt(range.End);
  return FromUtf8(reader_->Text(range.Start, range.End));
}

QString TQtEditorAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
  if (!reader_->Alive()) return {};
  return Unit(reader_->UnitAt(offset, UnitOf(boundaryType)), startOffset, endOffset);
}

QString TQtEditorAccessible::textBeforeOffset(int offset,
                                              QAccessible::TextBoundaryType boundaryType,
                                              int* startOffset, int* endOffset) const {
  if (!reader_->Alive()) return {};
  return Unit(reader_->UnitBefore(offset, UnitOf(boundaryType)), startOffset, endOffset);
}

QString TQtEditorAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
  if (!reader_->Alive()) return {};
  return Unit(reader_->UnitAfter(offset, UnitOf(boundaryType)), startOffset, endOffset);
}

QString TQtEditorAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = offset;
  if (!reader_->Alive()) return {};
  // One font and colour for the whole text: no attributes anywhere. The run told is the
  // offset's paragraph, which a reader can take without the whole text counted; an empty
  // run made a screen reader cut the last character off the lines it spoke.
  const TTextRange run = reader_->UnitAt(offset, tuParagraph);
  *startOffset = ToInt(run.Start);
  *endOffset = ToInt(run.End);
  return {};
}

// ---- Geometry ----

QRect TQtEditorAccessible::characterRect(int offset) const {
  if (!reader_->Alive()) return {};
  const TZynCustomEditor& editor = reader_->Editor();
  const TTextCell cell = reader_->CellOf(offset);
  const TEditorScrollState& s = editor.ScrollState();
  // Columns count from 1 and HorzOffset is the number scrolled off to the left. With Col 5,
  // HorzOffset 2, CharWidth 8 and LeftMargin 4, x is (5 - 2 - 1) * 8 + 4 = 20.
  const int x = (cell.Col - editor.HorzOffset() - 1) * s.CharWidth + editor.LeftMargin();
  const int y = (cell.Line - editor.TopLine()) * s.LineHeight;
  const QWidget* view = Widget().viewport();
  // Qt expects screen coordinates. The rectangle is not clipped, so a character scrolled out of
  // sight gets a place outside the viewport.
  return QRect(view->mapToGlobal(QPoint(x, y)), QSize(cell.Width * s.CharWidth, s.LineHeight));
}

int TQtEditorAccessible::offsetAtPoint(const QPoint& point) const {
  if (!reader_->Alive()) return -1;
  const QWidget* view = Widget().viewport();
  const QPoint at = view->mapFromGlobal(point);
  // Qt's answer for a point that hits no text is -1.
  if (!view->rect().contains(at)) return -1;
  const TZynCustomEditor& editor = reader_->Editor();
  const TEditorScrollState& s = editor.ScrollState();
  // The inverse of characterRect: x 20 with the same numbers gives 2 + 1 + 16 / 8 = 5. The max
  // guards against dividing by a zero cell size.
  const int col =
      editor.HorzOffset() + 1 + (at.x() - editor.LeftMargin()) / std::max(1, s.CharWidth);
  const std::int32_t line = editor.TopLine() + at.y() / std::max(1, s.LineHeight);
  return ToInt(reader_->OffsetAtCell(line, col));
}

void TQtEditorAccessible::scrollToSubstring(int startIndex, int endIndex) {
  if (!reader_->Alive()) return;
  (void)endIndex;
  TZynCustomEditor& editor = reader_->Editor();
  const std::int32_t line = reader_->CellOf(startIndex).Line;
  if (line < editor.TopLine() || line >= editor.TopLine() + editor.VisibleRows())
    editor.SetTopLine(line);
}

// ---- Edits ----

void TQtEditorAccessible::deleteText(int startOffset, int endOffset) {
  // All three edits go through the reader's Replace: a deletion puts in an empty text, an
  // insertion replaces an empty range. Qt's functions return void, so the result is discarded.
  if (!reader_->Alive()) return;
  (void)reader_->Replace(startOffset, endOffset, {});
}

void TQtEditorAccessible::insertText(int offset, const QString& text) {
  if (!reader_->Alive()) return;
  (void)reader_->Replace(offset, offset, text.toStdString());
}

void TQtEditorAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  if (!reader_->Alive()) return;
  (void)reader_->Replace(startOffset, endOffset, text.toStdString());
}

// ---- Events ----

void TQtEditorAccessible::SetEventSender(TEventSender sender) {
  eventSender = sender;
}

// The event lives on the caller's stack, so a sender must not keep the pointer after it returns. A
// set sender receives events instead of Qt, not in addition.
void TQtEditorAccessible::Send(QAccessibleEvent& event) {
  if (eventSender)
    eventSender(&event);
  else
    QAccessible::updateAccessibility(&event);
}

void TQtEditorAccessible::TextInserted(std::int64_t offset, const std::string& text) {
  QAccessibleTextInsertEvent event(widget(), ToInt(offset), FromUtf8(text));
  Send(event);
}

void TQtEditorAccessible::TextRemoved(std::int64_t offset, const std::string& text) {
  QAccessibleTextRemoveEvent event(widget(), ToInt(offset), FromUtf8(text));
  Send(event);
}

void TQtEditorAccessible::CaretMoved(std::int64_t offset) {
  QAccessibleTextCursorEvent event(widget(), ToInt(offset));
  Send(event);
}

void TQtEditorAccessible::SelectionChanged(std::int64_t start, std::int64_t end) {
  QAccessibleTextSelectionEvent event(widget(), ToInt(start), ToInt(end));
  // The caret can stand at either end of a selection, which start and end alone do not tell, so
  // its offset is set before the event goes out.
  event.setCursorPosition(ToInt(reader_->CaretOffset()));
  Send(event);
}

}  // namespace zyn
