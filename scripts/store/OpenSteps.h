// What happened at the steps of opening a record file or a text-line file. The store says
// only what happened and to which file; the windows choose the words, show them and decide
// whether the program can go on.
#pragma once
#include <cstdint>
#include <string>

namespace zyn {

enum TOpenStep : std::uint8_t {
  osCreateFailed,    // a missing file could not be created: the open failed
  osKeysDamaged,     // the keys were found damaged; they are rebuilt next
  osKeysNotRebuilt,  // the damaged keys could not be rebuilt: the open failed
  osWriteDenied,     // write access was refused: the file is opened for reading only
  osOpenFailed,      // any other failure: the open failed
  osNewerVersion,    // the file was written by a newer version: it is opened for reading only
  osFileDamaged,     // the check after an unclean end found more than the keys damaged, or
                     // they could not be rebuilt: the file is opened for reading only
  osNoDatabase,      // the file is there but holds no database (empty, or not a database):
                     // only asked about, through SetAsideFileWithoutDatabase
  osSetAside,        // such a file was set aside, under the name in errorText; a new empty
                     // file is made in its place
  osSalvaged,        // what could be read of a damaged file was saved into a new file in its
                     // place; errorText says how much and where the damaged file is kept
  osSalvageFailed,   // the salvage asked for failed: the damaged file is as it was and is
                     // opened for reading only
  osOpenCancelled,   // the user stopped waiting for a lock that another program holds: the
                     // open failed, and there is nothing more to say
};

// True for the steps after which the open has failed.
[[nodiscard]] constexpr bool EndsOpen(TOpenStep step) noexcept {
  return step == osCreateFailed || step == osKeysNotRebuilt || step == osOpenFailed ||
         step == osOpenCancelled;
}

struct TOpenEvent {
  TOpenStep step = osOpenFailed;
  std::string file;       // the file's name for messages ("Scripts", "IMPORT")
  std::string errorText;  // the engine's words; empty when it gave none
};

// Work that opening a file may have to do on a large library before it can be used.
enum TOpenWork : std::uint8_t {
  owConvert,      // the file is converted from the earlier layout
  owRebuildKeys,  // the keys are built again from the records
  owRepairKeys,   // the keys of records written by another tool are set right
  owCheck,        // the file is checked whole after a run that did not end cleanly
  owSalvage,      // what can be read of a damaged file is saved into a new file
};

struct TOpenProgress {
  TOpenWork work = owConvert;
  std::string file;        // the file's name for messages
  std::int64_t done = 0;   // records done so far (an estimate while a file is checked)
  std::int64_t total = 0;  // records in all; done == total ends the work
};

// An open that has been waiting for a lock another program or window holds (one that writes
// in the old rollback journal, or converts or repairs a file).
struct TOpenWait {
  std::string file;           // the file's name for messages
  std::int64_t waitedMs = 0;  // how long it has waited so far
};

// Whether an open goes on waiting: as long as the lock-recovery time (and then fails), for as
// long as it takes, or not at all any more.
enum TWaitAnswer : std::uint8_t { waUsual, waGoOn, waStop };

// Told each step as it happens, before the store goes on (so that a step that takes time,
// such as a key rebuild, follows its notice). A failing step is the last one of an open.
class TOpenListener {
public:
  virtual ~TOpenListener() = default;
  virtual void OpenStep(const TOpenEvent& event) = 0;
  // Told now and then during long work (first with done == 0, last with done == total); the
  // work cannot be cancelled: it runs in one transaction that either completes or changes
  // nothing.
  virtual void OpenProgress(const TOpenProgress& progress) { (void)progress; }
  // Asked when the file is there but holds no database (event.step is osNoDatabase, the
  // errorText says what was found): true sets it aside, kept under a name of its own, and
  // starts a new empty file in its place; false leaves it as it is, and the open fails.
  virtual bool SetAsideFileWithoutDatabase(const TOpenEvent& event) {
    (void)event;
    return false;
  }
  // Asked when a file is damaged beyond what a key rebuild mends (event.step is
  // osFileDamaged): true saves every record that can be read into a new file, which takes
  // its place while the damaged one is kept under a name of its own; false opens it for
  // reading only, and osFileDamaged is told.
  virtual bool SalvageDamagedFile(const TOpenEvent& event) {
    (void)event;
    return false;
  }
  // Asked now and then while an open waits for a lock (first with waitedMs == 0).
  virtual TWaitAnswer OpenWaiting(const TOpenWait& wait) {
    (void)wait;
    return waUsual;
  }
};

}  // namespace zyn
