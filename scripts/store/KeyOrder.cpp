// Key order as SQLite sorts: by kind first, then numbers by value and text and blobs byte by
// byte (the keys use the binary collation).
#include "scripts/store/KeyOrder.h"

#include <sqlite3.h>

namespace zyn {

TKeyOrderCheck::TKeyOrderCheck(const std::vector<TKeyColumn>& key, TReadDirection dir)
    : key_(key), dir_(dir) {}

int TKeyOrderCheck::Compare(const TCell& a, const TCell& b) {
  if (a.rank != b.rank) return a.rank < b.rank ? -1 : 1;
  if (a.rank == 1) return a.n < b.n ? -1 : (a.n > b.n ? 1 : 0);
  const int c = a.s.compare(b.s);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool TKeyOrderCheck::Next(const TSqliteStmt& s) {
  const int first = s.ColumnCount() - static_cast<int>(key_.size());
  next_.resize(key_.size());
  for (std::size_t i = 0; i < key_.size(); ++i) {
    const int col = first + static_cast<int>(i);
    TCell& cell = next_[i];
    switch (s.ColumnType(col)) {
      case SQLITE_NULL: cell.rank = 0; break;
      case SQLITE_INTEGER:
      case SQLITE_FLOAT:
        cell.rank = 1;
        cell.n = s.ColumnInt(col);
        break;
      case SQLITE_TEXT:
        cell.rank = 2;
        cell.s.assign(s.ColumnView(col));  // into the cell's own buffer: no allocation a row
        break;
      default:
        cell.rank = 3;
        cell.s.assign(s.ColumnView(col));
        break;
    }
  }
  bool after = last_.empty();
  for (std::size_t i = 0; i < key_.size() && !after; ++i) {
    int c = Compare(next_[i], last_[i]);
    if (key_[i].descending) c = -c;
    if (dir_ == rdBackward) c = -c;
    if (c < 0) return false;
    if (c > 0) after = true;
  }
  // Every key ends with the id, so two rows are never equal.
  if (!after) return false;
  last_.swap(next_);
  return true;
}

}  // namespace zyn
