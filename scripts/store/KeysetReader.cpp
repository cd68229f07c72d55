// Keyset paging: per level of the key one seeking query, read lazily.
#include "scripts/store/KeysetReader.h"

#include <sqlite3.h>

namespace zyn {

namespace {
constexpr int kRangeParam = 20;  // ?20 and ?21
constexpr int kMatchParam = 22;
constexpr int kOffsetParam = 23;
}  // namespace

TKeysetReader::TKeysetReader(TSqliteDb& db, std::string table, std::string columns,
                             std::vector<TKeyColumn> key)
    : db_(db), table_(std::move(table)), columns_(std::move(columns)), key_(std::move(key)) {
  db_.AddHolder(this);
}

TKeysetReader::~TKeysetReader() {
  db_.RemoveHolder(this);
}

void TKeysetReader::ReleaseStatements() noexcept {
  cache_.clear();
  byId_ = TSqliteStmt();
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

void TKeysetReader::SetColumns(std::string columns) {
  if (columns == columns_) return;
  columns_ = std::move(columns);
  cache_.clear();
  byId_ = TSqliteStmt();
}

// level < 0: no key condition. Otherwise columns 0..level-1 equal the key values and column
// `level` lies beyond its value in the reading direction (or on it, when inclusive).
std::string TKeysetReader::BuildSql(TReadDirection dir, int level, bool inclusive,
                                    TQueryKind kind) const {
  // With the text prefilter the candidates are sorted by key; sorting their ids alone and
  // reading each accepted row afterwards keeps the sources out of the sort.
  std::string sql = "SELECT " +
                    (kind == qkCount ? std::string("count(*)")
                     : match_        ? std::string("id")
                                     : columns_) +
                    " FROM " + table_;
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
  if (match_) {
    where.push_back("id IN (SELECT rowid FROM main.scripts_text WHERE scripts_text MATCH ?" +
                    std::to_string(kMatchParam) +
                    " UNION ALL SELECT id FROM main.scripts WHERE plain_text = 0)");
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

void TKeysetReader::BindExtras(TSqliteStmt& s) const {
  if (range_) {
    s.BindText(kRangeParam, range_->first);
    s.BindText(kRangeParam + 1, range_->second);
  }
  if (match_) s.BindText(kMatchParam, *match_);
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
  const int levels = static_cast<int>(from.size());
  // The rows before a key: at each level, those equal on the levels above and before it on
  // this one. No key at all: every row.
  for (int level = levels == 0 ? -1 : levels - 1; level >= (levels == 0 ? -1 : 0); --level) {
    TSqliteStmt& s = Statement(rdBackward, level, false, qkCount);
    if (!s.Valid()) return TStoreResult::Failure(scError, db_.ErrorText());
    for (int i = 0; i <= level; ++i) {
      const TKeyValue& v = from[static_cast<std::size_t>(i)];
      if (v.text)
        s.BindText(i + 1, v.s);
      else
        s.BindInt(i + 1, v.n);
    }
    BindExtras(s);
    const int rc = s.Step();
    if (rc == SQLITE_ROW) count += s.ColumnInt(0);
    TStoreResult r = rc == SQLITE_ROW ? TStoreResult::Success()
                                      : TStoreResult::Failure(scError, db_.ErrorText());
    s.Reset();
    if (!r) return r;
  }
  return TStoreResult::Success();
}

TStoreResult TKeysetReader::ReadAt(std::int64_t index,
                                   const std::function<void(const TSqliteStmt&)>& take) {
  if (!db_.IsOpen()) return TStoreResult::Failure(scNotOpen, "the file is not open");
  if (index < 0) return TStoreResult::Success();
  TSqliteStmt& s = Statement(rdForward, -1, false, qkAt);
  if (!s.Valid()) return TStoreResult::Failure(scError, db_.ErrorText());
  BindExtras(s);
  s.BindInt(kOffsetParam, index);
  int rc = s.Step();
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
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) r = TStoreResult::Failure(scError, db_.ErrorText());
  s.Reset();
  return r;
}

TStoreResult TKeysetReader::Read(TReadDirection dir, const std::vector<TKeyValue>& from,
                                 bool inclusive,
                                 const std::function<bool(const TSqliteStmt&)>& take,
                                 const std::atomic<bool>* cancel) {
  if (!db_.IsOpen()) return TStoreResult::Failure(scNotOpen, "the file is not open");
  const int levels = static_cast<int>(from.size());
  // The deepest level first: the rest of the anchor's own group comes before the next groups.
  for (int level = levels - 1; level >= -1; --level) {
    if (level == -1 && levels > 0) break;
    TSqliteStmt& s = Statement(dir, level, inclusive && level == levels - 1);
    if (!s.Valid()) return TStoreResult::Failure(scError, db_.ErrorText());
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
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) {
      if (cancel && cancel->load()) {
        more = false;
        break;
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
    }
    if (more && rc != SQLITE_DONE) {
      TStoreResult failed = TStoreResult::Failure(scError, db_.ErrorText());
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
