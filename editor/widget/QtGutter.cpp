// The editor widget's line-number gutter: the margin widened for the numbers, and the
// numbers and the current line's mark drawn in it as the gutter model gives them.
#include "editor/engine/LineNumberGutter.h"
#include "editor/widget/QtEditorWidget.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace zyn {

void TQtEditorWidget::SetShowLineNumbers(bool show) {
  if (show == lineNumbers_) return;
  lineNumbers_ = show;
  if (show) {
    bookmarkMargin_ = editor_->LeftMargin();
    FitGutter();
  } else {
    editor_->SetLeftMargin(bookmarkMargin_);
  }
  viewport()->update();
}

void TQtEditorWidget::FitGutter() {
  gutterFitPosted_ = false;
  if (!lineNumbers_) return;
  editor_->SetLeftMargin(GutterMargin(*editor_, FontCharWidth(), bookmarkMargin_));
}

void TQtEditorWidget::DrawGutter(QPainter& painter, const QRect& clip) {
  if (!lineNumbers_) return;
  const int margin = editor_->LeftMargin();
  // A text that gained a digit widens the margin after this paint, not inside it.
  if (!gutterFitPosted_ && GutterMargin(*editor_, FontCharWidth(), bookmarkMargin_) != margin) {
    gutterFitPosted_ = true;
    QTimer::singleShot(0, this, [this] { FitGutter(); });
  }
  gutterCaretPara_ = editor_->CaretParaPos().Para;
  if (clip.left() >= margin) return;
  const int lineHeight = std::max(1, editor_->ScrollState().LineHeight);
  const int charWidth = std::max(1, FontCharWidth());
  const std::int32_t firstRow = std::max(0, clip.top()) / lineHeight + 1;
  const std::int32_t lastRow = std::min(clip.bottom() / lineHeight + 1, editor_->VisibleRows() + 1);
  const QPalette& pal = palette();
  QColor currentBack = pal.color(QPalette::Highlight);
  currentBack.setAlpha(48);
  painter.save();
  painter.setClipRect(QRect(0, clip.top(), margin, clip.height()));
  for (const TZynGutterRow& row : GutterRows(*editor_, firstRow, lastRow)) {
    const int top = (row.Row - 1) * lineHeight;
    if (row.Current) painter.fillRect(QRect(0, top, margin, lineHeight), currentBack);
    if (row.Number == 0) continue;
    painter.setPen(pal.color(row.Current ? QPalette::Text : QPalette::PlaceholderText));
    // Right-aligned, half a character clear of the text, on the text's own baseline.
    const QString number = QString::number(row.Number);
    const int width = static_cast<int>(number.size()) * charWidth;
    painter.drawText(QPoint(margin - charWidth / 2 - width, top + 1 + ascent_), number);
  }
  painter.restore();
}

}  // namespace zyn
