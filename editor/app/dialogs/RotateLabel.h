// TRotateLabel: a text label that writes its caption at any angle, flat, raised or recessed.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <cstdint>

namespace zyn {

enum TTextStyle : std::uint8_t { tsNone, tsRaised, tsRecessed };
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

// A label with the usual caption, font, colours, alignment, auto-size, transparency, word
// wrap and accelerator prefix. Escapement is the angle of the text in degrees, counter-
// clockwise, always within 0 .. 360; at 0 the text is laid out by the alignment flags, at any
// other angle (360 included) it is drawn rotated and placed by the rotated box. The raised
// look draws the text in the button-shadow colour one pixel right and down and in the
// button-highlight colour one pixel left and up before the text itself; recessed swaps
// the two colours.
class TRotateLabel : public QWidget {
  Q_OBJECT

public:
  explicit TRotateLabel(QWidget* parent = nullptr);

  [[nodiscard]] const QString& Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  [[nodiscard]] int Escapement() const { return escapement_; }
  void SetEscapement(int degrees);
  [[nodiscard]] TTextStyle TextStyle() const { return textStyle_; }
  void SetTextStyle(TTextStyle style);
  [[nodiscard]] TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  // On: the label takes the size of its text (at an angle, of the rotated text's box).
  [[nodiscard]] bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);
  // Off: the label's Color fills its area before the text is drawn.
  [[nodiscard]] bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);
  [[nodiscard]] bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool on);
  // On: "&" underlines the next character in the formatted drawing; off: it is shown.
  [[nodiscard]] bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool on);
  [[nodiscard]] QColor Color() const { return color_; }
  void SetColor(const QColor& color);
  [[nodiscard]] QColor FontColor() const { return fontColor_; }
  void SetFontColor(const QColor& color);

  // The size auto-size gives the label now.
  [[nodiscard]] QSize TextBoxSize() const;
  [[nodiscard]] QSize sizeHint() const override { return TextBoxSize(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  // A screen reader says the caption, as it shows: without an accelerator's "&".
  void UpdateAccessibleName();
  [[nodiscard]] int FormatFlags() const;
  // The caption's unrotated size with the label's font and flags.
  [[nodiscard]] QSize MeasureText() const;
  void AdjustBounds();
  void DrawFormatted(QPainter& painter, QPoint offset) const;
  void DrawRotated(QPainter& painter, QPoint offset) const;

  QString caption_;
  int escapement_ = 45;
  TTextStyle textStyle_ = tsRaised;
  TAlignment alignment_ = taLeftJustify;
  bool autoSize_ = true;
  bool transparent_ = false;
  bool wordWrap_ = false;
  bool showAccelChar_ = true;
  QColor color_;
  QColor fontColor_ = Qt::black;
};

}  // namespace zyn
