// The drawn, blinking caret of an editor widget.
#include "editor/widget/QtCaretHost.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>

#include <algorithm>
#include <vector>

namespace {

struct BlinkState {
    bool known = false;
    std::uint16_t milliseconds = 0;
    std::vector<TQtCaretHost*> hosts;
};

BlinkState& SharedBlink() {
    static BlinkState state;
    if (!state.known) {
        state.known = true;
        const int flash = QGuiApplication::styleHints()->cursorFlashTime();
        state.milliseconds = static_cast<std::uint16_t>(std::clamp(flash / 2, 0, 0xFFFF));
    }
    return state;
}

}  // namespace

std::uint16_t QtCaretBlinkTime() { return SharedBlink().milliseconds; }

void SetQtCaretBlinkTime(std::uint16_t milliseconds) {
    BlinkState& state = SharedBlink();
    if (state.milliseconds == milliseconds) return;
    state.milliseconds = milliseconds;
    for (TQtCaretHost* host : state.hosts) host->BlinkTimeChanged();
}

TQtCaretHost::TQtCaretHost(QWidget& widget) : widget(&widget) {
    SharedBlink().hosts.push_back(this);
    connect(&timer, &QTimer::timeout, this, &TQtCaretHost::Blink);
}

TQtCaretHost::~TQtCaretHost() { std::erase(SharedBlink().hosts, this); }

void TQtCaretHost::CreateCaret(const TZynCaretImage& image) {
    if (exists) DestroyCaret();
    exists = true;
    // A new caret starts hidden, as the caret of a window does.
    shown = false;
    gray = image.IsGray;
    size = QSize(std::max(image.Width, 0), std::max(image.Height, 0));
    picture = QImage();
    if (image.Bitmap != nullptr && image.Bitmap->Width > 0 && image.Bitmap->Height > 0) {
        const TZynCaretBitmap& b = *image.Bitmap;
        picture = QImage(b.Width, b.Height, QImage::Format_ARGB32);
        for (int row = 0; row < b.Height; ++row)
            std::copy_n(b.Pixels.data() + static_cast<std::size_t>(row) * b.Width, b.Width,
                        reinterpret_cast<QRgb*>(picture.scanLine(row)));
    }
    RestartBlink();
}

void TQtCaretHost::DestroyCaret() {
    if (!exists) return;
    Repaint();
    exists = false;
    shown = false;
    timer.stop();
}

void TQtCaretHost::ShowCaret() {
    if (!exists || shown) return;
    shown = true;
    RestartBlink();
}

void TQtCaretHost::HideCaret() {
    if (!exists || !shown) return;
    Repaint();
    shown = false;
    timer.stop();
}

void TQtCaretHost::SetCaretPos(int x, int y) {
    Repaint();
    pos = QPoint(x, y);
    // A caret that moves shows at once, so the user never waits for it after a keystroke.
    RestartBlink();
}

QRect TQtCaretHost::CaretRect() const {
    if (!exists || OffWindow()) return {};
    return QRect(pos, size);
}

void TQtCaretHost::Paint(QPainter& painter) const {
    if (!IsDrawn() || size.isEmpty()) return;
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    if (!picture.isNull())
        painter.drawImage(pos, picture);
    else
        painter.fillRect(CaretRect(), gray ? QColor(128, 128, 128) : QColor(255, 255, 255));
    painter.restore();
}

void TQtCaretHost::BlinkTimeChanged() {
    if (IsShown()) RestartBlink();
}

void TQtCaretHost::RestartBlink() {
    phaseOn = true;
    timer.stop();
    const std::uint16_t interval = QtCaretBlinkTime();
    if (IsShown() && interval > 0) timer.start(interval);
    Repaint();
}

void TQtCaretHost::Blink() {
    phaseOn = !phaseOn;
    Repaint();
}

void TQtCaretHost::Repaint() {
    if (widget && exists && !OffWindow()) widget->update(CaretRect());
}
