// Sessions on the record files: the opening steps, counted opens, and the keyed writes with
// their version check and the "clear" rule.
#include "scripts/store/StoreSession.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>

#include "common/TextCodec.h"
#include "common/Translate.h"
#include "scripts/store/Collation.h"
#include "scripts/store/DamagedCopy.h"
#include "scripts/store/OpenStates.h"
#include "scripts/store/PendingTypeWrites.h"
#include "scripts/store/RecordChecksum.h"
#include "scripts/store/RecordCopy.h"
#include "scripts/store/RunMarks.h"
#include "scripts/store/Schema.h"
#include "scripts/store/SuperJournals.h"

namespace zyn {

namespace {

// A file URI for SQLite: every byte outside the unreserved set is percent-encoded, so that no
// character of a directory name can act as a URI parameter.
std::string FileUri(const std::string& path, bool readOnly, bool unchanging = false) {
  // Never throws: a working folder that was deleted leaves the path as it is, and the open
  // that follows fails and is reported like any other.
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) absolute = path;
  std::string abs = absolute.lexically_normal().string();
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : abs) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  if (readOnly) uri += "?mode=ro";
  if (readOnly && unchanging) uri += "&immutable=1";
  return uri;
}

// Where the record files are, for a message that must say which folder is at fault.
std::string FolderName(const std::string& directory) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(directory, ec);
  return (ec ? std::filesystem::path(directory) : absolute).lexically_normal().string();
}

bool IsFolder(const std::string& directory) {
  std::error_code ec;
  return std::filesystem::is_directory(directory, ec);
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// The engine's words for a failure: the connection's message, or the code's own text when the
// connection has none (it may never have opened).
std::string EngineText(const TSqliteDb& db, int rc) {
  std::string text = db.IsOpen() ? db.ErrorText() : std::string();
  if (text.empty() || text == "not an error") text = sqlite3_errstr(rc);
  return text;
}

// The files this process found damaged beyond their keys, with what was found: the other
// sessions of the run open them for reading only too, without checking them again.
// The files this process found damaged beyond their keys, with what was found: the other
// sessions of the run open them for reading only too, without checking them again. A file
// is known by its whole path and its identity on the disk: a file put in its place (a backup
// restored, a salvaged library) or written by another program since is checked anew.
struct TDamagedFile {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  std::string problem;
};

bool SameFile(const TDamagedFile& known, const struct stat& st) {
  return known.device == st.st_dev && known.inode == st.st_ino &&
         known.modified.tv_sec == st.st_mtim.tv_sec && known.modified.tv_nsec == st.st_mtim.tv_nsec;
}

std::mutex damagedMutex;
std::map<std::string, TDamagedFile>& DamagedFiles() {
  static std::map<std::string, TDamagedFile> files;
  return files;
}

std::string DamagedKey(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return (ec ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

std::optional<std::string> FoundDamaged(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  std::lock_guard lock(damagedMutex);
  auto it = DamagedFiles().find(DamagedKey(path));
  if (it == DamagedFiles().end() || !SameFile(it->second, st)) return std::nullopt;
  return it->second.problem;
}

void NoteDamaged(const std::string& path, const std::string& problem) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return;
  std::lock_guard lock(damagedMutex);
  DamagedFiles()[DamagedKey(path)] = {st.st_dev, st.st_ino, st.st_mtim, problem};
}

void ForgetDamaged(const std::string& path) {
  std::lock_guard lock(damagedMutex);
  DamagedFiles().erase(DamagedKey(path));
}

bool IsDamageCode(int rc) {
  return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

// Whether this process may make and remove files in the folder (a read-only mount or a folder
// without write permission says no), with the rights it has in effect.
bool FolderWritable(const std::string& directory) {
  return ::faccessat(AT_FDCWD, directory.c_str(), W_OK, AT_EACCESS) == 0;
}

// A folder where a journal of the file at path should be, in words for the user; "" when
// there is none. SQLite itself would only say "disk I/O error".
std::string JournalProblem(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    if (IsFolder(path + suffix)) {
      return "there is a folder named " + name + suffix + " where the journal of " + name +
             " should be";
    }
  }
  return {};
}

// Whether the file's header says it keeps the write-ahead log.
bool InWriteAheadLogMode(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char versions[2] = {0, 0};
  in.seekg(18);
  return in.read(versions, 2) && versions[0] == 2 && versions[1] == 2;
}

// Why the file at path in directory could not be opened: a write cut off in its rollback
// journal, or writes in its log, that can be finished only where the folder can be written;
// else the engine's words.
std::string OpenFailureText(const TSqliteDb& db, int rc, const std::string& path,
                            const std::string& directory) {
  const std::string name = std::filesystem::path(path).filename().string();
  if (!FolderWritable(directory)) {
    const std::string journal = path + "-journal";
    if (FileExists(journal) && !JournalHeaderZeroed(journal)) {
      return name +
             "-journal holds a write that was cut off, and it can be rolled back only where the "
             "folder can be written";
    }
    if (InWriteAheadLogMode(path) && FileExists(path + "-wal")) {
      return name +
             "-wal holds writes that can be read or moved into the file only where the folder "
             "can be written";
    }
  }
  return EngineText(db, rc);
}

bool IsBusy(int rc) {
  return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

}  // namespace

const char* FileLabel(TFileId file) noexcept {
  return file == fiScripts ? "Scripts" : "Types";
}

TStoreSession::TStoreSession(TStoreConfig config, TOpenListener& listener)
    : config_(std::move(config)), listener_(listener) {}

TStoreSession::~TStoreSession() {
  db_.Close();
}

int TStoreSession::OpenCount(TFileId file) const noexcept {
  return openCount_[file];
}

std::string TStoreSession::FilePath(TFileId file) const {
  return (std::filesystem::path(config_.directory) /
          (file == fiScripts ? config_.scriptsFile : config_.typesFile))
      .string();
}

bool TStoreSession::IsReadOnly(TFileId file) const noexcept {
  return readOnly_[file];
}

bool TStoreSession::CanWrite(TFileId file) const noexcept {
  return WriteCheck(file).code == scOk;
}

bool TStoreSession::Open(TFileId file) {
  if (openCount_[fiScripts] + openCount_[fiTypes] == 0 && !OpenConnection()) return false;
  ++openCount_[file];
  return true;
}

void TStoreSession::Close(TFileId file) {
  if (openCount_[file] == 0) return;
  --openCount_[file];
  if (openCount_[fiScripts] + openCount_[fiTypes] == 0) {
    if (db_.InTransaction()) Rollback();
    db_.Close();
    runMark_ = TRunMark();  // a clean end
  }
}

// What the opening of one file knows as it goes from state to state: what it has done and
// found so far, and the connection of its own that looks at the file. Each step is a
// function of its own that returns the next state.
struct TStoreSession::TOpening {
  TOpening(TStoreSession& s, TFileId f)
      : session(s),
        file(f),
        schema(f == fiScripts ? kScriptsSchema : kTypesSchema),
        path(s.FilePath(f)),
        checkPending(s.checkAtOpen_) {
    session.cutShort_[file] = false;
  }

  TOpenState Step(TOpenState state);
  TOpenState CheckFolder();
  TOpenState OpenProbe();
  TOpenState ReadCutShort();
  TOpenState NoDatabase();
  TOpenState RetryLock();
  TOpenState StampHeader();
  TOpenState CreateSchema();
  TOpenState RebuildKeys();
  TOpenState ConvertLayout();
  TOpenState ReadNewer();
  TOpenState RefuseFile();
  TOpenState AskWriteAccess();
  TOpenState CheckWhole();
  TOpenState NoteOtherTools();

  TSchemaProgress ProgressOf(TOpenWork work) const {
    return [this, work, label = schema.label](std::int64_t done, std::int64_t total) {
      session.listener_.OpenProgress({work, label, done, total});
    };
  }
  void Tell(TOpenStep step, std::string errorText = {}) const {
    session.listener_.OpenStep({step, schema.label, std::move(errorText)});
  }
  TOpenState Fail(TOpenStep step, std::string errorText) const {
    if (session.openWait_.cancelled) {
      Tell(osOpenCancelled);
    } else {
      Tell(step, std::move(errorText) + " (folder " + FolderName(session.config_.directory) + ")");
    }
    return stFailed;
  }

  TStoreSession& session;
  const TFileId file;
  const TFileSchema& schema;
  const std::string path;
  bool readOnly = false;
  bool unchanging = false;
  bool lockRetried = false;
  bool created = false;
  bool rebuilt = false;
  bool newerTold = false;
  bool stamped = false;
  bool checkPending;
  bool damagedReadOnly = false;  // damage was told; the file is read as far as it can be
  std::string damagedWhy;
  // The last look at the file: its connection, the engine's answer and what the look found.
  TSqliteDb probe;
  int rc = SQLITE_OK;
  TSchemaCheck check;
};

TOpenState TStoreSession::TOpening::Step(TOpenState state) {
  switch (state) {
    case stCheckFolder: return CheckFolder();
    case stOpenProbe: return OpenProbe();
    case stReadCutShort: return ReadCutShort();
    case stNoDatabase: return NoDatabase();
    case stRetryLock: return RetryLock();
    case stStampHeader: return StampHeader();
    case stCreateSchema: return CreateSchema();
    case stRebuildKeys: return RebuildKeys();
    case stConvertLayout: return ConvertLayout();
    case stReadNewer: return ReadNewer();
    case stRefuseFile: return RefuseFile();
    case stAskWriteAccess: return AskWriteAccess();
    case stCheckWhole: return CheckWhole();
    case stNoteOtherTools: return NoteOtherTools();
    case stOpened:
    case stFailed: break;
  }
  return state;
}

TOpenState TStoreSession::TOpening::CheckFolder() {
  const std::string& directory = session.config_.directory;
  if (!IsFolder(directory)) {
    return Fail(osCreateFailed, "the folder of the record files does not exist");
  }
  if (IsFolder(path)) {
    // SQLite would take it for a file it may not write, then fail with a disk I/O error.
    return Fail(osOpenFailed, "there is a folder named " +
                                  std::filesystem::path(path).filename().string() +
                                  " where the file should be");
  }
  if (const std::string problem = JournalProblem(path); !problem.empty()) {
    return Fail(osOpenFailed, problem);
  }
  if (FileExists(path) && !FolderWritable(directory)) {
    // No journal can be made beside the file, so no write of it could be: it is read as a
    // file without write access is, and said so now rather than at every save.
    Tell(osWriteDenied, "the folder cannot be written");
    readOnly = true;
    // A file in the write-ahead log's mode needs its shared-memory file to be read, which
    // cannot be made here. While no program has the file open (then neither that nor the log
    // is there) it is read as a file nobody changes.
    unchanging =
        InWriteAheadLogMode(path) && !FileExists(path + "-wal") && !FileExists(path + "-shm");
  }
  return stOpenProbe;
}

TOpenState TStoreSession::TOpening::OpenProbe() {
  check = TSchemaCheck{};
  const int flags = SQLITE_OPEN_URI | (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
  rc = probe.Open(FileUri(path, readOnly, unchanging), flags);
  if (rc == SQLITE_OK) {
    // Only a file of the earlier layout needs the collation: to be read and converted.
    RegisterKeyCollation(probe.Handle());
    session.WaitWhileOpening(probe, schema.label);
    if (session.cutShort_[file]) probe.Exec("PRAGMA writable_schema = ON");
  }
  if (rc == SQLITE_CANTOPEN && !FileExists(path) && !created) {
    // A missing file is created empty, then opened again.
    TSqliteDb maker;
    rc = maker.Open(FileUri(path, false),
                    SQLITE_OPEN_URI | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (rc == SQLITE_OK) {
      session.WaitWhileOpening(maker, schema.label);
      rc = zyn::CreateSchema(maker, schema, "main");
    }
    if (rc != SQLITE_OK) return Fail(osCreateFailed, EngineText(maker, rc));
    created = true;
    return stOpenProbe;
  }
  if (rc == SQLITE_OK) rc = CheckSchema(probe, schema, "main", check);
  if (IsBusy(rc) && session.openWait_.cancelled) return Fail(osOpenFailed, "");
  return stReadCutShort;
}

TOpenState TStoreSession::TOpening::ReadCutShort() {
  bool& cutShort = session.cutShort_[file];
  if ((rc & 0xff) == SQLITE_CORRUPT && !readOnly && !cutShort) {
    // The engine refuses a file shorter than its header says, as a cut-off copy or a full
    // disk leaves it, even for reading. Read-only, with the schema taken as it stands, what
    // is left of it can still be read; nothing is ever written through that connection.
    cutShort = true;
    readOnly = true;
    damagedWhy = EngineText(probe, rc);
    return stOpenProbe;
  }
  if (rc == SQLITE_OK && cutShort && !damagedReadOnly) {
    damagedReadOnly = true;
    const std::string why = "the file is cut short (" + damagedWhy + ")";
    if (session.SalvageAtOpen(probe, schema, path, why)) {
      cutShort = false;
      readOnly = false;
      return stOpenProbe;
    }
    session.damagedAtOpen_ = true;
    checkPending = false;  // told already; a check would only say it again
    NoteDamaged(path, why);
    Tell(osFileDamaged, why);
  }
  return stNoDatabase;
}

TOpenState TStoreSession::TOpening::NoDatabase() {
  if ((rc == SQLITE_OK && check.state == ssEmpty && !created &&
       session.HoldsNothing(probe, schema.label, path)) ||
      IsDamageCode(rc)) {
    // A file that is there but holds no database is not a first start: it may be what is
    // left of a library. It is set aside, and a new one started, only when the user says so.
    const std::string why = IsDamageCode(rc) ? EngineText(probe, rc) : "the file is empty";
    probe.Close();
    if (!session.SetAsideFileWithoutDatabase(schema, path, why)) return stFailed;
    return stOpenProbe;
  }
  return stRetryLock;
}

TOpenState TStoreSession::TOpening::RetryLock() {
  if (IsBusy(rc) && !lockRetried) {
    // Someone holds a lock; wait for it the lock-recovery time and try once more.
    lockRetried = true;
    return stOpenProbe;
  }
  return stStampHeader;
}

TOpenState TStoreSession::TOpening::StampHeader() {
  if (rc == SQLITE_OK && check.unstamped && !readOnly && !stamped) {
    // A copy of our file that lost the header's marks (as the SQLite shell's .dump makes)
    // gets them back; read-only, it is read as it is.
    stamped = true;
    session.WaitWhileOpening(probe, schema.label);
    rc = zyn::StampHeader(probe, schema, "main", ProgressOf(owRepairKeys));
    if (rc == SQLITE_OK) return stOpenProbe;
  }
  return stCreateSchema;
}

TOpenState TStoreSession::TOpening::CreateSchema() {
  if (rc == SQLITE_OK && check.state == ssEmpty && !readOnly && !created) {
    rc = zyn::CreateSchema(probe, schema, "main");
    if (rc != SQLITE_OK) return Fail(osCreateFailed, EngineText(probe, rc));
    created = true;
    return stOpenProbe;
  }
  return stRebuildKeys;
}

TOpenState TStoreSession::TOpening::RebuildKeys() {
  if (rc != SQLITE_OK || check.state != ssBadKeys || damagedReadOnly) return stConvertLayout;
  // A damaged key is rebuilt, then the file is opened again. Keys that cannot be rebuilt
  // leave the file as it was, and it is read as far as it can be.
  std::string why = rebuilt ? "the keys are still damaged after rebuilding" : "";
  if (!rebuilt) {
    Tell(osKeysDamaged);
    rc = readOnly ? SQLITE_READONLY : session.RebuildAtOpen(probe, schema, why);
    if (rc == SQLITE_OK) {
      rebuilt = true;
      return stOpenProbe;
    }
    // Another writer kept the file through the wait: a later open tries again.
    if (IsBusy(rc)) return Fail(osKeysNotRebuilt, why);
    if (readOnly) why = "its keys cannot be rebuilt in a file open for reading only";
  }
  if (!readOnly && session.SalvageAtOpen(probe, schema, path, why)) {
    rebuilt = false;  // the file in its place is a new one
    return stOpenProbe;
  }
  damagedReadOnly = true;
  session.damagedAtOpen_ = true;
  NoteDamaged(path, why);
  Tell(osFileDamaged, why);
  readOnly = true;
  return stOpenProbe;
}

TOpenState TStoreSession::TOpening::ConvertLayout() {
  if (rc == SQLITE_OK && check.state == ssEarlier && !readOnly) {
    // A file of the earlier layout is converted in one transaction, then opened again. A
    // conversion refused for want of write access goes on as a file without write access.
    session.WaitWhileOpening(probe, schema.label);
    rc = ConvertEarlierLayout(probe, schema, "main", ProgressOf(owConvert));
    if (rc == SQLITE_OK) return stOpenProbe;
  }
  if (rc == SQLITE_OK && check.state == ssEarlier) {
    return Fail(osOpenFailed,
                "the file has the layout of an earlier version and cannot be converted "
                "because it cannot be written");
  }
  return stReadNewer;
}

TOpenState TStoreSession::TOpening::ReadNewer() {
  if (rc == SQLITE_OK && check.state == ssNewer && !newerTold) {
    // A newer version's file is read as far as this version understands it, never changed.
    newerTold = true;
    Tell(osNewerVersion);
    if (!readOnly) {
      readOnly = true;
      return stOpenProbe;
    }
  }
  return stRefuseFile;
}

TOpenState TStoreSession::TOpening::RefuseFile() {
  if (rc == SQLITE_OK && check.state == ssForeign) {
    return Fail(osOpenFailed, "not a " + std::string(schema.label) + " file");
  }
  if (rc == SQLITE_OK && check.state == ssEmpty) {
    // Readable but empty and not writable: there is nothing to show and nowhere to write.
    return Fail(osOpenFailed, "the file is empty and cannot be written");
  }
  return stAskWriteAccess;
}

TOpenState TStoreSession::TOpening::AskWriteAccess() {
  const bool denied =
      (rc == SQLITE_OK && !readOnly && sqlite3_db_readonly(probe.Handle(), "main") == 1) ||
      (!readOnly &&
       (rc == SQLITE_READONLY || rc == SQLITE_PERM || (rc == SQLITE_CANTOPEN && FileExists(path))));
  if (denied) {
    // No write access; say so and go on reading.
    Tell(osWriteDenied);
    readOnly = true;
    return stOpenProbe;
  }
  // Anything else ends the program.
  if (rc != SQLITE_OK)
    return Fail(osOpenFailed, OpenFailureText(probe, rc, path, session.config_.directory));
  return stCheckWhole;
}

TOpenState TStoreSession::TOpening::CheckWhole() {
  if (!checkPending || check.state != ssOk) return stNoteOtherTools;
  if (!readOnly) {
    if (const auto problem = FoundDamaged(path)) {
      // Found damaged by an earlier session of this run: read only, as that one does.
      checkPending = false;
      session.damagedAtOpen_ = true;
      Tell(osFileDamaged, *problem);
      readOnly = true;
      return stOpenProbe;
    }
  }
  // An earlier run did not end cleanly: pages, keys and text index are checked before
  // anything is read or written.
  checkPending = false;
  std::string problem;
  session.WaitWhileOpening(probe, schema.label);
  rc = CheckIntegrity(probe, schema, "main", !readOnly, ProgressOf(owCheck), problem);
  if (rc != SQLITE_OK) return Fail(osOpenFailed, EngineText(probe, rc));
  if (!problem.empty() && !readOnly && !rebuilt) {
    // Taken for damaged keys first: they are built again from the records, and the file is
    // checked once more.
    Tell(osKeysDamaged, problem);
    rebuilt = true;
    std::string why;
    rc = session.RebuildAtOpen(probe, schema, why);
    if (rc == SQLITE_OK) {
      checkPending = true;
      return stOpenProbe;
    }
    if (IsBusy(rc)) return Fail(osKeysNotRebuilt, why);
    // The rebuild changed nothing: the file is read as it was found.
    problem += "; its keys could not be rebuilt (" + why + ")";
  }
  if (!problem.empty() && !readOnly && session.SalvageAtOpen(probe, schema, path, problem)) {
    rebuilt = false;
    return stOpenProbe;
  }
  if (!problem.empty()) {
    // More than the keys is damaged: nothing more is written into the file.
    session.damagedAtOpen_ = true;
    NoteDamaged(path, problem);
    Tell(osFileDamaged, problem);
    if (!readOnly) {
      readOnly = true;
      return stOpenProbe;
    }
  }
  return stNoteOtherTools;
}

TOpenState TStoreSession::TOpening::NoteOtherTools() {
  if (readOnly || check.state != ssOk) return stOpened;
  if (check.oldTriggers) {
    rc = ReplaceOldTriggers(probe, schema, "main", ProgressOf(owRepairKeys));
    if (rc != SQLITE_OK && !IsBusy(rc)) return Fail(osOpenFailed, EngineText(probe, rc));
  }
  // Records another tool wrote since the last open get their keys set right. When another
  // writer keeps the file longer than the wait, that waits for a later open.
  std::int64_t stale = 0;
  rc = CountStaleKeys(probe, schema, "main", stale);
  if (rc == SQLITE_OK && stale > 0) {
    session.WaitWhileOpening(probe, schema.label);
    rc = RepairStaleKeys(probe, schema, "main", ProgressOf(owRepairKeys));
  }
  if (rc != SQLITE_OK && !IsBusy(rc)) return Fail(osOpenFailed, EngineText(probe, rc));
  return stOpened;
}

// The opening steps for one file, on a connection of its own that is closed again before the
// session's connection attaches the file. Fills readOnly_[file].
bool TStoreSession::OpenFile(TFileId file) {
  TOpening opening(*this, file);
  TOpenState state = stCheckFolder;
  while (state != stOpened && state != stFailed) {
    const TOpenState next = opening.Step(state);
    assert(OpenTransitionAllowed(state, next) && "an opening step went where no step leads");
    state = next;
  }
  if (state == stFailed) return false;
  if (file == fiScripts) hasTextIndex_ = opening.check.hasTextIndex;
  readOnly_[file] = opening.readOnly;
  unchanging_[file] = opening.unchanging;
  return true;
}

bool TStoreSession::HoldsNothing(TSqliteDb& probe, const char* label, const std::string& path) {
  std::error_code ec;
  if (std::filesystem::file_size(path, ec) != 0 || ec) return false;
  // Another program may be creating the file this moment: its write lock is waited for, as
  // every wait of an open is, with the user able to stop it.
  WaitWhileOpening(probe, label);
  const bool locked = probe.Exec("BEGIN IMMEDIATE") == SQLITE_OK;
  const bool empty = std::filesystem::file_size(path, ec) == 0 && !ec;
  if (locked) probe.Exec("ROLLBACK");
  return empty;
}

bool TStoreSession::SetAsideFileWithoutDatabase(const TFileSchema& schema, const std::string& path,
                                                const std::string& why) {
  const std::string folder = " (folder " + FolderName(config_.directory) + ")";
  TOpenEvent event{osNoDatabase, schema.label, why};
  if (!listener_.SetAsideFileWithoutDatabase(event)) {
    listener_.OpenStep(
        {osOpenFailed, schema.label, why + "; it holds no library and was left as it is" + folder});
    return false;
  }
  std::string failure;
  const std::string aside = SetDamagedFileAside(path, failure);
  if (aside.empty()) {
    listener_.OpenStep({osOpenFailed, schema.label, failure + folder});
    return false;
  }
  listener_.OpenStep({osSetAside, schema.label, aside});
  return true;
}

bool TStoreSession::SalvageAtOpen(TSqliteDb& probe, const TFileSchema& schema,
                                  const std::string& path, const std::string& problem) {
  if (!listener_.SalvageDamagedFile({osFileDamaged, schema.label, problem})) return false;
  const std::string salvaged = path + ".salvaging-" + std::to_string(::getpid());
  // Left by a run of this process id that was killed while it salvaged: nothing uses it.
  std::error_code ec;
  std::filesystem::remove(salvaged, ec);
  std::filesystem::remove(salvaged + "-journal", ec);
  WaitWhileOpening(probe, schema.label);
  TCopyCount count;
  int rc = CopyRecordsInto(
      probe, schema, "main", salvaged, cmReadable,
      [&](std::int64_t done, std::int64_t total) {
        listener_.OpenProgress({owSalvage, schema.label, done, total});
      },
      count);
  // What the log holds goes into the damaged file before it is set aside: a checkpoint only
  // copies committed pages, so the file keeps all it held, as one file.
  probe.Exec("PRAGMA main.wal_checkpoint(TRUNCATE)");
  probe.Close();
  std::string failure = rc == SQLITE_OK       ? ""
                        : openWait_.cancelled ? "the wait for another program was stopped"
                                              : sqlite3_errstr(rc);
  if (failure.empty() && count.copied == 0 && count.damageMet) {
    // A new empty file would only hide the damaged one.
    failure = "no record could be read";
  }
  std::string aside;
  if (failure.empty()) aside = SetDamagedFileAside(path, failure);
  if (!aside.empty() &&
      ::renameat2(AT_FDCWD, salvaged.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
    failure = std::string("cannot put the new file in its place: ") + std::strerror(errno);
    // The damaged file goes back where it was, so that nothing is lost from sight.
    (void)::renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
    aside.clear();
  }
  if (aside.empty()) {
    std::filesystem::remove(salvaged, ec);
    listener_.OpenStep({osSalvageFailed, schema.label, failure});
    return false;
  }
  ForgetDamaged(path);
  listener_.OpenStep(
      {osSalvaged, schema.label,
       std::to_string(count.copied) + " records were saved" +
           (count.lost > 0 || count.damageMet ? ", and parts of the file could not be read" : "") +
           "; the damaged file is kept as " + aside});
  return true;
}

int TStoreSession::RebuildAtOpen(TSqliteDb& probe, const TFileSchema& schema, std::string& why) {
  WaitWhileOpening(probe, schema.label);
  TRebuildNote note;
  const int rc = zyn::RebuildKeys(
      probe, schema, "main",
      [&](std::int64_t done, std::int64_t total) {
        listener_.OpenProgress({owRebuildKeys, schema.label, done, total});
      },
      note);
  if (rc != SQLITE_OK) why = note.failure.empty() ? EngineText(probe, rc) : note.failure;
  return rc;
}

void TStoreSession::WaitWhileOpening(TSqliteDb& db, const char* file) {
  openWait_.file = file;
  db.SetBusyHandler(&TStoreSession::OnOpenBusy, this);
}

int TStoreSession::OnOpenBusy(void* session, int tries) {
  auto* self = static_cast<TStoreSession*>(session);
  TOpenWaitState& wait = self->openWait_;
  const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count();
  if (tries == 0) wait.sinceMs = now;
  const std::int64_t waited = now - wait.sinceMs;
  switch (self->listener_.OpenWaiting({wait.file, waited})) {
    case waStop: wait.cancelled = true; return 0;
    case waUsual:
      if (waited >= self->config_.lockRecoveryMs) return 0;
      break;
    case waGoOn: break;
  }
  // Short naps at first, as SQLite's own busy wait does: most locks are short.
  sqlite3_sleep(tries < 10 ? 2 : 20);
  return 1;
}

// Puts both files in the journal their file system can hold. A file opened for reading only
// keeps the journal it has.
bool TStoreSession::SetJournals() {
  const TJournalKind wanted = JournalKindFor(config_.directory, config_.journal);
  journal_ = wanted;
  for (const char* name : {"main", "types"}) {
    const bool readOnly = readOnly_[std::string(name) == "main" ? fiScripts : fiTypes];
    TJournalKind now = wanted;
    if (!readOnly && SetJournalKind(db_, name, wanted, now) != SQLITE_OK) return false;
    if (now != wanted) journal_ = jkRollback;
  }
  return true;
}

bool TStoreSession::OpenConnection() {
  // Marks that no running process holds tell of a run that ended without closing the files.
  const std::vector<std::string> left = FindLeftRunMarks(config_.directory, config_.scriptsFile);
  runMark_ = TRunMark::Hold(config_.directory, config_.scriptsFile);
  openWait_ = TOpenWaitState{};
  checkAtOpen_ = !left.empty();
  damagedAtOpen_ = false;
  const bool opened = OpenFile(fiScripts) && OpenFile(fiTypes);
  checkAtOpen_ = false;
  if (!opened) {
    runMark_ = TRunMark();
    return false;
  }
  // Checked and sound (or rebuilt): the next open need not check again. A file damaged beyond
  // its keys keeps the marks, so that the next run checks it again.
  if (!damagedAtOpen_) RemoveLeftRunMarks(left);
  const std::string scriptsPath =
      (std::filesystem::path(config_.directory) / config_.scriptsFile).string();
  const std::string typesPath =
      (std::filesystem::path(config_.directory) / config_.typesFile).string();
  TFileId failed = fiScripts;
  int rc = db_.Open(
      FileUri(scriptsPath, readOnly_[fiScripts], unchanging_[fiScripts]),
      SQLITE_OPEN_URI | (readOnly_[fiScripts] ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE));
  if (rc == SQLITE_OK) {
    WaitWhileOpening(db_, FileLabel(fiScripts));
    // A file cut short is read with its schema taken as it stands (it is open read-only).
    if (cutShort_[fiScripts] || cutShort_[fiTypes]) rc = db_.Exec("PRAGMA writable_schema = ON");
  }
  if (rc == SQLITE_OK) {
    TSqliteStmt attach(db_, "ATTACH DATABASE ?1 AS types");
    attach.BindText(1, FileUri(typesPath, readOnly_[fiTypes], unchanging_[fiTypes]));
    rc = attach.Step();
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    if (rc != SQLITE_OK) failed = fiTypes;
  }
  // FULL makes every commit durable before it is reported. With the write-ahead log a
  // transaction over both files commits file by file; the "clear" rule notes its type write
  // beside the scripts it clears, and a write a dead process left half done is finished here.
  if (rc == SQLITE_OK && !SetJournals()) rc = SQLITE_ERROR;
  if (rc == SQLITE_OK) rc = db_.Exec("PRAGMA main.synchronous=FULL");
  if (rc == SQLITE_OK) rc = db_.Exec("PRAGMA types.synchronous=FULL");
  if (rc == SQLITE_OK && !readOnly_[fiScripts] && !readOnly_[fiTypes]) {
    rc = FinishPendingTypeWrites(db_);
  }
  if (rc != SQLITE_OK) {
    std::string errorText = db_.ErrorText();
    db_.Close();
    listener_.OpenStep(openWait_.cancelled
                           ? TOpenEvent{osOpenCancelled, FileLabel(failed), {}}
                           : TOpenEvent{osOpenFailed, FileLabel(failed), std::move(errorText)});
    runMark_ = TRunMark();
    return false;
  }
  db_.SetBusyTimeout(config_.lockRecoveryMs);
  RemoveDeadSuperJournals();
  return true;
}

void TStoreSession::RemoveDeadSuperJournals() {
  if (readOnly_[fiScripts] || readOnly_[fiTypes]) return;
  // A write lock on both files: no commit across them is under way, and opening them has
  // rolled back every hot journal. When someone is writing, a later open cleans up.
  db_.SetBusyTimeout(0);
  const int rc = db_.Exec("BEGIN IMMEDIATE");
  db_.SetBusyTimeout(config_.lockRecoveryMs);
  if (rc != SQLITE_OK) return;
  // Journals a killed commit left with their headers zeroed go first: they are all that still
  // names the super journals of such a commit.
  (void)RemoveZeroedJournals(config_.directory, {config_.scriptsFile, config_.typesFile});
  (void)zyn::RemoveDeadSuperJournals(config_.directory, {config_.scriptsFile, config_.typesFile});
  Rollback();
}

TStoreResult TStoreSession::RebuildKeys(TFileId file) {
  if (auto r = WriteCheck(file); !r) return r;
  const TFileSchema& schema = file == fiScripts ? kScriptsSchema : kTypesSchema;
  const char* name = file == fiScripts ? "main" : "types";
  db_.SetBusyTimeout(config_.lockRecoveryMs);
  TRebuildNote note;
  int rc = zyn::RebuildKeys(
      db_, schema, name,
      [&](std::int64_t done, std::int64_t total) {
        listener_.OpenProgress({owRebuildKeys, schema.label, done, total});
      },
      note);
  std::string problem;
  if (rc == SQLITE_OK) rc = CheckIntegrity(db_, schema, name, true, {}, problem);
  if (rc != SQLITE_OK && (IsDamageCode(rc) || !note.failure.empty())) {
    problem = "its keys could not be rebuilt (" +
              (note.failure.empty() ? EngineText(db_, rc) : note.failure) + ")";
  } else if (rc != SQLITE_OK) {
    return EngineFailure(db_, rc);
  } else if (!problem.empty()) {
    problem = "it is still damaged after its keys were rebuilt (" + problem + ")";
  }
  if (!problem.empty()) {
    // Nothing more is written into it in this run: what can be read stays readable.
    readOnly_[file] = true;
    NoteDamaged(FilePath(file), problem);
    // The next start checks the files whole, and offers to save what can be read.
    LeaveCheckMark(config_.directory, config_.scriptsFile);
    return TStoreResult::Failure(scDamaged, "the file is damaged: " + problem);
  }
  ForgetDamaged(FilePath(file));
  if (file == fiScripts) {
    TSchemaCheck check;
    if (CheckSchema(db_, schema, name, check) == SQLITE_OK) hasTextIndex_ = check.hasTextIndex;
  }
  return TStoreResult::Success();
}

TStoreResult TStoreSession::CheckFile(TFileId file, std::string& problem) {
  problem.clear();
  if (!db_.IsOpen() || openCount_[file] == 0)
    return TStoreResult::Failure(scNotOpen, "the file is not open");
  const TFileSchema& schema = file == fiScripts ? kScriptsSchema : kTypesSchema;
  db_.SetBusyTimeout(config_.lockRecoveryMs);
  const int rc = CheckIntegrity(db_, schema, file == fiScripts ? "main" : "types", CanWrite(file),
                                {}, problem);
  if (rc != SQLITE_OK) return EngineFailure(db_, rc);
  return TStoreResult::Success();
}

void TStoreSession::SetReadAhead(bool on) {
  if (!db_.IsOpen()) return;
  db_.Exec(on ? "PRAGMA main.cache_size=-65536" : "PRAGMA main.cache_size=-2000");
}

TStoreResult TStoreSession::WriteCheck(TFileId file) const {
  if (!db_.IsOpen() || openCount_[file] == 0)
    return TStoreResult::Failure(scNotOpen, "the file is not open");
  if (readOnly_[fiScripts] || readOnly_[file]) {
    return TStoreResult::Failure(scReadOnly, "the file is open for reading only");
  }
  return TStoreResult::Success();
}

TStoreResult TStoreSession::BeginWrite(TWriteWait wait) {
  // The "clear" rule's transaction waits its own shorter time and is then cancelled; any
  // other write waits the lock-recovery time and is busy after it.
  db_.SetBusyTimeout(wait == wwClearRule ? config_.transactionWaitMs : config_.lockRecoveryMs);
  const int rc = db_.Exec("BEGIN IMMEDIATE");
  db_.SetBusyTimeout(config_.lockRecoveryMs);
  if (rc == SQLITE_OK) return TStoreResult::Success();
  if (IsBusy(rc) && wait == wwClearRule)
    return TStoreResult::Failure(scNoTransaction, db_.ErrorText());
  return EngineFailure(db_, rc);
}

TStoreResult TStoreSession::Commit() {
  const int rc = db_.Exec("COMMIT");
  if (rc == SQLITE_OK) return TStoreResult::Success();
  TStoreResult failed = EngineFailure(db_, rc);
  Rollback();
  return failed;
}

void TStoreSession::Rollback() noexcept {
  if (db_.InTransaction()) db_.Exec("ROLLBACK");
}

namespace {

const char* const kNotOpen = "the file is not open";
const char* const kChangedText = "the record was changed by another user since it was read";
const char* const kDeletedText = "the record was deleted by another user since it was read";

// Runs a statement that returns no rows; resets it at once so that it holds no lock.
TStoreResult Run(TSqliteDb& db, TSqliteStmt& s) {
  const int rc = s.Step();
  TStoreResult r = rc == SQLITE_DONE ? TStoreResult::Success() : EngineFailure(db, rc);
  s.Reset();
  return r;
}

// Reads the first row of s into rec.
template <class TRecord>
TStoreResult FetchOne(TSqliteDb& db, TSqliteStmt& s, TRecord& rec,
                      void (*read)(const TSqliteStmt&, TRecord&), const char* notFound) {
  // Outside a transaction the first step takes the read lock; inside, the lock is held.
  const int rc = db.InTransaction() ? s.Step() : s.FirstStep();
  TStoreResult r = TStoreResult::Success();
  if (rc == SQLITE_ROW) {
    read(s, rec);
    if (rec.Damaged) {
      r = TStoreResult::Failure(
          scError,
          ZYN_TRANSLATE_NOOP(
              "StoreWords",
              "the record is damaged: its fields do not match the checksum written with them"));
    }
  } else {
    r = rc == SQLITE_DONE ? TStoreResult::Failure(scNotFound, notFound) : EngineFailure(db, rc);
  }
  s.Reset();
  return r;
}

// Reads the record at id of table (our SQL) with the row reader read.
template <class TRecord>
TStoreResult FetchById(TSqliteDb& db, const char* columns, const char* table, TRowId id,
                       TRecord& rec, void (*read)(const TSqliteStmt&, TRecord&)) {
  if (!db.IsOpen()) return TStoreResult::Failure(scNotOpen, kNotOpen);
  TSqliteStmt s(db, std::string("SELECT ") + columns + " FROM " + table + " WHERE id = ?1");
  s.BindInt(1, id);
  return FetchOne(db, s, rec, read, "the record is not there any more");
}

// Binds the checksums of a record's fields as parameters `first` and first + 1 (scripts:
// fields and source) or `first` (types); 0 while checksums are off (the benchmark's measure of
// their cost), which no read checks.
void BindChecksum(TSqliteStmt& s, int first, const TScriptsRecord& rec) {
  if (!RecordChecksumsOn()) {
    s.BindInt(first, 0);
    s.BindInt(first + 1, 0);
    return;
  }
  const std::int64_t source = BytesChecksum(rec.Source);
  s.BindInt(first, ScriptChecksum(rec, source));
  s.BindInt(first + 1, source);
}

void BindChecksum(TSqliteStmt& s, int first, const TTypesRecord& rec) {
  s.BindInt(first, RecordChecksumsOn() ? TypeChecksum(rec) : 0);
}

// Binds the fields as ?1 to ?8, their key forms as ?9 to ?12 and the checksums as ?15, ?16.
void BindScript(TSqliteStmt& s, const TScriptsRecord& rec) {
  s.BindField(1, rec.Name);
  s.BindField(2, rec.Description);
  s.BindInt(3, rec.Revision);
  s.BindInt(4, rec.Date);
  s.BindField(5, rec.Script_Type);
  s.BindField(6, rec.Extension);
  s.BindField(7, rec.Source);
  s.BindInt(8, IsPlainText(rec.Source));
  s.BindText(9, KeyFold(rec.Name));
  s.BindText(10, KeyFold(rec.Description));
  s.BindText(11, KeyFold(rec.Script_Type));
  s.BindText(12, KeyFold(rec.Extension));
  BindChecksum(s, 15, rec);
}

// Binds the fields as ?1, ?2, their key forms as ?3, ?4 and the checksum as ?7.
void BindType(TSqliteStmt& s, const TTypesRecord& rec) {
  s.BindField(1, rec.Script_Type);
  s.BindField(2, rec.Extension);
  s.BindText(3, KeyFold(rec.Script_Type));
  s.BindText(4, KeyFold(rec.Extension));
  BindChecksum(s, 7, rec);
}

const char* const kInsertScript =
    "INSERT INTO main.scripts(name, description, revision, date, script_type, extension, source, "
    "plain_text, name_key, description_key, script_type_key, extension_key, version, checksum, "
    "source_checksum) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, 1, ?15, ?16)";

}  // namespace

TStoreResult TStoreSession::Transact(TWriteWait wait, const std::function<TStoreResult()>& body) {
  auto once = [&] {
    if (auto r = BeginWrite(wait); !r) return r;
    TStoreResult r = body();
    if (!r) {
      Rollback();
      return r;
    }
    return Commit();
  };
  // A write that found the files still locked after the wait is tried once more, after
  // another wait, before it is reported; it was rolled back, so it runs again whole.
  TStoreResult r = once();
  if (r.code == scBusy) r = once();
  return r;
}

TStoreResult TStoreSession::FetchScript(TRowId id, TScriptsRecord& rec) {
  return FetchById(db_, kScriptColumns, "main.scripts", id, rec, &ReadScriptRow);
}

TStoreResult TStoreSession::FetchScriptByKey(TScriptsRecord& rec) {
  if (!db_.IsOpen()) return TStoreResult::Failure(scNotOpen, kNotOpen);
  TSqliteStmt s(
      db_, std::string("SELECT ") + kScriptColumns +
               " FROM main.scripts WHERE name_key = ?1 AND revision = ?2 AND date = ?3 AND "
               "description_key = ?4 ORDER BY name_key, revision DESC, date DESC, description_key "
               "DESC, id LIMIT 1");
  s.BindText(1, KeyFold(rec.Name));
  s.BindInt(2, rec.Revision);
  s.BindInt(3, rec.Date);
  s.BindText(4, KeyFold(rec.Description));
  return FetchOne(db_, s, rec, &ReadScriptRow, "no record has this key");
}

TStoreResult TStoreSession::AddScript(TScriptsRecord& rec) {
  std::vector<TScriptsRecord> one{rec};
  TStoreResult r = AddScripts(one);
  if (r) rec = std::move(one.front());
  return r;
}

TStoreResult TStoreSession::InsertScripts(std::vector<TScriptsRecord>& recs) {
  TSqliteStmt s(db_, kInsertScript);
  for (auto& rec : recs) {
    if (rec.SourceCut)
      return TStoreResult::Failure(scError, "only the first characters of the source were read");
    rec.FitFields();
    BindScript(s, rec);
    if (auto step = Run(db_, s); !step) return step;
    rec.Id = db_.LastInsertRowId();
    rec.Version = 1;
  }
  return TStoreResult::Success();
}

TStoreResult TStoreSession::AddScripts(std::vector<TScriptsRecord>& recs) {
  if (auto r = WriteCheck(fiScripts); !r) return r;
  TStoreResult r = Transact(wwLockRecovery, [&] { return InsertScripts(recs); });
  if (!r) {
    for (auto& undone : recs) {
      undone.Id = 0;
      undone.Version = 0;
    }
  }
  return r;
}

// After a write that matched no row: tells a changed record from a deleted one.
TStoreResult TStoreSession::DiagnoseMissedWrite(TFileId file, TRowId id) {
  TSqliteStmt s(db_, file == fiScripts ? "SELECT 1 FROM main.scripts WHERE id = ?1"
                                       : "SELECT 1 FROM types.types WHERE id = ?1");
  s.BindInt(1, id);
  const int rc = s.Step();
  TStoreResult failed = EngineFailure(db_, rc);
  s.Reset();
  if (rc == SQLITE_ROW) return TStoreResult::Failure(scChanged, kChangedText);
  if (rc == SQLITE_DONE) return TStoreResult::Failure(scDeleted, kDeletedText);
  return failed;
}

// Runs a write of one record that names its id and read version; a write that matches no row
// met another writer's change or deletion.
TStoreResult TStoreSession::VersionedWrite(TFileId file, TSqliteStmt& s, TRowId id) {
  if (auto r = Run(db_, s); !r) return r;
  if (db_.Changes() != 1) return DiagnoseMissedWrite(file, id);
  return TStoreResult::Success();
}

TStoreResult TStoreSession::UpdateScript(TScriptsRecord& rec) {
  if (auto r = WriteCheck(fiScripts); !r) return r;
  // A list row holds the first characters of its source only: writing it would cut the source.
  if (rec.SourceCut)
    return TStoreResult::Failure(scError, "only the first characters of the source were read");
  TStoreResult r = Transact(wwLockRecovery, [&] {
    // What this write leaves as it was stays whole, however wide another tool wrote it.
    TScriptsRecord stored;
    if (TStoreResult read = FetchScript(rec.Id, stored); read) {
      rec.FitFieldsKeeping(stored);
    } else if (read.code == scNotFound) {
      rec.FitFields();
    } else {
      return read;
    }
    TSqliteStmt s(db_,
                  "UPDATE main.scripts SET name = ?1, description = ?2, revision = ?3, date = ?4, "
                  "script_type = ?5, extension = ?6, source = ?7, plain_text = ?8, name_key = ?9, "
                  "description_key = ?10, script_type_key = ?11, extension_key = ?12, "
                  "checksum = ?15, source_checksum = ?16, version = version + 1 "
                  "WHERE id = ?13 AND version = ?14");
    BindScript(s, rec);
    s.BindInt(13, rec.Id);
    s.BindInt(14, rec.Version);
    if (auto write = VersionedWrite(fiScripts, s, rec.Id); !write) return write;
    return KeysWritten(fiScripts, {rec.Id});
  });
  if (r) ++rec.Version;
  return r;
}

TStoreResult TStoreSession::DeleteScript(const TScriptsRecord& rec) {
  if (auto r = WriteCheck(fiScripts); !r) return r;
  return Transact(wwLockRecovery, [&] {
    TSqliteStmt s(db_, "DELETE FROM main.scripts WHERE id = ?1 AND version = ?2");
    s.BindInt(1, rec.Id);
    s.BindInt(2, rec.Version);
    return VersionedWrite(fiScripts, s, rec.Id);
  });
}

TStoreResult TStoreSession::CountRows(const char* sql, std::int64_t& count) {
  count = 0;
  if (!db_.IsOpen()) return TStoreResult::Failure(scNotOpen, kNotOpen);
  TSqliteStmt s(db_, sql);
  if (!s.Valid()) return EngineFailure(db_, s.PrepareCode());
  const int rc = s.FirstStep();
  if (rc != SQLITE_ROW) return EngineFailure(db_, rc);
  count = s.ColumnInt(0);
  return TStoreResult::Success();
}

TStoreResult TStoreSession::CountScripts(std::int64_t& count) {
  return CountRows("SELECT count(*) FROM main.scripts", count);
}

TStoreResult TStoreSession::CountTypes(std::int64_t& count) {
  return CountRows("SELECT count(*) FROM types.types", count);
}

TStoreResult TStoreSession::FetchType(TTypesRecord& rec) {
  if (!db_.IsOpen()) return TStoreResult::Failure(scNotOpen, kNotOpen);
  TSqliteStmt s(db_, std::string("SELECT ") + kTypeColumns +
                         " FROM types.types WHERE script_type_key = ?1 AND extension_key = ?2"
                         " ORDER BY script_type_key, extension_key, id LIMIT 1");
  s.BindText(1, KeyFold(rec.Script_Type));
  s.BindText(2, KeyFold(rec.Extension));
  return FetchOne(db_, s, rec, &ReadTypeRow, "no record has this key");
}

TStoreResult TStoreSession::FetchTypeById(TRowId id, TTypesRecord& rec) {
  return FetchById(db_, kTypeColumns, "types.types", id, rec, &ReadTypeRow);
}

TStoreResult TStoreSession::AddType(TTypesRecord& rec) {
  if (auto r = WriteCheck(fiTypes); !r) return r;
  TTypesRecord added = rec;
  TStoreResult r = Transact(wwLockRecovery, [&] { return InsertType(added); });
  if (r) rec = std::move(added);
  return r;
}

TStoreResult TStoreSession::InsertType(TTypesRecord& rec) {
  rec.FitFields();
  TSqliteStmt s(db_,
                "INSERT INTO types.types(script_type, extension, script_type_key, extension_key, "
                "version, checksum) VALUES (?1, ?2, ?3, ?4, 1, ?7)");
  BindType(s, rec);
  TStoreResult step = Run(db_, s);
  if (!step) return step;
  rec.Id = db_.LastInsertRowId();
  rec.Version = 1;
  return step;
}

TStoreResult TStoreSession::AddLibrary(std::vector<TTypesRecord>& types,
                                       const TScriptPieces& nextScripts) {
  if (auto r = WriteCheck(fiScripts); !r) return r;
  if (auto r = WriteCheck(fiTypes); !r) return r;
  return Transact(wwLockRecovery, [&] {
    for (TTypesRecord& type : types)
      if (auto step = InsertType(type); !step) return step;
    std::vector<TScriptsRecord> piece;
    for (bool first = true;; first = false) {
      piece.clear();
      if (auto next = nextScripts(piece, first); !next) return next;
      if (piece.empty()) return TStoreResult::Success();
      if (auto step = InsertScripts(piece); !step) return step;
    }
  });
}

// Blanks type and extension of every script of the old pair, compared as key SCR:Type does.
// Runs inside the caller's transaction. The scripts of a blank pair are blank already: writing
// them again would only make every form that holds one of them fail to save.
TStoreResult TStoreSession::ClearScriptsOfType(const TTypesRecord& old) {
  if (ClipText(old.Script_Type).empty() && ClipText(old.Extension).empty())
    return TStoreResult::Success();
  // Each script gets the checksum of its fields with the blank pair; its source is not read,
  // its source checksum stands. The scripts whose keys and checksums were right before are right
  // after it too; those another tool changed stay noted, as their other key columns (and their
  // checksums) are still to be set.
  TSqliteStmt read(db_,
                   "SELECT id, name, description, revision, date, source_checksum, "
                   "checksum IS NOT NULL AND id NOT IN (SELECT id FROM main.scripts_keys_stale) "
                   "FROM main.scripts WHERE script_type_key = ?1 AND extension_key = ?2");
  read.BindText(1, KeyFold(old.Script_Type));
  read.BindText(2, KeyFold(old.Extension));
  std::vector<std::pair<TRowId, std::optional<std::int64_t>>> cleared;
  std::vector<TRowId> sound;
  int rc;
  while ((rc = read.Step()) == SQLITE_ROW) {
    TScriptsRecord r;
    r.Name = read.ColumnText(1);
    r.Description = read.ColumnText(2);
    r.Revision = static_cast<std::int32_t>(read.ColumnInt(3));
    r.Date = static_cast<std::int32_t>(read.ColumnInt(4));
    std::optional<std::int64_t> checksum;
    if (RecordChecksumsOn() && read.ColumnType(5) != SQLITE_NULL)
      checksum = ScriptChecksum(r, read.ColumnInt(5));
    cleared.emplace_back(read.ColumnInt(0), checksum);
    if (read.ColumnInt(6) != 0) sound.push_back(read.ColumnInt(0));
  }
  TStoreResult failed = EngineFailure(db_, rc);
  read.Reset();
  if (rc != SQLITE_DONE) return failed;
  TSqliteStmt s(db_,
                "UPDATE main.scripts SET script_type = '', extension = '', script_type_key = '', "
                "extension_key = '', checksum = ?2, version = version + 1 WHERE id = ?1");
  for (const auto& [id, checksum] : cleared) {
    s.BindInt(1, id);
    if (checksum) {
      s.BindInt(2, *checksum);
    } else {
      s.BindNull(2);
    }
    if (TStoreResult r = Run(db_, s); !r) return r;
  }
  return KeysWritten(fiScripts, sound);
}

// Takes records whose key columns this session has just written off the list of records
// another tool changed (the triggers list every change of a key field). Inside the write.
TStoreResult TStoreSession::KeysWritten(TFileId file, const std::vector<TRowId>& ids) {
  TSqliteStmt s(db_, file == fiScripts ? "DELETE FROM main.scripts_keys_stale WHERE id = ?1"
                                       : "DELETE FROM types.types_keys_stale WHERE id = ?1");
  for (const TRowId id : ids) {
    s.BindInt(1, id);
    if (auto r = Run(db_, s); !r) return r;
  }
  return TStoreResult::Success();
}

// Reads the stored type of rec.Id and checks that it is still the version rec was read as.
TStoreResult TStoreSession::CheckTypeVersion(const TTypesRecord& rec, TTypesRecord& stored) {
  TStoreResult r = FetchTypeById(rec.Id, stored);
  if (r.code == scNotFound) return DiagnoseMissedWrite(fiTypes, rec.Id);
  if (!r) return r;
  if (stored.Version != rec.Version) return DiagnoseMissedWrite(fiTypes, rec.Id);
  return r;
}

TStoreResult TStoreSession::UpdateType(TTypesRecord& rec) {
  // WriteCheck refuses a type while SCRIPTS, which the write may clear, is read-only.
  if (auto r = WriteCheck(fiTypes); !r) return r;
  TTypesRecord stored;
  if (auto r = CheckTypeVersion(rec, stored); !r) return r;
  rec.FitFieldsKeeping(stored);
  // Only a change of the pair needs the transaction over both files, with its shorter wait.
  const bool pairChanged = !SameContents(stored, rec);
  TStoreResult r = Transact(pairChanged ? wwClearRule : wwLockRecovery, [&] {
    // Read again inside the transaction: the pair to clear is the one this write replaces.
    if (auto check = CheckTypeVersion(rec, stored); !check) return check;
    if (!SameContents(stored, rec)) {
      if (auto clear = ClearScriptsOfType(stored); !clear) return clear;
      if (const int rc = NotePendingTypeWrite(db_, rec, twChange); rc != SQLITE_OK)
        return EngineFailure(db_, rc);
    }
    TSqliteStmt s(db_,
                  "UPDATE types.types SET script_type = ?1, extension = ?2, script_type_key = ?3, "
                  "extension_key = ?4, checksum = ?7, version = version + 1 "
                  "WHERE id = ?5 AND version = ?6");
    BindType(s, rec);
    s.BindInt(5, rec.Id);
    s.BindInt(6, rec.Version);
    if (auto write = VersionedWrite(fiTypes, s, rec.Id); !write) return write;
    return KeysWritten(fiTypes, {rec.Id});
  });
  if (r && pairChanged) ForgetTypeNote(rec);
  if (r) ++rec.Version;
  return r;
}

TStoreResult TStoreSession::DeleteType(const TTypesRecord& rec) {
  // WriteCheck refuses a type while SCRIPTS, which the write may clear, is read-only.
  if (auto r = WriteCheck(fiTypes); !r) return r;
  TStoreResult r = Transact(wwClearRule, [&] {
    TTypesRecord stored;
    if (auto check = CheckTypeVersion(rec, stored); !check) return check;
    if (auto clear = ClearScriptsOfType(stored); !clear) return clear;
    if (const int rc = NotePendingTypeWrite(db_, rec, twDelete); rc != SQLITE_OK)
      return EngineFailure(db_, rc);
    TSqliteStmt s(db_, "DELETE FROM types.types WHERE id = ?1 AND version = ?2");
    s.BindInt(1, rec.Id);
    s.BindInt(2, rec.Version);
    return VersionedWrite(fiTypes, s, rec.Id);
  });
  if (r) ForgetTypeNote(rec);
  return r;
}

void TStoreSession::ForgetTypeNote(const TTypesRecord& rec) {
  // The whole write has committed; a note that stays (the files busy) is taken away by the
  // next open, which finds its type already past the noted version.
  (void)ForgetPendingTypeWrite(db_, rec);
}

}  // namespace zyn
