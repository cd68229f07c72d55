// When the journal looks at the documents, and what it hands to the writer.
#include "editor/app/RecoveryJournal.h"

#include "editor/app/UntitledNumbers.h"
#include "editor/app/ZynChild.h"
#include "editor/app/ZynMain.h"
#include "editor/widget/QtTextFileEditor.h"

#include <QApplication>

#include <algorithm>
#include <chrono>

namespace zyn {

namespace {

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

TRecoveryJournal::TRecoveryJournal(TMainForm& form, std::string folder, TFileSystem& fs)
    : form_(form), fs_(fs), folder_(fs, std::move(folder)) {
  timer_.setInterval(IntervalMs);
  connect(&timer_, &QTimer::timeout, this, [this] {
    // A copy under way goes on at the next turn of the event loop, a slice at a time.
    timer_.setInterval(Look(lkAfterPause) ? 0 : IntervalMs);
  });
  // The user turns to something else: what was typed is kept now, not a moment later. The
  // look waits for the event that moved the focus to end, since a window being destroyed
  // moves it too.
  connect(qApp, &QApplication::focusChanged, this, [this] {
    if (focusLookPosted_) return;
    focusLookPosted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          focusLookPosted_ = false;
          JournalNow();
        },
        Qt::QueuedConnection);
  });
}

TRecoveryJournal::~TRecoveryJournal() {
  for (auto& entry : entries_)
    if (!entry->Window) Forget(*entry);
  writer_.reset();
}

int TRecoveryJournal::Open() {
  if (const int error = folder_.Open()) return error;
  if (!writer_) writer_ = std::make_unique<TRecoveryWriter>(fs_);
  if (enabled_) timer_.start();
  return 0;
}

void TRecoveryJournal::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!writer_) return;
  if (enabled) {
    timer_.start();
    return;
  }
  timer_.stop();
  for (auto& entry : entries_) Forget(*entry);
}

void TRecoveryJournal::JournalNow() {
  if (!writer_ || !enabled_ || !Look(lkAtOnce)) return;
  // A large text goes on in slices from the next turn of the event loop.
  timer_.setInterval(0);
  timer_.start();
}

void TRecoveryJournal::Flush() {
  if (writer_) writer_->Flush();
}

void TRecoveryJournal::EndOfRun() {
  timer_.stop();
  for (auto& entry : entries_) Forget(*entry);
  Flush();
}

void TRecoveryJournal::Adopt(TChildWindow& document, const std::string& path) {
  EntryOf(document).Adopted.push_back(path);
}

std::string TRecoveryJournal::FileOf(const TChildWindow& document) const {
  for (const auto& entry : entries_)
    if (entry->Window == &document) return entry->Path;
  return {};
}

TRecoveryJournal::TEntry& TRecoveryJournal::EntryOf(TChildWindow& document) {
  for (auto& entry : entries_)
    if (entry->Window == &document) return *entry;
  auto entry = std::make_unique<TEntry>();
  entry->Window = &document;
  entry->Path = folder_.NewFileName();
  entries_.push_back(std::move(entry));
  return *entries_.back();
}

bool TRecoveryJournal::Look(TLook kind) {
  if (!writer_) return false;
  for (TChildWindow* document : form_.Documents()) EntryOf(*document);
  bool underWay = false;
  for (auto& entry : entries_) underWay = LookAt(*entry, kind) || underWay;
  // The entries of closed documents go once their files are gone.
  std::erase_if(entries_, [](const auto& entry) { return !entry->Window; });
  return underWay;
}

bool TRecoveryJournal::LookAt(TEntry& entry, TLook kind) {
  if (!entry.Window) {
    Forget(entry);
    return false;
  }
  TChildWindow& document = *entry.Window;
  const TZynTextFileEditor& editor = document.Editor1().FileEditor();
  if (!editor.Modified()) {
    Forget(entry);
    return false;
  }
  const TParaList& list = editor.Text();
  if (entry.Written && list.Id() == entry.WrittenId && list.ChangeCount() == entry.WrittenChanges)
    return false;
  const std::int64_t now = NowMs();
  const bool changedSinceLastLook =
      list.Id() != entry.SeenId || list.ChangeCount() != entry.SeenChanges || !entry.ChangedMs;
  if (changedSinceLastLook) {
    entry.SeenId = list.Id();
    entry.SeenChanges = list.ChangeCount();
    entry.ChangedMs = now;
    if (!entry.WaitingSinceMs) entry.WaitingSinceMs = now;
  }
  // A text of more than a slice takes several turns to copy, and a change starts the copy
  // over: it waits for a pause in the typing (a look that finds no new change), or until its
  // oldest change has waited long enough. A smaller one is copied at every look.
  if (kind == lkAfterPause && changedSinceLastLook &&
      static_cast<std::size_t>(editor.ByteCount()) > SliceBytes &&
      now - entry.WaitingSinceMs < LongestWaitMs)
    return false;
  if (!entry.Snapshot.Step(editor, SliceBytes)) return true;
  TRecoveryRecord record;
  if (!IsUntitledName(editor.FileName())) record.FileName = editor.FileName();
  record.Caption = document.Caption().toStdString();
  record.Stamp = document.Stamp();
  record.ChangedMs = entry.ChangedMs;
  record.Text = entry.Snapshot.Take();
  writer_->Write(entry.Path, std::move(record));
  entry.Written = true;
  entry.WaitingSinceMs = 0;
  entry.WrittenId = list.Id();
  entry.WrittenChanges = list.ChangeCount();
  // The recovered files are given up only after the document's own holds their text.
  for (const std::string& path : entry.Adopted) writer_->Remove(path);
  entry.Adopted.clear();
  return false;
}

void TRecoveryJournal::Forget(TEntry& entry) {
  if (!writer_) return;
  if (entry.Written) writer_->Remove(entry.Path);
  for (const std::string& path : entry.Adopted) writer_->Remove(path);
  entry.Adopted.clear();
  entry.Written = false;
  entry.ChangedMs = 0;
  entry.WaitingSinceMs = 0;
  (void)entry.Snapshot.Take();
}

}  // namespace zyn
