// The order of the rows along a key, checked as they are read: a key whose pages were
// damaged (one page written over another) still reads without an error from the engine, but
// its entries no longer come in order.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "scripts/store/KeysetReader.h"
#include "scripts/store/Sqlite.h"

namespace zyn {

class TKeyOrderCheck {
public:
  // The rows are read in direction dir of key; their key values are the last columns of each
  // row read.
  TKeyOrderCheck(const std::vector<TKeyColumn>& key, TReadDirection dir);
  // False when the row s stands on does not come strictly after the row before it.
  [[nodiscard]] bool Next(const TSqliteStmt& s);

private:
  struct TCell {
    int rank = 0;  // SQLite's order of kinds: NULL, numbers, text, blobs
    std::int64_t n = 0;
    std::string s;
  };
  [[nodiscard]] static int Compare(const TCell& a, const TCell& b);

  const std::vector<TKeyColumn>& key_;
  TReadDirection dir_;
  std::vector<TCell> last_;
  std::vector<TCell> next_;
};

}  // namespace zyn
