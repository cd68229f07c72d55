// Tables, keys and text index of the record files, the checks made when a file opens, and the
// work that sets keys right: rebuilding, repairing after other tools, converting the earlier
// layout.
#include "scripts/store/Schema.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/TextCodec.h"
#include "scripts/store/Collation.h"
#include "scripts/store/DamagedCopy.h"
#include "scripts/store/RecordChecksum.h"
#include "scripts/store/RecordCopy.h"

namespace zyn {

const TFileSchema kScriptsSchema{"Scripts", "scripts", 0x5A594E53};  // "ZYNS"
const TFileSchema kTypesSchema{"Types", "types", 0x5A594E54};        // "ZYNT"

const char* const kScriptColumns =
    "id, name, description, revision, date, script_type, extension, source, version, checksum, "
    "source_checksum";
const char* const kTypeColumns = "id, script_type, extension, version, checksum";

bool IsPlainText(std::string_view source) {
  return source.find('\0') == std::string_view::npos && IsValidUtf8(source);
}

namespace {

// A checksum column: NULL (a row another tool wrote, not yet noted) checks nothing. Every row
// of a page reads two, so the type is asked only of a 0, which is how NULL reads as a number.
std::optional<std::int64_t> ChecksumColumn(const TSqliteStmt& s, int col) {
  const std::int64_t value = s.ColumnInt(col);
  if (value == 0 && s.ColumnIsNull(col)) return std::nullopt;
  return value;
}

}  // namespace

void ReadScriptFixedFields(const TSqliteStmt& s, TScriptsRecord& r) {
  r.Id = s.ColumnInt(0);
  r.Name = s.ColumnText(1);
  r.Description = s.ColumnText(2);
  r.Revision = static_cast<std::int32_t>(s.ColumnInt(3));
  r.Date = static_cast<std::int32_t>(s.ColumnInt(4));
  r.Script_Type = s.ColumnText(5);
  r.Extension = s.ColumnText(6);
}

namespace {

void ReadScriptFields(const TSqliteStmt& s, TScriptsRecord& r) {
  ReadScriptFixedFields(s, r);
  r.Source = s.ColumnText(7);
  r.Version = s.ColumnInt(8);
}

// Takes the checksums written with the record, to be checked later: its fields' checksum,
// which takes in the checksum written for the source, and the source's.
void TakeScriptChecksums(const TSqliteStmt& s, TScriptsRecord& r) {
  r.Damaged = false;
  r.FieldsUnchecked = false;
  r.SourceUnchecked = false;
  r.FieldsChecksum = 0;
  r.SourceChecksum = 0;
  if (!RecordChecksumsOn()) return;
  const auto checksum = ChecksumColumn(s, 9);
  const auto sourceChecksum = ChecksumColumn(s, 10);
  if (!checksum || !sourceChecksum) return;
  r.FieldsUnchecked = true;
  r.FieldsChecksum = *checksum;
  // The head of a source that a list row holds has no checksum of its own to be checked by.
  r.SourceUnchecked = !r.SourceCut;
  r.SourceChecksum = *sourceChecksum;
}

}  // namespace

void ReadScriptRow(const TSqliteStmt& s, TScriptsRecord& r) {
  ReadScriptPageRow(s, r);
  (void)CheckSource(r);
}

void ReadScriptPageRow(const TSqliteStmt& s, TScriptsRecord& r) {
  ReadScriptFields(s, r);
  r.SourceCut = false;
  TakeScriptChecksums(s, r);
}

std::string ScriptHeaderColumns(std::size_t chars) {
  return "id, name, description, revision, date, script_type, extension, substr(source, 1, " +
         std::to_string(chars) + "), version, checksum, source_checksum";
}

void ReadScriptHeaderRow(const TSqliteStmt& s, TScriptsRecord& r) {
  ReadScriptFields(s, r);
  r.SourceCut = true;
  TakeScriptChecksums(s, r);
}

void ReadTypeRow(const TSqliteStmt& s, TTypesRecord& r) {
  r.Id = s.ColumnInt(0);
  r.Script_Type = s.ColumnText(1);
  r.Extension = s.ColumnText(2);
  r.Version = s.ColumnInt(3);
  const auto checksum = ChecksumColumn(s, 4);
  r.Damaged = RecordChecksumsOn() && checksum && TypeChecksum(r) != *checksum;
}

namespace {

struct TSchemaObject {
  const char* type;  // "index", "trigger", "table"
  const char* name;
  const char* sql;  // with @ for the schema name
};

// The tables, with # for the table's name (a conversion builds the new table beside the old).
// Each key field has its key form (KeyFold) in a column of its own, written by the store with
// every write; the source comes last so that reading the fixed fields never touches it.
const char* const kScriptsTable =
    "CREATE TABLE @.#(id INTEGER PRIMARY KEY, name TEXT NOT NULL, description TEXT NOT NULL, "
    "revision INTEGER NOT NULL, date INTEGER NOT NULL, script_type TEXT NOT NULL, "
    "extension TEXT NOT NULL, version INTEGER NOT NULL DEFAULT 1, "
    "plain_text INTEGER NOT NULL DEFAULT 0, name_key TEXT, description_key TEXT, "
    "script_type_key TEXT, extension_key TEXT, checksum INTEGER, source_checksum INTEGER, "
    "source TEXT NOT NULL)";
const char* const kTypesTable =
    "CREATE TABLE @.#(id INTEGER PRIMARY KEY, script_type TEXT NOT NULL, extension TEXT NOT NULL, "
    "version INTEGER NOT NULL DEFAULT 1, script_type_key TEXT, extension_key TEXT, "
    "checksum INTEGER)";

// The keys. The text index holds trigrams without positions: small, and enough to rule out a
// source that lacks any trigram of a phrase; the exact filter decides the rest. The tokenizer
// reads UTF-8 and stops at NUL, so a source that is not plain UTF-8 (plain_text = 0) is
// always a candidate; scripts_odd_text finds those few at once.
//
// Another tool cannot compute the key forms, so the files note what it writes: a record added
// without key columns, changed without its version going up (every write of the store raises
// it), or with any key field changed (whatever else changes with it), is listed in the table
// *_keys_stale by triggers of SQLite's own, and the store sets its keys right when it next
// opens the file. The store's own writes set the key columns and take their records off the
// list in the same transaction. A file whose triggers are those of an earlier text gets the
// current ones when it opens for writing. A tool that drops those triggers leaves the
// keys incomplete, which the next open takes for damaged keys and rebuilds.
const std::vector<TSchemaObject> kScriptsKeys = {
    {"index", "scripts_by_name",
     "CREATE INDEX @.scripts_by_name ON scripts(name_key, revision DESC, date DESC, "
     "description_key DESC, id)"},
    {"index", "scripts_by_type",
     "CREATE INDEX @.scripts_by_type ON scripts(script_type_key, extension_key, id)"},
    {"index", "scripts_odd_text",
     "CREATE INDEX @.scripts_odd_text ON scripts(id) WHERE plain_text = 0"},
    {"table", "scripts_text",
     "CREATE VIRTUAL TABLE @.scripts_text USING fts5(source, content='scripts', "
     "content_rowid='id', "
     "tokenize='trigram', detail='none')"},
    {"trigger", "scripts_text_ai",
     "CREATE TRIGGER @.scripts_text_ai AFTER INSERT ON scripts BEGIN "
     "INSERT INTO scripts_text(rowid, source) VALUES (new.id, new.source); END"},
    {"trigger", "scripts_text_ad",
     "CREATE TRIGGER @.scripts_text_ad AFTER DELETE ON scripts BEGIN "
     "INSERT INTO scripts_text(scripts_text, rowid, source) VALUES ('delete', old.id, old.source); "
     "END"},
    {"trigger", "scripts_text_au",
     "CREATE TRIGGER @.scripts_text_au AFTER UPDATE OF source ON scripts BEGIN "
     "INSERT INTO scripts_text(scripts_text, rowid, source) VALUES ('delete', old.id, old.source); "
     "INSERT INTO scripts_text(rowid, source) VALUES (new.id, new.source); END"},
    {"table", "scripts_keys_stale", "CREATE TABLE @.scripts_keys_stale(id INTEGER PRIMARY KEY)"},
    {"trigger", "scripts_keys_ai",
     "CREATE TRIGGER @.scripts_keys_ai AFTER INSERT ON scripts WHEN new.name_key IS NULL OR "
     "new.description_key IS NULL OR new.script_type_key IS NULL OR new.extension_key IS NULL "
     "BEGIN INSERT OR IGNORE INTO scripts_keys_stale(id) VALUES (new.id); END"},
    {"trigger", "scripts_keys_au",
     "CREATE TRIGGER @.scripts_keys_au AFTER UPDATE ON scripts WHEN new.version IS old.version "
     "OR new.name IS NOT old.name OR new.description IS NOT old.description "
     "OR new.script_type IS NOT old.script_type OR new.extension IS NOT old.extension "
     "BEGIN INSERT OR IGNORE INTO scripts_keys_stale(id) VALUES (new.id); END"},
    {"trigger", "scripts_sums_ai",
     "CREATE TRIGGER @.scripts_sums_ai AFTER INSERT ON scripts WHEN new.checksum IS NULL OR "
     "new.source_checksum IS NULL "
     "BEGIN INSERT OR IGNORE INTO scripts_keys_stale(id) VALUES (new.id); END"},
    {"trigger", "scripts_sums_au",
     "CREATE TRIGGER @.scripts_sums_au AFTER UPDATE ON scripts WHEN new.checksum IS old.checksum "
     "AND (new.name IS NOT old.name OR new.description IS NOT old.description OR "
     "new.revision IS NOT old.revision OR new.date IS NOT old.date OR "
     "new.script_type IS NOT old.script_type OR new.extension IS NOT old.extension OR "
     "new.source IS NOT old.source) "
     "BEGIN UPDATE scripts SET checksum = NULL, source_checksum = NULL WHERE id = new.id; "
     "INSERT OR IGNORE INTO scripts_keys_stale(id) VALUES (new.id); END"},
};
const std::vector<TSchemaObject> kTypesKeys = {
    {"index", "types_by_type",
     "CREATE INDEX @.types_by_type ON types(script_type_key, extension_key, id)"},
    {"table", "types_keys_stale", "CREATE TABLE @.types_keys_stale(id INTEGER PRIMARY KEY)"},
    {"trigger", "types_keys_ai",
     "CREATE TRIGGER @.types_keys_ai AFTER INSERT ON types WHEN new.script_type_key IS NULL OR "
     "new.extension_key IS NULL "
     "BEGIN INSERT OR IGNORE INTO types_keys_stale(id) VALUES (new.id); END"},
    {"trigger", "types_keys_au",
     "CREATE TRIGGER @.types_keys_au AFTER UPDATE ON types WHEN new.version IS old.version "
     "OR new.script_type IS NOT old.script_type OR new.extension IS NOT old.extension "
     "BEGIN INSERT OR IGNORE INTO types_keys_stale(id) VALUES (new.id); END"},
    {"trigger", "types_sums_ai",
     "CREATE TRIGGER @.types_sums_ai AFTER INSERT ON types WHEN new.checksum IS NULL "
     "BEGIN INSERT OR IGNORE INTO types_keys_stale(id) VALUES (new.id); END"},
    {"trigger", "types_sums_au",
     "CREATE TRIGGER @.types_sums_au AFTER UPDATE ON types WHEN new.checksum IS old.checksum "
     "AND (new.script_type IS NOT old.script_type OR new.extension IS NOT old.extension) "
     "BEGIN UPDATE types SET checksum = NULL WHERE id = new.id; "
     "INSERT OR IGNORE INTO types_keys_stale(id) VALUES (new.id); END"},
};

bool IsScripts(const TFileSchema& file) {
  return &file == &kScriptsSchema;
}

const std::vector<TSchemaObject>& KeysOf(const TFileSchema& file) {
  return IsScripts(file) ? kScriptsKeys : kTypesKeys;
}

// sql with @ replaced by the schema name and # by the table name.
std::string WithSchema(const char* sql, const char* schemaName, const char* table = "") {
  std::string out;
  for (const char* p = sql; *p; ++p) {
    if (*p == '@') {
      out += schemaName;
    } else if (*p == '#') {
      out += table;
    } else {
      out += *p;
    }
  }
  return out;
}

// The SQL as sqlite_master keeps it: the CREATE text without the schema prefix.
std::string StoredSql(const char* sql) {
  std::string s = WithSchema(sql, "");
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '.' && i > 0 && s[i - 1] == ' ') continue;  // " @." became " ."
    out += s[i];
  }
  return out;
}

int ExecInSchema(TSqliteDb& db, const std::string& sql, const char* schemaName) {
  return db.Exec(WithSchema(sql.c_str(), schemaName).c_str());
}

std::string In(const char* schemaName, const std::string& object) {
  return std::string(schemaName) + "." + object;
}

// Runs body in a write transaction: commits when it returns SQLITE_OK, rolls back otherwise.
int InTransaction(TSqliteDb& db, const std::function<int()>& body) {
  return InWriteTransaction(db, body);
}

int ReadInt(TSqliteDb& db, const std::string& sql, std::int64_t& value) {
  TSqliteStmt s(db, sql);
  if (!s.Valid()) return s.PrepareCode();
  const int rc = s.Step();
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
  value = s.ColumnInt(0);
  return SQLITE_OK;
}

// Marks the file as ours, of this layout.
int WriteMarks(TSqliteDb& db, const TFileSchema& file, const char* schemaName) {
  int rc = db.Exec((std::string("PRAGMA ") + schemaName +
                    ".application_id = " + std::to_string(file.applicationId))
                       .c_str());
  if (rc == SQLITE_OK) {
    rc = db.Exec(
        (std::string("PRAGMA ") + schemaName + ".user_version = " + std::to_string(kSchemaVersion))
            .c_str());
  }
  return rc;
}

// The names of the objects in the file.
int ObjectNames(TSqliteDb& db, const char* schemaName, std::vector<std::string>& names) {
  TSqliteStmt s(db, "SELECT name FROM " + In(schemaName, "sqlite_master"));
  if (!s.Valid()) return s.PrepareCode();
  int rc;
  while ((rc = s.Step()) == SQLITE_ROW) names.push_back(s.ColumnText(0));
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Creates the keys; those already there (by name) are left as they are when keepExisting.
// Sets createdText when it made the text index, which then needs filling.
int CreateKeys(TSqliteDb& db, const TFileSchema& file, const char* schemaName, bool keepExisting,
               bool& createdText) {
  createdText = false;
  std::vector<std::string> existing;
  if (keepExisting) {
    if (int rc = ObjectNames(db, schemaName, existing); rc != SQLITE_OK) return rc;
  }
  for (const auto& key : KeysOf(file)) {
    if (std::find(existing.begin(), existing.end(), key.name) != existing.end()) continue;
    if (int rc = ExecInSchema(db, key.sql, schemaName); rc != SQLITE_OK) return rc;
    if (std::string(key.name) == "scripts_text") createdText = true;
  }
  return SQLITE_OK;
}

// A record's fields as SetKeyColumns reads them: name, description, script type, extension,
// source for scripts; script type, extension for types.
struct TKeyedRow {
  std::int64_t id = 0;
  std::vector<std::string> fields;
  std::int64_t revision = 0;
  std::int64_t date = 0;
};

// The columns SetKeyColumns reads after the fields: the key columns (and plain_text for
// scripts), then the checksums.
constexpr int kScriptKeysColumn = 8;
constexpr int kScriptChecksumColumn = 13;
constexpr int kTypeKeysColumn = 3;
constexpr int kTypeChecksumColumn = 5;

// The checksums of a record's fields: the record's, and for scripts its source's. 0 while
// checksums are off.
std::pair<std::int64_t, std::int64_t> RowChecksums(const TKeyedRow& row, bool scripts) {
  if (!RecordChecksumsOn()) return {0, 0};
  if (scripts) {
    TScriptsRecord r;
    r.Name = row.fields[0];
    r.Description = row.fields[1];
    r.Script_Type = row.fields[2];
    r.Extension = row.fields[3];
    r.Revision = static_cast<std::int32_t>(row.revision);
    r.Date = static_cast<std::int32_t>(row.date);
    const std::int64_t source = BytesChecksum(row.fields[4]);
    return {ScriptChecksum(r, source), source};
  }
  TTypesRecord t;
  t.Script_Type = row.fields[0];
  t.Extension = row.fields[1];
  return {TypeChecksum(t), 0};
}

// Binds a record's checksums as ?7, ?8 (scripts) or ?4 (types), and whether to write them over
// those there as ?9 or ?5.
void BindChecksums(TSqliteStmt& write, const TKeyedRow& row, bool scripts, bool overwrite) {
  const auto [checksum, source] = RowChecksums(row, scripts);
  if (scripts) {
    write.BindInt(7, checksum);
    write.BindInt(8, source);
    write.BindInt(9, overwrite ? 1 : 0);
    return;
  }
  write.BindInt(4, checksum);
  write.BindInt(5, overwrite ? 1 : 0);
}

// Reads the records of a file in pieces of ids and writes each record's key columns (and, for
// scripts, plain_text) from its fields. onlyStale limits it to the records listed as stale;
// bumpVersion raises the version of each.
constexpr int kPieceRows = 256;

// Whether the key columns read (and plain_text for scripts) are those the fields make.
bool KeyColumnsRight(const TSqliteStmt& read, const TKeyedRow& row, bool scripts) {
  const int keys = scripts ? 4 : 2;
  const int first = scripts ? kScriptKeysColumn : kTypeKeysColumn;
  for (int i = 0; i < keys; ++i) {
    if (read.ColumnIsNull(first + i) || read.ColumnText(first + i) != KeyFold(row.fields[i]))
      return false;
  }
  return !scripts || read.ColumnInt(first + keys) == (IsPlainText(row.fields[4]) ? 1 : 0);
}

// Whether the write would leave the checksums read as they are: a record that has both keeps
// them unless they are written over, and then only when they are those its fields make.
bool ChecksumsKept(const TSqliteStmt& read, const TKeyedRow& row, bool scripts, bool overwrite) {
  const int first = scripts ? kScriptChecksumColumn : kTypeChecksumColumn;
  const int count = scripts ? 2 : 1;
  for (int i = 0; i < count; ++i) {
    if (read.ColumnIsNull(first + i)) return false;
  }
  if (!overwrite) return true;
  const auto [checksum, source] = RowChecksums(row, scripts);
  return read.ColumnInt(first) == checksum && (!scripts || read.ColumnInt(first + 1) == source);
}

int SetKeyColumns(TSqliteDb& db, const TFileSchema& file, const char* schemaName, bool onlyStale,
                  bool bumpVersion, const TSchemaProgress& progress) {
  const bool scripts = IsScripts(file);
  const std::string table = In(schemaName, file.table);
  const std::string stale = In(schemaName, std::string(file.table) + "_keys_stale");
  const std::string fields =
      scripts ? "id, name, description, script_type, extension, source, revision, date, "
                "name_key, description_key, script_type_key, extension_key, plain_text, "
                "checksum, source_checksum"
              : "id, script_type, extension, script_type_key, extension_key, checksum";
  const std::string limit = onlyStale ? " AND id IN (SELECT id FROM " + stale + ")" : "";
  std::int64_t total = 0;
  int rc = ReadInt(db, "SELECT count(*) FROM " + table + " WHERE 1" + limit, total);
  if (rc != SQLITE_OK) return rc;
  TSqliteStmt read(db, "SELECT " + fields + " FROM " + table + " WHERE id > ?1" + limit +
                           " ORDER BY id LIMIT " + std::to_string(kPieceRows));
  const std::string bump = bumpVersion ? ", version = version + 1" : "";
  // The checksums of records that lack either are written; those of the records another tool
  // wrote (onlyStale) anew. Any other checksum is kept as it is: a record damaged on the disk
  // stays known as damaged through a rebuild of the keys.
  TSqliteStmt write(
      db,
      scripts
          ? "UPDATE " + table +
                " SET name_key = ?2, description_key = ?3, script_type_key = ?4, "
                "extension_key = ?5, plain_text = ?6, "
                "checksum = iif(?9 OR checksum IS NULL OR source_checksum IS NULL, ?7, checksum), "
                "source_checksum = iif(?9 OR checksum IS NULL OR source_checksum IS NULL, "
                "?8, source_checksum)" +
                bump + " WHERE id = ?1"
          : "UPDATE " + table +
                " SET script_type_key = ?2, extension_key = ?3, "
                "checksum = iif(?5 OR checksum IS NULL, ?4, checksum)" +
                bump + " WHERE id = ?1");
  if (!read.Valid()) return read.PrepareCode();
  if (!write.Valid()) return write.PrepareCode();
  if (progress) progress(0, total);
  std::int64_t done = 0;
  std::int64_t after = -1;
  const int fieldCount = scripts ? 5 : 2;
  for (;;) {
    // A piece is read whole before it is written: a table is not changed under its own scan.
    std::vector<TKeyedRow> piece;
    std::int64_t rows = 0;
    std::int64_t last = after;
    read.BindInt(1, after);
    while ((rc = read.Step()) == SQLITE_ROW) {
      ++rows;
      last = read.ColumnInt(0);
      TKeyedRow row;
      row.id = last;
      for (int i = 1; i <= fieldCount; ++i) row.fields.push_back(read.ColumnText(i));
      if (scripts) {
        row.revision = read.ColumnInt(6);
        row.date = read.ColumnInt(7);
      }
      // A record whose key columns and checksums the write would leave as they are is not
      // written, unless its version must go up (another tool changed it).
      if (!bumpVersion && KeyColumnsRight(read, row, scripts) &&
          ChecksumsKept(read, row, scripts, onlyStale))
        continue;
      piece.push_back(std::move(row));
    }
    read.Reset();
    if (rc != SQLITE_DONE) return rc;
    if (rows == 0) break;
    for (const TKeyedRow& row : piece) {
      write.BindInt(1, row.id);
      const int keys = scripts ? 4 : 2;
      for (int i = 0; i < keys; ++i) write.BindText(i + 2, KeyFold(row.fields[i]));
      if (scripts) write.BindInt(6, IsPlainText(row.fields[4]) ? 1 : 0);
      BindChecksums(write, row, scripts, onlyStale);
      rc = write.Step();
      write.Reset();
      if (rc != SQLITE_DONE) return rc;
    }
    done += rows;
    after = last;
    if (progress) progress(done, total);
  }
  if (progress && total == 0) progress(0, 0);
  // Every listed record is right now (or gone), and the writes above listed those they
  // touched without raising the version.
  return db.Exec(("DELETE FROM " + stale).c_str());
}

}  // namespace

int CheckSchema(TSqliteDb& db, const TFileSchema& file, const char* schemaName,
                TSchemaCheck& check) {
  check = TSchemaCheck{};
  // The pragmas are read through statements of our own text; the schema name is ours too.
  std::int64_t id = 0;
  int rc = ReadInt(db, std::string("PRAGMA ") + schemaName + ".application_id", id);
  if (rc != SQLITE_OK) return rc;
  std::int64_t version = 0;
  rc = ReadInt(db, std::string("PRAGMA ") + schemaName + ".user_version", version);
  if (rc != SQLITE_OK) return rc;

  TSqliteStmt objects(db, "SELECT type, name, sql FROM " + In(schemaName, "sqlite_master"));
  if (!objects.Valid()) return objects.PrepareCode();
  std::vector<std::tuple<std::string, std::string, std::string>> found;
  while ((rc = objects.Step()) == SQLITE_ROW) {
    found.emplace_back(objects.ColumnText(0), objects.ColumnText(1), objects.ColumnText(2));
  }
  if (rc != SQLITE_DONE) return rc;
  objects.Reset();

  if (found.empty() && id == 0) {
    check.state = ssEmpty;
    return SQLITE_OK;
  }
  bool hasTable = false;
  for (const auto& [type, name, sql] : found) {
    if (type == "table" && name == file.table) hasTable = true;
  }
  if (hasTable && id == 0 && version == 0) {
    // No marks at all: ours only when the table has this layout's key columns.
    TSqliteStmt column(db, "SELECT count(*) FROM pragma_table_info(?1, ?2) WHERE name = ?3");
    column.BindText(1, file.table);
    column.BindText(2, schemaName);
    column.BindText(3, IsScripts(file) ? "name_key" : "script_type_key");
    rc = column.Step();
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    const bool keyColumns = column.ColumnInt(0) == 1;
    column.Reset();
    column.BindText(3, "checksum");
    rc = column.Step();
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    const bool checksums = column.ColumnInt(0) == 1;
    if (keyColumns) {
      // This layout only gets its marks back; a copy of the layout before the checksums is
      // converted, and the conversion writes the marks.
      id = file.applicationId;
      version = checksums ? kSchemaVersion : 1;
      check.unstamped = checksums;
    }
  }
  if (id != file.applicationId || !hasTable) {
    check.state = ssForeign;
    return SQLITE_OK;
  }
  if (version != kSchemaVersion) {
    check.state = version < kSchemaVersion ? ssEarlier : ssNewer;
    return SQLITE_OK;
  }
  check.state = ssOk;
  bool text = false;
  for (const auto& key : KeysOf(file)) {
    bool present = false;
    for (const auto& [type, name, sql] : found) {
      if (type != key.type || name != key.name) continue;
      present = sql == StoredSql(key.sql);
      // A trigger of an earlier text still notes what other tools write, only not all of it:
      // it is replaced, the keys stay.
      if (!present && type == "trigger") present = check.oldTriggers = true;
    }
    if (!present) check.state = ssBadKeys;
    if (present && std::string(key.name) == "scripts_text") text = true;
  }
  check.hasTextIndex = check.state == ssOk && text;
  return SQLITE_OK;
}

int StampHeader(TSqliteDb& db, const TFileSchema& file, const char* schemaName,
                const TSchemaProgress& progress) {
  return InTransaction(db, [&] {
    int rc = SetKeyColumns(db, file, schemaName, false, false, progress);
    if (rc == SQLITE_OK) rc = WriteMarks(db, file, schemaName);
    return rc;
  });
}

int CreateSchema(TSqliteDb& db, const TFileSchema& file, const char* schemaName) {
  return InTransaction(db, [&] {
    TSchemaCheck check;
    int rc = CheckSchema(db, file, schemaName, check);
    if (rc != SQLITE_OK || check.state != ssEmpty) return rc;
    rc = db.Exec(
        WithSchema(IsScripts(file) ? kScriptsTable : kTypesTable, schemaName, file.table).c_str());
    bool createdText = false;
    if (rc == SQLITE_OK) rc = CreateKeys(db, file, schemaName, false, createdText);
    if (rc == SQLITE_OK) rc = WriteMarks(db, file, schemaName);
    return rc;
  });
}

namespace {

bool IsDamageCode(int rc) {
  return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

// Runs body in a savepoint: inside the repair's write transaction it ends with all of body's
// changes or with none, and the transaction goes on.
int InSavepoint(TSqliteDb& db, const std::function<int()>& body) {
  int rc = db.Exec("SAVEPOINT rebuild_keys");
  if (rc != SQLITE_OK) return rc;
  rc = body();
  if (rc == SQLITE_OK) rc = db.Exec("RELEASE rebuild_keys");
  if (rc != SQLITE_OK) {
    db.Exec("ROLLBACK TO rebuild_keys");
    db.Exec("RELEASE rebuild_keys");
  }
  return rc;
}

int RebuildKeysInPlace(TSqliteDb& db, const TFileSchema& file, const char* schemaName,
                       const TSchemaProgress& progress) {
  return InSavepoint(db, [&] {
    const auto& keys = KeysOf(file);
    int rc = SQLITE_OK;
    // Triggers first: they name the tables.
    for (auto it = keys.rbegin(); it != keys.rend() && rc == SQLITE_OK; ++it) {
      const std::string kind = it->type == std::string("table")
                                   ? "TABLE"
                                   : (it->type == std::string("index") ? "INDEX" : "TRIGGER");
      rc = db.Exec(("DROP " + kind + " IF EXISTS " + In(schemaName, it->name)).c_str());
    }
    // The key columns are set while no trigger watches the writes, then the keys are made.
    if (rc == SQLITE_OK) {
      rc = db.Exec(("CREATE TABLE " + In(schemaName, std::string(file.table) + "_keys_stale") +
                    "(id INTEGER PRIMARY KEY)")
                       .c_str());
    }
    if (rc == SQLITE_OK) rc = SetKeyColumns(db, file, schemaName, false, false, progress);
    if (rc == SQLITE_OK) {
      rc = db.Exec(
          ("DROP TABLE " + In(schemaName, std::string(file.table) + "_keys_stale")).c_str());
    }
    bool createdText = false;
    if (rc == SQLITE_OK) rc = CreateKeys(db, file, schemaName, false, createdText);
    if (rc == SQLITE_OK && createdText) {
      rc = db.Exec(
          ("INSERT INTO " + In(schemaName, "scripts_text") + "(scripts_text) VALUES ('rebuild')")
              .c_str());
    }
    if (rc == SQLITE_OK) rc = db.Exec(("REINDEX " + In(schemaName, file.table)).c_str());
    return rc;
  });
}

// Keeps every other writer out of the file while a repair copies and changes it: a write
// transaction, under either journal. Readers go on reading the last commit. The transaction
// commits what the repair made in it, or rolls back when it ends without.
class TRepairHold {
public:
  explicit TRepairHold(TSqliteDb& db) : db_(db) {}
  ~TRepairHold() { End(false); }
  TRepairHold(const TRepairHold&) = delete;
  TRepairHold& operator=(const TRepairHold&) = delete;
  int Take() {
    const int rc = db_.Exec("BEGIN IMMEDIATE");
    held_ = rc == SQLITE_OK;
    return rc;
  }
  int End(bool commit) {
    if (!held_) return SQLITE_OK;
    held_ = false;
    // A failure the engine answers with a rollback of its own has ended the transaction.
    if (!db_.InTransaction()) return commit ? SQLITE_ABORT : SQLITE_OK;
    const int rc = db_.Exec(commit ? "COMMIT" : "ROLLBACK");
    if (rc != SQLITE_OK && commit) db_.Exec("ROLLBACK");
    return rc;
  }

private:
  TSqliteDb& db_;
  bool held_ = false;
};

}  // namespace

int RebuildKeys(TSqliteDb& db, const TFileSchema& file, const char* schemaName,
                const TSchemaProgress& progress, TRebuildNote& note) {
  note = TRebuildNote{};
  TRepairHold hold(db);
  int rc = hold.Take();
  if (rc != SQLITE_OK) return rc;
  // Under the hold the file and its log hold the last commit, and no writer changes them.
  const char* path = sqlite3_db_filename(db.Handle(), schemaName);
  const std::string copy = KeepDamagedCopy(path ? path : "", note.failure);
  if (copy.empty()) {
    note.failure =
        "no copy of the file could be kept, so nothing was changed (" + note.failure + ")";
    return SQLITE_CANTOPEN;
  }
  rc = RebuildKeysInPlace(db, file, schemaName, progress);
  if (rc == SQLITE_OK) {
    rc = hold.End(true);
  } else if (IsDamageCode(rc)) {
    // A damaged key cannot even be dropped (its pages cannot be read to free them), nor can a
    // damaged text index: the records are copied into a new file under the hold, which gets
    // the keys. Its pages replace the file's only when no writer came in after the hold.
    rc = RebuildOnCopy(db, file, schemaName, progress, [&] { return hold.End(false); });
  }
  if (rc == SQLITE_OK) {
    note.damagedCopy = copy;
  } else {
    // Both ways ended in a rollback: the file is as the copy has it.
    std::error_code ec;
    std::filesystem::remove(copy, ec);
    std::filesystem::remove(copy + "-wal", ec);
  }
  return rc;
}

namespace {

// The check's progress: first the file is read through once in large pieces (which warms the
// system's cache, so that SQLite's walk over the pages, which tells nothing while it runs,
// reads no disk), then SQLite's progress callback counts the steps of its check of the
// keys against the records, about kStepsPerRecord steps a record (measured on generated
// libraries). Each half of the work is half of the records.
constexpr int kCheckTick = 1000;
constexpr std::int64_t kStepsPerRecord = 45;
constexpr std::size_t kReadPiece = 1 << 20;

struct TCheckProgress {
  const TSchemaProgress* progress;
  std::int64_t records;
  std::int64_t ticks = 0;
};

int OnCheckTick(void* p) {
  auto* c = static_cast<TCheckProgress*>(p);
  ++c->ticks;
  if (*c->progress && c->ticks % 64 == 0) {
    const std::int64_t half = c->records / 2;
    const std::int64_t expected =
        std::max<std::int64_t>(1, c->records * kStepsPerRecord / kCheckTick);
    const std::int64_t done = half + std::min(c->records - half - 1, c->ticks * half / expected);
    (*c->progress)(done, c->records);
  }
  return 0;
}

// Reads the file once from start to end, telling the first half of the progress.
void ReadThrough(const char* path, const TCheckProgress& c) {
  std::error_code ec;
  const auto size = path ? std::filesystem::file_size(path, ec) : 0;
  if (!path || ec || size == 0) return;
  std::ifstream in(path, std::ios::binary);
  std::vector<char> piece(kReadPiece);
  std::uintmax_t done = 0;
  while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
    done += static_cast<std::uintmax_t>(in.gcount());
    if (*c.progress) {
      (*c.progress)(
          static_cast<std::int64_t>(static_cast<double>(c.records / 2) * static_cast<double>(done) /
                                    static_cast<double>(size)),
          c.records);
    }
    if (in.gcount() < static_cast<std::streamsize>(piece.size())) break;
  }
}

}  // namespace

int CheckIntegrity(TSqliteDb& db, const TFileSchema& file, const char* schemaName, bool writable,
                   const TSchemaProgress& progress, std::string& problem) {
  problem.clear();
  TCheckProgress tick{&progress, 0};
  int rc = ReadInt(db, "SELECT count(*) FROM " + In(schemaName, file.table), tick.records);
  if (IsDamageCode(rc)) {
    problem = SqliteErrorText(db.Handle());
    return SQLITE_OK;
  }
  if (rc != SQLITE_OK) return rc;
  tick.records = std::max<std::int64_t>(tick.records, 2);
  if (progress) progress(0, tick.records);
  ReadThrough(sqlite3_db_filename(db.Handle(), schemaName), tick);
  sqlite3_progress_handler(db.Handle(), kCheckTick, &OnCheckTick, &tick);
  {
    // Up to ten faults are enough to tell what is wrong.
    TSqliteStmt check(db, std::string("PRAGMA ") + schemaName + ".integrity_check(10)");
    rc = check.Valid() ? SQLITE_OK : check.PrepareCode();
    std::vector<std::string> lines;
    while (rc == SQLITE_OK) {
      const int step = check.Step();
      if (step == SQLITE_ROW) {
        lines.push_back(check.ColumnText(0));
      } else {
        if (step != SQLITE_DONE) rc = step;
        break;
      }
    }
    if (rc == SQLITE_OK && !(lines.size() == 1 && lines[0] == "ok")) {
      for (const std::string& l : lines) problem += (problem.empty() ? "" : "; ") + l;
    }
  }
  if (rc == SQLITE_OK && problem.empty() && writable && IsScripts(file)) {
    // The text index is checked against the sources it was made from.
    rc = db.Exec(("INSERT INTO " + In(schemaName, "scripts_text") +
                  "(scripts_text) VALUES ('integrity-check')")
                     .c_str());
    if (IsDamageCode(rc)) problem = "the text index does not match the sources";
  }
  sqlite3_progress_handler(db.Handle(), 0, nullptr, nullptr);
  if (IsDamageCode(rc)) {
    if (problem.empty()) problem = SqliteErrorText(db.Handle());
    rc = SQLITE_OK;
  }
  if (rc == SQLITE_OK && progress) progress(tick.records, tick.records);
  return rc;
}

int ReplaceOldTriggers(TSqliteDb& db, const TFileSchema& file, const char* schemaName,
                       const TSchemaProgress& progress) {
  return InTransaction(db, [&] {
    std::vector<std::pair<std::string, std::string>> stored;  // trigger name, its SQL
    {
      TSqliteStmt s(db, "SELECT name, sql FROM " + In(schemaName, "sqlite_master") +
                            " WHERE type = 'trigger'");
      if (!s.Valid()) return s.PrepareCode();
      int rc;
      while ((rc = s.Step()) == SQLITE_ROW) stored.emplace_back(s.ColumnText(0), s.ColumnText(1));
      if (rc != SQLITE_DONE) return rc;
    }
    for (const auto& key : KeysOf(file)) {
      if (std::string(key.type) != "trigger") continue;
      for (const auto& [name, sql] : stored) {
        if (name != key.name || sql == StoredSql(key.sql)) continue;
        int rc = db.Exec(("DROP TRIGGER " + In(schemaName, key.name)).c_str());
        if (rc == SQLITE_OK) rc = ExecInSchema(db, key.sql, schemaName);
        if (rc != SQLITE_OK) return rc;
      }
    }
    // The records the old triggers noted are set right as at every open, their checksums
    // written anew and their versions raised; then the records another tool changed past the
    // old triggers get their key columns (and checksums they lack) from their fields. Those
    // already right are not written.
    int rc = SetKeyColumns(db, file, schemaName, true, true, progress);
    if (rc == SQLITE_OK) rc = SetKeyColumns(db, file, schemaName, false, false, progress);
    return rc;
  });
}

int CountStaleKeys(TSqliteDb& db, const TFileSchema& file, const char* schemaName,
                   std::int64_t& count) {
  return ReadInt(
      db, "SELECT count(*) FROM " + In(schemaName, std::string(file.table) + "_keys_stale"), count);
}

int RepairStaleKeys(TSqliteDb& db, const TFileSchema& file, const char* schemaName,
                    const TSchemaProgress& progress) {
  return InTransaction(db,
                       [&] { return SetKeyColumns(db, file, schemaName, true, true, progress); });
}

namespace {

// The checksums of a record read for the conversion (the columns of its read statement), as
// parameters from `first` on.
void BindConvertedChecksums(TSqliteStmt& write, const TSqliteStmt& read, bool scripts, int first) {
  if (!RecordChecksumsOn()) {
    write.BindInt(first, 0);
    if (scripts) write.BindInt(first + 1, 0);
    return;
  }
  if (!scripts) {
    TTypesRecord t;
    t.Script_Type = read.ColumnText(1);
    t.Extension = read.ColumnText(2);
    write.BindInt(first, TypeChecksum(t));
    return;
  }
  TScriptsRecord r;
  ReadScriptFixedFields(read, r);
  const std::int64_t source = BytesChecksum(read.ColumnText(9));
  write.BindInt(first, ScriptChecksum(r, source));
  write.BindInt(first + 1, source);
}

}  // namespace

int ConvertEarlierLayout(TSqliteDb& db, const TFileSchema& file, const char* schemaName,
                         const TSchemaProgress& progress) {
  return InTransaction(db, [&] {
    // Checked again inside the transaction: another process may have converted it meanwhile.
    TSchemaCheck check;
    int rc = CheckSchema(db, file, schemaName, check);
    if (rc != SQLITE_OK || check.state != ssEarlier) return rc;
    const bool scripts = IsScripts(file);
    const std::string converting = std::string(file.table) + "_converting";
    rc = db.Exec(("DROP TABLE IF EXISTS " + In(schemaName, converting)).c_str());
    if (rc == SQLITE_OK) {
      rc = db.Exec(WithSchema(scripts ? kScriptsTable : kTypesTable, schemaName, converting.c_str())
                       .c_str());
    }
    if (rc != SQLITE_OK) return rc;
    // Every record is copied with its position and version, and its key columns are filled.
    // The sources and positions stay, so the text index over them stays valid as it is.
    const std::string table = In(schemaName, file.table);
    std::int64_t total = 0;
    if (rc = ReadInt(db, "SELECT count(*) FROM " + table, total); rc != SQLITE_OK) return rc;
    TSqliteStmt read(
        db, std::string("SELECT ") +
                (scripts ? "id, name, description, revision, date, script_type, extension, "
                           "version, plain_text, source"
                         : "id, script_type, extension, version") +
                " FROM " + table + " WHERE id > ?1 ORDER BY id LIMIT " +
                std::to_string(kPieceRows));
    TSqliteStmt write(
        db, "INSERT INTO " + In(schemaName, converting) +
                (scripts ? "(id, name, description, revision, date, script_type, extension, "
                           "version, plain_text, source, name_key, description_key, "
                           "script_type_key, extension_key, checksum, source_checksum) VALUES "
                           "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
                           "?16)"
                         : "(id, script_type, extension, version, script_type_key, "
                           "extension_key, checksum) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"));
    if (!read.Valid()) return read.PrepareCode();
    if (!write.Valid()) return write.PrepareCode();
    if (progress) progress(0, total);
    const int columns = scripts ? 10 : 4;
    // Text columns of the copy: name, description, script_type, extension, source (scripts);
    // script_type, extension (types). The rest are numbers.
    auto isText = [&](int c) {
      return scripts ? (c == 1 || c == 2 || c == 5 || c == 6 || c == 9) : (c == 1 || c == 2);
    };
    std::int64_t done = 0;
    std::int64_t after = -1;
    for (;;) {
      std::int64_t rows = 0;
      read.BindInt(1, after);
      while ((rc = read.Step()) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
          if (isText(c)) {
            write.BindField(c + 1, read.ColumnText(c));
          } else {
            write.BindInt(c + 1, read.ColumnInt(c));
          }
        }
        const std::vector<int> keyFields =
            scripts ? std::vector<int>{1, 2, 5, 6} : std::vector<int>{1, 2};
        for (std::size_t k = 0; k < keyFields.size(); ++k) {
          write.BindText(columns + 1 + static_cast<int>(k), KeyFold(read.ColumnText(keyFields[k])));
        }
        BindConvertedChecksums(write, read, scripts,
                               columns + 1 + static_cast<int>(keyFields.size()));
        after = read.ColumnInt(0);
        const int w = write.Step();
        write.Reset();
        if (w != SQLITE_DONE) {
          read.Reset();
          return w;
        }
        ++rows;
      }
      read.Reset();
      if (rc != SQLITE_DONE) return rc;
      if (rows == 0) break;
      done += rows;
      if (progress) progress(done, total);
    }
    if (progress && total == 0) progress(0, 0);
    // The old table goes with its keys and triggers; the text index of the scripts stays.
    rc = db.Exec(("DROP TABLE " + table).c_str());
    if (rc == SQLITE_OK) {
      rc = db.Exec(
          ("ALTER TABLE " + In(schemaName, converting) + " RENAME TO " + file.table).c_str());
    }
    bool createdText = false;
    if (rc == SQLITE_OK) rc = CreateKeys(db, file, schemaName, true, createdText);
    if (rc == SQLITE_OK && createdText) {
      rc = db.Exec(
          ("INSERT INTO " + In(schemaName, "scripts_text") + "(scripts_text) VALUES ('rebuild')")
              .c_str());
    }
    if (rc == SQLITE_OK) rc = WriteMarks(db, file, schemaName);
    return rc;
  });
}

}  // namespace zyn
