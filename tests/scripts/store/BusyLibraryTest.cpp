// The record files beside other programs and in places that cannot be written: with the
// write-ahead log readers and writers do not wait for each other; an open that meets a lock
// waits as its listener says, and can be stopped; a "clear" rule whose process died between the
// two files is finished at the next open; a read-only folder opens the library read-only, and a
// journal that cannot work is named.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "scripts/store/StoreSession.h"
#include "tests/scripts/store/LockHolder.h"
#include "tests/scripts/store/StoreFixture.h"
#include "tests/support/WithoutDacOverride.h"

namespace {

using namespace zyn;
using namespace zyn::test;
namespace fs = std::filesystem;

class BusyLibraryTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = FreshDirectory();
    TStoreSession s(ConfigIn(dir), listener);
    ASSERT_TRUE(s.Open(fiScripts) && s.Open(fiTypes));
    script = Script("one", 1, "Batch", "BAT", "source");
    ASSERT_TRUE(s.AddScript(script));
    type.Script_Type = "Batch";
    type.Extension = "BAT";
    ASSERT_TRUE(s.AddType(type));
  }
  std::string Path(const char* file) const { return (fs::path(dir) / file).string(); }
  // The files as a session that keeps the rollback journal leaves them.
  void PutInRollbackJournal() {
    TStoreConfig c = ConfigIn(dir);
    c.journal = jcRollback;
    TStoreSession s(c, listener);
    ASSERT_TRUE(s.Open(fiScripts));
  }
  // A configuration that would show any wait: it gives up on a lock at once.
  TStoreConfig Impatient() const {
    TStoreConfig c = ConfigIn(dir);
    c.lockRecoveryMs = 1;
    c.transactionWaitMs = 1;
    return c;
  }

  std::string dir;
  TRecordingListener listener;
  TScriptsRecord script;
  TTypesRecord type;
};

TEST_F(BusyLibraryTest, ReadersAndWritersDoNotWaitForEachOther) {
  TStoreSession s(Impatient(), listener);
  ASSERT_TRUE(s.Open(fiScripts) && s.Open(fiTypes));
  ASSERT_EQ(s.Journal(), jkWriteAheadLog) << "a local folder holds the write-ahead log";
  {
    // Another program in the middle of a long read of both files.
    TLockHolder reader(Path("SCRIPTS.sqlite"), "BEGIN; SELECT count(*) FROM scripts");
    TLockHolder typesReader(Path("TYPES.sqlite"), "BEGIN; SELECT count(*) FROM types");
    ASSERT_TRUE(reader.ok && typesReader.ok);
    TScriptsRecord changed = script;
    changed.Source = "changed";
    EXPECT_TRUE(s.UpdateScript(changed));
    TScriptsRecord added = Script("two");
    EXPECT_TRUE(s.AddScript(added));
    TTypesRecord renamed = type;
    renamed.Script_Type = "Command";
    EXPECT_TRUE(s.UpdateType(renamed)) << "the clear rule over both files";
  }
  {
    // Another program in the middle of a write.
    TLockHolder writer(Path("SCRIPTS.sqlite"), "BEGIN EXCLUSIVE; UPDATE scripts SET version = 1");
    ASSERT_TRUE(writer.ok);
    TScriptsRecord r;
    EXPECT_TRUE(s.FetchScript(script.Id, r));
    EXPECT_EQ(r.Source, "changed");
    std::int64_t count = 0;
    EXPECT_TRUE(s.CountScripts(count));
    EXPECT_EQ(count, 2);
    TStoreSession another(Impatient(), listener);
    EXPECT_TRUE(another.Open(fiScripts)) << "a start beside a writer";
  }
  EXPECT_TRUE(listener.steps.empty());
}

TEST_F(BusyLibraryTest, RollbackJournalWhereAsked) {
  TStoreConfig c = ConfigIn(dir);
  c.journal = jcRollback;
  TStoreSession s(c, listener);
  ASSERT_TRUE(s.Open(fiScripts));
  EXPECT_EQ(s.Journal(), jkRollback);
  TSqliteStmt mode(s.Db(), "PRAGMA main.journal_mode");
  ASSERT_EQ(mode.Step(), SQLITE_ROW);
  EXPECT_EQ(mode.ColumnText(0), "delete");
}

// Waits and their answers: the open tells how long it has waited, goes on while told to, and
// ends without a message of its own when told to stop.
class TWaitingListener : public TRecordingListener {
public:
  TWaitAnswer OpenWaiting(const TOpenWait& wait) override {
    ++asked;
    longest = std::max(longest, wait.waitedMs);
    file = wait.file;
    return wait.waitedMs >= stopAfterMs ? waStop : waGoOn;
  }
  std::int64_t stopAfterMs = 1 << 30;
  int asked = 0;
  std::int64_t longest = 0;
  std::string file;
};

TEST_F(BusyLibraryTest, OpenWaitsForALockAsLongAsItIsToldAndStopsWhenTold) {
  // A program that writes in the rollback journal holds the whole file while it commits.
  PutInRollbackJournal();
  {
    TLockHolder writer(Path("SCRIPTS.sqlite"), "BEGIN EXCLUSIVE");
    ASSERT_TRUE(writer.ok);
    std::thread release([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      writer.Release();
    });
    TWaitingListener waiting;
    TStoreSession s(Impatient(), waiting);
    const bool opened = s.Open(fiScripts);
    release.join();
    EXPECT_TRUE(opened) << "the wait went on past the lock-recovery time";
    EXPECT_TRUE(waiting.steps.empty());
    EXPECT_GE(waiting.longest, 200);
    EXPECT_EQ(waiting.file, "Scripts");
  }
  PutInRollbackJournal();
  TLockHolder writer(Path("SCRIPTS.sqlite"), "BEGIN EXCLUSIVE");
  ASSERT_TRUE(writer.ok);
  TWaitingListener cancelling;
  cancelling.stopAfterMs = 100;
  TStoreSession s(ConfigIn(dir), cancelling);
  EXPECT_FALSE(s.Open(fiScripts));
  EXPECT_EQ(cancelling.steps, std::vector<TOpenStep>{osOpenCancelled});
  EXPECT_EQ(s.OpenCount(fiScripts), 0);
}

// A process that died after SCRIPTS committed and before TYPES did: its scripts are cleared,
// its type is still the old one, and the note it left in SCRIPTS says what the type becomes.
TEST_F(BusyLibraryTest, ClearRuleCutBetweenTheFilesIsFinishedAtTheNextOpen) {
  struct Case {
    const char* name;
    const char* note;  // the type's values, or NULL for a deletion
    const char* types;
  };
  const Case cases[] = {
      {"rename", "'Command', 'CMD'", "Command/CMD"},
      {"delete", "NULL, NULL", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    TScriptsRecord other = Script("other", 1, "Perl", "PL", "x");
    {
      TStoreSession s(ConfigIn(dir), listener);
      ASSERT_TRUE(s.Open(fiScripts));
      ASSERT_TRUE(s.AddScript(other));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path("SCRIPTS.sqlite").c_str(), &db), SQLITE_OK);
    const std::string half =
        "BEGIN; UPDATE scripts SET script_type = '', extension = '', script_type_key = '', "
        "extension_key = '', version = version + 1 WHERE script_type = 'Batch'; "
        "CREATE TABLE IF NOT EXISTS types_pending(type_id INTEGER PRIMARY KEY, from_version "
        "INTEGER NOT NULL, script_type TEXT, extension TEXT); "
        "INSERT INTO types_pending VALUES (" +
        std::to_string(type.Id) + ", " + std::to_string(type.Version) + ", " + c.note + "); COMMIT";
    ASSERT_EQ(sqlite3_exec(db, half.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    TRecordingListener reopened;
    TStoreSession s(ConfigIn(dir), reopened);
    ASSERT_TRUE(s.Open(fiScripts) && s.Open(fiTypes));
    EXPECT_TRUE(reopened.steps.empty());
    TTypeView types(s);
    EXPECT_EQ(TypeNames(types.FirstPage(10).rows), c.types);
    TScriptsRecord r;
    ASSERT_TRUE(s.FetchScript(script.Id, r));
    EXPECT_EQ(r.Script_Type + r.Extension, "");
    ASSERT_TRUE(s.FetchScript(other.Id, r));
    EXPECT_EQ(r.Script_Type, "Perl");
    TSqliteStmt notes(s.Db(), "SELECT count(*) FROM main.types_pending");
    ASSERT_EQ(notes.Step(), SQLITE_ROW);
    EXPECT_EQ(notes.ColumnInt(0), 0);
    // The finished type write is checked from now on, and waits for no later open.
    TSqliteStmt unchecked(s.Db(),
                          "SELECT (SELECT count(*) FROM types.types WHERE checksum IS NULL) + "
                          "(SELECT count(*) FROM types.types_keys_stale)");
    ASSERT_EQ(unchecked.Step(), SQLITE_ROW);
    EXPECT_EQ(unchecked.ColumnInt(0), 0);
  }
}

// A whole "clear" leaves no note behind, and a type changed again since a note was written is
// not changed back by it.
TEST_F(BusyLibraryTest, NotesOfFinishedOrOvertakenWritesChangeNothing) {
  TStoreSession s(ConfigIn(dir), listener);
  ASSERT_TRUE(s.Open(fiScripts) && s.Open(fiTypes));
  TTypesRecord renamed = type;
  renamed.Script_Type = "Command";
  ASSERT_TRUE(s.UpdateType(renamed));
  TSqliteStmt notes(s.Db(), "SELECT count(*) FROM main.types_pending");
  ASSERT_EQ(notes.Step(), SQLITE_ROW);
  EXPECT_EQ(notes.ColumnInt(0), 0);
  notes.Reset();
  ASSERT_EQ(s.Db().Exec(("INSERT INTO main.types_pending VALUES (" + std::to_string(type.Id) +
                         ", " + std::to_string(type.Version) + ", 'Stale', 'ST')")
                            .c_str()),
            SQLITE_OK);
  s.Close(fiScripts);
  s.Close(fiTypes);
  TStoreSession again(ConfigIn(dir), listener);
  ASSERT_TRUE(again.Open(fiTypes));
  TTypeView types(again);
  EXPECT_EQ(TypeNames(types.FirstPage(10).rows), "Command/BAT");
  EXPECT_TRUE(listener.steps.empty());
}

// Takes write permission from a folder while it lives, and from this process the right to
// pass over it.
class TReadOnlyFolder {
public:
  explicit TReadOnlyFolder(const std::string& dir) : dir_(dir) {
    ok = ::chmod(dir_.c_str(), 0555) == 0;
    unprivileged_.emplace();
    ok = ok && ::faccessat(AT_FDCWD, dir_.c_str(), W_OK, AT_EACCESS) != 0;
  }
  ~TReadOnlyFolder() {
    unprivileged_.reset();
    ::chmod(dir_.c_str(), 0755);
  }
  TReadOnlyFolder(const TReadOnlyFolder&) = delete;
  TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;
  bool ok = false;

private:
  std::string dir_;
  std::optional<TWithoutDacOverride> unprivileged_;
};

TEST_F(BusyLibraryTest, ReadOnlyFolderOpensTheLibraryReadOnlyAndSaysSo) {
  for (TJournalChoice journal : {jcByFileSystem, jcRollback}) {
    SCOPED_TRACE(journal == jcRollback ? "rollback journal" : "write-ahead log");
    {
      TStoreConfig c = ConfigIn(dir);
      c.journal = journal;
      TStoreSession s(c, listener);
      ASSERT_TRUE(s.Open(fiScripts));
    }
    TReadOnlyFolder folder(dir);
    ASSERT_TRUE(folder.ok) << "the folder could not be made read-only for this user";
    TRecordingListener told;
    TStoreSession s(ConfigIn(dir), told);
    ASSERT_TRUE(s.Open(fiScripts) && s.Open(fiTypes));
    EXPECT_EQ(told.steps, (std::vector<TOpenStep>{osWriteDenied, osWriteDenied}));
    EXPECT_EQ(told.files, (std::vector<std::string>{"Scripts", "Types"}));
    EXPECT_TRUE(s.IsReadOnly(fiScripts));
    EXPECT_FALSE(s.CanWrite(fiTypes));
    TScriptsRecord r;
    ASSERT_TRUE(s.FetchScript(script.Id, r));
    EXPECT_EQ(r.Source, "source");
    TScriptsRecord added = Script("two");
    EXPECT_EQ(s.AddScript(added).code, scReadOnly);
  }
}

TEST_F(BusyLibraryTest, JournalThatCannotWorkIsNamed) {
  ASSERT_TRUE(fs::create_directory(Path("SCRIPTS.sqlite-journal")));
  {
    TRecordingListener told;
    TStoreSession s(ConfigIn(dir), told);
    EXPECT_FALSE(s.Open(fiScripts));
    ASSERT_EQ(told.steps, std::vector<TOpenStep>{osOpenFailed});
    EXPECT_NE(told.errorTexts[0].find("there is a folder named SCRIPTS.sqlite-journal where the "
                                      "journal of SCRIPTS.sqlite should be"),
              std::string::npos)
        << told.errorTexts[0];
  }
  fs::remove(Path("SCRIPTS.sqlite-journal"));

  // A writer in the rollback journal dies half-way through a large write: its journal is hot.
  PutInRollbackJournal();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(Path("SCRIPTS.sqlite").c_str(), &db);
    const int rc = sqlite3_exec(
        db,
        "PRAGMA cache_size = 2; BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
        "FROM n WHERE i < 300) INSERT INTO scripts(name, description, revision, date, "
        "script_type, extension, source) SELECT 'bulk' || i, '', 0, 0, '', '', "
        "hex(randomblob(2000)) FROM n",
        nullptr, nullptr, nullptr);
    _exit(rc == SQLITE_OK ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(fs::exists(Path("SCRIPTS.sqlite-journal")));
  {
    TReadOnlyFolder folder(dir);
    ASSERT_TRUE(folder.ok);
    TRecordingListener told;
    TStoreSession s(ConfigIn(dir), told);
    EXPECT_FALSE(s.Open(fiScripts));
    ASSERT_EQ(told.steps, (std::vector<TOpenStep>{osWriteDenied, osOpenFailed}));
    EXPECT_NE(told.errorTexts[1].find("SCRIPTS.sqlite-journal holds a write that was cut off, and "
                                      "it can be rolled back only where the folder can be written"),
              std::string::npos)
        << told.errorTexts[1];
  }
  // Where the folder can be written the write is rolled back, and nothing of it is left.
  TRecordingListener told;
  TStoreSession s(ConfigIn(dir), told);
  ASSERT_TRUE(s.Open(fiScripts));
  EXPECT_TRUE(told.steps.empty());
  std::int64_t count = 0;
  ASSERT_TRUE(s.CountScripts(count));
  EXPECT_EQ(count, 1);
}

}  // namespace
