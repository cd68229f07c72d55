// Tables, keys and text index of the record files, and the checks made when a file opens.
#include "scripts/store/Schema.h"

#include <sqlite3.h>

#include <string>
#include <tuple>
#include <vector>

namespace zyn {

const TFileSchema kScriptsSchema{"Scripts", "scripts", 0x5A594E53};  // "ZYNS"
const TFileSchema kTypesSchema{"Types", "types", 0x5A594E54};        // "ZYNT"

const char* const kScriptColumns =
    "id, name, description, revision, date, script_type, extension, source, version";
const char* const kTypeColumns = "id, script_type, extension, version";

void ReadScriptRow(const TSqliteStmt& s, TScriptsRecord& r) {
  r.Id = s.ColumnInt(0);
  r.Name = s.ColumnText(1);
  r.Description = s.ColumnText(2);
  r.Revision = static_cast<std::int32_t>(s.ColumnInt(3));
  r.Date = static_cast<std::int32_t>(s.ColumnInt(4));
  r.Script_Type = s.ColumnText(5);
  r.Extension = s.ColumnText(6);
  r.Source = s.ColumnText(7);
  r.Version = s.ColumnInt(8);
}

std::string ScriptHeaderColumns(std::size_t chars) {
  return "id, name, description, revision, date, script_type, extension, substr(source, 1, " +
         std::to_string(chars) + "), version";
}

void ReadScriptHeaderRow(const TSqliteStmt& s, TScriptsRecord& r) {
  ReadScriptRow(s, r);
  r.SourceCut = true;
}

void ReadTypeRow(const TSqliteStmt& s, TTypesRecord& r) {
  r.Id = s.ColumnInt(0);
  r.Script_Type = s.ColumnText(1);
  r.Extension = s.ColumnText(2);
  r.Version = s.ColumnInt(3);
}

namespace {

struct TSchemaObject {
  const char* type;  // "index", "trigger", "table"
  const char* name;
  const char* sql;  // with @ for the schema name
};

const char* const kScriptsTable =
    "CREATE TABLE @.scripts(id INTEGER PRIMARY KEY, name TEXT COLLATE ZYNKEY NOT NULL, "
    "description TEXT COLLATE ZYNKEY NOT NULL, revision INTEGER NOT NULL, date INTEGER NOT NULL, "
    "script_type TEXT COLLATE ZYNKEY NOT NULL, extension TEXT COLLATE ZYNKEY NOT NULL, "
    "version INTEGER NOT NULL DEFAULT 1, plain_text INTEGER NOT NULL DEFAULT 0, source TEXT NOT "
    "NULL)";
const char* const kTypesTable =
    "CREATE TABLE @.types(id INTEGER PRIMARY KEY, script_type TEXT COLLATE ZYNKEY NOT NULL, "
    "extension TEXT COLLATE ZYNKEY NOT NULL, version INTEGER NOT NULL DEFAULT 1)";

// The keys. The text index holds trigrams without positions: small, and enough to rule out a
// source that lacks any trigram of a phrase; the exact filter decides the rest. The tokenizer
// reads UTF-8 and stops at NUL, so a source that is not plain UTF-8 (plain_text = 0) is
// always a candidate; scripts_odd_text finds those few at once.
const std::vector<TSchemaObject> kScriptsKeys = {
    {"index", "scripts_by_name",
     "CREATE INDEX @.scripts_by_name ON scripts(name, revision DESC, date DESC, description DESC, "
     "id)"},
    {"index", "scripts_by_type",
     "CREATE INDEX @.scripts_by_type ON scripts(script_type, extension, id)"},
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
};
const std::vector<TSchemaObject> kTypesKeys = {
    {"index", "types_by_type", "CREATE INDEX @.types_by_type ON types(script_type, extension, id)"},
};

const std::vector<TSchemaObject>& KeysOf(const TFileSchema& file) {
  return &file == &kScriptsSchema ? kScriptsKeys : kTypesKeys;
}

std::string WithSchema(const char* sql, const char* schemaName) {
  std::string out;
  for (const char* p = sql; *p; ++p) {
    if (*p == '@') {
      out += schemaName;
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

int ExecInSchema(TSqliteDb& db, const char* sql, const char* schemaName) {
  return db.Exec(WithSchema(sql, schemaName).c_str());
}

}  // namespace

int CheckSchema(TSqliteDb& db, const TFileSchema& file, const char* schemaName, TSchemaState& state,
                bool& hasTextIndex) {
  hasTextIndex = false;
  // application_id is read through a statement of our own text; the schema name is ours too.
  TSqliteStmt appId(db, std::string("PRAGMA ") + schemaName + ".application_id");
  if (!appId.Valid()) return appId.PrepareCode();
  int rc = appId.Step();
  if (rc != SQLITE_ROW) return rc;
  const auto id = appId.ColumnInt(0);
  appId.Reset();

  TSqliteStmt objects(db,
                      std::string("SELECT type, name, sql FROM ") + schemaName + ".sqlite_master");
  if (!objects.Valid()) return objects.PrepareCode();
  std::vector<std::tuple<std::string, std::string, std::string>> found;
  while ((rc = objects.Step()) == SQLITE_ROW) {
    found.emplace_back(objects.ColumnText(0), objects.ColumnText(1), objects.ColumnText(2));
  }
  if (rc != SQLITE_DONE) return rc;
  objects.Reset();

  if (found.empty() && id == 0) {
    state = ssEmpty;
    return SQLITE_OK;
  }
  bool hasTable = false;
  for (const auto& [type, name, sql] : found) {
    if (type == "table" && name == file.table) hasTable = true;
  }
  if (id != file.applicationId || !hasTable) {
    state = ssForeign;
    return SQLITE_OK;
  }
  state = ssOk;
  for (const auto& key : KeysOf(file)) {
    bool present = false;
    for (const auto& [type, name, sql] : found) {
      if (type == key.type && name == key.name) present = (sql == StoredSql(key.sql));
    }
    if (!present) state = ssBadKeys;
    if (present && std::string(key.name) == "scripts_text") hasTextIndex = true;
  }
  if (state == ssBadKeys) hasTextIndex = false;
  return SQLITE_OK;
}

int CreateSchema(TSqliteDb& db, const TFileSchema& file, const char* schemaName) {
  int rc = db.Exec("BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return rc;
  TSchemaState state = ssEmpty;
  bool text = false;
  rc = CheckSchema(db, file, schemaName, state, text);
  if (rc == SQLITE_OK && state == ssEmpty) {
    rc = ExecInSchema(db, &file == &kScriptsSchema ? kScriptsTable : kTypesTable, schemaName);
    for (const auto& key : KeysOf(file)) {
      if (rc == SQLITE_OK) rc = ExecInSchema(db, key.sql, schemaName);
    }
    if (rc == SQLITE_OK) {
      rc = db.Exec((std::string("PRAGMA ") + schemaName +
                    ".application_id = " + std::to_string(file.applicationId))
                       .c_str());
    }
  }
  if (rc == SQLITE_OK) rc = db.Exec("COMMIT");
  if (rc != SQLITE_OK) db.Exec("ROLLBACK");
  return rc;
}

int RebuildKeys(TSqliteDb& db, const TFileSchema& file, const char* schemaName) {
  int rc = db.Exec("BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return rc;
  const auto& keys = KeysOf(file);
  // Triggers first: they name the text table.
  for (auto it = keys.rbegin(); it != keys.rend() && rc == SQLITE_OK; ++it) {
    const std::string kind = it->type == std::string("table")
                                 ? "TABLE"
                                 : (it->type == std::string("index") ? "INDEX" : "TRIGGER");
    rc = db.Exec(("DROP " + kind + " IF EXISTS " + schemaName + "." + it->name).c_str());
  }
  for (const auto& key : keys) {
    if (rc == SQLITE_OK) rc = ExecInSchema(db, key.sql, schemaName);
  }
  if (rc == SQLITE_OK && &file == &kScriptsSchema) {
    rc = db.Exec((std::string("INSERT INTO ") + schemaName +
                  ".scripts_text(scripts_text) VALUES ('rebuild')")
                     .c_str());
  }
  if (rc == SQLITE_OK)
    rc = db.Exec((std::string("REINDEX ") + schemaName + "." + file.table).c_str());
  if (rc == SQLITE_OK) rc = db.Exec("COMMIT");
  if (rc != SQLITE_OK) db.Exec("ROLLBACK");
  return rc;
}

}  // namespace zyn
