// The About window: what the program is, who made it, and the way to the maker's web page.
#include "scripts/windows/AboutBox.h"

#include "common/ReleaseInfo.h"
#include "scripts/kit/WindowRuntime.h"
#include "scripts/kit/WindowServices.h"
#include "scripts/windows/Emblem.h"
#include "scripts/windows/ProgramNotice.h"
#include "scripts/windows/ScriptsPicture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zyn {

namespace {

// The size is relative to the label's own default font: from 9 points, a delta of 6 gives 15 and a
// delta of -1 gives 8. The floor of 6 also covers a font set in pixels, whose pointSize() is -1,
// since setPointSize needs a positive number. The parent owns the label.
QLabel* Line(QWidget* parent, const QString& text, int pointSizeDelta, bool bold) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPointSize(std::max(6, font.pointSize() + pointSizeDelta));
  font.setBold(bold);
  label->setFont(font);
  return label;
}

}  // namespace

QString MakerWebAddress() {
  const std::optional<std::string> stored =
      ProgramSettings().Get(kWebAddressSection, kWebAddressKey);
  // Trimming comes before the empty test, so a setting of blanks alone counts as none and gives
  // the placeholder.
  const QString address = stored ? QString::fromStdString(*stored).trimmed() : QString();
  return address.isEmpty() ? QString::fromLatin1(kPlaceholderWebAddress) : address;
}

bool IsWebAddress(const QString& address) {
  if (!address.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) &&
      !address.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
    return false;
  // The first test stops the space and the control characters below it; the category test adds
  // those from 0x7F to 0x9F.
  for (const QChar c : address)
    if (c.unicode() <= 0x20 || c == u'"' || c.category() == QChar::Other_Control) return false;
  return address.size() > address.indexOf(u':') + 3;
}

TAboutBox::TAboutBox(QWidget* parent)
    : TProcedureWindow(QStringLiteral("AboutBox"), rzFixed, parent) {
  SetPositionKept(false);
  setWindowTitle(QStringLiteral(" %1 %2").arg(
      kProgramTitle, QCoreApplication::translate("ProgramNotice", kCaptionNotice)));
  setWindowIcon(ProgramIcon());
  // Read once here, so the caption, the tooltip and the click use the same address even if the
  // setting changes while the window is open. It is not checked yet: OpenWebAddress does that at
  // the click, and the button shows whatever the setting holds.
  address_ = MakerWebAddress();

  auto* picture = new QLabel(this);
  picture->setAlignment(Qt::AlignCenter);
  picture->setPixmap(ScriptsPicture());
  ok_ = new QPushButton(tr("OK"), this);
  ok_->setDefault(true);
  web_ = new QPushButton(address_, this);
  web_->setToolTip(tr("Open %1 in the web browser").arg(address_));
  SetStatusText(web_, tr("Open the maker's web page"));
  connect(ok_, &QPushButton::clicked, this, [this] { EndWith(RequestCompleted); });
  connect(web_, &QPushButton::clicked, this, &TAboutBox::OpenWebAddress);
  // OK is the default, cancel and first button in one, because this window has nothing to cancel;
  // each of these ways out ends with RequestCompleted.
  SetDefaultButton(ok_);
  SetCancelButton(ok_);
  SetFirstControl(ok_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 16, 24, 16);
  layout->addWidget(Line(this, QString::fromLatin1(kProgramTitle), 6, true));
  layout->addWidget(picture);
  layout->addWidget(Line(
      this, tr("Version 2.0, %1").arg(QCoreApplication::translate("ReleaseInfo", kReleaseMonth)), 1,
      false));
  layout->addWidget(
      Line(this, QCoreApplication::translate("ReleaseInfo", kBuildWidthText), 0, false));
  layout->addSpacing(6);
  layout->addWidget(
      Line(this, QCoreApplication::translate("ProgramNotice", kMakerNotice), -1, false));
  layout->addWidget(
      Line(this, QCoreApplication::translate("ProgramNotice", kRightsLine), -1, false));
  layout->addSpacing(8);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);
  layout->addWidget(web_, 0, Qt::AlignHCenter);
}

void TAboutBox::OpenWebAddress() {
  // An address that is no web address (a hand-edited setting) is not handed to the desktop's
  // open action, which would also open files and programs; like an address that cannot be
  // opened, it fails without a word.
  if (IsWebAddress(address_))
    (void)TWindowServices::Current().StartCommandLine(
        QStringLiteral("URLGO.EXE %1").arg(address_).toStdString());
  update();
}

}  // namespace zyn
