// The journal of unsaved changes: every document with changes that are not saved has a
// recovery file of its own in the state folder, written by a thread of its own a short time
// after a change and at once when the focus moves. A clean save, a close without saving and
// the end of the run remove it; after a crash the next start offers it back.
#pragma once

#include "common/FileSystem.h"
#include "editor/app/RecoveryFolder.h"
#include "editor/app/RecoverySnapshot.h"
#include "editor/app/RecoveryWriter.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zyn {

class TChildWindow;
class TMainForm;

class TRecoveryJournal : public QObject {
  Q_OBJECT

public:
  // How often the documents are looked at: a change reaches the disk within about this.
  static constexpr int IntervalMs = 250;
  // The most a look copies of a text before it lets the window go on.
  static constexpr std::size_t SliceBytes = std::size_t{1} << 20;
  // A larger text is copied when the typing pauses, or after its oldest change waited this.
  static constexpr std::int64_t LongestWaitMs = 5000;

  // The form owns the journal and destroys it before its documents.
  TRecoveryJournal(TMainForm& form, std::string folder, TFileSystem& fs = DefaultFileSystem());
  // Documents still open keep their files (the run did not end as it should).
  ~TRecoveryJournal() override;
  TRecoveryJournal(const TRecoveryJournal&) = delete;
  TRecoveryJournal& operator=(const TRecoveryJournal&) = delete;

  // Makes the folder and takes the run's lock; 0 or an error number. Nothing is journalled
  // before it succeeded.
  [[nodiscard]] int Open();
  [[nodiscard]] TRecoveryFolder& Folder() { return folder_; }
  // Off removes every recovery file of this run; on journals again from the next look.
  void SetEnabled(bool enabled);
  [[nodiscard]] bool Enabled() const { return enabled_; }
  // Starts on every changed text now, without waiting for a pause in the typing: a text of
  // up to a slice is handed to the writer at once, a larger one in the next turns.
  void JournalNow();
  // Waits until the writer has done all it was given.
  void Flush();
  // The run ends with every document saved or let go: all of its recovery files go.
  void EndOfRun();
  // The document now holds the text recovered from path: that file goes once the
  // document's own file holds the text.
  void Adopt(TChildWindow& document, const std::string& path);
  // The recovery file of a document (empty before it was first looked at).
  [[nodiscard]] std::string FileOf(const TChildWindow& document) const;

private:
  struct TEntry {
    QPointer<TChildWindow> Window;
    std::string Path;
    // The text (list id, change count) last seen and last written.
    std::uint64_t SeenId = 0;
    std::uint64_t SeenChanges = 0;
    std::uint64_t WrittenId = 0;
    std::uint64_t WrittenChanges = 0;
    bool Written = false;
    std::int64_t ChangedMs = 0;
    // When the oldest change that is not written yet was seen, 0 when none waits.
    std::int64_t WaitingSinceMs = 0;
    TRecoverySnapshot Snapshot;
    std::vector<std::string> Adopted;
  };
  enum TLook : std::uint8_t {
    lkAfterPause,  // a large text that changed since the last look waits for a pause
    lkAtOnce,      // every changed text is copied now
  };
  // Looks at every document once, copying up to a slice of each changed text; true when a
  // copy is still under way.
  bool Look(TLook kind);
  bool LookAt(TEntry& entry, TLook kind);
  void Forget(TEntry& entry);
  TEntry& EntryOf(TChildWindow& document);

  TMainForm& form_;
  TFileSystem& fs_;
  TRecoveryFolder folder_;
  std::unique_ptr<TRecoveryWriter> writer_;
  std::vector<std::unique_ptr<TEntry>> entries_;
  QTimer timer_;
  bool enabled_ = true;
  bool focusLookPosted_ = false;
};

}  // namespace zyn
