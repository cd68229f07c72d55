// The on-disk layout of SCRIPTS and TYPES: tables, keys (indexes over folded key columns in
// SQLite's own binary order) and the text index of the sources, with the checks that tell ours
// from a foreign, damaged, earlier or newer file. Nothing in the layout needs code of ours, so
// any SQLite tool can read, check and write the files.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "scripts/store/Records.h"
#include "scripts/store/Sqlite.h"

namespace zyn {

// PRAGMA user_version of the files this program writes. Files of an earlier layout are
// converted when they open: version 0 (keys with the collation ZYNKEY) and version 1 (keys
// on key columns of ours, records without checksums).
inline constexpr int kSchemaVersion = 2;

enum TSchemaState : unsigned char {
  ssOk,       // our file, every key in place
  ssEmpty,    // an SQLite file with nothing in it yet: the schema is created
  ssBadKeys,  // our table, but a key is missing, different or damaged: rebuild the keys
  ssForeign,  // not one of our files
  ssEarlier,  // our file in the earlier layout: convert it
  ssNewer,    // our file, written by a newer version: read it, never change it
};

struct TFileSchema {
  const char* label;  // "Scripts", "Types"
  const char* table;  // "scripts", "types"
  int applicationId;  // marks our files
};

extern const TFileSchema kScriptsSchema;
extern const TFileSchema kTypesSchema;

// Told the records done so far and the records in all.
using TSchemaProgress = std::function<void(std::int64_t done, std::int64_t total)>;

// What a look at a file found.
struct TSchemaCheck {
  TSchemaState state = ssOk;
  bool hasTextIndex = false;  // the text index is in place and can be used
  // Our layout without our marks in the file's header (application_id, user_version): a copy
  // made with the SQLite shell's .dump, which does not carry them. StampHeader restores them.
  bool unstamped = false;
  // A trigger that notes other tools' writes has the text of an earlier version: ReplaceOldTriggers.
  bool oldTriggers = false;
};

// Looks at the file attached as `schemaName` of db. Returns an SQLite code; check on SQLITE_OK.
int CheckSchema(TSqliteDb& db, const TFileSchema& file, const char* schemaName,
                TSchemaCheck& check);
// Writes our marks into the file's header, and every record's key columns from its fields: the
// tool that copied the file may have cut a key text short at a NUL.
int StampHeader(TSqliteDb& db, const TFileSchema& file, const char* schemaName,
                const TSchemaProgress& progress);
// Creates the tables and keys in an empty file (inside its own write transaction; a file that
// another process has just set up is left as it is).
int CreateSchema(TSqliteDb& db, const TFileSchema& file, const char* schemaName);
// What a key rebuild left beside the file, and why it failed when the engine did not say.
struct TRebuildNote {
  std::string damagedCopy;  // the file as it was found, kept when the rebuild changed it
  std::string failure;      // empty unless the rebuild could not begin
};
// Drops and builds the keys of the file again, key columns and text index included, in one
// transaction; keys too damaged to be dropped are built on a copy of the records, which then
// replaces the file's pages in one transaction. No other writer runs meanwhile. A copy of the
// file as it was is made before anything changes and kept when the rebuild succeeds; when it
// fails, the file is as it was and no copy is left.
int RebuildKeys(TSqliteDb& db, const TFileSchema& file, const char* schemaName,
                const TSchemaProgress& progress, TRebuildNote& note);
// Replaces the triggers whose text differs from this version's, sets right the records the old
// triggers noted, then sets the key columns and missing checksums of every record whose
// columns its fields do not make, in one transaction.
int ReplaceOldTriggers(TSqliteDb& db, const TFileSchema& file, const char* schemaName,
                       const TSchemaProgress& progress);
// The number of records another tool wrote since the store last set their keys right.
int CountStaleKeys(TSqliteDb& db, const TFileSchema& file, const char* schemaName,
                   std::int64_t& count);
// Sets the key columns of those records from their fields, in one transaction; each record
// repaired counts as written (its version goes up), since another tool changed it.
int RepairStaleKeys(TSqliteDb& db, const TFileSchema& file, const char* schemaName,
                    const TSchemaProgress& progress);
// Converts a file of an earlier layout to this one in one transaction: every record kept with
// its position and version and given its checksums, the text index kept. db must have the
// collation ZYNKEY.
int ConvertEarlierLayout(TSqliteDb& db, const TFileSchema& file, const char* schemaName,
                         const TSchemaProgress& progress);

// Checks the file's pages, its keys against its records and, for scripts on a writable file,
// the text index against the sources. problem is empty when everything is sound, else the
// first faults found. Told the work done as a share of `records` (an estimate: SQLite does
// not say how far its check has come). Returns an SQLite code; a file too damaged to check
// returns SQLITE_OK with the engine's words in problem.
int CheckIntegrity(TSqliteDb& db, const TFileSchema& file, const char* schemaName, bool writable,
                   const TSchemaProgress& progress, std::string& problem);

// Whether the text index can be trusted with this source (it reads UTF-8 and stops at NUL).
[[nodiscard]] bool IsPlainText(std::string_view source);

// The columns every read selects, in the order the row readers take them.
extern const char* const kScriptColumns;
extern const char* const kTypeColumns;
// A whole record, every field and the source checked against the checksums written with them
// (a fetch for a form, an export or a copy).
// Where kScriptColumns holds the source.
inline constexpr int kScriptSourceColumn = 7;
void ReadScriptRow(const TSqliteStmt& s, TScriptsRecord& r);
// A whole record of a page, with the checksums written for it: its fields are left
// FieldsUnchecked for the page to check (CheckFields), its source SourceUnchecked for whoever
// hands it on (a page may be read through without any source being looked at).
void ReadScriptPageRow(const TSqliteStmt& s, TScriptsRecord& r);
// Id, name, description, revision, date, type and extension from columns 0 to 6.
void ReadScriptFixedFields(const TSqliteStmt& s, TScriptsRecord& r);
// The columns of a list row: the source cut to its first `chars` characters, in the same
// places; the reader marks the row SourceCut and, as ReadScriptPageRow, FieldsUnchecked.
[[nodiscard]] std::string ScriptHeaderColumns(std::size_t chars);
void ReadScriptHeaderRow(const TSqliteStmt& s, TScriptsRecord& r);
void ReadTypeRow(const TSqliteStmt& s, TTypesRecord& r);

}  // namespace zyn
