// The record files beside other programs: with the write-ahead log readers and writers do not
// wait for each other; an open that meets a lock waits as its listener says, and can be
// stopped; a "clear" rule whose process died between the two files is finished at the next open.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "scripts/store/StoreSession.h"
#include "tests/scripts/store/LockHolder.h"
#include "tests/scripts/store/StoreFixture.h"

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

}  // namespace
