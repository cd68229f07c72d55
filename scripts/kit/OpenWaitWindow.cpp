// The window of an open waiting for another program's lock.
#include "scripts/kit/OpenWaitWindow.h"

#include <QCoreApplication>
#include <QString>

namespace zyn {

TOpenWaitWindow::~TOpenWaitWindow() {
  Close();
}

TWaitAnswer TOpenWaitWindow::Waiting(const TOpenWait& wait) {
  if (dialog_ && dialog_->wasCanceled()) return waStop;
  if (wait.waitedMs < kWaitWindowAfterMs && !dialog_) return waGoOn;
  if (!dialog_) {
    const QString file = QString::fromStdString(wait.file);
    dialog_ = new QProgressDialog(
        QCoreApplication::translate("OpenWaitWindow",
                                    "Waiting for another program to finish with %1...")
            .arg(file),
        QCoreApplication::translate("OpenWaitWindow", "Cancel"), 0, 0, owner_);
    dialog_->setWindowTitle(QCoreApplication::translate("OpenWaitWindow", "Opening %1").arg(file));
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->show();
  }
  // The wait runs on this thread: the window paints and its Cancel is pressed between tries.
  QCoreApplication::processEvents();
  return dialog_ && dialog_->wasCanceled() ? waStop : waGoOn;
}

void TOpenWaitWindow::Close() {
  delete dialog_.data();
}

}  // namespace zyn
