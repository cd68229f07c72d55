// Painting and sizing of the rotated label.
#include "editor/app/dialogs/RotateLabel.h"

#include "editor/app/dialogs/RotateGeometry.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace zyn {

// The background starts as the palette's window colour, copied once. Setting the font can raise a
// FontChange event, which already sizes the label through changeEvent.
TRotateLabel::TRotateLabel(QWidget* parent)
    : QWidget(parent), color_(palette().color(QPalette::Window)) {
  QFont f = font();
  f.setFamily("Arial");
  setFont(f);
}

void TRotateLabel::SetCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  UpdateAccessibleName();
  AdjustBounds();
  // Requested explicitly, because the new caption may measure the same as the old one, and a
  // resize to the same size repaints nothing.
  update();
}

void TRotateLabel::UpdateAccessibleName() {
  QString spoken;
  // The increment inside the condition steps over the prefix, and the character after it is then
  // added as it is. "&Save && Exit" becomes "Save & Exit"; a "&" at the very end is dropped.
  for (qsizetype i = 0; i < caption_.size(); ++i) {
    // "&&" shows one "&"; a lone "&" only underlines the next character.
    if (showAccelChar_ && caption_[i] == QLatin1Char('&') && ++i >= caption_.size()) break;
    spoken += caption_[i];
  }
  setAccessibleName(spoken);
}

void TRotateLabel::SetEscapement(int degrees) {
  // Normalizing comes before the comparison, so 405 on a label at 45 counts as no change, and -90
  // is kept as 270.
  degrees = NormalizeEscapement(degrees);
  if (degrees == escapement_) return;
  escapement_ = degrees;
  AdjustBounds();
  update();
}

void TRotateLabel::SetTextStyle(TTextStyle style) {
  if (style == textStyle_) return;
  textStyle_ = style;
  update();
}

void TRotateLabel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  update();
}

// Turning it off leaves the label at its last size.
void TRotateLabel::SetAutoSize(bool on) {
  autoSize_ = on;
  AdjustBounds();
}

void TRotateLabel::SetTransparent(bool on) {
  transparent_ = on;
  update();
}

void TRotateLabel::SetWordWrap(bool on) {
  wordWrap_ = on;
  AdjustBounds();
  update();
}

void TRotateLabel::SetShowAccelChar(bool on) {
  showAccelChar_ = on;
  UpdateAccessibleName();
  AdjustBounds();
  update();
}

void TRotateLabel::SetColor(const QColor& color) {
  color_ = color;
  update();
}

void TRotateLabel::SetFontColor(const QColor& color) {
  fontColor_ = color;
  update();
}

// Measuring and drawing both take their flags from here, so the computed size matches what is
// painted.
int TRotateLabel::FormatFlags() const {
  int flags = Qt::TextExpandTabs | Qt::AlignTop;
  if (wordWrap_) flags |= Qt::TextWordWrap;
  flags |= alignment_ == taCenter         ? Qt::AlignHCenter
           : alignment_ == taRightJustify ? Qt::AlignRight
                                          : Qt::AlignLeft;
  if (showAccelChar_) flags |= Qt::TextShowMnemonic;
  return flags;
}

QSize TRotateLabel::MeasureText() const {
  QString text = caption_;
  // An empty caption, or a lone prefix character, still has a line's height.
  if (text.isEmpty() || (showAccelChar_ && text == "&")) text += ' ';
  const QFontMetrics metrics(font());
  // Wrapping uses the label's current width, at least 1 so that an unsized label still gives a
  // usable rectangle.
  const int wrapWidth = wordWrap_ ? std::max(width(), 1) : 0x3FFFFFFF;
  return metrics.boundingRect(QRect(0, 0, wrapWidth, 0x3FFFFFFF), FormatFlags(), text).size();
}

QSize TRotateLabel::TextBoxSize() const {
  const QSize text = MeasureText();
  if (escapement_ == 0) return text;
  const TRotatedBox box = RotatedBox(escapement_, text.width(), text.height());
  return {box.Width, box.Height};
}

void TRotateLabel::AdjustBounds() {
  if (autoSize_) resize(TextBoxSize());
}

void TRotateLabel::changeEvent(QEvent* event) {
  // Of these events only a font change alters the measured text; the other two affect colours and
  // need just a repaint.
  if (event->type() == QEvent::FontChange) AdjustBounds();
  if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange ||
      event->type() == QEvent::PaletteChange)
    update();
  QWidget::changeEvent(event);
}

void TRotateLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!transparent_) painter.fillRect(rect(), color_);
  painter.setFont(font());
  const auto draw = [&](const QColor& color, QPoint offset) {
    painter.setPen(color);
    if (escapement_ == 0)
      DrawFormatted(painter, offset);
    else
      DrawRotated(painter, offset);
  };
  // The shifted copies go first, because the text itself, drawn last, must cover them.
  const QColor shadow = palette().color(QPalette::Dark);
  const QColor highlight = palette().color(QPalette::Light);
  if (textStyle_ == tsRaised) {
    draw(shadow, {1, 1});
    draw(highlight, {-1, -1});
  } else if (textStyle_ == tsRecessed) {
    draw(highlight, {1, 1});
    draw(shadow, {-1, -1});
  }
  draw(isEnabled() ? fontColor_ : palette().color(QPalette::Disabled, QPalette::WindowText),
       {0, 0});
}

void TRotateLabel::DrawFormatted(QPainter& painter, QPoint offset) const {
  painter.drawText(rect().translated(offset), FormatFlags(), caption_);
}

void TRotateLabel::DrawRotated(QPainter& painter, QPoint offset) const {
  const QSize text = MeasureText();
  const TRotatedBox box = RotatedBox(escapement_, text.width(), text.height());
  QPoint origin(box.Dx, box.Dy);
  // With auto-size the label is as wide as the box and there is nothing to distribute. Otherwise,
  // a box of 80 in a label of 200 moves right by 60 when centred and by 120 when right-justified.
  if (!autoSize_) {
    if (alignment_ == taCenter)
      origin.rx() += (width() - box.Width) / 2;
    else if (alignment_ == taRightJustify)
      origin.rx() += width() - box.Width;
  }
  // The painter is shared by up to three draws; without save and restore their shifts and
  // rotations would add up.
  painter.save();
  // The shift must precede the rotation, or the offset would be turned as well.
  painter.translate(origin + offset);
  // The angle counts counter-clockwise on the screen, where y grows downward.
  painter.rotate(-escapement_);
  // Alignment has already moved the origin, so within the text's own rectangle the lines start at
  // the left.
  const int flags = (FormatFlags() & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
  painter.drawText(QRect(QPoint(0, 0), text), flags, caption_);
  painter.restore();
}

}  // namespace zyn
