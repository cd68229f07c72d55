// A window's session on the record files SCRIPTS and TYPES: its own SQLite connection with
// both files attached (so that the "clear" rule commits over both at once), counted opens,
// and the keyed operations the windows need.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scripts/store/JournalMode.h"
#include "scripts/store/KeysetReader.h"
#include "scripts/store/OpenSteps.h"
#include "scripts/store/Records.h"
#include "scripts/store/RunMarks.h"
#include "scripts/store/Sqlite.h"
#include "scripts/store/StoreResult.h"

namespace zyn {

struct TFileSchema;

enum TFileId : std::uint8_t { fiScripts = 0, fiTypes = 1 };

// Where the files live and how long to wait for locks.
struct TStoreConfig {
  std::string directory = ".";                 // the working directory by default
  std::string scriptsFile = "SCRIPTS.sqlite";  // SCRIPTS, with the engine's extension
  std::string typesFile = "TYPES.sqlite";      // TYPES
  int lockRecoveryMs = 10000;                  // wait for another writer's lock
  int transactionWaitMs = 2000;                // wait to start the "clear" transaction
  TReadPieces readPieces;                      // how long one statement of a long read may run
  TJournalChoice journal = jcByFileSystem;     // the write-ahead log where it can be held
};

// Names of the files and keys for messages ("%File").
[[nodiscard]] const char* FileLabel(TFileId file) noexcept;  // "Scripts", "Types"

// Key descriptions for messages.
inline constexpr const char* kKeyScrType = "By Type";
inline constexpr const char* kKeyScrScriptName = "SCR:Script_Name";
inline constexpr const char* kKeyTypType = "By Type";

// One window's session. Not thread-safe: a session belongs to one thread (a worker thread
// takes a session of its own). Every write starts with BEGIN IMMEDIATE and waits for locks,
// so another session or process never makes it fail with "database is locked" inside the
// waits of TStoreConfig.
class TStoreSession {
public:
  TStoreSession(TStoreConfig config, TOpenListener& listener);
  ~TStoreSession();
  TStoreSession(const TStoreSession&) = delete;
  TStoreSession& operator=(const TStoreSession&) = delete;
  TStoreSession(TStoreSession&&) = delete;
  TStoreSession& operator=(TStoreSession&&) = delete;

  // Counted open: the first open of the session really opens, walking the opening steps
  // (create a missing file, rebuild damaged keys, fall back to read-only) and telling the
  // listener each step that the user should hear of. False after a failing step. After a
  // run that did not end cleanly (its mark is still in the data folder) every file is first
  // checked whole; damaged keys are rebuilt, a file damaged beyond them opens read-only.
  // The connection always holds both files, so opening either may create the other empty.
  [[nodiscard]] bool Open(TFileId file);
  // Counted close: the last close really closes the connection.
  void Close(TFileId file);
  [[nodiscard]] int OpenCount(TFileId file) const noexcept;
  [[nodiscard]] bool IsReadOnly(TFileId file) const noexcept;
  // Whether writes of the file can be made: it is open, and neither it nor SCRIPTS (which a
  // write of a type may clear) is open for reading only.
  [[nodiscard]] bool CanWrite(TFileId file) const noexcept;

  // --- SCRIPTS ---------------------------------------------------------------------------
  // Reads the record at rec.Id into rec (scNotFound when it is gone).
  TStoreResult FetchScript(TRowId id, TScriptsRecord& rec);
  // Fetch by key SCR:Script_Name: the first record in key order whose name, revision, date and
  // description equal those in rec (text compared as the key does).
  TStoreResult FetchScriptByKey(TScriptsRecord& rec);
  // Adds rec (fields cut to width); fills rec.Id and rec.Version.
  TStoreResult AddScript(TScriptsRecord& rec);
  // Adds every record in one transaction: all of them or, on failure, none. Fills Id and
  // Version of each. For bulk loads.
  TStoreResult AddScripts(std::vector<TScriptsRecord>& recs);
  // Writes rec back over the record at rec.Id only when its stored Version still equals
  // rec.Version: scChanged when another writer got there first, scDeleted when it is gone.
  // On success rec.Version is the new version.
  TStoreResult UpdateScript(TScriptsRecord& rec);
  // Deletes the record at rec.Id when its Version is still rec.Version (scChanged otherwise;
  // scDeleted when it was already gone).
  TStoreResult DeleteScript(const TScriptsRecord& rec);
  // The number of records into count (0 on failure); a count the engine could not make is a
  // failure of its own, never an empty file.
  TStoreResult CountScripts(std::int64_t& count);

  // --- TYPES -----------------------------------------------------------------------------
  // Fetch by key TYP:Type: the first record in key order whose type and extension equal those
  // in rec, compared as the key does (case and trailing blanks ignored).
  TStoreResult FetchType(TTypesRecord& rec);
  TStoreResult FetchTypeById(TRowId id, TTypesRecord& rec);
  TStoreResult AddType(TTypesRecord& rec);
  // Writes the type back (same version check as UpdateScript). When its type or extension
  // differ from the stored ones, blanks type and extension of every script of the old pair in
  // the same transaction (the "clear" rule), started within transactionWaitMs.
  // scNoTransaction when it could not be started; on any failure nothing changes.
  TStoreResult UpdateType(TTypesRecord& rec);
  // Deletes the type and blanks type and extension of its scripts in one transaction.
  TStoreResult DeleteType(const TTypesRecord& rec);
  TStoreResult CountTypes(std::int64_t& count);

  // Builds the keys of the file again from its records, then checks the whole file: for a
  // file an operation found damaged (scDamaged). Progress goes to the open listener as
  // owRebuildKeys. scDamaged when the records themselves are damaged: the file is then as it
  // was, and this session and the later ones of the run only read it.
  TStoreResult RebuildKeys(TFileId file);

  // Checks the whole file: its pages, its keys against its records and, on a file that can be
  // written, the text index against the sources. problem is empty when nothing is wrong, else
  // what was found. Writes nothing; a failure means the check could not be made.
  TStoreResult CheckFile(TFileId file, std::string& problem);

  // Adds the types and the scripts that nextScripts hands over, a piece at a time until it
  // hands over none, in one transaction over both files: all of them or, on failure, none.
  // Every field is kept (cut to its width, as every write does); the records get positions of
  // their own. nextScripts is told first = true when the transaction starts (again) and must
  // then begin from its first piece.
  using TScriptPieces = std::function<TStoreResult(std::vector<TScriptsRecord>& piece, bool first)>;
  TStoreResult AddLibrary(std::vector<TTypesRecord>& types, const TScriptPieces& nextScripts);

  // Switches sequential read-ahead (larger page cache) on or off; results do not change.
  void SetReadAhead(bool on);

  // The connection, for the views of this session. Valid while any file is open.
  [[nodiscard]] TSqliteDb& Db() noexcept { return db_; }
  [[nodiscard]] const TStoreConfig& Config() const noexcept { return config_; }
  [[nodiscard]] bool HasTextIndex() const noexcept { return hasTextIndex_; }
  // The journal both files keep while the connection is open.
  [[nodiscard]] TJournalKind Journal() const noexcept { return journal_; }

private:
  bool OpenConnection();
  [[nodiscard]] std::string FilePath(TFileId file) const;
  bool SetJournals();
  // While a file opens, every wait for a lock asks the listener whether to go on.
  void WaitWhileOpening(TSqliteDb& db, const char* file);
  static int OnOpenBusy(void* session, int tries);
  // The opening steps of one file (OpenStates.h); the state they share.
  struct TOpening;
  bool OpenFile(TFileId file);
  // Whether the file at path is there with nothing in it, also once no one writes it.
  bool HoldsNothing(TSqliteDb& probe, const char* label, const std::string& path);
  // Asks the listener whether a file that holds no database may be set aside for a new one;
  // true when it was set aside.
  bool SetAsideFileWithoutDatabase(const TFileSchema& schema, const std::string& path,
                                   const std::string& why);
  // Offers to save what can be read of a damaged file into a new file in its place (the
  // damaged one set aside); true when that was done. Closes the probe when asked.
  bool SalvageAtOpen(TSqliteDb& probe, const TFileSchema& schema, const std::string& path,
                     const std::string& problem);
  // Rebuilds the keys of the file a probe has open; why holds the reason when it fails. Like
  // the salvage and the look at an empty file, it waits for locks as the open does.
  int RebuildAtOpen(TSqliteDb& probe, const TFileSchema& schema, std::string& why);
  void RemoveDeadSuperJournals();
  TStoreResult WriteCheck(TFileId file) const;
  enum TWriteWait : std::uint8_t { wwLockRecovery, wwClearRule };
  TStoreResult BeginWrite(TWriteWait wait);
  TStoreResult CountRows(const char* sql, std::int64_t& count);
  TStoreResult Commit();
  void Rollback() noexcept;
  // Runs body in a write transaction started within the wait: commits when it succeeds, rolls
  // back when it fails; a busy failure is tried once more.
  TStoreResult Transact(TWriteWait wait, const std::function<TStoreResult()>& body);
  TStoreResult VersionedWrite(TFileId file, TSqliteStmt& write, TRowId id);
  TStoreResult ClearScriptsOfType(const TTypesRecord& old);
  TStoreResult DiagnoseMissedWrite(TFileId file, TRowId id);
  TStoreResult CheckTypeVersion(const TTypesRecord& rec, TTypesRecord& stored);
  void ForgetTypeNote(const TTypesRecord& rec);
  TStoreResult KeysWritten(TFileId file, const std::vector<TRowId>& ids);
  // Inserts, inside the caller's transaction; fills Id and Version.
  TStoreResult InsertScripts(std::vector<TScriptsRecord>& recs);
  TStoreResult InsertType(TTypesRecord& rec);

  TStoreConfig config_;
  TOpenListener& listener_;
  TSqliteDb db_;
  int openCount_[2] = {0, 0};
  bool readOnly_[2] = {false, false};
  // Files the engine reads only with the schema taken as it stands (cut short): read-only.
  bool cutShort_[2] = {false, false};
  // Read as files nobody changes: in the log's mode in a folder that cannot be written.
  bool unchanging_[2] = {false, false};
  bool hasTextIndex_ = false;
  TJournalKind journal_ = jkRollback;
  struct TOpenWaitState {
    std::string file;
    std::int64_t sinceMs = 0;  // on the steady clock, when the present wait began
    bool cancelled = false;    // the listener stopped a wait of this open
  } openWait_;
  // This process's mark in the data folder while the connection is open; at the open after
  // a run that left its mark, every file is checked (checkAtOpen_).
  TRunMark runMark_;
  bool checkAtOpen_ = false;
  bool damagedAtOpen_ = false;
};

}  // namespace zyn
