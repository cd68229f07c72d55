// Procedure LoadFile and the progress window of an import.
#include "scripts/windows/LoadFile.h"

#include "scripts/kit/WindowPosition.h"
#include "scripts/kit/WindowRuntime.h"
#include "scripts/kit/WindowServices.h"
#include "scripts/runtime/Globals.h"
#include "scripts/runtime/ImportScript.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zyn {

namespace {

// The window paints and takes clicks at least this often while the work runs.
constexpr qint64 kEventsEveryMs = 40;

// Reads an import file into Globals().ImportText while a progress window stays live on the same
// thread. LoadFile opens the window, passes it to ReadImportFile as the progress to report to, and
// hides it afterwards. Cancel, Escape and closing by the frame only set cancelled_, which Continue
// returns as false to stop the work.
QString PercentText(int percent) {
  // A free function has no tr(), so the window's class is named as the translation context.
  return QCoreApplication::translate("zyn::TLoadFileWindow", "%1% Completed").arg(percent);
}

}  // namespace

TLoadFileWindow::TLoadFileWindow(QWidget* owner) : QDialog(owner) {
  setWindowTitle(tr("Progress..."));
  // Events are handled in the middle of the work, so the other windows must be blocked from input
  // meanwhile.
  setWindowModality(Qt::ApplicationModal);
  bar_ = new QProgressBar(this);
  bar_->setRange(0, 100);
  bar_->setValue(0);
  bar_->setTextVisible(false);
  percent_ = new QLabel(PercentText(0), this);
  percent_->setAlignment(Qt::AlignCenter);
  step_ = new QLabel(this);
  step_->setAlignment(Qt::AlignCenter);
  // Plain text keeps a step line with angle brackets from being read as markup.
  step_->setTextFormat(Qt::PlainText);
  cancel_ = new QPushButton(tr("Cancel"), this);
  connect(cancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(cancel_);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(bar_);
  layout->addWidget(percent_);
  layout->addWidget(step_);
  layout->addLayout(buttons);
  bar_->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
}

TLoadFileWindow::~TLoadFileWindow() = default;

void TLoadFileWindow::Open() {
  if (open_) return;
  open_ = true;
  setWindowTitle(tr("Processing Records"));
  setFixedSize(sizeHint());
  RestoreWindowPosition(this, QStringLiteral("LoadFile"), rzFixed);
  show();
  raise();
  cancel_->setFocus();
  sinceEvents_.start();
  // The work that follows holds the thread, so the window gets its first chance to paint here.
  QCoreApplication::processEvents();
}

void TLoadFileWindow::Finish() {
  // Without this a second call would store the position of a window already hidden.
  if (!open_) return;
  open_ = false;
  StoreWindowPosition(this, QStringLiteral("LoadFile"), rzFixed);
  hide();
}

void TLoadFileWindow::SetStepText(const QString& text) {
  step_->setText(text);
}

void TLoadFileWindow::Show(double fraction) {
  // The fraction is cut, not rounded: 0.999 gives 99, and 100 appears only at 1.0.
  const int percent = static_cast<int>(fraction * 100.0);
  // shownPercent_ starts at -1, so the first 0 is still shown.
  if (percent == shownPercent_) return;
  shownPercent_ = percent;
  bar_->setValue(percent);
  percent_->setText(PercentText(percent));
}

bool TLoadFileWindow::Continue(double fraction) {
  emit Stepped(fraction);
  // A timer not yet started counts as due; after a cancel no more events are handled here.
  if (!cancelled_ && (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= kEventsEveryMs)) {
    Show(fraction);
    QCoreApplication::processEvents();
    sinceEvents_.restart();
  }
  // Looked at after the events, so a click taken just above stops the work at this same step.
  return !cancelled_;
}

void TLoadFileWindow::closeEvent(QCloseEvent* event) {
  // Closing the window by its frame is Cancel: the work stops and hands over what it has.
  cancelled_ = true;
  // The window stays until Finish stores its position and hides it.
  event->ignore();
}

void TLoadFileWindow::reject() {
  cancelled_ = true;  // Escape
}

std::optional<TImportText> LoadFile(QWidget* owner, TLoadFileWindow& progress,
                                    const std::string& importPath) {
  // Cleared first, so a failed read does not leave an earlier import's text behind.
  Globals().ImportText.clear();
  TWindowOpenListener listener(owner);
  progress.Open();
  progress.SetStepText(QString());
  TImportRead read = ReadImportFile(importPath, listener, progress);
  progress.Finish();
  // Shown after Finish, when the modal progress window is out of the way.
  if (read.failure) (void)TWindowServices::Current().ShowMessage(owner, *read.failure);
  if (!read.text) return std::nullopt;
  // The text must be taken before the return, which moves read.text away.
  Globals().ImportText = read.text->Text();
  return std::move(read.text);
}

}  // namespace zyn
