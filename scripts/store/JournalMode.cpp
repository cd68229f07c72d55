// The choice of journal for the record files and its setting on a connection.
#include "scripts/store/JournalMode.h"

#include <sqlite3.h>
#include <sys/vfs.h>

#include <algorithm>
#include <array>

namespace zyn {

namespace {

// File systems whose locks or shared memory do not hold between the programs that use a
// file: the magic numbers of statfs(2) for NFS, SMB and CIFS, FUSE, 9P, AFS, Coda, Ceph,
// GFS2, OCFS2 and Lustre.
constexpr std::array<unsigned long, 12> kSharedFileSystems = {
    0x6969UL,     0x517BUL,     0xFF534D42UL, 0xFE534D42UL, 0x65735546UL, 0x01021997UL,
    0x5346414FUL, 0x73757245UL, 0x00C36400UL, 0x01161970UL, 0x7461636FUL, 0x0BD00BD0UL};

}  // namespace

TJournalKind JournalKindFor(const std::string& directory, TJournalChoice choice) {
  if (choice == jcRollback) return jkRollback;
  struct statfs info {};
  if (::statfs(directory.c_str(), &info) != 0) return jkRollback;
  const auto type = static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFUL;
  const bool shared = std::find(kSharedFileSystems.begin(), kSharedFileSystems.end(), type) !=
                      kSharedFileSystems.end();
  return shared ? jkRollback : jkWriteAheadLog;
}

int SetJournalKind(TSqliteDb& db, const char* schemaName, TJournalKind kind, TJournalKind& now) {
  // The pragma answers with the mode the file is in afterwards; the schema name is ours.
  TSqliteStmt s(db, std::string("PRAGMA ") + schemaName +
                        ".journal_mode=" + (kind == jkWriteAheadLog ? "WAL" : "DELETE"));
  if (!s.Valid()) return s.PrepareCode();
  const int rc = s.Step();
  if (rc != SQLITE_ROW) return rc;
  now = s.ColumnText(0) == "wal" ? jkWriteAheadLog : jkRollback;
  s.Reset();
  return SQLITE_OK;
}

const char* JournalKindName(TJournalKind kind) noexcept {
  return kind == jkWriteAheadLog ? "write-ahead log" : "rollback journal";
}

}  // namespace zyn
