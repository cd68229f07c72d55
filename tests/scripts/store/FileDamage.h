// Test helpers that damage a record file the way a disk or a crash might: a page of one of
// its b-trees overwritten by zeros or by another page.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zyn::test {

inline constexpr int kPageSize = 4096;

// The pages of one b-tree of the file (a table or key, by name), leaves only or all, in file
// order.
inline std::vector<int> TreePages(const std::string& file, const char* name, bool leavesOnly) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db,
                     leavesOnly ? "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = "
                                  "'leaf' ORDER BY pageno"
                                : "SELECT pageno FROM dbstat WHERE name = ?1 ORDER BY pageno",
                     -1, &s, nullptr);
  sqlite3_bind_text(s, 1, name, -1, SQLITE_STATIC);
  std::vector<int> pages;
  while (sqlite3_step(s) == SQLITE_ROW) pages.push_back(sqlite3_column_int(s, 0));
  sqlite3_finalize(s);
  sqlite3_close(db);
  return pages;
}

// The interior pages of one b-tree of the file, in file order.
inline std::vector<int> InteriorPages(const std::string& file, const char* name) {
  const std::vector<int> leaves = TreePages(file, name, true);
  std::vector<int> inner;
  for (int p : TreePages(file, name, false)) {
    bool leaf = false;
    for (int l : leaves) leaf = leaf || l == p;
    if (!leaf) inner.push_back(p);
  }
  return inner;
}

// Runs one statement of ours on a plain connection to file, waiting for the program's locks.
inline void PlainExec(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open(file.c_str(), &db);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, 10000);
    rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  }
  EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Moves every page the write-ahead log holds into the file and empties the log, waiting for
// readers of the program to let go. A reader that keeps the log fails the test here: the page
// the damage is written over could then still be read from the log, undamaged.
inline void MoveLogIntoFile(const std::string& file) {
  sqlite3* db = nullptr;
  sqlite3_stmt* s = nullptr;
  int busy = -1;
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 10000);
    if (sqlite3_prepare_v2(db, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
      busy = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  EXPECT_EQ(busy, 0) << "the log of " << file << " could not be moved into it";
}

// Whether file is in the write-ahead log's journal mode.
inline bool InWriteAheadLog(const std::string& file) {
  std::ifstream f(file, std::ios::binary);
  char version[2] = {0, 0};
  f.seekg(18);
  f.read(version, 2);
  return version[0] == 2 && version[1] == 2;
}

// Writes page `from` (or zeros, for from == 0) over page `to`, and counts a change in the
// file's header so that every connection reads the file anew instead of its cached pages.
// In the write-ahead log's mode the log is first moved into the file, so that no copy of the
// page there hides the damage, and a change of the log afterwards tells the connections; that
// change is moved into the file too, so that the file's bytes are all it holds.
inline void OverwritePage(const std::string& file, int from, int to) {
  const bool logged = InWriteAheadLog(file);
  if (logged) MoveLogIntoFile(file);
  {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    std::string page(kPageSize, '\0');
    if (from > 0) {
      f.seekg(static_cast<std::streamoff>(from - 1) * kPageSize);
      f.read(page.data(), kPageSize);
    }
    f.seekp(static_cast<std::streamoff>(to - 1) * kPageSize);
    f.write(page.data(), kPageSize);
    unsigned char counter[4];
    f.seekg(24);
    f.read(reinterpret_cast<char*>(counter), 4);
    for (int i = 3; i >= 0 && ++counter[i] == 0; --i) {}
    f.seekp(24);
    f.write(reinterpret_cast<const char*>(counter), 4);
  }
  if (logged) {
    PlainExec(file, "CREATE TABLE damage_told(x); DROP TABLE damage_told");
    MoveLogIntoFile(file);
  }
}

// Grows the file by a page that belongs to nothing: damage that no key rebuild mends.
inline void AddUnusedPage(const std::string& file) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  unsigned char size[4];
  f.seekg(28);
  f.read(reinterpret_cast<char*>(size), 4);
  std::uint32_t pages = (std::uint32_t{size[0]} << 24) | (std::uint32_t{size[1]} << 16) |
                        (std::uint32_t{size[2]} << 8) | size[3];
  ++pages;
  for (int i = 0; i < 4; ++i) size[i] = static_cast<unsigned char>(pages >> (24 - 8 * i));
  f.seekp(28);
  f.write(reinterpret_cast<const char*>(size), 4);
  f.seekp(0, std::ios::end);
  f.write(std::string(4096, '\0').data(), 4096);
}

// The file's bytes, to show that a repair that failed left it as it was.
inline std::string FileBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zyn::test
