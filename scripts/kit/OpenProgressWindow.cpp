// The progress window of the work done while a file opens.
#include "scripts/kit/OpenProgressWindow.h"

#include <QCoreApplication>
#include <QString>

namespace zyn {

namespace {

QString LabelOf(const TOpenProgress& p) {
  const QString file = QString::fromStdString(p.file);
  switch (p.work) {
    case owConvert:
      return QCoreApplication::translate("OpenProgressWindow",
                                         "Converting %1 to the current file layout...")
          .arg(file);
    case owRebuildKeys:
      return QCoreApplication::translate("OpenProgressWindow", "Rebuilding the keys of %1...")
          .arg(file);
    case owCheck:
      return QCoreApplication::translate(
                 "OpenProgressWindow", "Checking %1: the program did not end properly last time...")
          .arg(file);
    case owSalvage:
      return QCoreApplication::translate("OpenProgressWindow",
                                         "Saving what can be read of %1 into a new file...")
          .arg(file);
    case owRepairKeys: break;
  }
  return QCoreApplication::translate("OpenProgressWindow", "Setting the keys of %1 right...")
      .arg(file);
}

}  // namespace

TOpenProgressWindow::~TOpenProgressWindow() {
  delete dialog_.data();
}

void TOpenProgressWindow::Show(const TOpenProgress& progress) {
  if (progress.total < kProgressWindowRecords) return;
  if (!dialog_) {
    // The work runs in one transaction and cannot stop half-way: there is no Cancel.
    dialog_ = new QProgressDialog(LabelOf(progress), QString(), 0, 1000, owner_);
    dialog_->setWindowTitle(QCoreApplication::translate("OpenProgressWindow", "Opening %1")
                                .arg(QString::fromStdString(progress.file)));
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
  }
  dialog_->setValue(static_cast<int>(progress.done * 1000 / progress.total));
  // The work runs on this thread: let the window paint between pieces.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (progress.done >= progress.total) delete dialog_.data();
}

}  // namespace zyn
