// A small RAII layer over the SQLite C API: a connection and a prepared statement whose
// values always travel as bound parameters.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "scripts/store/StoreResult.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zyn {

// Something that keeps prepared statements of a connection between calls (a statement cache).
// The connection tells it to let them go before it closes.
class TStatementHolder {
public:
  virtual void ReleaseStatements() noexcept = 0;

protected:
  ~TStatementHolder() = default;
};

// One SQLite connection, used only by the thread that opened it (SQLite does not lock it; a
// debug build checks every statement, step and close). Owns the handle. Closing first has
// every registered holder finalize its statements, so the connection really closes (SQLite
// would otherwise keep it as a zombie until the last statement goes, with its file handles
// and locks).
class TSqliteDb {
public:
  TSqliteDb() = default;
  ~TSqliteDb();
  TSqliteDb(const TSqliteDb&) = delete;
  TSqliteDb& operator=(const TSqliteDb&) = delete;
  TSqliteDb(TSqliteDb&&) = delete;
  TSqliteDb& operator=(TSqliteDb&&) = delete;

  // sqlite3_open_v2 with the given flags; returns the SQLite result code. On failure the
  // handle is closed again and ErrorText() holds the reason.
  int Open(const std::string& uri, int flags);
  void Close() noexcept;
  // Holders register for as long as they may hold statements of this connection.
  void AddHolder(TStatementHolder* holder);
  void RemoveHolder(TStatementHolder* holder) noexcept;
  // How many closes of any connection found statements left that nobody finalized (each such
  // connection lived on as a zombie): 0 unless a statement's owner outlived a close.
  [[nodiscard]] static int UnfinalizedCloses() noexcept;
  [[nodiscard]] bool IsOpen() const noexcept { return db_ != nullptr; }
  [[nodiscard]] sqlite3* Handle() const noexcept { return db_; }

  // Runs SQL text of our own (never user text); returns the SQLite result code.
  int Exec(const char* sql);
  [[nodiscard]] std::string ErrorText() const;
  void SetBusyTimeout(int ms) noexcept;
  // Hands every wait for a lock to handler instead (sqlite3_busy_handler): it answers whether to
  // try again. Until the next SetBusyTimeout.
  void SetBusyHandler(int (*handler)(void* context, int tries), void* context) noexcept;
  [[nodiscard]] std::int64_t LastInsertRowId() const noexcept;
  [[nodiscard]] int Changes() const noexcept;
  [[nodiscard]] bool InTransaction() const noexcept;
  // Rows this connection changed in the record files: its changes less those of its own
  // scratch tables, which tell nothing of the records.
  [[nodiscard]] std::int64_t RecordChanges() const noexcept;
  void AddScratchChanges(std::int64_t rows) noexcept { scratchChanges_ += rows; }
  // The keys a reader walked and found sound on this connection, each with the version of the
  // records the walk saw (a reader's own measure); a close forgets them. Another reader of the
  // same key need not walk it again while that version holds.
  void NoteKeyChecked(const std::string& key, std::int64_t version);
  [[nodiscard]] bool KeyCheckedAt(const std::string& key, std::int64_t version) const;
  // In a debug build, stops the program when the calling thread is not the one that opened
  // the connection: two threads on one connection race inside the engine.
  void AssertOwnThread() const noexcept;

private:
  sqlite3* db_ = nullptr;
  std::thread::id owner_;
  std::string openError_;
  std::vector<TStatementHolder*> holders_;
  std::int64_t scratchChanges_ = 0;
  std::map<std::string, std::int64_t, std::less<>> checkedKeys_;
};

// One prepared statement. Bind... take 1-based parameter numbers; Step returns the SQLite
// code (SQLITE_ROW, SQLITE_DONE or an error); Reset releases the statement's read lock.
class TSqliteStmt {
public:
  TSqliteStmt() = default;
  TSqliteStmt(TSqliteDb& db, std::string_view sql);
  ~TSqliteStmt();
  TSqliteStmt(const TSqliteStmt&) = delete;
  TSqliteStmt& operator=(const TSqliteStmt&) = delete;
  TSqliteStmt(TSqliteStmt&& other) noexcept;
  TSqliteStmt& operator=(TSqliteStmt&& other) noexcept;

  [[nodiscard]] bool Valid() const noexcept { return stmt_ != nullptr; }
  [[nodiscard]] int PrepareCode() const noexcept { return prepareCode_; }

  void BindText(int index, std::string_view text);
  // A field's bytes: as text, or as a blob when they hold a NUL, so that every tool keeps all
  // of them (the SQLite shell writes a text only up to its first NUL when it dumps a file).
  // ColumnText reads both alike. Not for key columns: a blob orders after every text.
  void BindField(int index, std::string_view bytes);
  void BindInt(int index, std::int64_t value);
  void BindNull(int index);
  int Step();
  // Step for the first row of a statement outside a transaction, where SQLite takes the
  // file's read lock: a lock still refused after the connection's busy wait (the
  // lock-recovery time) is tried once more before SQLITE_BUSY is returned.
  int FirstStep();
  void Reset() noexcept;
  // Back to before the first row, keeping the bound values.
  void Rewind() noexcept;

  [[nodiscard]] std::int64_t ColumnInt(int col) const;
  [[nodiscard]] bool ColumnIsNull(int col) const;
  // The column's bytes exactly as stored (NUL characters and invalid UTF-8 included).
  [[nodiscard]] std::string ColumnText(int col) const;
  // The same bytes without a copy, valid until the statement steps or resets.
  [[nodiscard]] std::string_view ColumnView(int col) const;
  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
  [[nodiscard]] int ColumnType(int col) const;
  [[nodiscard]] int ColumnCount() const;

private:
  sqlite3_stmt* stmt_ = nullptr;
  const TSqliteDb* db_ = nullptr;  // the connection, whose thread every step is checked on
  int prepareCode_ = 0;
};

// Runs body in a write transaction (BEGIN IMMEDIATE) of db: commits when it returns SQLITE_OK,
// rolls back otherwise. Returns the SQLite code.
int InWriteTransaction(TSqliteDb& db, const std::function<int()>& body);

// Reads the current error text of a connection.
[[nodiscard]] std::string SqliteErrorText(sqlite3* db);

// SQLITE_BUSY or SQLITE_LOCKED: another connection holds a lock this one needs.
[[nodiscard]] bool IsBusyCode(int rc) noexcept;

// The failure of an engine call that returned rc: scBusy when the files stayed locked by
// someone else through the wait, scDamaged when the file is damaged, otherwise scError; with
// the engine's words.
[[nodiscard]] TStoreResult EngineFailure(const TSqliteDb& db, int rc);

}  // namespace zyn
