// Copies and moves of damaged record files to names of their own beside them.
#include "scripts/store/DamagedCopy.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace zyn {

namespace {

// The companions SQLite keeps beside a file: they belong to the file and go where it goes.
const char* const kCompanions[] = {"-journal", "-wal", "-shm"};

// "<path>.damaged-20270104-054210", with "-2", "-3", ... when that name is taken.
std::string DamagedName(const std::string& path, int attempt) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::string name = path + ".damaged-" + stamp;
  if (attempt > 1) name += "-" + std::to_string(attempt);
  return name;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// A name for the file and all its companions that none of them has yet.
std::string FreeDamagedName(const std::string& path) {
  for (int attempt = 1; attempt < 1000; ++attempt) {
    const std::string name = DamagedName(path, attempt);
    bool taken = Exists(name);
    for (const char* c : kCompanions) taken = taken || Exists(name + c);
    if (!taken) return name;
  }
  return {};
}

// A rename that never replaces a file that took the name meanwhile.
int MoveToNewName(const std::string& from, const std::string& to) {
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}

std::string Reason(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// Copies from to a new file to, which is created and never written through a link. Returns
// an empty string on success, else the reason (the new file is removed again).
std::string CopyFile(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Reason("cannot read " + from);
  struct stat st {};
  if (::fstat(in, &st) != 0) {
    const std::string why = Reason("cannot read " + from);
    ::close(in);
    return why;
  }
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (out < 0) {
    const std::string why = Reason("cannot create " + to);
    ::close(in);
    return why;
  }
  std::string why;
  std::vector<char> piece(1 << 20);
  for (;;) {
    const ssize_t n = ::read(in, piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = Reason("cannot read " + from);
      break;
    }
    if (n == 0) break;
    for (ssize_t done = 0; done < n && why.empty();) {
      const ssize_t w = ::write(out, piece.data() + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) why = Reason("cannot write " + to);
      if (w > 0) done += w;
    }
    if (!why.empty()) break;
  }
  if (why.empty() && ::fchmod(out, st.st_mode & 07777) != 0) why = Reason("cannot write " + to);
  if (why.empty() && ::fsync(out) != 0) why = Reason("cannot write " + to);
  if (::close(out) != 0 && why.empty()) why = Reason("cannot write " + to);
  ::close(in);
  if (!why.empty()) ::unlink(to.c_str());
  return why;
}

// Moves the write-ahead log copied beside the copy at name into it, so that the copy is one
// file that holds everything: the engine plays the log's committed pages into the copy (never
// into the damaged file) and removes the log and its shared memory when the copy closes.
// Where it cannot, the log stays beside the copy, which then still holds the whole file.
void FoldLogIntoCopy(const std::string& name) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) ==
      SQLITE_OK) {
    sqlite3_exec(db, "PRAGMA main.wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  }
  sqlite3_close(db);
}

bool HoldsBytes(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && st.st_size > 0;
}

}  // namespace

std::string KeepDamagedCopy(const std::string& path, std::string& errorText) {
  errorText.clear();
  const std::string name = FreeDamagedName(path);
  if (name.empty()) {
    errorText = "no free name for a copy of " + path;
    return {};
  }
  std::vector<std::string> made;
  errorText = CopyFile(path, name);
  if (errorText.empty()) made.push_back(name);
  // The log holds committed records that the file itself does not hold yet.
  const bool logged = HoldsBytes(path + "-wal");
  if (errorText.empty() && logged) {
    errorText = CopyFile(path + "-wal", name + "-wal");
    if (errorText.empty()) made.push_back(name + "-wal");
  }
  if (!errorText.empty()) {
    for (const std::string& m : made) ::unlink(m.c_str());
    return {};
  }
  if (logged) FoldLogIntoCopy(name);
  return name;
}

std::string SetDamagedFileAside(const std::string& path, std::string& errorText) {
  errorText.clear();
  const std::string name = FreeDamagedName(path);
  if (name.empty()) {
    errorText = "no free name to set " + path + " aside";
    return {};
  }
  // The companions first: a journal left beside a new file at the old name would be played
  // into that file. An empty log (the engine keeps one while any connection has the file
  // open) holds nothing of the file and stays, with its shared memory, for the file that
  // takes the name; a log with pages in it goes along with its shared memory.
  const bool logged = HoldsBytes(path + "-wal");
  std::vector<const char*> moved;
  for (const char* c : kCompanions) {
    const std::string companion = c;
    if (!Exists(path + c) || (companion != "-journal" && !logged)) continue;
    if (MoveToNewName(path + c, name + c) != 0) {
      errorText = Reason("cannot move " + path + c);
      break;
    }
    moved.push_back(c);
  }
  if (errorText.empty() && MoveToNewName(path, name) != 0) {
    errorText = Reason("cannot move " + path);
  }
  if (!errorText.empty()) {
    for (const char* c : moved) (void)::rename((name + c).c_str(), (path + c).c_str());
    return {};
  }
  return name;
}

}  // namespace zyn
