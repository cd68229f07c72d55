// The main window's side of the journal: the state folder taken into use at the start and
// the offer of what an earlier run left there.
#include "editor/app/RecoveryJournal.h"
#include "editor/app/RecoveryOffer.h"
#include "editor/app/ZynMain.h"

#include <QTimer>

#include <cstring>

namespace zyn {

void TMainForm::UseStateFolder(const std::string& folder) {
  recovery_.reset();
  if (folder.empty()) return;
  auto journal = std::make_unique<TRecoveryJournal>(*this, folder);
  if (const int error = journal->Open()) {
    ShowError(
        tr("Unsaved changes cannot be kept for recovery in %1: %2")
            .arg(QString::fromStdString(folder), QString::fromLocal8Bit(std::strerror(error))));
    return;
  }
  journal->SetEnabled(RecoveryChecked());
  recovery_ = std::move(journal);
  // Once the window shows, so that the question has it behind it.
  QTimer::singleShot(0, this, [this] {
    if (recovery_) OfferRecovery(*this, *recovery_);
  });
}

}  // namespace zyn
