// The start-up splash window.
#include "scripts/windows/SplashScreen.h"

#include "common/ReleaseInfo.h"
#include "scripts/kit/WindowPosition.h"
#include "scripts/windows/ProgramNotice.h"
#include "scripts/windows/ScriptsPicture.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace zyn {

namespace {

// Shows a frameless start-up panel and gives the focus back to its owner when it goes. The
// constructor builds the labels, fixes the size, places the window and starts the timer, but
// leaves showing it to the caller. Timer, clicks, lost activation and RequestClose all go through
// close(), so closeEvent is the one place that brings the owner forward. Closing also deletes the
// window, so it must be created with new and not used afterwards.
constexpr int kLifetimeMs = 3000;

QLabel* Line(QWidget* parent, const QString& text, int pointSize, bool bold) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPointSize(pointSize);
  font.setBold(bold);
  label->setFont(font);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setForegroundRole(QPalette::Text);
  return label;
}

}  // namespace

TSplashScreen::TSplashScreen(QWidget* owner)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), owner_(owner) {
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(32, 24, 32, 24);
  layout->addWidget(Line(this, QString::fromLatin1(kProgramTitle), 20, true));
  auto* picture = new QLabel(this);
  picture->setAlignment(Qt::AlignCenter);
  picture->setPixmap(ScriptsPicture());
  picture->setAttribute(Qt::WA_TransparentForMouseEvents);
  layout->addWidget(picture);
  layout->addWidget(Line(this, tr("Version 2.0"), 11, false));
  layout->addWidget(
      Line(this, QCoreApplication::translate("ReleaseInfo", kReleaseMonth), 11, false));
  layout->addSpacing(8);
  layout->addWidget(
      Line(this, QCoreApplication::translate("ProgramNotice", kMakerNotice), 9, false));
  layout->addWidget(
      Line(this, QCoreApplication::translate("ProgramNotice", kRightsLine), 9, false));
  setFixedSize(sizeHint().expandedTo(QSize(360, 240)));
  // Centred on the screen, never on the frame: on the first start the frame is not yet
  // where the window manager puts it, and a splash placed over it would cover its menus.
  const QScreen* screen = owner != nullptr && owner->screen() != nullptr
                              ? owner->screen()
                              : QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect area = screen->availableGeometry();
    move(KeptInside(QRect(area.center() - rect().center(), size()), area, rzFixed).topLeft());
  }
  QTimer::singleShot(kLifetimeMs, this, &QWidget::close);
}

void TSplashScreen::RequestClose() {
  close();
}

void TSplashScreen::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) close();
}

void TSplashScreen::mouseDoubleClickEvent(QMouseEvent*) {
  close();
}

void TSplashScreen::changeEvent(QEvent* event) {
  // Inactivity counts only after the window has been active once; otherwise a splash that never
  // got the focus could close on an early activation change.
  if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow())
      wasActive_ = true;
    else if (wasActive_)
      close();
  }
  QWidget::changeEvent(event);
}

void TSplashScreen::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // owner_ is a QPointer and turns null if the owner is destroyed first; a hidden owner is left
  // alone.
  if (owner_ && owner_->isVisible()) {
    owner_->raise();
    owner_->activateWindow();
  }
}

void TSplashScreen::paintEvent(QPaintEvent*) {
  // The lines are drawn in the palette's text colour, so the ground is the palette's text
  // ground: light in a light theme, dark in a dark one.
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), palette().color(QPalette::Base));
  p.setPen(QPen(palette().color(QPalette::Highlight), 2));
  p.drawRect(rect().adjusted(1, 1, -2, -2));
}

}  // namespace zyn
