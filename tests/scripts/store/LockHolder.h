// Test helper: another connection holding a lock on one record file until released.
#pragma once
#include <sqlite3.h>

#include <string>

namespace zyn::test {

// Runs `begin` ("BEGIN EXCLUSIVE", "BEGIN IMMEDIATE", or a read inside "BEGIN; SELECT ...")
// on a connection of its own and keeps its locks until Release or destruction.
class TLockHolder {
public:
  TLockHolder(const std::string& path, const char* begin) {
    sqlite3_open(path.c_str(), &db_);
    ok = sqlite3_exec(db_, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~TLockHolder() { Release(); }
  TLockHolder(const TLockHolder&) = delete;
  TLockHolder& operator=(const TLockHolder&) = delete;
  void Release() {
    if (db_) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(db_);
      db_ = nullptr;
    }
  }
  bool ok = false;

private:
  sqlite3* db_ = nullptr;
};

}  // namespace zyn::test
