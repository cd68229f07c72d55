// Which journal the record files keep: SQLite's write-ahead log, where readers and writers do
// not wait for each other, on a local file system; the rollback journal where the file system
// cannot be trusted with the log's shared memory (network and user-space file systems).
#pragma once
#include <cstdint>
#include <string>

#include "scripts/store/Sqlite.h"

namespace zyn {

enum TJournalKind : std::uint8_t { jkWriteAheadLog, jkRollback };

// What the configuration asks for: the journal the file system can hold, or always the
// rollback journal.
enum TJournalChoice : std::uint8_t { jcByFileSystem, jcRollback };

// The journal for record files in directory: the rollback journal on a file system that
// shares files between machines or runs in user space, or that cannot be asked.
[[nodiscard]] TJournalKind JournalKindFor(const std::string& directory, TJournalChoice choice);

// Puts the file attached as schemaName of db in the journal mode of kind and tells the mode it
// is in now (the engine keeps the rollback journal when it cannot make the log's files).
// Returns an SQLite code.
int SetJournalKind(TSqliteDb& db, const char* schemaName, TJournalKind kind, TJournalKind& now);

// "write-ahead log" or "rollback journal", for messages and the benchmarks.
[[nodiscard]] const char* JournalKindName(TJournalKind kind) noexcept;

}  // namespace zyn
