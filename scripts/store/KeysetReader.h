// Keyset paging over one key of a table: finds the rows after or before a key value, in key
// order, by seeking the key's index. A key of n columns is read as n ranges that each seek
// ("the rest of this group", then "the groups after it"), because SQLite cannot seek one
// index on a condition over several columns with mixed directions.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scripts/store/Sqlite.h"
#include "scripts/store/StoreResult.h"

namespace zyn {

class TKeyOrderCheck;

struct TKeyColumn {
  const char* column;
  bool descending;
  bool text;
};

struct TKeyValue {
  bool text = false;
  std::string s;
  std::int64_t n = 0;
};

enum TReadDirection : std::uint8_t { rdForward, rdBackward };

// How long one statement of a long read may keep the file's read lock: after this many rows
// or this time the reader lets the statement go and goes on from the last key it read, so
// that a writer in another process never waits on it for long (with the rollback journal a
// reader keeps every commit waiting).
struct TReadPieces {
  std::size_t rows = 1000;
  int ms = 200;
};

// Keeps its prepared statements between reads; the connection has it finalize them before it
// closes, and a change of the extra conditions drops those the change makes wrong.
class TKeysetReader final : public TStatementHolder {
public:
  // table and columns are SQL text of ours; columns start with "id" and key ends with it.
  TKeysetReader(TSqliteDb& db, std::string table, std::string columns, std::vector<TKeyColumn> key);
  ~TKeysetReader();
  TKeysetReader(const TKeysetReader&) = delete;
  TKeysetReader& operator=(const TKeysetReader&) = delete;
  TKeysetReader(TKeysetReader&&) = delete;
  TKeysetReader& operator=(TKeysetReader&&) = delete;

  // Extra conditions, all bound: the parent range (equality on two text columns) and the text
  // index prefilter (a MATCH text). The candidates of a MATCH are asked of the text index once
  // and kept in a table of the connection's own, until the MATCH changes or a write (of this
  // connection or any other) may have changed them; each page then costs no index query.
  void SetRange(std::optional<std::pair<std::string, std::string>> range,
                std::pair<const char*, const char*> rangeColumns);
  void SetMatch(std::optional<std::string> match);
  // Keeps only the rows whose text column, padded with blanks to `width` characters, holds
  // `part` at any place; compared byte for byte, so no character of part has a special
  // meaning. std::nullopt drops the condition. column and width are ours.
  void SetContains(std::optional<std::string> part, const char* column, int width);
  // The index of the key (unqualified name), from which the candidates' key values are read.
  void SetKeyIndex(std::string index);
  // The engine reads a key whose pages were written over one another without a word. So the
  // first read that meets the key (a search whose candidates were read from their records
  // and sorted apart does not) walks the whole key once (its index alone), checking that its
  // entries come in order and that there are as many as the statement otherCount (our SQL)
  // counts another way; a key that fails is damaged (scDamaged). Empty: no such walk.
  void SetKeyCheck(std::string otherCount);
  // How many times the candidates of a MATCH were asked of the text index (for tests).
  [[nodiscard]] int CandidateQueries() const noexcept { return candidateQueries_; }
  void SetPieces(TReadPieces pieces) noexcept { pieces_ = pieces; }

  // Calls take(stmt) for the rows after (forward) or before (backward) `from`, nearest first,
  // until take returns false or the rows run out. `from` holds a prefix of the key's values
  // (empty: from the start or the end); inclusive also takes rows equal to that prefix.
  // A long read goes in pieces (TReadPieces), each in a read transaction of its own; rows that
  // other writers change meanwhile are seen as they are when their piece reads them.
  TStoreResult Read(TReadDirection dir, const std::vector<TKeyValue>& from, bool inclusive,
                    const std::function<bool(const TSqliteStmt&)>& take,
                    const std::atomic<bool>* cancel);

  // The number of rows before `from` in key order (all rows for an empty `from`), in the range
  // and, when a MATCH is set, among its candidates. No ORDER BY: each level is one count over
  // the key's index.
  TStoreResult Count(const std::vector<TKeyValue>& from, std::int64_t& count);
  // Calls take(stmt) for the row with `index` rows before it, if there is one.
  TStoreResult ReadAt(std::int64_t index, const std::function<void(const TSqliteStmt&)>& take);
  // The columns read from now on (our own SQL text).
  void SetColumns(std::string columns);
  void ReleaseStatements() noexcept override;

private:
  enum TQueryKind : std::uint8_t { qkRows, qkCount, qkAt };
  TSqliteStmt& Statement(TReadDirection dir, int level, bool inclusive, TQueryKind kind = qkRows);
  std::string BuildSql(TReadDirection dir, int level, bool inclusive,
                       TQueryKind kind = qkRows) const;
  void BindExtras(TSqliteStmt& s) const;
  // Fills the candidate table for the MATCH set now unless it holds them already. The table
  // keeps each candidate's key values (and the range and locator columns), ordered by an
  // index of its own, so that a page is read from it alone; only the rows taken are read
  // from the table of the records.
  TStoreResult PrepareCandidates();
  [[nodiscard]] std::vector<std::string> CandidateColumns() const;
  TStoreResult MakeCandidateTable(const std::vector<std::string>& columns);
  // What changes whenever a record of the table's file may have changed: a commit of another
  // connection or a write of this one.
  [[nodiscard]] std::int64_t RecordsVersion();
  TStoreResult ReadPiece(TReadDirection dir, std::vector<TKeyValue>& from, bool inclusive,
                         const std::function<bool(const TSqliteStmt&)>& take,
                         const std::atomic<bool>* cancel, TKeyOrderCheck& order, bool& paused);
  // The key's name for messages.
  [[nodiscard]] std::string KeyName() const;
  TStoreResult KeyOfRow(std::int64_t id, std::vector<TKeyValue>& key);
  TStoreResult CheckKeyOnce();

  TSqliteDb& db_;
  std::string table_;
  std::string columns_;
  std::vector<TKeyColumn> key_;
  std::optional<std::pair<std::string, std::string>> range_;
  std::pair<std::string, std::string> rangeColumns_;
  std::optional<std::string> match_;
  std::optional<std::string> contains_;
  std::string containsColumn_;
  int containsWidth_ = 0;
  bool containsPadded_ = false;
  std::string keyIndex_;
  std::string candidates_;  // the candidate table's name, in the temp schema
  std::vector<std::string> candidateColumns_;
  bool candidatesMade_ = false;
  std::optional<std::string> candidatesMatch_;  // the MATCH the table holds the candidates of
  std::int64_t candidatesVersion_ = -1;
  bool candidatesFromKey_ = false;  // their key values were read from the key's index
  int candidateQueries_ = 0;
  TSqliteStmt dataVersion_;
  std::map<int, TSqliteStmt> cache_;
  TSqliteStmt byId_;   // reads one whole row by id
  TSqliteStmt keyOf_;  // reads the key of one row by id
  TReadPieces pieces_;
  std::string otherCount_;
  bool keyChecked_ = false;
};

}  // namespace zyn
