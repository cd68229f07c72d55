// The About box: the title along the left edge, the maker's notice and the date.
#include "editor/app/dialogs/ZynAbout.h"

#include "common/ProgramOptions.h"
#include "common/ReleaseInfo.h"
#include "editor/app/dialogs/RotateLabel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace zyn {

namespace {

// Builds a fixed-size About window out of rotated labels placed at pixel positions, with fonts
// sized in pixels to match. Label gives every text the same transparent, raised look; the
// constructor then turns the notice and date labels into centred boxes. Each time the window is
// shown, showEvent moves it to the middle of the primary screen.
QFont PixelFont(const QString& family, int pixels, bool bold = false) {
  QFont font(family);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

TRotateLabel* Label(QWidget* parent, const QString& text, QPoint at, int escapement,
                    const QFont& font, const QColor& color) {
  auto* label = new TRotateLabel(parent);
  label->SetTransparent(true);
  label->SetTextStyle(tsRaised);
  label->setFont(font);
  label->SetFontColor(color);
  label->SetEscapement(escapement);
  label->SetCaption(text);
  label->move(at);
  return label;
}

}  // namespace

namespace edit {

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(tr("About Zyn Edit"));
  setFixedSize(292, 176);
  setFont(PixelFont(QStringLiteral("System"), 13));

  // The version --version gives, so that the box and the terminal never disagree.
  title_ = Label(this, tr("Zyn Edit V%1").arg(QString::fromLatin1(SuiteVersion())), {8, 8}, 90,
                 PixelFont("Arial", 24, true), Qt::blue);
  struct TNotice {
    const char* Text;
    QPoint At;
    int Pixels;
  };
  // The maker's notice: the same makers and licence as the Script Manager's About window
  // and the licence file the suite ships.
  const TNotice notices[] = {
      {QT_TR_NOOP("Zyn suite developers"), {40, 24}, 21},
      {"Copyright \u00A9 2026", {35, 56}, 19},
      {QT_TR_NOOP("Free software (MIT)"), {43, 80}, 19},
  };
  for (const TNotice& n : notices) {
    TRotateLabel* label =
        Label(this, tr(n.Text), n.At, 360, PixelFont("Arial", n.Pixels), Qt::black);
    label->SetAutoSize(false);
    label->SetAlignment(taCenter);
    label->resize(249, 24);
  }
  date_ = Label(this, QCoreApplication::translate("ReleaseInfo", kReleaseMonth), {48, 112}, 0,
                PixelFont("Arial", 13), Qt::black);
  date_->SetAutoSize(false);
  date_->SetAlignment(taCenter);
  date_->resize(225, 14);

  close_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("&Close"), this);
  // A longer word of another language widens the button about the same centre.
  const int closeWidth = std::max(71, close_->sizeHint().width());
  close_->setGeometry(162 - closeWidth / 2, 136, closeWidth, 33);
  close_->setDefault(true);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::showEvent(QShowEvent* event) {
  // Without a screen the position stays as it is. On an available area of 1920 x 1080 at the
  // origin, the centres are (959, 539) and (145, 87), so the window moves to (814, 452).
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  QDialog::showEvent(event);
}

}  // namespace edit
}  // namespace zyn
