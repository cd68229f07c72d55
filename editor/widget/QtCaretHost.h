// The caret of an editor widget. Qt has no system caret, so the widget draws its own at
// the place and size the engine's caret computes, inverting what lies beneath, and
// blinks it with the blink time that all editor carets of the program share.
#pragma once

#include "editor/engine/Caret.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

class QPainter;

namespace zyn {

// The blink time shared by every caret of the program, in milliseconds per phase; 0 means
// the caret does not blink. It starts as half the desktop's cursor flash time (which
// counts a whole on and off cycle). This is what the engine's carets save on linking and
// restore on unlinking.
std::uint16_t QtCaretBlinkTime();
void SetQtCaretBlinkTime(std::uint16_t milliseconds);

// One per editor widget. The widget calls Paint at the end of its paintEvent.
class TQtCaretHost : public QObject, public IZynCaretHost {
  Q_OBJECT

public:
  // Borrows the widget, which must outlive the carets that use this host.
  explicit TQtCaretHost(QWidget& widget);
  ~TQtCaretHost() override;

  bool HasWindow() const override { return !widget_.isNull(); }
  void CreateCaret(const TZynCaretImage& image) override;
  void DestroyCaret() override;
  void ShowCaret() override;
  void HideCaret() override;
  void SetCaretPos(int x, int y) override;
  std::uint16_t CaretBlinkTime() const override { return QtCaretBlinkTime(); }
  void SetCaretBlinkTime(std::uint16_t milliseconds) override { SetQtCaretBlinkTime(milliseconds); }

  // Inverts the caret's pixels when it is created, shown and in the visible phase.
  void Paint(QPainter& painter) const;
  bool Exists() const { return exists_; }
  bool IsShown() const { return exists_ && shown_; }
  // True while the caret is to be seen at this moment of its blinking.
  bool IsDrawn() const { return IsShown() && phaseOn_ && !OffWindow(); }
  // The caret's pixels in widget coordinates (empty while it does not exist).
  QRect CaretRect() const;
  int BlinkInterval() const { return timer_.isActive() ? timer_.interval() : 0; }

  // Called by SetQtCaretBlinkTime for every host.
  void BlinkTimeChanged();

private:
  bool OffWindow() const { return pos_.x() == caretOffWindow || pos_.y() == caretOffWindow; }
  void RestartBlink();
  void Blink();
  void Repaint();

  QPointer<QWidget> widget_;
  QTimer timer_;
  bool exists_ = false;
  bool shown_ = false;
  bool phaseOn_ = true;
  QPoint pos_{caretOffWindow, caretOffWindow};
  QSize size_;
  bool gray_ = false;
  QImage picture_;
};

}  // namespace zyn
