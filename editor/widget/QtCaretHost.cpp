// The drawn, blinking caret of an editor widget.
#include "editor/widget/QtCaretHost.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>

#include <algorithm>
#include <vector>

namespace zyn {

namespace {

// Draws a blinking caret by inverting pixels in the widget's own painting. Calls that create,
// show, move or hide it change the state and ask the widget for a repaint; the timer flips the
// visible phase, and Paint later draws whatever the state says. One blink time is shared by the
// hosts, which enter themselves in a list on construction and leave it on destruction, so a change
// of the time reaches those that live.
struct BlinkState {
  bool known = false;
  std::uint16_t milliseconds = 0;
  std::vector<TQtCaretHost*> hosts;
};

BlinkState& SharedBlink() {
  static BlinkState state;
  // The desktop's setting is read once, on first use. A flash time of 1060 ms gives 530 ms per
  // phase; later changes come through SetQtCaretBlinkTime.
  if (!state.known) {
    state.known = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    state.milliseconds = static_cast<std::uint16_t>(std::clamp(flash / 2, 0, 0xFFFF));
  }
  return state;
}

}  // namespace

std::uint16_t QtCaretBlinkTime() {
  return SharedBlink().milliseconds;
}

void SetQtCaretBlinkTime(std::uint16_t milliseconds) {
  BlinkState& state = SharedBlink();
  if (state.milliseconds == milliseconds) return;
  state.milliseconds = milliseconds;
  for (TQtCaretHost* host : state.hosts) host->BlinkTimeChanged();
}

TQtCaretHost::TQtCaretHost(QWidget& widget) : widget_(&widget) {
  SharedBlink().hosts.push_back(this);
  connect(&timer_, &QTimer::timeout, this, &TQtCaretHost::Blink);
}

TQtCaretHost::~TQtCaretHost() {
  std::erase(SharedBlink().hosts, this);
}

void TQtCaretHost::CreateCaret(const TZynCaretImage& image) {
  if (exists_) DestroyCaret();
  exists_ = true;
  // A new caret starts hidden, as the caret of a window does.
  shown_ = false;
  gray_ = image.IsGray;
  size_ = QSize(std::max(image.Width, 0), std::max(image.Height, 0));
  // The pixels are copied row by row into an image of its own, so the caller's bitmap is not
  // needed after this call.
  picture_ = QImage();
  if (image.Bitmap != nullptr && image.Bitmap->Width > 0 && image.Bitmap->Height > 0) {
    const TZynCaretBitmap& b = *image.Bitmap;
    picture_ = QImage(b.Width, b.Height, QImage::Format_ARGB32);
    for (int row = 0; row < b.Height; ++row)
      std::copy_n(b.Pixels.data() + static_cast<std::size_t>(row) * b.Width, b.Width,
                  reinterpret_cast<QRgb*>(picture_.scanLine(row)));
  }
  RestartBlink();
}

void TQtCaretHost::DestroyCaret() {
  if (!exists_) return;
  // This must come before exists_ is cleared, since Repaint does nothing for a caret that does not
  // exist and the old pixels would stay.
  Repaint();
  exists_ = false;
  shown_ = false;
  timer_.stop();
}

void TQtCaretHost::ShowCaret() {
  if (!exists_ || shown_) return;
  shown_ = true;
  RestartBlink();
}

void TQtCaretHost::HideCaret() {
  if (!exists_ || !shown_) return;
  Repaint();
  shown_ = false;
  timer_.stop();
}

void TQtCaretHost::SetCaretPos(int x, int y) {
  // The old place is repainted before pos_ changes; RestartBlink then repaints the new one.
  Repaint();
  pos_ = QPoint(x, y);
  // A caret that moves shows at once, so the user never waits for it after a keystroke.
  RestartBlink();
}

QRect TQtCaretHost::CaretRect() const {
  if (!exists_ || OffWindow()) return {};
  return QRect(pos_, size_);
}

void TQtCaretHost::Paint(QPainter& painter) const {
  if (!IsDrawn() || size_.isEmpty()) return;
  painter.save();
  // XOR with white inverts: 0x20 becomes 0xDF. With the gray of 128 it becomes 0xA0.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  if (!picture_.isNull())
    painter.drawImage(pos_, picture_);
  else
    painter.fillRect(CaretRect(), gray_ ? QColor(128, 128, 128) : QColor(255, 255, 255));
  painter.restore();
}

void TQtCaretHost::BlinkTimeChanged() {
  if (IsShown()) RestartBlink();
}

void TQtCaretHost::RestartBlink() {
  // With a blink time of 0 the timer stays off and the phase stays on, which gives a steady caret.
  phaseOn_ = true;
  timer_.stop();
  const std::uint16_t interval = QtCaretBlinkTime();
  if (IsShown() && interval > 0) timer_.start(interval);
  Repaint();
}

void TQtCaretHost::Blink() {
  phaseOn_ = !phaseOn_;
  Repaint();
}

void TQtCaretHost::Repaint() {
  if (widget_ && exists_ && !OffWindow()) widget_->update(CaretRect());
}

}  // namespace zyn
