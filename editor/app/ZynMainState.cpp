// The main window's state folder: the journal of unsaved changes and the offer of what an
// earlier run left there, the session kept at the end of a run and brought back at the next
// start, and the File menu's recent files kept with it.
#include "editor/app/RecoveryJournal.h"
#include "editor/app/RecoveryOffer.h"
#include "editor/app/SessionWindows.h"
#include "editor/app/ZynMain.h"

#include <QMenu>
#include <QTimer>

#include <cstring>

namespace zyn {

void TMainForm::UseStateFolder(const std::string& folder) {
  recovery_.reset();
  stateFolder_ = folder;
  if (folder.empty()) return;
  TIniFile sessionFile(folder + "/" + SessionFileName);
  TSession session;
  if (sessionFile.Load()) session = ReadSession(sessionFile);
  recentFiles_ = session.RecentFiles;
  UpdateRecentMenu();
  // Files named on the command line open instead of the last session.
  const bool restore = SessionChecked() && PendingFiles().empty();
  auto journal = std::make_unique<TRecoveryJournal>(*this, folder);
  if (const int error = journal->Open()) {
    ShowError(
        tr("Unsaved changes cannot be kept for recovery in %1: %2")
            .arg(QString::fromStdString(folder), QString::fromLocal8Bit(std::strerror(error))));
  } else {
    journal->SetEnabled(RecoveryChecked());
    recovery_ = std::move(journal);
  }
  // Once the window shows, so that the documents and the questions have it behind them; the
  // last session's files open before the recovered changes are offered for them.
  QTimer::singleShot(0, this, [this, restore, session] {
    if (restore) {
      const std::vector<std::string> gone = RestoreSession(*this, session);
      if (!gone.empty()) {
        QString names;
        for (const std::string& name : gone) names += '\n' + QString::fromStdString(name);
        ShowError(tr("These files of the last session are gone and were left out:") + names);
      }
    }
    if (recovery_) OfferRecovery(*this, *recovery_);
  });
}

bool TMainForm::SessionChecked() const {
  return sessionItem_ && sessionItem_->isChecked();
}

void TMainForm::NoteRecentFile(const std::string& name) {
  AddRecentFile(recentFiles_, name);
  UpdateRecentMenu();
}

void TMainForm::UpdateRecentMenu() {
  if (!fileMenu_ || !recentEnd_) return;
  // An item may be the one being triggered: it goes once its signal has returned.
  for (QAction* item : recentItems_) {
    fileMenu_->removeAction(item);
    item->deleteLater();
  }
  recentItems_.clear();
  for (std::size_t i = 0; i < recentFiles_.size(); ++i) {
    const std::string name = recentFiles_[i];
    auto* item = new QAction(QString::fromStdString(RecentFileItemText(i, name)), fileMenu_);
    item->setStatusTip(tr("Open this file again"));
    connect(item, &QAction::triggered, this, [this, name] {
      try {
        OpenOrShowFiles({name});
      } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
      }
    });
    fileMenu_->insertAction(recentEnd_, item);
    recentItems_.push_back(item);
  }
  recentEnd_->setVisible(!recentItems_.empty());
}

void TMainForm::SaveSession() {
  if (stateFolder_.empty()) return;
  TSession session = CaptureSession(*this);
  session.RecentFiles = recentFiles_;
  TIniFile file(stateFolder_ + "/" + SessionFileName);
  WriteSession(file, session);
  // The run is ending: a session that cannot be kept costs the next start its documents only.
  (void)file.Save();
}

}  // namespace zyn
