// Test helpers that damage a record file the way a disk or a crash might: a page of one of
// its b-trees overwritten by zeros or by another page.
#pragma once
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

// Writes page `from` (or zeros, for from == 0) over page `to`, and counts a change in the
// file's header so that every connection reads the file anew instead of its cached pages.
inline void OverwritePage(const std::string& file, int from, int to) {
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
