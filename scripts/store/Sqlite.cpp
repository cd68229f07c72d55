// The RAII layer over SQLite's C API.
#include "scripts/store/Sqlite.h"

#include <sqlite3.h>

#include <atomic>
#include <cassert>
#include <utility>

namespace zyn {

// A null handle gives fixed words instead of a call into SQLite, and a null message becomes an
// empty string, so the result can be built in both cases.
std::string SqliteErrorText(sqlite3* db) {
  const char* msg = db ? sqlite3_errmsg(db) : "no connection";
  return msg ? msg : "";
}

bool IsBusyCode(int rc) noexcept {
  return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

TStoreResult EngineFailure(const TSqliteDb& db, int rc) {
  std::string text = db.IsOpen() ? db.ErrorText() : std::string();
  // SQLite's message is "not an error" when the connection's last call succeeded, so the text of
  // rc itself is used then.
  if (text.empty() || text == "not an error") text = sqlite3_errstr(rc);
  // The low byte holds the primary code: an extended code such as 267 (11 + 256) still counts as
  // SQLITE_CORRUPT, which is 11.
  if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB)
    return TStoreResult::Failure(scDamaged, "the file is damaged (" + text + ")");
  if (!IsBusyCode(rc)) return TStoreResult::Failure(scError, std::move(text));
  return TStoreResult::Failure(
      scBusy,
      "the file stayed locked by another program or window through the wait (" + text + ")");
}

int InWriteTransaction(TSqliteDb& db, const std::function<int()>& body) {
  // IMMEDIATE takes the write lock before body runs, so a busy file is met here, with nothing to
  // undo.
  int rc = db.Exec("BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return rc;
  rc = body();
  if (rc == SQLITE_OK) rc = db.Exec("COMMIT");
  // A COMMIT refused as busy leaves the transaction open, so it is rolled back too. The result of
  // ROLLBACK is dropped, and the caller gets the first failure.
  if (rc != SQLITE_OK) db.Exec("ROLLBACK");
  return rc;
}

TSqliteDb::~TSqliteDb() {
  Close();
}

int TSqliteDb::Open(const std::string& uri, int flags) {
  // The old connection is closed before owner_ changes, because Close checks the calling thread
  // against the old owner.
  Close();
  openError_.clear();
  scratchChanges_ = 0;
  // A connection belongs to one thread (every window and worker opens its own), so SQLite's
  // lock around each call on it only costs time: a page of fifty rows makes hundreds of calls.
  owner_ = std::this_thread::get_id();
  const int rc = sqlite3_open_v2(uri.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails. Its message must be copied before
    // the handle is closed.
    openError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close_v2(db_);
    db_ = nullptr;
  } else {
    // With extended codes off, later calls return primary codes, which IsBusyCode compares whole.
    sqlite3_extended_result_codes(db_, 0);
  }
  return rc;
}

namespace {
// Atomic because connections on different threads may close at the same time.
std::atomic<int> unfinalizedCloses{0};
}  // namespace

void TSqliteDb::Close() noexcept {
  checkedKeys_.clear();
  if (!db_) return;
  AssertOwnThread();
  // A holder must not add or remove holders from within this call, since that would change the
  // vector being walked. Holders stay registered after the close.
  for (TStatementHolder* h : holders_) h->ReleaseStatements();
  if (sqlite3_close(db_) == SQLITE_BUSY) {
    // A statement outlived its cache: the handle goes when that statement does.
    ++unfinalizedCloses;
    sqlite3_close_v2(db_);
  }
  db_ = nullptr;
}

// The pointer is not owned: a holder must remove itself before it is destroyed, or Close would
// call a dead object.
void TSqliteDb::AddHolder(TStatementHolder* holder) {
  holders_.push_back(holder);
}

void TSqliteDb::RemoveHolder(TStatementHolder* holder) noexcept {
  std::erase(holders_, holder);
}

int TSqliteDb::UnfinalizedCloses() noexcept {
  return unfinalizedCloses.load();
}

void TSqliteDb::AssertOwnThread() const noexcept {
  // A closed connection passes on any thread, so Close and the destructor may run anywhere once
  // db_ is null.
  assert((db_ == nullptr || std::this_thread::get_id() == owner_) &&
         "a connection is used only on the thread that opened it");
}

int TSqliteDb::Exec(const char* sql) {
  AssertOwnThread();
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

std::string TSqliteDb::ErrorText() const {
  return db_ ? SqliteErrorText(db_) : openError_;
}

void TSqliteDb::SetBusyTimeout(int ms) noexcept {
  // SQLite keeps one busy handler per connection, so a timeout replaces a handler and the reverse.
  // Without an open connection the call does nothing.
  if (db_) sqlite3_busy_timeout(db_, ms);
}

void TSqliteDb::SetBusyHandler(int (*handler)(void*, int), void* context) noexcept {
  if (db_) sqlite3_busy_handler(db_, handler, context);
}

std::int64_t TSqliteDb::LastInsertRowId() const noexcept {
  return sqlite3_last_insert_rowid(db_);
}

int TSqliteDb::Changes() const noexcept {
  // SQLite keeps this count until the next INSERT, UPDATE or DELETE completes, so read it straight
  // after the write it concerns.
  return sqlite3_changes(db_);
}

bool TSqliteDb::InTransaction() const noexcept {
  return db_ && !sqlite3_get_autocommit(db_);
}

void TSqliteDb::NoteKeyChecked(const std::string& key, std::int64_t version) {
  checkedKeys_[key] = version;
}

bool TSqliteDb::KeyCheckedAt(const std::string& key, std::int64_t version) const {
  const auto it = checkedKeys_.find(key);
  // Only the same version counts: a key noted at 7 is unchecked at 8, and also at 6.
  return it != checkedKeys_.end() && it->second == version;
}

std::int64_t TSqliteDb::RecordChanges() const noexcept {
  // With 12 changes in total and 5 noted as scratch, the answer is 7.
  return db_ ? sqlite3_total_changes64(db_) - scratchChanges_ : 0;
}

TSqliteStmt::TSqliteStmt(TSqliteDb& db, std::string_view sql) : db_(&db) {
  db.AssertOwnThread();
  prepareCode_ =
      sqlite3_prepare_v2(db.Handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
  if (prepareCode_ != SQLITE_OK) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
}

TSqliteStmt::~TSqliteStmt() {
  sqlite3_finalize(stmt_);
}

TSqliteStmt::TSqliteStmt(TSqliteStmt&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)),
      db_(std::exchange(other.db_, nullptr)),
      prepareCode_(other.prepareCode_) {}

TSqliteStmt& TSqliteStmt::operator=(TSqliteStmt&& other) noexcept {
  // Without this test, moving a statement onto itself would finalize it and then keep the dead
  // pointer.
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
    db_ = std::exchange(other.db_, nullptr);
    prepareCode_ = other.prepareCode_;
  }
  return *this;
}

void TSqliteStmt::BindText(int index, std::string_view text) {
  // SQLITE_TRANSIENT: SQLite takes its own copy, so the caller's buffer may go away.
  sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void TSqliteStmt::BindField(int index, std::string_view bytes) {
  if (bytes.find('\0') == std::string_view::npos) {
    BindText(index, bytes);
  } else {
    sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
  }
}

void TSqliteStmt::BindInt(int index, std::int64_t value) {
  sqlite3_bind_int64(stmt_, index, value);
}

void TSqliteStmt::BindNull(int index) {
  sqlite3_bind_null(stmt_, index);
}

int TSqliteStmt::Step() {
  if (db_ != nullptr) db_->AssertOwnThread();
  return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE;
}

int TSqliteStmt::FirstStep() {
  int rc = Step();
  if (IsBusyCode(rc)) {
    // Rewind keeps the bound values, so the second try runs the same query. No row has been
    // returned yet, so none is repeated.
    Rewind();
    rc = Step();
  }
  return rc;
}

void TSqliteStmt::Rewind() noexcept {
  if (stmt_) sqlite3_reset(stmt_);
}

void TSqliteStmt::Reset() noexcept {
  if (stmt_) {
    sqlite3_reset(stmt_);
    // sqlite3_reset leaves bindings in place; clearing them keeps one run's values out of the
    // next.
    sqlite3_clear_bindings(stmt_);
  }
}

std::int64_t TSqliteStmt::ColumnInt(int col) const {
  return sqlite3_column_int64(stmt_, col);
}

bool TSqliteStmt::ColumnIsNull(int col) const {
  // Ask this before reading the column as text: SQLite leaves the type undefined after a
  // conversion.
  return sqlite3_column_type(stmt_, col) == SQLITE_NULL;
}

std::string TSqliteStmt::ColumnText(int col) const {
  const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, col));
  // The length is asked after the blob call, so it fits the bytes that call returned. NULL and an
  // empty value both come back as an empty string.
  const int n = sqlite3_column_bytes(stmt_, col);
  return p ? std::string(p, static_cast<std::size_t>(n)) : std::string();
}

std::string_view TSqliteStmt::ColumnView(int col) const {
  const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, col));
  const int n = sqlite3_column_bytes(stmt_, col);
  return p ? std::string_view(p, static_cast<std::size_t>(n)) : std::string_view();
}

int TSqliteStmt::ColumnType(int col) const {
  return sqlite3_column_type(stmt_, col);
}

int TSqliteStmt::ColumnCount() const {
  return sqlite3_column_count(stmt_);
}

}  // namespace zyn
