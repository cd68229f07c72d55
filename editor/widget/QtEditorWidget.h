// TQtEditorWidget: the window of an editor view on Qt. It is the view's platform (metrics,
// repaints, scrolling, scroll bars, caret, status notice, clipboard) and turns Qt's
// events into the calls of the engine's input road; it draws the rows the row model gives.
#pragma once

#include "editor/engine/CustomEditor.h"
#include "editor/engine/EditorInput.h"
#include "editor/engine/EditorRows.h"
#include "editor/widget/QtCaretHost.h"
#include "editor/widget/QtCellText.h"
#include "editor/widget/QtDeadKeys.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QElapsedTimer>
#include <QFont>
#include <QPixmap>
#include <QRegion>
#include <QTimer>

#include <memory>

namespace zyn {

// The Qt canvas an OnDrawLine handler draws on.
class TQtCanvas : public IZynCanvas {
public:
  explicit TQtCanvas(QPainter& painter) : Painter(painter) {}
  QPainter& Painter;
};

class TQtSyntaxColouring;

class TQtEditorWidget : public QAbstractScrollArea, public TEditorPlatform {
  Q_OBJECT

public:
  // A widget with an editor model of its own (a plain TZynCustomEditor when none is given,
  // or a descendant such as a file-bound editor); the widget owns it and is its window.
  explicit TQtEditorWidget(QWidget* parent = nullptr);
  explicit TQtEditorWidget(std::unique_ptr<TZynCustomEditor> editor, QWidget* parent = nullptr);
  ~TQtEditorWidget() override;
  TQtEditorWidget(const TQtEditorWidget&) = delete;
  TQtEditorWidget& operator=(const TQtEditorWidget&) = delete;

  [[nodiscard]] TZynCustomEditor& Editor() const { return *editor_; }
  [[nodiscard]] TZynEditorInput& Input() { return *input_; }
  [[nodiscard]] const TQtCaretHost& CaretHost() const { return *caretHost_; }
  // The background colour of the text (Color), the window colour at first.
  [[nodiscard]] TZynColor Color() const { return color_; }
  void SetColor(TZynColor color);
  // The font the rows are drawn in, from the editor's fixed font.
  [[nodiscard]] QFont TextFont() const;
  // Line numbers in a gutter left of the text, beside the bookmarks; off at first.
  [[nodiscard]] bool ShowLineNumbers() const { return lineNumbers_; }
  void SetShowLineNumbers(bool show);
  // The milliseconds a drag waits between steps with the pointer outside are counted
  // from this distance (three horizontal scroll-bar heights).
  [[nodiscard]] int DragThreshold() const;
  // Colours the text by a language definition ("" for none; see TZynSyntaxHighlighter);
  // false, leaving plain text, when it cannot be read.
  bool SetSyntaxLanguage(const std::string& language);

  // ---- TEditorPlatform ----
  [[nodiscard]] bool WindowExists() const override { return true; }
  [[nodiscard]] bool HasFocus() const override { return hasFocus(); }
  [[nodiscard]] int FontCharWidth() const override;
  [[nodiscard]] int FontHeight() const override;
  [[nodiscard]] int ClientWidth() const override;
  [[nodiscard]] int ClientHeight() const override;
  void InvalidateRect(const TPixelRect& rect) override;
  void InvalidateAll() override;
  void UpdateNow() override;
  void ScrollPixels(int dx, int dy, const TPixelRect& clip) override;
  void SetRedraw(bool on) override;
  void SetBorder(TBorderStyle style) override;
  void SetScrollRange(TScrollBarKind bar, int minimum, int maximum, bool redraw) override;
  void SetScrollPos(TScrollBarKind bar, int position, bool redraw) override;
  void CreateCaret(const TZynCaretImage& image) override { caretHost_->CreateCaret(image); }
  void DestroyCaret() override { caretHost_->DestroyCaret(); }
  void ShowCaret() override { caretHost_->ShowCaret(); }
  void HideCaret() override { caretHost_->HideCaret(); }
  void SetCaretPos(int x, int y) override { caretHost_->SetCaretPos(x, y); }
  [[nodiscard]] std::uint16_t CaretBlinkTime() const override {
    return caretHost_->CaretBlinkTime();
  }
  void SetCaretBlinkTime(std::uint16_t ms) override { caretHost_->SetCaretBlinkTime(ms); }
  void PostShowStatus(int displayCol, std::int32_t line) override;
  bool SetClipboardText(const std::string& utf8) override;
  [[nodiscard]] std::optional<std::string> ClipboardText() const override;
  // The desktop's selection (QClipboard::Selection) where it has one; elsewhere (Wayland
  // without it, the offscreen platform) one kept in the program, so that a middle click
  // still pastes what was selected in any of its editors.
  void SetPrimarySelectionText(const std::string& utf8) override;
  [[nodiscard]] std::optional<std::string> PrimarySelectionText() const override;
  void Beep() override;
  void SetWaitCursor(bool on) override;

  [[nodiscard]] QSize sizeHint() const override { return {200, 150}; }
  [[nodiscard]] QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void changeEvent(QEvent* event) override;
  // The model scrolls the view itself; the bars only report what the user did.
  void scrollContentsBy(int, int) override {}

private:
  void Init();
  void VertAction(int action);
  void HorzAction(int action);
  void DragTick();
  void TryDragStep();
  void UpdateCursor(QPoint pos);
  void MeasureFont() const;
  void FontMayHaveChanged();
  void DrawRow(QPainter& painter, const TZynPaintRow& row, const TZynPaintFrame& frame);
  [[nodiscard]] TZynPaintOptions PaintOptions() const;
  // The cells the input method's unfinished text covers, from the caret on (empty when
  // there is none).
  [[nodiscard]] QRect PreeditRect() const;
  void DrawPreedit(QPainter& painter);
  void SetPreedit(const QString& text, int cursor);
  // The gutter's width for the text as it is now, and its rows within the clip.
  void FitGutter();
  void DrawGutter(QPainter& painter, const QRect& clip);

  // The caret host is made first and goes last: the model's caret uses it to the end.
  std::unique_ptr<TQtCaretHost> caretHost_;
  std::unique_ptr<TZynCustomEditor> editor_;
  std::unique_ptr<TZynEditorInput> input_;
  TQtDeadKeys deadKeys_;
  TZynColor color_ = clWindow;

  // The font as last measured, and the fixed font it was made from.
  mutable TZynFont measuredFont_;
  mutable QFont font_;
  mutable int charWidth_ = 1;
  mutable int fontHeight_ = 0;
  mutable int ascent_ = 0;
  mutable bool fontKnown_ = false;

  TQtCellText cellText_;
  QPixmap glyphs_;
  qreal glyphsRatio_ = 0;
  QCursor marginCursor_;
  QRegion dirty_;
  QTimer dragTimer_;
  std::unique_ptr<TQtSyntaxColouring> syntaxColouring_;
  QElapsedTimer sinceStep_;
  QPoint dragPointer_;
  int wheelRemainder_ = 0;
  // The input method's text being composed, shown at the caret until it is committed, and
  // the cells where it was last drawn.
  QString preedit_;
  int preeditCursor_ = -1;
  QRect preeditDrawn_;
  bool lineNumbers_ = false;
  // The margin of the bookmarks alone, which the gutter widens.
  int bookmarkMargin_ = 0;
  bool gutterFitPosted_ = false;
  // The caret's paragraph when the gutter was last drawn: its mark moves with the caret.
  std::int32_t gutterCaretPara_ = 0;
  int resizing_ = 0;
  bool resizeAgain_ = false;
};

}  // namespace zyn
