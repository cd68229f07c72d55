// Notes of the type writes of the "clear" rule, and finishing those a dead process left.
#include "scripts/store/PendingTypeWrites.h"

#include <sqlite3.h>

#include <functional>
#include <vector>

#include "scripts/store/Collation.h"
#include "scripts/store/RecordChecksum.h"

namespace zyn {

namespace {

// A table of its own in SCRIPTS, made when the first note is written; no key of the records
// depends on it, so any tool may read or empty it.
const char* const kNotesTable =
    "CREATE TABLE IF NOT EXISTS main.types_pending(type_id INTEGER PRIMARY KEY, "
    "from_version INTEGER NOT NULL, script_type TEXT, extension TEXT)";

struct TNote {
  TTypesRecord rec;  // Version: the version the write replaces
  TTypeWrite write = twChange;
};

int StepDone(TSqliteStmt& s) {
  const int rc = s.Valid() ? s.Step() : s.PrepareCode();
  s.Reset();
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool HasNotesTable(TSqliteDb& db, int& rc) {
  TSqliteStmt s(db,
                "SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = "
                "'types_pending'");
  rc = s.Valid() ? s.Step() : s.PrepareCode();
  const bool found = rc == SQLITE_ROW;
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
  return found;
}

int ReadNotes(TSqliteDb& db, std::vector<TNote>& notes) {
  TSqliteStmt s(db, "SELECT type_id, from_version, script_type, extension FROM main.types_pending");
  if (!s.Valid()) return s.PrepareCode();
  int rc;
  while ((rc = s.Step()) == SQLITE_ROW) {
    TNote n;
    n.rec.Id = s.ColumnInt(0);
    n.rec.Version = s.ColumnInt(1);
    n.write = s.ColumnIsNull(2) ? twDelete : twChange;
    n.rec.Script_Type = s.ColumnText(2);
    n.rec.Extension = s.ColumnText(3);
    notes.push_back(std::move(n));
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

int NotePendingTypeWrite(TSqliteDb& db, const TTypesRecord& rec, TTypeWrite write) {
  int rc = db.Exec(kNotesTable);
  if (rc != SQLITE_OK) return rc;
  TSqliteStmt s(db,
                "INSERT OR REPLACE INTO main.types_pending(type_id, from_version, script_type, "
                "extension) VALUES (?1, ?2, ?3, ?4)");
  s.BindInt(1, rec.Id);
  s.BindInt(2, rec.Version);
  if (write == twChange) {
    s.BindField(3, rec.Script_Type);
    s.BindField(4, rec.Extension);
  } else {
    s.BindNull(3);
    s.BindNull(4);
  }
  return StepDone(s);
}

int ForgetPendingTypeWrite(TSqliteDb& db, const TTypesRecord& rec) {
  return InWriteTransaction(db, [&] {
    TSqliteStmt s(db, "DELETE FROM main.types_pending WHERE type_id = ?1 AND from_version = ?2");
    s.BindInt(1, rec.Id);
    s.BindInt(2, rec.Version);
    return StepDone(s);
  });
}

int FinishPendingTypeWrites(TSqliteDb& db) {
  int rc = SQLITE_OK;
  if (!HasNotesTable(db, rc)) return rc;
  std::vector<TNote> notes;
  if (rc = ReadNotes(db, notes); rc != SQLITE_OK || notes.empty()) return rc;
  rc = InWriteTransaction(db, [&] {
    // The type is written as the store writes it, with its keys and its checksum, so that it
    // is checked from now on and the list of what other tools wrote need not name it.
    TSqliteStmt change(db,
                       "UPDATE types.types SET script_type = ?1, extension = ?2, "
                       "script_type_key = ?3, extension_key = ?4, checksum = ?7, "
                       "version = ?5 + 1 WHERE id = ?6 AND version = ?5");
    TSqliteStmt keyed(db, "DELETE FROM types.types_keys_stale WHERE id = ?1");
    TSqliteStmt remove(db, "DELETE FROM types.types WHERE id = ?1 AND version = ?2");
    for (const TNote& n : notes) {
      int step;
      if (n.write == twChange) {
        change.BindField(1, n.rec.Script_Type);
        change.BindField(2, n.rec.Extension);
        change.BindText(3, KeyFold(n.rec.Script_Type));
        change.BindText(4, KeyFold(n.rec.Extension));
        change.BindInt(5, n.rec.Version);
        change.BindInt(6, n.rec.Id);
        change.BindInt(7, RecordChecksumsOn() ? TypeChecksum(n.rec) : 0);
        step = StepDone(change);
        if (step == SQLITE_OK && db.Changes() == 1) {
          keyed.BindInt(1, n.rec.Id);
          step = StepDone(keyed);
        }
      } else {
        remove.BindInt(1, n.rec.Id);
        remove.BindInt(2, n.rec.Version);
        step = StepDone(remove);
      }
      if (step != SQLITE_OK) return step;
    }
    return SQLITE_OK;
  });
  if (rc != SQLITE_OK) return rc;
  return InWriteTransaction(db, [&] {
    TSqliteStmt s(db, "DELETE FROM main.types_pending WHERE type_id = ?1 AND from_version = ?2");
    for (const TNote& n : notes) {
      s.BindInt(1, n.rec.Id);
      s.BindInt(2, n.rec.Version);
      if (const int step = StepDone(s); step != SQLITE_OK) return step;
    }
    return SQLITE_OK;
  });
}

}  // namespace zyn
