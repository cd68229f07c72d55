// The on-disk layout of SCRIPTS and TYPES: tables, keys (indexes with our collation) and the
// text index of the sources, with the checks that tell ours from a foreign or damaged file.
#pragma once
#include <string>

#include "scripts/store/Records.h"
#include "scripts/store/Sqlite.h"

namespace zyn {

enum TSchemaState : unsigned char {
  ssOk,       // our file, every key in place
  ssEmpty,    // an SQLite file with nothing in it yet: the schema is created
  ssBadKeys,  // our table, but a key is missing, different or damaged: rebuild the keys
  ssForeign,  // not one of our files
};

struct TFileSchema {
  const char* label;  // "Scripts", "Types"
  const char* table;  // "scripts", "types"
  int applicationId;  // marks our files
};

extern const TFileSchema kScriptsSchema;
extern const TFileSchema kTypesSchema;

// Looks at the file attached as `schemaName` of db. Returns an SQLite code; state on SQLITE_OK.
int CheckSchema(TSqliteDb& db, const TFileSchema& file, const char* schemaName, TSchemaState& state,
                bool& hasTextIndex);
// Creates the tables and keys in an empty file (inside its own write transaction; a file that
// another process has just set up is left as it is).
int CreateSchema(TSqliteDb& db, const TFileSchema& file, const char* schemaName);
// Drops and builds the keys of the file again.
int RebuildKeys(TSqliteDb& db, const TFileSchema& file, const char* schemaName);

// The columns every read selects, in the order the row readers take them.
extern const char* const kScriptColumns;
extern const char* const kTypeColumns;
void ReadScriptRow(const TSqliteStmt& s, TScriptsRecord& r);
// The columns of a list row: the source cut to its first `chars` characters, in the same
// places; the reader marks the row SourceCut.
[[nodiscard]] std::string ScriptHeaderColumns(std::size_t chars);
void ReadScriptHeaderRow(const TSqliteStmt& s, TScriptsRecord& r);
void ReadTypeRow(const TSqliteStmt& s, TTypesRecord& r);

}  // namespace zyn
