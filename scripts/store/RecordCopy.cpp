// Record copies into new files: walking the table by id, passing over what cannot be read,
// and handing the new file's pages to the old file in one transaction.
#include "scripts/store/RecordCopy.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <limits>
#include <unordered_set>
#include <vector>

#include "scripts/store/Collation.h"

namespace zyn {

namespace {

constexpr int kWalkPiece = 256;

// The columns read and written for one kind of file.
struct TCopyColumns {
  const char* read;               // the fields, id first
  const char* insert;             // the fields, then the key columns (and for scripts plain_text)
  std::vector<int> text;          // read columns that hold text
  std::vector<int> keyFields;     // read columns whose key form is written
  int source;                     // the read column of the source, or -1
  std::vector<const char*> keys;  // the keys whose entries name records
};

// The checksums are copied as they stand, so that a record damaged before stays known as
// damaged; a record without them gets them when the new file is next opened.
const TCopyColumns kScriptsColumns{
    "id, name, description, revision, date, script_type, extension, version, source, checksum, "
    "source_checksum",
    "INSERT INTO main.scripts(id, name, description, revision, date, script_type, extension, "
    "version, source, checksum, source_checksum, name_key, description_key, script_type_key, "
    "extension_key, plain_text) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, "
    "?14, ?15, ?16)",
    {1, 2, 5, 6, 8},
    {1, 2, 5, 6},
    8,
    {"scripts_by_name", "scripts_by_type", "scripts_odd_text"}};
const TCopyColumns kTypesColumns{
    "id, script_type, extension, version, checksum",
    "INSERT INTO main.types(id, script_type, extension, version, checksum, script_type_key, "
    "extension_key) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
    {1, 2},
    {1, 2},
    -1,
    {"types_by_type"}};

bool IsDamage(int rc) {
  return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

bool Contains(const std::vector<int>& list, int value) {
  for (int v : list) {
    if (v == value) return true;
  }
  return false;
}

// Writes the row the read statement stands on into the new file.
int WriteRow(const TCopyColumns& columns, const TSqliteStmt& read, TSqliteStmt& write,
             int readCount) {
  for (int c = 0; c < readCount; ++c) {
    if (read.ColumnType(c) == SQLITE_NULL) {
      write.BindNull(c + 1);
    } else if (Contains(columns.text, c)) {
      write.BindField(c + 1, read.ColumnText(c));
    } else {
      write.BindInt(c + 1, read.ColumnInt(c));
    }
  }
  int param = readCount + 1;
  for (int k : columns.keyFields) write.BindText(param++, KeyFold(read.ColumnText(k)));
  if (columns.source >= 0) write.BindInt(param, IsPlainText(read.ColumnText(columns.source)));
  const int rc = write.Step();
  write.Reset();
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A row read from a damaged page may lack fields (they read as NULL, which the table
// refuses): a salvage counts it lost and goes on. True when the copy may go on.
bool Unwritable(TCopyMode mode, int rc, TCopyCount& count) {
  if (mode != cmReadable || (rc & 0xff) != SQLITE_CONSTRAINT) return false;
  ++count.lost;
  count.damageMet = true;
  return true;
}

// Seeks of "the first record after x": a seek that reads is SQLITE_ROW or SQLITE_DONE.
class TSeeker {
public:
  TSeeker(TSqliteDb& db, const std::string& table)
      : seek_(db, "SELECT id FROM " + table + " NOT INDEXED WHERE id > ?1 ORDER BY id LIMIT 1") {}
  int From(std::int64_t after) {
    seek_.BindInt(1, after);
    const int rc = seek_.Step();
    seek_.Reset();
    return rc;
  }

private:
  TSqliteStmt seek_;
};

// After a damaged stretch met past `after`: the smallest start from which the walk reads
// again, found by seeks ever further ahead and then halving back. SQLITE_OK with next set, or
// the engine's code for a failure that is not damage.
int NextReadable(TSeeker& seeker, std::int64_t after, std::int64_t& next) {
  std::int64_t bad = after;
  std::int64_t good = after;
  for (std::int64_t step = 1;; step *= 2) {
    if (step > std::numeric_limits<std::int64_t>::max() / 4 ||
        after > std::numeric_limits<std::int64_t>::max() - step) {
      next = std::numeric_limits<std::int64_t>::max();  // nothing readable further on
      return SQLITE_OK;
    }
    const int rc = seeker.From(after + step);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
      good = after + step;
      break;
    }
    if (!IsDamage(rc)) return rc;
    bad = after + step;
  }
  while (good - bad > 1) {
    const std::int64_t mid = bad + (good - bad) / 2;
    const int rc = seeker.From(mid);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
      good = mid;
    } else if (IsDamage(rc)) {
      bad = mid;
    } else {
      return rc;
    }
  }
  next = good;
  return SQLITE_OK;
}

// A new empty file of our own at path, with the permissions of the file at like.
int CreateNewFile(const std::string& path, const std::string& like) {
  struct stat st {};
  const mode_t mode = ::stat(like.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0600;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return SQLITE_CANTOPEN;
  const bool ok = ::fchmod(fd, mode) == 0;
  ::close(fd);
  return ok ? SQLITE_OK : SQLITE_CANTOPEN;
}

void RemoveFileAndJournal(const std::string& path) {
  ::unlink(path.c_str());
  ::unlink((path + "-journal").c_str());
}

// The copy proper, into the open new file.
int CopyRows(TSqliteDb& source, const TFileSchema& file, const char* schemaName, TSqliteDb& copy,
             TCopyMode mode, const TSchemaProgress& progress, TCopyCount& count) {
  const TCopyColumns& columns = &file == &kScriptsSchema ? kScriptsColumns : kTypesColumns;
  const int readCount = columns.source >= 0 ? 11 : 5;
  const std::string table = std::string(schemaName) + "." + file.table;
  std::int64_t total = 0;
  {
    TSqliteStmt counted(source, "SELECT count(*) FROM " + table + " NOT INDEXED");
    const int rc = counted.Valid() ? counted.Step() : counted.PrepareCode();
    if (rc == SQLITE_ROW) total = counted.ColumnInt(0);
    if (rc != SQLITE_ROW && (mode == cmWhole || !IsDamage(rc))) return rc;
  }
  if (progress) progress(0, total);
  TSqliteStmt walk(source, std::string("SELECT ") + columns.read + " FROM " + table +
                               " NOT INDEXED WHERE id > ?1 ORDER BY id LIMIT " +
                               std::to_string(kWalkPiece));
  TSqliteStmt write(copy, columns.insert);
  if (!walk.Valid()) return walk.PrepareCode();
  if (!write.Valid()) return write.PrepareCode();
  TSeeker seeker(source, table);
  std::unordered_set<std::int64_t> copied;
  std::int64_t after = std::numeric_limits<std::int64_t>::min();
  for (;;) {
    int rc;
    int rows = 0;
    walk.BindInt(1, after);
    while ((rc = walk.Step()) == SQLITE_ROW) {
      // A damaged page can hand out ids that do not go up: taken as damage, never as a walk
      // that would come round again.
      const std::int64_t id = walk.ColumnInt(0);
      if (id <= after || copied.count(id) != 0) {
        rc = SQLITE_CORRUPT;
        break;
      }
      after = id;
      if (const int w = WriteRow(columns, walk, write, readCount); w != SQLITE_OK) {
        if (!Unwritable(mode, w, count)) {
          walk.Reset();
          return w;
        }
      }
      copied.insert(after);
      ++rows;
    }
    walk.Reset();
    if (rc == SQLITE_DONE && rows == 0) break;
    if (rc != SQLITE_DONE) {
      if (mode == cmWhole || !IsDamage(rc)) return rc;
      count.damageMet = true;
      if (after == std::numeric_limits<std::int64_t>::max()) break;
      if (rc = NextReadable(seeker, after, after); rc != SQLITE_OK) return rc;
      if (after == std::numeric_limits<std::int64_t>::max()) break;
    }
    if (progress)
      progress(std::min<std::int64_t>(static_cast<std::int64_t>(copied.size()), total), total);
  }
  if (mode == cmReadable && count.damageMet) {
    // The keys name records whose stretch of the table could not be walked: each is read by
    // itself where the table still leads to it.
    TSqliteStmt fetch(source,
                      std::string("SELECT ") + columns.read + " FROM " + table + " WHERE id = ?1");
    if (!fetch.Valid()) return fetch.PrepareCode();
    for (const char* key : columns.keys) {
      std::vector<std::int64_t> named;
      TSqliteStmt ids(source, "SELECT id FROM " + table + " INDEXED BY " + key);
      if (!ids.Valid()) continue;  // the key is not there
      while (ids.Step() == SQLITE_ROW) named.push_back(ids.ColumnInt(0));
      ids.Reset();
      for (std::int64_t id : named) {
        if (copied.count(id) != 0) continue;
        fetch.BindInt(1, id);
        const int rc = fetch.Step();
        if (rc == SQLITE_ROW) {
          if (const int w = WriteRow(columns, fetch, write, readCount);
              w != SQLITE_OK && !Unwritable(mode, w, count)) {
            fetch.Reset();
            return w;
          }
          copied.insert(id);
        } else if (rc != SQLITE_DONE) {
          // Counted once, not once for every key that names it.
          copied.insert(id);
          ++count.lost;
        }
        fetch.Reset();
      }
    }
  }
  count.copied = 0;
  {
    TSqliteStmt counted(copy, std::string("SELECT count(*) FROM main.") + file.table);
    if (counted.Step() == SQLITE_ROW) count.copied = counted.ColumnInt(0);
  }
  if (progress) progress(total, total);
  return SQLITE_OK;
}

}  // namespace

int CopyRecordsInto(TSqliteDb& source, const TFileSchema& file, const char* schemaName,
                    const std::string& newPath, TCopyMode mode, const TSchemaProgress& progress,
                    TCopyCount& count) {
  count = TCopyCount{};
  const char* like = sqlite3_db_filename(source.Handle(), schemaName);
  int rc = CreateNewFile(newPath, like ? like : "");
  if (rc != SQLITE_OK) return rc;
  {
    TSqliteDb copy;
    rc = copy.Open(newPath, SQLITE_OPEN_READWRITE);
    if (rc == SQLITE_OK) rc = CreateSchema(copy, file, "main");
    if (rc == SQLITE_OK) rc = copy.Exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
      rc = CopyRows(source, file, schemaName, copy, mode, progress, count);
      rc = rc == SQLITE_OK ? copy.Exec("COMMIT") : (copy.Exec("ROLLBACK"), rc);
    }
  }
  if (rc != SQLITE_OK) RemoveFileAndJournal(newPath);
  return rc;
}

unsigned DataVersion(TSqliteDb& db, const char* schemaName) {
  unsigned version = 0;
  sqlite3_file_control(db.Handle(), schemaName, SQLITE_FCNTL_DATA_VERSION, &version);
  return version;
}

int ReplacePages(TSqliteDb& db, const char* schemaName, const std::string& from,
                 unsigned dataVersion) {
  TSqliteDb source;
  int rc = source.Open(from, SQLITE_OPEN_READONLY);
  if (rc != SQLITE_OK) return rc;
  sqlite3_backup* backup = sqlite3_backup_init(db.Handle(), schemaName, source.Handle(), "main");
  if (backup == nullptr) return sqlite3_errcode(db.Handle());
  // The first step takes the file's write lock and copies nothing: a commit of another writer
  // since the records were read shows in the data version, and then nothing is replaced.
  rc = sqlite3_backup_step(backup, 0);
  if (rc == SQLITE_OK && DataVersion(db, schemaName) != dataVersion) rc = SQLITE_BUSY;
  if (rc == SQLITE_OK) rc = sqlite3_backup_step(backup, -1);
  const int finished = sqlite3_backup_finish(backup);
  if (rc == SQLITE_DONE) rc = finished;
  return rc;
}

int RebuildOnCopy(TSqliteDb& db, const TFileSchema& file, const char* schemaName,
                  const TSchemaProgress& progress, const std::function<int()>& letGo) {
  const char* path = sqlite3_db_filename(db.Handle(), schemaName);
  if (path == nullptr || *path == '\0') return SQLITE_CANTOPEN;
  const std::string newPath = std::string(path) + ".rebuilding-" + std::to_string(::getpid());
  // Left by a run of this process id that was killed while it rebuilt: nothing refers to it.
  RemoveFileAndJournal(newPath);
  TCopyCount count;
  int rc = CopyRecordsInto(db, file, schemaName, newPath, cmWhole, progress, count);
  // The pages can be replaced only by a connection outside a transaction: the caller's hold
  // ends here, and a writer that gets in before the replacement takes its lock stops it.
  const int released = letGo();
  if (rc == SQLITE_OK) rc = released;
  const unsigned before = DataVersion(db, schemaName);
  if (rc == SQLITE_OK) rc = ReplacePages(db, schemaName, newPath, before);
  RemoveFileAndJournal(newPath);
  return rc;
}

}  // namespace zyn
