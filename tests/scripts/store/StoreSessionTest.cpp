// Sessions on SCRIPTS and TYPES: opening steps, counted opens, keyed writes, the version check
// that prevents lost updates, and the "clear" rule.
#include "scripts/store/StoreSession.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "scripts/store/RecordViews.h"
#include "tests/scripts/store/LockHolder.h"
#include "tests/scripts/store/StoreFixture.h"
#include "tests/support/WithoutDacOverride.h"

namespace {

using namespace zyn;
using namespace zyn::test;
namespace fs = std::filesystem;

// Whether this thread may open the file for writing now (access() would ask with the
// real user's full rights instead).
bool CanWrite(const std::string& path) {
  // Opens without O_CREAT or O_TRUNC, so a missing file answers false and an existing one keeps
  // its content.
  const int fd = ::open(path.c_str(), O_WRONLY);
  if (fd >= 0) ::close(fd);
  return fd >= 0;
}

// The directory takes its name from the running test and is emptied before each one. The listener
// gathers the steps of every session it is given to, so a test that compares the whole list must
// count the sessions that came before.
class StoreSessionTest : public ::testing::Test {
protected:
  void SetUp() override { dir = FreshDirectory(); }
  std::string dir;
  TRecordingListener listener;
};

// Opening SCRIPTS alone must create both files. The count starts at -1, so the 0 that is checked
// has to come from the call and not from the initial value.
TEST_F(StoreSessionTest, MissingFilesAreCreatedEmpty) {
  TStoreSession s(ConfigIn(dir), listener);
  ASSERT_TRUE(s.Open(fiScripts));
  EXPECT_TRUE(fs::exists(fs::path(dir) / "SCRIPTS.sqlite"));
  EXPECT_TRUE(fs::exists(fs::path(dir) / "TYPES.sqlite"));
  std::int64_t count = -1;
  EXPECT_TRUE(s.CountScripts(count).Ok());
  EXPECT_EQ(count, 0);
  count = -1;
  EXPECT_TRUE(s.CountTypes(count).Ok());
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(listener.steps.empty());
  EXPECT_TRUE(s.HasTextIndex());
}

// An empty file and a failed count must stay distinguishable: 0 with success is the one, scError
// with the engine's text is the other. Sessions that were never opened answer scNotOpen, a third
// outcome.
TEST_F(StoreSessionTest, ACountTheEngineCannotMakeIsAFailureNotAnEmptyFile) {
  struct Case {
    const char* name;
    // The schema prefix matters: both tables are reached over one connection, scripts in main and
    // types in the schema named types.
    const char* drop;  // the table taken away under the session
    bool types;
  };
  const Case cases[] = {
      {"scripts", "DROP TABLE main.scripts", false},
      {"types", "DROP TABLE types.types", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = FreshDirectory();
    TStoreSession s(ConfigIn(folder), listener);
    ASSERT_TRUE(s.Open(fiScripts));
    std::int64_t count = -1;
    // The same count succeeds before the drop, so the failure further down can only come from the
    // table being gone.
    ASSERT_TRUE((c.types ? s.CountTypes(count) : s.CountScripts(count)).Ok());
    ASSERT_EQ(s.Db().Exec(c.drop), SQLITE_OK);
    count = -1;
    const TStoreResult r = c.types ? s.CountTypes(count) : s.CountScripts(count);
    EXPECT_EQ(r.code, scError);
    EXPECT_NE(r.errorText.find("no such table"), std::string::npos) << r.errorText;
  }
  TStoreSession closed(ConfigIn(FreshDirectory()), listener);
  std::int64_t count = -1;
  EXPECT_EQ(closed.CountScripts(count).code, scNotOpen);
  EXPECT_EQ(closed.CountTypes(count).code, scNotOpen);
}

// The configuration is made while the folder exists and the folder is removed before the session
// is built. Open must turn the file system's error into a false result and one osCreateFailed step
// whose text holds the path.
TEST_F(StoreSessionTest, AFolderThatWentAwayIsNamedNotThrown) {
  const std::string gone = (fs::path(dir) / "gone").string();
  fs::create_directories(gone);
  TStoreConfig config = ConfigIn(gone);
  fs::remove_all(gone);
  TStoreSession s(config, listener);
  EXPECT_FALSE(s.Open(fiScripts));
  ASSERT_EQ(listener.steps, std::vector<TOpenStep>{osCreateFailed});
  EXPECT_NE(listener.errorTexts[0].find(gone), std::string::npos) << listener.errorTexts[0];
}

// Each Open needs its own Close. Here SCRIPTS is opened twice and TYPES once, so the connection
// lives through two closes and goes with the third; closing SCRIPTS for the last time is not
// enough while TYPES still counts one.
TEST_F(StoreSessionTest, OpensAreCounted) {
  TStoreSession s(ConfigIn(dir), listener);
  ASSERT_TRUE(s.Open(fiScripts));
  ASSERT_TRUE(s.Open(fiScripts));
  ASSERT_TRUE(s.Open(fiTypes));
  s.Close(fiScripts);
  EXPECT_TRUE(s.Db().IsOpen());
  s.Close(fiScripts);
  EXPECT_TRUE(s.Db().IsOpen()) << "TYPES is still open";
  s.Close(fiTypes);
  EXPECT_FALSE(s.Db().IsOpen()) << "the last close really closes";
  // After the last close a write reports scNotOpen and does not reopen the files by itself.
  TScriptsRecord r = Script("x");
  EXPECT_EQ(s.AddScript(r).code, scNotOpen);
}

// The two records agree in name, revision, type, date and description, so neither write may be
// refused as a duplicate. The source alone tells them apart, and the page must list them in the
// order they were added.
TEST_F(StoreSessionTest, DuplicatesAreStoredAndListed) {
  TStoreSession s(ConfigIn(dir), listener);
  ASSERT_TRUE(s.Open(fiScripts));
  TScriptsRecord a = Script("Same", 1000000, "", "", "one", 100, "d");
  TScriptsRecord b = Script("Same", 1000000, "", "", "two", 100, "d");
  ASSERT_TRUE(s.AddScript(a));
  ASSERT_TRUE(s.AddScript(b));
  TScriptView v(s, soScriptName);
  auto page = v.FirstPage(10);
  ASSERT_TRUE(page.result);
  ASSERT_EQ(page.rows.size(), 2u);
  EXPECT_EQ(page.rows[0].Source, "one");
  EXPECT_EQ(page.rows[1].Source, "two");
}

// Two rules are checked together: text goes in and out byte for byte, whatever it holds, and a
// name is cut at 32 characters, not at 32 bytes. The source has its own limit of 64000, so the
// same text can be cut as a name and stay whole as a source.
TEST_F(StoreSessionTest, BadInputIsStoredExactlyAndCutToWidth) {
  TStoreSession s(ConfigIn(dir), listener);
  ASSERT_TRUE(s.Open(fiScripts));
  struct Case {
    const char* name;
    std::string text;
    std::string stored;  // the name as it comes back
  };
  // The length is given because the constructor from a plain literal would stop at the NUL and
  // leave just "a".
  const std::string nul("a\0b", 3);
  const Case cases[] = {
      {"quotes", "it's \"x\"", "it's \"x\""},
      {"sql text", "x'); DROP TABLE scripts; --", "x'); DROP TABLE scripts; --"},
      {"percent and backslash", "100% \\n", "100% \\n"},
      {"NUL inside", nul, nul},
      {"invalid UTF-8", "caf\xe9 \xff", "caf\xe9 \xff"},
      {"33 characters cut to 32", std::string(33, 'n'), std::string(32, 'n')},
      {"32 two-byte characters kept",
       std::string(32 * 2, 'x')
           .replace(0, 64,
                    [] {
                      // Builds 32 characters of two bytes each, 64 bytes in all. They replace the
                      // whole run of x, so nothing of it remains; a width counted in bytes would
                      // keep 16 of these characters.
                      std::string s;
                      for (int i = 0; i < 32; ++i) s += "\xc3\xa9";
                      return s;
                    }()),
       [] {
         std::string s;
         for (int i = 0; i < 32; ++i) s += "\xc3\xa9";
         return s;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The source gets a NUL and a percent sign after the case's text, so each round also checks
    // that a source is not ended by a NUL. For the 33-character case the name comes back with 32
    // characters and the source with all 35.
    TScriptsRecord r = Script(c.text, 1, "", "", c.text + std::string(1, '\0') + "%");
    ASSERT_TRUE(s.AddScript(r));
    TScriptsRecord back;
    ASSERT_TRUE(s.FetchScript(r.Id, back));
    EXPECT_EQ(back.Name, c.stored);
    EXPECT_EQ(back.Source, c.text + std::string(1, '\0') + "%");
  }
  std::int64_t count = -1;
  EXPECT_TRUE(s.CountScripts(count).Ok());
  // One row for each case shows that the text with DROP TABLE was stored as data and never ran as
  // a statement.
  EXPECT_EQ(count, static_cast<std::int64_t>(std::size(cases)));
  TScriptsRecord big = Script("big", 0, "", "", std::string(64001, 's'));
  ASSERT_TRUE(s.AddScript(big));
  // AddScript cuts the caller's record as well as the stored row, so after the call the record in
  // memory matches what was written: 64001 characters become 64000.
  EXPECT_EQ(big.Source.size(), 64000u);
  TScriptsRecord bigBack;
  ASSERT_TRUE(s.FetchScript(big.Id, bigBack));
  EXPECT_EQ(bigBack.Source, std::string(64000, 's')) << "the stored source is cut too";
}

// Both sessions read the same state of the row and the second saves first. From then on the first
// one's copy is out of date, and neither its update nor its delete may go through.
TEST_F(StoreSessionTest, UpdateOfAChangedRecordIsRefused) {
  TStoreSession one(ConfigIn(dir), listener);
  TStoreSession two(ConfigIn(dir), listener);
  ASSERT_TRUE(one.Open(fiScripts));
  ASSERT_TRUE(two.Open(fiScripts));
  TScriptsRecord r = Script("Shared", 1);
  ASSERT_TRUE(one.AddScript(r));
  TScriptsRecord mine, theirs;
  ASSERT_TRUE(one.FetchScript(r.Id, mine));
  ASSERT_TRUE(two.FetchScript(r.Id, theirs));
  theirs.Description = "theirs";
  ASSERT_TRUE(two.UpdateScript(theirs));
  mine.Description = "mine";
  EXPECT_EQ(one.UpdateScript(mine).code, scChanged);
  TScriptsRecord now;
  ASSERT_TRUE(one.FetchScript(r.Id, now));
  EXPECT_EQ(now.Description, "theirs") << "nothing was overwritten";
  EXPECT_EQ(one.DeleteScript(mine).code, scChanged);
  // This copy was read after the other session's update, so its version is current and the delete
  // is accepted. Using it again afterwards gives scDeleted, which tells a row that is gone from
  // one that was changed; a plain fetch says scNotFound.
  ASSERT_TRUE(two.DeleteScript(now));
  EXPECT_EQ(one.UpdateScript(now).code, scDeleted);
  EXPECT_EQ(one.FetchScript(r.Id, now).code, scNotFound);
}

// Starts with two types and five scripts. Scripts a to d belong to Batch/BAT, d by a different
// spelling, and p belongs to Perl/PL as the one that no change to Batch may touch.
class ClearRuleTest : public StoreSessionTest {
protected:
  // Tests with several cases call this again by hand to start over. The directory is emptied
  // first, and the new session replaces the old one before Open is called, so no case sees rows
  // left by the one before.
  void SetUp() override {
    StoreSessionTest::SetUp();
    session = std::make_unique<TStoreSession>(ConfigIn(dir), listener);
    ASSERT_TRUE(session->Open(fiScripts));
    ASSERT_TRUE(session->Open(fiTypes));
    batch.Script_Type = "Batch";
    batch.Extension = "BAT";
    // AddType fills in the record's Id, and the tests work on copies of batch, so they start from
    // the state that was just written.
    ASSERT_TRUE(session->AddType(batch));
    TTypesRecord other;
    other.Script_Type = "Perl";
    other.Extension = "PL";
    ASSERT_TRUE(session->AddType(other));
    for (const char* n : {"a", "b", "c"}) {
      TScriptsRecord r = Script(n, 1, "Batch", "BAT");
      ASSERT_TRUE(session->AddScript(r));
    }
    TScriptsRecord lower = Script("d", 1, "batch ", "bat");  // same key: case and blanks ignored
    ASSERT_TRUE(session->AddScript(lower));
    TScriptsRecord perl = Script("p", 1, "Perl", "PL");
    ASSERT_TRUE(session->AddScript(perl));
  }

  // "name:type/ext" of every script in name order.
  std::string Scripts() {
    // The stored spelling is shown as it is, so d appears as "batch /bat" with its blank. Each
    // entry ends with a blank, the last one too, and the expected strings must do the same.
    TScriptView v(*session, soScriptName);
    std::string out;
    for (const auto& r : v.FirstPage(100).rows)
      out += r.Name + ":" + r.Script_Type + "/" + r.Extension + " ";
    return out;
  }

  std::unique_ptr<TStoreSession> session;
  TTypesRecord batch;
};

// Scripts are cleared when the type's key changes, and then both fields become empty even if just
// the extension differs. The key ignores case and trailing blanks, so "Batch  " with "BAT " is
// still the old key and the scripts keep their type.
TEST_F(ClearRuleTest, RenamingATypeClearsItsScripts) {
  struct Case {
    const char* name;
    const char* type;
    const char* ext;
    const char* scripts;
  };
  const Case cases[] = {
      {"Batch/BAT to Command/BAT", "Command", "BAT", "a:/ b:/ c:/ d:/ p:Perl/PL "},
      {"only the extension BAT to CMD", "Batch", "CMD", "a:/ b:/ c:/ d:/ p:Perl/PL "},
      {"unchanged", "Batch", "BAT", "a:Batch/BAT b:Batch/BAT c:Batch/BAT d:batch /bat p:Perl/PL "},
      {"trailing blanks only", "Batch  ", "BAT ",
       "a:Batch/BAT b:Batch/BAT c:Batch/BAT d:batch /bat p:Perl/PL "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    TTypesRecord t = batch;
    t.Script_Type = c.type;
    t.Extension = c.ext;
    ASSERT_TRUE(session->UpdateType(t));
    EXPECT_EQ(Scripts(), c.scripts);
    TTypesRecord back;
    ASSERT_TRUE(session->FetchTypeById(batch.Id, back));
    // The type itself is stored as given, trailing blanks included, even when its key counts as
    // unchanged and no script is cleared.
    EXPECT_EQ(back.Script_Type + "/" + back.Extension, std::string(c.type) + "/" + c.ext);
  }
}

TEST_F(ClearRuleTest, DeletingATypeClearsItsScripts) {
  ASSERT_TRUE(session->DeleteType(batch));
  EXPECT_EQ(Scripts(), "a:/ b:/ c:/ d:/ p:Perl/PL ");
  std::int64_t count = -1;
  EXPECT_TRUE(session->CountTypes(count).Ok());
  // Perl is the type that remains; the delete takes one row and not the whole table.
  EXPECT_EQ(count, 1);
}

// Scripts of a blank type have nothing to clear: renaming or deleting a blank type must not
// touch them, or a form holding one of them could no longer save it.
TEST_F(ClearRuleTest, BlankTypeLeavesBlankScriptsAlone) {
  for (const bool rename : {true, false}) {
    SCOPED_TRACE(rename ? "rename" : "delete");
    SetUp();
    TTypesRecord blank;
    ASSERT_TRUE(session->AddType(blank));
    // A type of one blank and an empty extension equals the blank type's key once trailing blanks
    // are ignored, so a clear without an exception for blank keys would match this script.
    TScriptsRecord held = Script("e", 1, " ", "");
    ASSERT_TRUE(session->AddScript(held));
    if (rename) {
      blank.Script_Type = "Shell";
      blank.Extension = "SH";
      ASSERT_TRUE(session->UpdateType(blank));
    } else {
      ASSERT_TRUE(session->DeleteType(blank));
    }
    // The record still has the version from when it was added. Had the rename or delete rewritten
    // the row, even with the same values, this update would come back as scChanged.
    held.Description = "saved by a form opened before";
    EXPECT_TRUE(session->UpdateScript(held));
    EXPECT_EQ(Scripts(), "a:Batch/BAT b:Batch/BAT c:Batch/BAT d:batch /bat e: / p:Perl/PL ");
  }
}

// Both copies start from the same version, and saving one makes the other stale. A refused update
// or delete must stop before it clears scripts, so the two tables cannot come apart.
TEST_F(ClearRuleTest, StaleTypeChangesNothing) {
  TTypesRecord stale = batch;
  TTypesRecord fresh = batch;
  fresh.Extension = "BA";
  ASSERT_TRUE(session->UpdateType(fresh));
  // Taken after the first rename, since going from BAT to BA has already cleared a to d; the
  // comparison covers the two refused calls alone.
  const std::string after = Scripts();
  stale.Script_Type = "Other";
  EXPECT_EQ(session->UpdateType(stale).code, scChanged);
  EXPECT_EQ(session->DeleteType(stale).code, scChanged);
  EXPECT_EQ(Scripts(), after);
}

// The foreign lock is on the SCRIPTS file while the calls change a type. They must fail all the
// same, because changing the type and clearing its scripts belong to one transaction.
TEST_F(ClearRuleTest, TransactionThatCannotStartChangesNothing) {
  // Another connection holds the write lock longer than the wait allows.
  TStoreConfig quick = ConfigIn(dir);
  // A short wait keeps the test quick: both calls below have to run into it before they give up.
  quick.transactionWaitMs = 100;
  TStoreSession s(quick, listener);
  ASSERT_TRUE(s.Open(fiTypes));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((fs::path(dir) / "SCRIPTS.sqlite").c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, so the lock
  // is surely held when the calls start.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  TTypesRecord t = batch;
  t.Script_Type = "Command";
  EXPECT_EQ(s.UpdateType(t).code, scNoTransaction);
  EXPECT_EQ(s.DeleteType(batch).code, scNoTransaction);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(Scripts(), "a:Batch/BAT b:Batch/BAT c:Batch/BAT d:batch /bat p:Perl/PL ");
}

// The key is passed in the record that receives the result, so a successful fetch replaces the
// caller's spelling with the stored one: "BATCH  " comes back as "Batch".
TEST_F(StoreSessionTest, FetchTypeByKeyIgnoresCaseAndTrailingBlanks) {
  TStoreSession s(ConfigIn(dir), listener);
  ASSERT_TRUE(s.Open(fiTypes));
  TTypesRecord t;
  t.Script_Type = "Batch";
  t.Extension = "BAT";
  ASSERT_TRUE(s.AddType(t));
  TTypesRecord key;
  key.Script_Type = "BATCH  ";
  key.Extension = "bat";
  ASSERT_TRUE(s.FetchType(key));
  EXPECT_EQ(key.Id, t.Id);
  EXPECT_EQ(key.Script_Type, "Batch");
  key.Clear();
  key.Script_Type = "Batch";
  // The extension is empty after Clear, and the type's name alone does not find Batch/BAT; both
  // parts of the key must match.
  EXPECT_EQ(s.FetchType(key).code, scNotFound);
}

// The opening steps on files that are not what they should be.
TEST_F(StoreSessionTest, OpeningStepsReportDamagedFiles) {
  struct Case {
    const char* name;
    // Receives the path of SCRIPTS.sqlite in an emptied directory and leaves there whatever the
    // case is about.
    std::function<void(const std::string& path)> spoil;
    std::vector<TOpenStep> steps;
  };
  // A missing file is created, but an empty one already in place is refused like any other file
  // that is not the store's database. A dropped key and a read-only file are told too, yet have
  // their own steps.
  const Case cases[] = {
      {"text file in place of SCRIPTS",
       [](const std::string& p) { std::ofstream(p) << "this is not a database, just some text\n"; },
       {osOpenFailed}},
      {"empty file in place of SCRIPTS",
       [](const std::string& p) { std::ofstream f(p); },
       {osOpenFailed}},
      {"folder in place of SCRIPTS",
       [](const std::string& p) { fs::create_directories(fs::path(p) / "inside"); },
       {osOpenFailed}},
      {"foreign SQLite database",
       [](const std::string& p) {
         // A valid SQLite file without the scripts table: the engine can open it, so the refusal
         // must come from looking at what it holds.
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE other(x)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       },
       {osOpenFailed}},
      {"missing key",
       [this](const std::string&) {
         // The preparing session has its own listener and ends with this function, so its steps
         // are kept out of the comparison and the file is spoiled before the tested session
         // starts.
         TRecordingListener quiet;
         TStoreSession s(ConfigIn(dir), quiet);
         ASSERT_TRUE(s.Open(fiScripts));
         TScriptsRecord r = Script("kept", 1, "", "", "PROCEDURE");
         ASSERT_TRUE(s.AddScript(r));
         ASSERT_EQ(s.Db().Exec("DROP INDEX main.scripts_by_name"), SQLITE_OK);
       },
       {osKeysDamaged}},
      {"read-only file",
       [this](const std::string& p) {
         TRecordingListener quiet;
         {
           // The inner block ends the session before the permissions change, so no connection with
           // write access is left from the preparation.
           TStoreSession s(ConfigIn(dir), quiet);
           ASSERT_TRUE(s.Open(fiScripts));
         }
         fs::permissions(p, fs::perms::owner_read | fs::perms::group_read);
       },
       {osWriteDenied}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (fs::path(dir) / "SCRIPTS.sqlite").string();
    c.spoil(path);
    // Declared before the session so that it is destroyed after it: the reduced rights hold for
    // the session's whole life. Root would otherwise pass over the file's mode bits and the
    // read-only case could not arise.
    std::optional<TWithoutDacOverride> unprivileged;
    if (std::string(c.name) == "read-only file") {
      unprivileged.emplace();
      ASSERT_FALSE(CanWrite(path)) << "the file could not be made read-only for this user";
    }
    TRecordingListener r;
    TStoreSession s(ConfigIn(dir), r);
    const bool opened = s.Open(fiScripts);
    EXPECT_EQ(r.steps, c.steps);
    // Ties the listener's view to the result: Open is true exactly when no step told was one that
    // ends an open.
    EXPECT_EQ(opened, r.Failures() == 0) << "a failing step is the one that ends an open";
    if (std::string(c.name) == "folder in place of SCRIPTS") {
      ASSERT_EQ(r.errorTexts.size(), 1u);
      EXPECT_NE(r.errorTexts[0].find("folder named SCRIPTS.sqlite"), std::string::npos)
          << r.errorTexts[0];
      // The event names the file as the store calls it, "Scripts", while the error text holds the
      // name on disk.
      EXPECT_EQ(r.files[0], "Scripts");
    }
    if (opened && std::string(c.name) == "missing key") {
      TScriptView v(s, soScriptName);
      // Reading in name order uses the key that was dropped, and the row written before must still
      // be there.
      EXPECT_EQ(Names(v.FirstPage(5).rows), "kept/1");
    }
    if (opened && std::string(c.name) == "read-only file") {
      // A file that cannot be written still opens for reading; writes are then refused by the
      // session with scReadOnly.
      EXPECT_TRUE(s.IsReadOnly(fiScripts));
      TScriptsRecord x = Script("x");
      EXPECT_EQ(s.AddScript(x).code, scReadOnly);
    }
    // Gives the owner's rights back in addition to the bits already set, so the read-only case
    // does not leave a protected file behind.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
  }
}

// The first session exists to create the files, so that the second one meets a lock on a finished
// database and not a missing file.
TEST_F(StoreSessionTest, OpeningWaitsForALockThenGoesOn) {
  {
    TStoreSession first(ConfigIn(dir), listener);
    ASSERT_TRUE(first.Open(fiScripts));
  }
  TLockHolder holder((fs::path(dir) / "SCRIPTS.sqlite").string(), "BEGIN EXCLUSIVE");
  ASSERT_TRUE(holder.ok);
  // The lock is let go from a second thread because Open blocks this one while it waits; 300 ms
  // lies within the default wait.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    holder.Release();
  });
  TStoreSession s(ConfigIn(dir), listener);
  const bool opened = s.Open(fiScripts);
  // Joined before the checks, since a std::thread destroyed while still joinable ends the whole
  // program.
  release.join();
  EXPECT_TRUE(opened);
  EXPECT_TRUE(listener.steps.empty()) << "the lock-recovery wait covers a short lock";
}

// The session finds the key missing, tries to rebuild it and cannot get the write lock. Open must
// fail here, although a missing key by itself is repaired and the open goes on.
TEST_F(StoreSessionTest, KeyThatCannotBeRebuiltEndsTheProgram) {
  {
    TStoreSession first(ConfigIn(dir), listener);
    ASSERT_TRUE(first.Open(fiScripts));
    ASSERT_EQ(first.Db().Exec("DROP INDEX main.scripts_by_type"), SQLITE_OK);
  }
  // Another writer keeps the file longer than the lock-recovery wait, so the rebuild cannot start.
  TLockHolder holder((fs::path(dir) / "SCRIPTS.sqlite").string(), "BEGIN IMMEDIATE");
  ASSERT_TRUE(holder.ok);
  TStoreConfig quick = ConfigIn(dir);
  quick.lockRecoveryMs = 100;
  TStoreSession s(quick, listener);
  EXPECT_FALSE(s.Open(fiScripts));
  // The order is part of the check: the damage is told before the rebuild is tried, and the failed
  // rebuild after it. One of the two counts as ending the open.
  EXPECT_EQ(listener.steps, (std::vector<TOpenStep>{osKeysDamaged, osKeysNotRebuilt}));
  EXPECT_EQ(listener.Failures(), 1);
  EXPECT_EQ(listener.files.back(), "Scripts");
  EXPECT_NE(listener.errorTexts.back().find("locked"), std::string::npos)
      << listener.errorTexts.back();
}

// Fields another tool wrote wider than their widths stay whole through a write that leaves
// them as they were; a field the write changes is cut to its width as ever.
TEST_F(StoreSessionTest, WideFieldsAWriteLeavesAsTheyWereStayWhole) {
  TStoreSession s(ConfigIn(dir), listener);
  ASSERT_TRUE(s.Open(fiScripts) && s.Open(fiTypes));
  TScriptsRecord r = Script("short", 1, "Batch", "BAT", "x");
  ASSERT_TRUE(s.AddScript(r));
  TTypesRecord t;
  t.Script_Type = "Batch";
  t.Extension = "BAT";
  ASSERT_TRUE(s.AddType(t));
  // Written by plain SQL, past the session that would cut the fields. The precision of %c repeats
  // the character, so the name has 41 characters against a width of 32 and the source 70698
  // against 64000.
  ASSERT_EQ(s.Db().Exec("UPDATE main.scripts SET name = printf('%.*c', 41, 'N'), description = "
                        "printf('%.*c', 70, 'd'), source = printf('%.*c', 70698, 'y')"),
            SQLITE_OK);
  ASSERT_EQ(s.Db().Exec("UPDATE types.types SET script_type = printf('%.*c', 25, 'T')"), SQLITE_OK);
  TScriptsRecord wide;
  ASSERT_TRUE(s.FetchScript(r.Id, wide));
  // The revision is changed so that there is a real write, while name and source go back as they
  // were read. An update that cut every field would shorten them without the user having touched
  // them.
  wide.Revision = 2;
  wide.Description = std::string(70, 'e');  // changed: cut
  ASSERT_TRUE(s.UpdateScript(wide));
  TScriptsRecord saved;
  ASSERT_TRUE(s.FetchScript(r.Id, saved));
  EXPECT_EQ(saved.Revision, 2);
  EXPECT_EQ(saved.Name, std::string(41, 'N'));
  EXPECT_EQ(saved.Source.size(), 70698u);
  EXPECT_EQ(saved.Description, std::string(kDescriptionWidth, 'e'));
  TTypesRecord type;
  ASSERT_TRUE(s.FetchTypeById(t.Id, type));
  type.Extension = "CMD";
  ASSERT_TRUE(s.UpdateType(type));
  // The same rule for types: the extension changes, and the wide name beside it stays at 25
  // characters.
  ASSERT_TRUE(s.FetchTypeById(t.Id, type));
  EXPECT_EQ(type.Script_Type, std::string(25, 'T'));
  EXPECT_EQ(type.Extension, "CMD");
}

#ifndef NDEBUG
// A connection belongs to the thread that opened it: a debug build stops at a statement, a step
// or a close from any other, before two threads can race inside the engine.
TEST(TSqliteDb, UseFromAnotherThreadStopsADebugBuild) {
  // The threadsafe style runs the test program anew for each death test instead of going on in a
  // plain fork, which matters because the statement starts a thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* name;
    std::function<void(TSqliteDb&, TSqliteStmt&)> use;
  };
  const Case cases[] = {
      {"exec", [](TSqliteDb& db, TSqliteStmt&) { (void)db.Exec("SELECT 1"); }},
      {"prepare", [](TSqliteDb& db, TSqliteStmt&) { TSqliteStmt other(db, "SELECT 2"); }},
      {"step", [](TSqliteDb&, TSqliteStmt& s) { (void)s.Step(); }},
      {"close", [](TSqliteDb& db, TSqliteStmt&) { db.Close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Connection and statement are made on the child's main thread and used on another. If the
    // open itself failed, the abort would lack the expected message, so the test would fail and
    // not pass by accident.
    EXPECT_DEATH(
        {
          TSqliteDb db;
          if (db.Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY) != SQLITE_OK)
            std::abort();
          TSqliteStmt s(db, "SELECT 1");
          std::thread([&] { c.use(db, s); }).join();
        },
        "only on the thread that opened it");
  }
  // The thread that opened it uses it freely.
  TSqliteDb db;
  ASSERT_EQ(db.Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY), SQLITE_OK);
  TSqliteStmt s(db, "SELECT 1");
  // The counterpart to the deaths above: the same use on the opening thread has to work, so the
  // check cannot simply stop everything.
  EXPECT_EQ(s.Step(), SQLITE_ROW);
}
#endif

}  // namespace

namespace {

// The scripts of a session in name order, as "name revision type.ext date description".
std::vector<std::string> ScriptPictures(TStoreSession& s) {
  std::vector<std::string> pictures;
  TScriptView view(s, soScriptName);
  for (const TScriptsRecord& r : view.FirstPage(100).rows) {
    // Empty fields leave their separators standing: a script without type, extension and
    // description reads "beta 0 . 0  [echo b]", with two blanks before the bracket.
    pictures.push_back(std::string(ClipText(r.Name)) + " " + std::to_string(r.Revision) + " " +
                       std::string(ClipText(r.Script_Type)) + "." +
                       std::string(ClipText(r.Extension)) + " " + std::to_string(r.Date) + " " +
                       std::string(ClipText(r.Description)) + " [" + r.Source + "]");
  }
  return pictures;
}

}  // namespace

// The scripts arrive piece by piece through a callback, yet the whole library counts as one write:
// types and all pieces are stored, or none of them.
TEST_F(StoreSessionTest, ALibraryIsAddedInPiecesInOneTransactionOrNotAtAll) {
  struct Case {
    const char* name;
    bool cutSourceInSecondPiece;  // a record that must not be written ends the transaction
    std::vector<std::string> scripts;
    std::int64_t types;
  };
  const Case cases[] = {
      {"two pieces of scripts and a type",
       false,
       {"alpha 1002003 Shell.SH 80000 first [echo a]", "beta 0 . 0  [echo b]",
        "gamma 7 Shell.SH 1 third [echo c]"},
       1},
      {"a failing second piece", true, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case's index, worked out from its address in the array, gives each round a folder of its
    // own.
    const std::string here = FreshDirectory() + "/" + std::to_string(&c - cases);
    fs::create_directories(here);
    TStoreSession s(ConfigIn(here), listener);
    ASSERT_TRUE(s.Open(fiScripts));
    ASSERT_TRUE(s.Open(fiTypes));
    std::vector<TTypesRecord> types(1);
    types[0].Script_Type = "Shell";
    types[0].Extension = "SH";
    std::vector<std::vector<TScriptsRecord>> pieces = {
        {Script("alpha", 1002003, "Shell", "SH", "echo a", 80000, "first"),
         Script("beta", 0, "", "", "echo b")},
        {Script("gamma", 7, "Shell", "SH", "echo c", 1, "third")}};
    // The mark is on the second piece, so the type and the first piece have already been handed
    // over when the refusal comes; the empty result shows that they were taken back.
    if (c.cutSourceInSecondPiece) pieces[1][0].SourceCut = true;
    std::size_t next = 0;
    int starts = 0;
    const TStoreResult added =
        s.AddLibrary(types, [&](std::vector<TScriptsRecord>& piece, bool first) {
          // With first set the feed goes back to its beginning, so a caller that had to start over
          // would get every piece again. Once the pieces run out, the vector is left as it came
          // and the answer is still success.
          if (first) {
            next = 0;
            ++starts;
          }
          if (next < pieces.size()) piece = pieces[next++];
          return TStoreResult::Success();
        });
    EXPECT_EQ(added.Ok(), !c.cutSourceInSecondPiece) << added.errorText;
    // Neither a success nor a refused record may make the store ask for the library a second time.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ScriptPictures(s), c.scripts);
    std::int64_t count = -1;
    ASSERT_TRUE(s.CountTypes(count));
    EXPECT_EQ(count, c.types);
  }
}
