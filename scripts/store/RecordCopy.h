// The records of a record file copied into a new file of this layout, read through the
// table alone (never through a key, which may be what is damaged): the whole file for a key
// rebuild, or every record that can still be read for a salvage. The keys and the text index
// of the new file are made from the records copied.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "scripts/store/Schema.h"
#include "scripts/store/Sqlite.h"

namespace zyn {

enum TCopyMode : std::uint8_t {
  cmWhole,     // every record, or the copy fails with the engine's code
  cmReadable,  // every record that can be read; damaged stretches are passed over
};

struct TCopyCount {
  std::int64_t copied = 0;  // records in the new file
  std::int64_t lost = 0;    // records a key names that could not be read
  bool damageMet = false;   // a stretch of the file could not be read
};

// Creates the new file newPath (which must not exist; it gets the permissions of the file)
// and copies the records of the file attached as schemaName of source into it. Returns an
// SQLite code; on failure newPath is removed again.
int CopyRecordsInto(TSqliteDb& source, const TFileSchema& file, const char* schemaName,
                    const std::string& newPath, TCopyMode mode, const TSchemaProgress& progress,
                    TCopyCount& count);

// The counter that changes whenever a commit of any connection reaches the file attached as
// schemaName of db, as this connection last read it.
[[nodiscard]] unsigned DataVersion(TSqliteDb& db, const char* schemaName);

// Replaces every page of the file attached as schemaName of db by the pages of the file at
// from, in one write transaction of that file (under either journal): it ends with all of them
// or with none. SQLITE_BUSY, and nothing replaced, when the file's data version is no longer
// dataVersion once the write lock is taken (another writer committed meanwhile).
int ReplacePages(TSqliteDb& db, const char* schemaName, const std::string& from,
                 unsigned dataVersion);

// Builds the keys and text index of the file anew on a copy: the records go into a new file
// beside it, which then gives its pages to the file. For a file whose damaged keys cannot
// even be dropped. letGo ends the write transaction that keeps other writers out while the
// records are copied (the pages can be replaced only outside one) and returns an SQLite code.
// Returns an SQLite code; on failure the file is as it was (SQLITE_BUSY when another writer
// committed between letGo and the replacement).
int RebuildOnCopy(TSqliteDb& db, const TFileSchema& file, const char* schemaName,
                  const TSchemaProgress& progress, const std::function<int()>& letGo);

}  // namespace zyn
