// Keyset paging: per level of the key one seeking query, read lazily.
#include "scripts/store/KeysetReader.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include "scripts/store/KeyOrder.h"

namespace zyn {

namespace {
constexpr int kRangeParam = 20;  // ?20 and ?21
constexpr int kMatchParam = 22;
constexpr int kOffsetParam = 23;
constexpr int kContainsParam = 24;

// Each reader keeps its candidates in a table of its own: several views of one connection
// may search for different phrases at once.
std::string CandidateTableName() {
  static std::atomic<unsigned> next{0};
  return "zyn_candidates_" + std::to_string(++next);
}
}  // namespace

TKeysetReader::TKeysetReader(TSqliteDb& db, std::string table, std::string columns,
                             std::vector<TKeyColumn> key)
    : db_(db),
      table_(std::move(table)),
      columns_(std::move(columns)),
      key_(std::move(key)),
      candidates_(CandidateTableName()) {
  db_.AddHolder(this);
}

TKeysetReader::~TKeysetReader() {
  cache_.clear();
  byId_ = TSqliteStmt();
  keyOf_ = TSqliteStmt();
  dataVersion_ = TSqliteStmt();
  if (candidatesMade_ && db_.IsOpen())
    (void)db_.Exec(("DROP TABLE IF EXISTS temp." + candidates_).c_str());
  db_.RemoveHolder(this);
}

void TKeysetReader::ReleaseStatements() noexcept {
  cache_.clear();
  byId_ = TSqliteStmt();
  keyOf_ = TSqliteStmt();
  dataVersion_ = TSqliteStmt();
  // The connection closes: its temp tables go with it.
  candidatesMade_ = false;
  candidatesMatch_.reset();
  candidateColumns_.clear();
}

void TKeysetReader::SetRange(std::optional<std::pair<std::string, std::string>> range,
                             std::pair<const char*, const char*> rangeColumns) {
  // The statements name the range's columns: another range on other columns needs others.
  std::pair<std::string, std::string> columns;
  if (range) columns = {rangeColumns.first, rangeColumns.second};
  if (range.has_value() != range_.has_value() || columns != rangeColumns_) cache_.clear();
  range_ = std::move(range);
  rangeColumns_ = std::move(columns);
}

void TKeysetReader::SetMatch(std::optional<std::string> match) {
  if (match.has_value() != match_.has_value()) cache_.clear();
  match_ = std::move(match);
}

void TKeysetReader::SetContains(std::optional<std::string> part, const char* column, int width) {
  const std::string name = part ? std::string(column) : std::string();
  // Only a part that ends in a blank needs the blanks after the text.
  const bool padded = part && !part->empty() && part->back() == ' ';
  if (part.has_value() != contains_.has_value() || name != containsColumn_ ||
      width != containsWidth_ || padded != containsPadded_)
    cache_.clear();
  containsPadded_ = padded;
  contains_ = std::move(part);
  containsColumn_ = name;
  containsWidth_ = width;
}

std::int64_t TKeysetReader::RecordsVersion() {
  if (!dataVersion_.Valid()) {
    // The table's own file: the types are in a file of their own.
    const std::string schema = table_.substr(0, table_.find('.'));
    dataVersion_ = TSqliteStmt(db_, "PRAGMA " + schema + ".data_version");
  }
  std::int64_t version = -1;
  if (dataVersion_.Valid() && dataVersion_.Step() == SQLITE_ROW)
    version = dataVersion_.ColumnInt(0);
  dataVersion_.Reset();
  // Another connection's commit changes the data version, one of this connection's own the
  // count of its changes.
  return (version << 32) ^ db_.RecordChanges();
}

std::vector<std::string> TKeysetReader::CandidateColumns() const {
  std::vector<std::string> columns;
  const auto add = [&columns](const std::string& column) {
    if (std::find(columns.begin(), columns.end(), column) == columns.end())
      columns.push_back(column);
  };
  for (const TKeyColumn& k : key_) add(k.column);
  if (range_) {
    add(rangeColumns_.first);
    add(rangeColumns_.second);
  }
  if (contains_) add(containsColumn_);
  return columns;
}

TStoreResult TKeysetReader::MakeCandidateTable(const std::vector<std::string>& columns) {
  const auto changes = sqlite3_total_changes64(db_.Handle());
  std::string definition;
  for (const std::string& column : columns) {
    if (!definition.empty()) definition += ", ";
    definition += column == "id" ? "id INTEGER PRIMARY KEY" : column;
  }
  std::string order;
  for (const TKeyColumn& k : key_) {
    if (!order.empty()) order += ", ";
    order += std::string(k.column) + (k.descending ? " DESC" : "");
  }
  const std::string sql = "DROP TABLE IF EXISTS temp." + candidates_ + "; CREATE TEMP TABLE " +
                          candidates_ + "(" + definition + "); CREATE INDEX temp." + candidates_ +
                          "_key ON " + candidates_ + "(" + order + ")";
  const int rc = db_.Exec(sql.c_str());
  db_.AddScratchChanges(sqlite3_total_changes64(db_.Handle()) - changes);
  if (rc != SQLITE_OK) return EngineFailure(db_, rc);
  candidatesMade_ = true;
  candidateColumns_ = columns;
  return TStoreResult::Success();
}

TStoreResult TKeysetReader::PrepareCandidates() {
  if (!match_) return TStoreResult::Success();
  // Any write since the candidates were asked for may have changed which sources hold the
  // phrase.
  const std::int64_t version = RecordsVersion();
  const std::vector<std::string> columns = CandidateColumns();
  if (candidatesMade_ && candidatesMatch_ == match_ && candidatesVersion_ == version &&
      candidateColumns_ == columns)
    return TStoreResult::Success();
  candidatesMatch_.reset();
  if (!candidatesMade_ || candidateColumns_ != columns) {
    if (TStoreResult made = MakeCandidateTable(columns); !made) return made;
  }
  const std::string table = "temp." + candidates_;
  const std::int64_t before = sqlite3_total_changes64(db_.Handle());
  const int cleared = db_.Exec(("DELETE FROM " + table).c_str());
  db_.AddScratchChanges(sqlite3_total_changes64(db_.Handle()) - before);
  if (cleared != SQLITE_OK) return EngineFailure(db_, cleared);
  // Writes to the candidate table, none of which counts as a change of the records.
  const auto scratch = [this](const std::string& sql, bool bindMatch, std::int64_t& rows) {
    TSqliteStmt write(db_, sql);
    if (!write.Valid()) return EngineFailure(db_, write.PrepareCode());
    if (bindMatch) write.BindText(kMatchParam, *match_);
    const std::int64_t before = sqlite3_total_changes64(db_.Handle());
    const int rc = write.FirstStep();
    TStoreResult result = rc == SQLITE_DONE ? TStoreResult::Success() : EngineFailure(db_, rc);
    write.Reset();
    rows = sqlite3_total_changes64(db_.Handle()) - before;
    db_.AddScratchChanges(rows);
    return result;
  };
  // First the candidates' positions. Sources that are not plain UTF-8 are not in the text
  // index: they are candidates always.
  std::int64_t found = 0;
  TStoreResult filled =
      scratch("INSERT OR IGNORE INTO " + table +
                  "(id) SELECT rowid FROM main.scripts_text WHERE scripts_text MATCH ?" +
                  std::to_string(kMatchParam) +
                  " UNION ALL SELECT id FROM main.scripts WHERE plain_text = 0",
              true, found);
  if (!filled) return filled;
  // Then the columns the pages test. A record keeps its key columns after its source, so a
  // few candidates are read from their records; many from the key's index when it holds
  // every column, which costs the same however many there are and reads no source.
  constexpr std::int64_t kManyCandidates = 2000;
  std::string list;
  std::string assigned;
  for (const std::string& column : columns) {
    list += (list.empty() ? "" : ", ") + column;
    if (column != "id") assigned += (assigned.empty() ? "" : ", ") + column;
  }
  bool covered = !keyIndex_.empty();
  for (const std::string& column : columns) {
    covered = covered && std::any_of(key_.begin(), key_.end(),
                                     [&](const TKeyColumn& k) { return column == k.column; });
  }
  std::int64_t written = 0;
  candidatesFromKey_ = false;
  if (found == 0 || assigned.empty()) {
    filled = TStoreResult::Success();
  } else if (covered && found > kManyCandidates) {
    candidatesFromKey_ = true;
    filled = scratch("INSERT OR REPLACE INTO " + table + "(" + list + ") SELECT " + list +
                         " FROM " + table_ + " INDEXED BY " + keyIndex_ +
                         " WHERE id IN (SELECT id FROM " + table + ")",
                     false, written);
  } else {
    filled = scratch("UPDATE " + table + " SET (" + assigned + ") = (SELECT " + assigned +
                         " FROM " + table_ + " AS r WHERE r.id = " + table + ".id)",
                     false, written);
  }
  if (!filled) return filled;
  ++candidateQueries_;
  candidatesMatch_ = match_;
  candidatesVersion_ = RecordsVersion();
  return TStoreResult::Success();
}

void TKeysetReader::SetKeyIndex(std::string index) {
  keyIndex_ = std::move(index);
}

void TKeysetReader::SetColumns(std::string columns) {
  if (columns == columns_) return;
  columns_ = std::move(columns);
  cache_.clear();
  byId_ = TSqliteStmt();
}

// Read while the row's piece still holds its read transaction, so the row is there as read.
TStoreResult TKeysetReader::KeyOfRow(std::int64_t id, std::vector<TKeyValue>& key) {
  if (!keyOf_.Valid()) {
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < key_.size(); ++i)
      sql += std::string(i ? ", " : "") + key_[i].column;
    keyOf_ = TSqliteStmt(db_, sql + " FROM " + table_ + " WHERE id = ?1");
    if (!keyOf_.Valid()) return EngineFailure(db_, keyOf_.PrepareCode());
  }
  keyOf_.BindInt(1, id);
  const int rc = keyOf_.Step();
  if (rc == SQLITE_ROW) {
    key.clear();
    for (std::size_t i = 0; i < key_.size(); ++i) {
      const int c = static_cast<int>(i);
      key.push_back(key_[i].text ? TKeyValue{true, keyOf_.ColumnText(c), 0}
                                 : TKeyValue{false, {}, keyOf_.ColumnInt(c)});
    }
  }
  TStoreResult r = rc == SQLITE_ROW ? TStoreResult::Success() : EngineFailure(db_, rc);
  keyOf_.Reset();
  return r;
}

// level < 0: no key condition. Otherwise columns 0..level-1 equal the key values and column
// `level` lies beyond its value in the reading direction (or on it, when inclusive).
std::string TKeysetReader::BuildSql(TReadDirection dir, int level, bool inclusive,
                                    TQueryKind kind) const {
  // With the text prefilter the candidates are sorted by key; sorting their ids alone and
  // reading each accepted row afterwards keeps the sources out of the sort.
  std::string sql = "SELECT " + (kind == qkCount ? std::string("count(*)")
                                 : match_        ? std::string("id")
                                                 : columns_);
  // The rows read carry their key values last, so that their order can be checked.
  if (kind == qkRows) {
    for (const TKeyColumn& k : key_) sql += std::string(", ") + k.column;
  }
  sql += " FROM " + (match_ ? "temp." + candidates_ : table_);
  std::vector<std::string> where;
  for (int i = 0; i < level; ++i) {
    where.push_back(std::string(key_[static_cast<std::size_t>(i)].column) + " = ?" +
                    std::to_string(i + 1));
  }
  if (level >= 0) {
    const TKeyColumn& col = key_[static_cast<std::size_t>(level)];
    const bool greater = (dir == rdForward) != col.descending;
    std::string op = greater ? ">" : "<";
    if (inclusive) op += "=";
    where.push_back(std::string(col.column) + " " + op + " ?" + std::to_string(level + 1));
  }
  if (range_) {
    where.push_back(rangeColumns_.first + " = ?" + std::to_string(kRangeParam));
    where.push_back(rangeColumns_.second + " = ?" + std::to_string(kRangeParam + 1));
  }
  if (contains_ && !containsPadded_) {
    where.push_back("instr(" + containsColumn_ + ", ?" + std::to_string(kContainsParam) + ") > 0");
  } else if (contains_) {
    // A fixed-width field is blank to its end: a part ending in blanks is found at a name's end.
    const std::string width = std::to_string(containsWidth_);
    where.push_back("instr(substr(" + containsColumn_ + " || printf('%" + width +
                    "s', ''), 1, max(" + width + ", length(" + containsColumn_ + "))), ?" +
                    std::to_string(kContainsParam) + ") > 0");
  }
  for (std::size_t i = 0; i < where.size(); ++i) sql += (i == 0 ? " WHERE " : " AND ") + where[i];
  if (kind == qkCount) return sql;
  sql += " ORDER BY ";
  for (std::size_t i = 0; i < key_.size(); ++i) {
    const bool desc = key_[i].descending != (dir == rdBackward);
    sql += std::string(i ? ", " : "") + key_[i].column + (desc ? " DESC" : "");
  }
  if (kind == qkAt) sql += " LIMIT 1 OFFSET ?" + std::to_string(kOffsetParam);
  return sql;
}

void TKeysetReader::SetKeyCheck(std::string otherCount) {
  otherCount_ = std::move(otherCount);
  keyChecked_ = false;
}

TStoreResult TKeysetReader::CheckKeyOnce() {
  if (keyChecked_ || otherCount_.empty() || keyIndex_.empty()) return TStoreResult::Success();
  // Each new view has a reader of its own: a walk that another reader of this connection made
  // holds for it too while no record was written since, and it is the most of a new view's
  // first page (the whole key, and a count over another).
  const std::string checkName = table_ + " " + keyIndex_;
  const std::int64_t version = RecordsVersion();
  if (db_.KeyCheckedAt(checkName, version)) {
    keyChecked_ = true;
    return TStoreResult::Success();
  }
  std::string sql = "SELECT ";
  for (std::size_t i = 0; i < key_.size(); ++i) sql += std::string(i ? ", " : "") + key_[i].column;
  sql += " FROM " + table_ + " INDEXED BY " + keyIndex_ + " ORDER BY ";
  for (std::size_t i = 0; i < key_.size(); ++i)
    sql += std::string(i ? ", " : "") + key_[i].column + (key_[i].descending ? " DESC" : "");
  TSqliteStmt walk(db_, sql);
  if (!walk.Valid()) return EngineFailure(db_, walk.PrepareCode());
  TKeyOrderCheck order(key_, rdForward);
  std::int64_t entries = 0;
  int rc = walk.FirstStep();
  bool inOrder = true;
  for (; rc == SQLITE_ROW && inOrder; rc = walk.Step()) {
    inOrder = order.Next(walk);
    ++entries;
  }
  walk.Reset();
  if (!inOrder) {
    return TStoreResult::Failure(scDamaged,
                                 "the key " + KeyName() + " lists its records out of order");
  }
  // A key the engine cannot read at all is told by the reads themselves, which show every
  // row they can reach before that; only what the engine does not see is told here.
  keyChecked_ = true;
  if (IsBusyCode(rc)) keyChecked_ = false;
  if (rc != SQLITE_DONE) return IsBusyCode(rc) ? EngineFailure(db_, rc) : TStoreResult::Success();
  TSqliteStmt other(db_, otherCount_);
  if (!other.Valid()) return EngineFailure(db_, other.PrepareCode());
  rc = other.FirstStep();
  const std::int64_t counted = rc == SQLITE_ROW ? other.ColumnInt(0) : 0;
  other.Reset();
  if (rc != SQLITE_ROW) return TStoreResult::Success();
  if (counted != entries) {
    keyChecked_ = false;
    return TStoreResult::Failure(scDamaged, "the key " + KeyName() + " lists " +
                                                std::to_string(entries) + " of " +
                                                std::to_string(counted) + " records");
  }
  db_.NoteKeyChecked(checkName, version);
  return TStoreResult::Success();
}

std::string TKeysetReader::KeyName() const {
  if (!keyIndex_.empty()) return keyIndex_;
  std::string name;
  for (const TKeyColumn& k : key_) name += (name.empty() ? "" : ", ") + std::string(k.column);
  return "(" + name + ")";
}

void TKeysetReader::BindExtras(TSqliteStmt& s) const {
  if (range_) {
    s.BindText(kRangeParam, range_->first);
    s.BindText(kRangeParam + 1, range_->second);
  }
  if (contains_) s.BindText(kContainsParam, *contains_);
}

TSqliteStmt& TKeysetReader::Statement(TReadDirection dir, int level, bool inclusive,
                                      TQueryKind kind) {
  const int code =
      kind * 10000 + (dir == rdBackward ? 1000 : 0) + (level + 1) * 2 + (inclusive ? 1 : 0);
  auto it = cache_.find(code);
  if (it == cache_.end())
    it = cache_.emplace(code, TSqliteStmt(db_, BuildSql(dir, level, inclusive, kind))).first;
  return it->second;
}

TStoreResult TKeysetReader::Count(const std::vector<TKeyValue>& from, std::int64_t& count) {
  count = 0;
  if (!db_.IsOpen()) return TStoreResult::Failure(scNotOpen, "the file is not open");
  if (TStoreResult r = PrepareCandidates(); !r) return r;
  const int levels = static_cast<int>(from.size());
  // The rows before a key: at each level, those equal on the levels above and before it on
  // this one. No key at all: every row.
  for (int level = levels == 0 ? -1 : levels - 1; level >= (levels == 0 ? -1 : 0); --level) {
    TSqliteStmt& s = Statement(rdBackward, level, false, qkCount);
    if (!s.Valid()) return EngineFailure(db_, s.PrepareCode());
    for (int i = 0; i <= level; ++i) {
      const TKeyValue& v = from[static_cast<std::size_t>(i)];
      if (v.text)
        s.BindText(i + 1, v.s);
      else
        s.BindInt(i + 1, v.n);
    }
    BindExtras(s);
    const int rc = s.FirstStep();
    if (rc == SQLITE_ROW) count += s.ColumnInt(0);
    TStoreResult r = rc == SQLITE_ROW ? TStoreResult::Success() : EngineFailure(db_, rc);
    s.Reset();
    if (!r) return r;
  }
  return TStoreResult::Success();
}

TStoreResult TKeysetReader::ReadAt(std::int64_t index,
                                   const std::function<void(const TSqliteStmt&)>& take) {
  if (!db_.IsOpen()) return TStoreResult::Failure(scNotOpen, "the file is not open");
  if (index < 0) return TStoreResult::Success();
  if (TStoreResult r = PrepareCandidates(); !r) return r;
  TSqliteStmt& s = Statement(rdForward, -1, false, qkAt);
  if (!s.Valid()) return EngineFailure(db_, s.PrepareCode());
  BindExtras(s);
  s.BindInt(kOffsetParam, index);
  int rc = s.FirstStep();
  TStoreResult r = TStoreResult::Success();
  if (rc == SQLITE_ROW && match_) {
    if (!byId_.Valid())
      byId_ = TSqliteStmt(db_, "SELECT " + columns_ + " FROM " + table_ + " WHERE id = ?1");
    byId_.BindInt(1, s.ColumnInt(0));
    rc = byId_.Step();
    if (rc == SQLITE_ROW) take(byId_);
    byId_.Reset();
  } else if (rc == SQLITE_ROW) {
    take(s);
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) r = EngineFailure(db_, rc);
  s.Reset();
  return r;
}

TStoreResult TKeysetReader::Read(TReadDirection dir, const std::vector<TKeyValue>& from,
                                 bool inclusive,
                                 const std::function<bool(const TSqliteStmt&)>& take,
                                 const std::atomic<bool>* cancel) {
  if (!db_.IsOpen()) return TStoreResult::Failure(scNotOpen, "the file is not open");
  if (TStoreResult r = PrepareCandidates(); !r) return r;
  // Candidates read from their records and sorted in their own table never meet the key:
  // only a read along it, or candidates that took their keys from it, need it sound.
  if (!match_ || candidatesFromKey_) {
    if (TStoreResult r = CheckKeyOnce(); !r) return r;
  }
  std::vector<TKeyValue> at = from;
  TKeyOrderCheck order(key_, dir);
  for (bool first = true;; first = false) {
    bool paused = false;
    // After a pause `at` is the whole key of the last row read: the rest lies strictly after it.
    TStoreResult r = ReadPiece(dir, at, first && inclusive, take, cancel, order, paused);
    if (!r || !paused) return r;
  }
}

// One piece of a read: stops after the rows or the time a piece may take with `from` set to
// the key of its last row and paused true, or at the end of the rows.
TStoreResult TKeysetReader::ReadPiece(TReadDirection dir, std::vector<TKeyValue>& from,
                                      bool inclusive,
                                      const std::function<bool(const TSqliteStmt&)>& take,
                                      const std::atomic<bool>* cancel, TKeyOrderCheck& order,
                                      bool& paused) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(pieces_.ms);
  std::size_t rows = 0;
  const int levels = static_cast<int>(from.size());
  // The deepest level first: the rest of the anchor's own group comes before the next groups.
  for (int level = levels - 1; level >= -1; --level) {
    if (level == -1 && levels > 0) break;
    TSqliteStmt& s = Statement(dir, level, inclusive && level == levels - 1);
    if (!s.Valid()) return EngineFailure(db_, s.PrepareCode());
    for (int i = 0; i <= level; ++i) {
      const TKeyValue& v = from[static_cast<std::size_t>(i)];
      if (v.text) {
        s.BindText(i + 1, v.s);
      } else {
        s.BindInt(i + 1, v.n);
      }
    }
    BindExtras(s);
    bool more = true;
    int rc = s.FirstStep();
    for (; rc == SQLITE_ROW; rc = s.Step()) {
      if (cancel && cancel->load()) {
        more = false;
        break;
      }
      if (!order.Next(s)) {
        // The engine reads a key whose pages were written over one another without a word;
        // only the order of what it reads tells.
        s.Reset();
        return TStoreResult::Failure(scDamaged,
                                     "the key " + KeyName() + " lists its records out of order");
      }
      bool taken = true;
      if (match_) {
        if (!byId_.Valid())
          byId_ = TSqliteStmt(db_, "SELECT " + columns_ + " FROM " + table_ + " WHERE id = ?1");
        byId_.BindInt(1, s.ColumnInt(0));
        const int one = byId_.Step();
        if (one == SQLITE_ROW) taken = take(byId_);
        byId_.Reset();
        if (one != SQLITE_ROW && one != SQLITE_DONE) {
          rc = one;
          break;
        }
      } else {
        taken = take(s);
      }
      if (!taken) {
        more = false;
        break;
      }
      if (++rows >= pieces_.rows || Clock::now() >= deadline) {
        TStoreResult r = KeyOfRow(s.ColumnInt(0), from);
        s.Reset();
        paused = r.Ok();
        return r;
      }
    }
    if (more && rc != SQLITE_DONE) {
      TStoreResult failed = EngineFailure(db_, rc);
      s.Reset();
      return failed;
    }
    // Reset at once: a statement left open would hold a read lock and block writers.
    s.Reset();
    if (!more) break;
  }
  return TStoreResult::Success();
}

}  // namespace zyn
