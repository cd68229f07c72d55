// Long reads and locked files: a read over many rows goes in pieces that each hold the read
// lock briefly and together give exactly the rows of one unbroken read; a writer in another
// process is not held up by such a read; files that stay locked are a result of their own
// ("busy"), tried once more after the wait before they are reported.
#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

#include "scripts/store/RecordViews.h"
#include "scripts/store/StoreSession.h"
#include "tests/scripts/store/LockHolder.h"
#include "tests/scripts/store/StoreFixture.h"

namespace {

using namespace zyn;
using namespace zyn::test;
namespace fs = std::filesystem;

// Names and ids of the rows, for comparing whole readings.
std::string Picture(const std::vector<TScriptsRecord>& rows) {
  std::string out;
  // The id tells rows with equal names apart, so two pictures match only when the same rows came
  // in the same order.
  for (const auto& r : rows) out += r.Name + "/" + std::to_string(r.Id) + " ";
  return out;
}
std::string Picture(const std::vector<TTypesRecord>& rows) {
  std::string out;
  for (const auto& r : rows) out += r.Script_Type + "/" + std::to_string(r.Id) + " ";
  return out;
}

// Every way a view is read, as one text: all pages forward and backward, pages around and
// after several rows, the locator, counts.
std::string ReadEverything(TScriptView& v) {
  std::string out;
  // A page of 7 cannot be filled by one piece of 1 to 3 rows, and 7 is no multiple of 2 or 3, so
  // the last piece of a full page has to stop early.
  constexpr std::size_t kRows = 7;
  std::vector<TScriptsRecord> all;
  for (auto p = v.FirstPage(kRows); !p.rows.empty(); p = v.PageAfter(p.rows.back(), kRows)) {
    EXPECT_TRUE(p.result) << p.result.errorText;
    // The end mark goes into the text, so comparing two readings also compares the page flags and
    // not just the rows.
    out += "F " + Picture(p.rows) + (p.atEnd ? "|end\n" : "\n");
    all.insert(all.end(), p.rows.begin(), p.rows.end());
    if (p.atEnd) break;
  }
  // Pages come from the back, but the rows inside each one stay in view order; that is why the
  // front row is the anchor for the page before it.
  for (auto p = v.LastPage(kRows); !p.rows.empty(); p = v.PageBefore(p.rows.front(), kRows)) {
    out += "B " + Picture(p.rows) + (p.atStart ? "|start\n" : "\n");
    if (p.atStart) break;
  }
  // Every fifth row serves as anchor. As 5 and 7 share no factor, the anchors 0, 5, 10 and so on
  // fall on changing places within the pages read above.
  for (std::size_t i = 0; i < all.size(); i += 5) {
    out += "A " + Picture(v.PageAround(all[i], kRows, 3).rows) + "\n";
    auto next = v.NextRow(all[i]);
    out += "N " + (next ? next->Name : std::string("-")) + "\n";
  }
  // An empty text, a prefix, another spelling of a stored name, a whole name, and a text that
  // sorts after all the names the test stores. Only the rows are recorded, not the anchor.
  for (const char* text : {"", "b", "BETA", "c", "zzz"})
    out += "L " + Picture(v.Locate(text, kRows, 2).rows) + "\n";
  return out;
}

// Fixture with one session on a fresh directory and both files open. The session is declared after
// the listener it is given, so it is destroyed first. A failed ASSERT in SetUp keeps the test body
// from running.
class LongReadsTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = FreshDirectory();
    session = std::make_unique<TStoreSession>(ConfigIn(dir), listener);
    ASSERT_TRUE(session->Open(fiScripts));
    ASSERT_TRUE(session->Open(fiTypes));
  }
  std::string dir;
  TRecordingListener listener;
  std::unique_ptr<TStoreSession> session;
};

// The rows are written once through the fixture's session. A second session on the same directory,
// differing only in its piece size, then reads them beside the first, and both readings must be
// the same text.
TEST_F(LongReadsTest, ReadsInPiecesGiveTheRowsOfOneRead) {
  // Long runs of equal names and equal types, so that pieces end inside every key level.
  const char* names[] = {"alpha", "Beta", "beta ", "BETA", "c", "delta"};
  // The first two types differ only in case and a trailing blank and so share a key. Of the 60
  // scripts 30 fall under it, and the three spellings of beta likewise cover 30, far longer runs
  // than any piece.
  const char* types[][2] = {{"Batch", "BAT"}, {"batch", "bat "}, {"Perl", "PL"}, {"", ""}};
  for (int i = 0; i < 60; ++i) {
    TScriptsRecord r =
        Script(names[i % 6], (i % 4) * 1000, types[i % 4][0], types[i % 4][1],
               i % 3 == 0 ? "needle in the source" : "hay", 70000 + i % 5, i % 2 ? "Desc" : "desc");
    ASSERT_TRUE(session->AddScript(r));
  }
  // These 25 types have just three different keys, since "Type" and "type" are equal: 9 rows with
  // extension 0, and 8 each with 1 and 2.
  for (int i = 0; i < 25; ++i) {
    TTypesRecord t;
    t.Script_Type = i % 2 ? "Type" : "type";
    t.Extension = std::to_string(i % 3);
    ASSERT_TRUE(session->AddType(t));
  }
  TTypesRecord batch;
  batch.Script_Type = "BATCH";
  batch.Extension = "BAT";
  TFilterBindings bindings;
  struct Case {
    const char* name;
    TScriptOrder order;
    bool range;
    const char* filter;
  };
  // The cases should list 60, 60, 30, 20 and 15 rows. The needle is in each third script; the last
  // case leaves out the half of the Batch scripts whose revision is 0.
  const Case cases[] = {
      {"name order", soScriptName, false, ""},
      {"type order", soType, false, ""},
      {"type order, one type", soType, true, ""},
      {"name order, filter on the source (text index)", soScriptName, false,
       "INSTRING('needle', SCR:Source, 1, 1)"},
      {"type order, one type, filter on the revision", soType, true, "SCR:Revision > 0"},
  };
  for (const std::size_t pieceRows : {1u, 2u, 3u}) {
    TStoreConfig small = ConfigIn(dir);
    small.readPieces.rows = pieceRows;
    TRecordingListener quiet;
    TStoreSession pieces(small, quiet);
    ASSERT_TRUE(pieces.Open(fiScripts));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(pieceRows));
      TScriptView whole(*session, c.order);
      TScriptView cut(pieces, c.order);
      // Both views get the same range and filter, so that a difference in the readings can only
      // come from the pieces.
      for (TScriptView* v : {&whole, &cut}) {
        if (c.range) v->SetTypeRange(batch);
        ASSERT_TRUE(v->SetFilter(c.filter, &bindings));
      }
      const std::string expected = ReadEverything(whole);
      EXPECT_EQ(ReadEverything(cut), expected);
      // Two views that both listed nothing would also agree; the end mark proves that at least one
      // page with rows was read.
      EXPECT_NE(expected.find("|end"), std::string::npos);
    }
    TTypeView wholeTypes(*session);
    TTypeView cutTypes(pieces);
    // The 100 is more than the 25 stored types, so the whole list is compared. The last 9 rows are
    // the 8 with extension 2 and one from the run before, so the backward read crosses a key
    // border.
    EXPECT_EQ(Picture(cutTypes.FirstPage(100).rows), Picture(wholeTypes.FirstPage(100).rows));
    EXPECT_EQ(Picture(cutTypes.LastPage(9).rows), Picture(wholeTypes.LastPage(9).rows));
  }
}

TEST(StoreLongReads, WriterInAnotherProcessIsNotHeldUpByALongRead) {
  const std::string dir = FastDirectory();
  TRecordingListener listener;
  TScriptsRecord counter = Script("counter", 0, "", "", "0");
  {
    TStoreSession s(ConfigIn(dir), listener);
    ASSERT_TRUE(s.Open(fiScripts));
    std::vector<TScriptsRecord> many;
    for (int i = 0; i < 400; ++i) many.push_back(Script("s" + std::to_string(i), i));
    ASSERT_TRUE(s.AddScripts(many));
    ASSERT_TRUE(s.AddScript(counter));
  }  // no connection may cross the fork
  int ready[2];
  int stop[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(stop), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Writes until told to stop, each within a second's wait (retried once, as any write).
    ::close(ready[0]);
    ::close(stop[1]);
    TStoreConfig config = ConfigIn(dir);
    config.lockRecoveryMs = 1000;
    TRecordingListener quiet;
    TStoreSession mine(config, quiet);
    if (!mine.Open(fiScripts)) _exit(80);
    char go = 1;
    if (::write(ready[1], &go, 1) != 1) _exit(81);
    int written = 0;
    for (;;) {
      pollfd p{stop[0], POLLIN, 0};
      if (::poll(&p, 1, 0) > 0) break;
      TScriptsRecord r;
      if (!mine.FetchScript(counter.Id, r)) _exit(82);
      r.Source = std::to_string(std::stoi(r.Source) + 1);
      if (TStoreResult put = mine.UpdateScript(r); !put) {
        std::fprintf(stderr, "update %d failed: %s\n", written, put.errorText.c_str());
        _exit(83);
      }
      ++written;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    _exit(written >= 5 ? 0 : 84);
  }
  ::close(ready[1]);
  ::close(stop[0]);
  char go = 0;
  ASSERT_EQ(::read(ready[0], &go, 1), 1);

  // A search that tests every row slowly and finds none: four seconds of reading, far more
  // than the writer's waits. The phrase has a character beyond ASCII, so each row asks for it
  // again instead of being passed over by a scan of its source.
  TStoreSession s(ConfigIn(dir), listener);
  ASSERT_TRUE(s.Open(fiScripts));
  TFilterBindings bindings;
  bindings.Bind("GLO:SearchText", [] {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return TFilterValue::Text("not in any source \xc3\xa9");
  });
  TScriptView v(s, soScriptName);
  ASSERT_TRUE(v.SetFilter("INSTRING(GLO:SearchText, SCR:Source, 1, 1)", &bindings));
  v.SetUseTextIndex(false);
  const auto page = v.FirstPage(50);
  EXPECT_TRUE(page.result) << page.result.errorText;
  EXPECT_TRUE(page.rows.empty());
  ::close(stop[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the writer failed while the search read (83) or "
                                       "could not write often enough (84)";
  ::close(ready[0]);
  TScriptsRecord after;
  ASSERT_TRUE(s.FetchScript(counter.Id, after));
  EXPECT_GE(std::stoi(after.Source), 5);
  s.Close(fiScripts);
  if (dir.starts_with("/dev/shm/")) fs::remove_all(dir);
}

class BusyFilesTest : public LongReadsTest {
protected:
  void SetUp() override {
    LongReadsTest::SetUp();
    script = Script("one", 1, "Batch", "BAT", "source");
    ASSERT_TRUE(session->AddScript(script));
    type.Script_Type = "Batch";
    type.Extension = "BAT";
    ASSERT_TRUE(session->AddType(type));
    session.reset();
    TStoreConfig quick = ConfigIn(dir);
    quick.lockRecoveryMs = 100;
    quick.transactionWaitMs = 100;
    // The rollback journal of file systems that cannot hold the write-ahead log: there readers
    // and writers still wait for each other, and these waits are what is tested.
    quick.journal = jcRollback;
    session = std::make_unique<TStoreSession>(quick, listener);
    ASSERT_TRUE(session->Open(fiScripts));
    ASSERT_TRUE(session->Open(fiTypes));
  }
  std::string Path(const char* file) const { return (fs::path(dir) / file).string(); }
  struct ReadCase {
    const char* name;
    std::function<TStoreResult()> read;
  };
  // Each kind of read of SCRIPTS, over the views given.
  std::vector<ReadCase> Reads(TScriptView& byName, TScriptView& byType) {
    return {
        {"fetch",
         [&] {
           TScriptsRecord r;
           return session->FetchScript(script.Id, r);
         }},
        {"fetch by key",
         [&] {
           TScriptsRecord r = script;
           return session->FetchScriptByKey(r);
         }},
        {"count",
         [&] {
           std::int64_t n = 0;
           return session->CountScripts(n);
         }},
        {"first page", [&] { return byName.FirstPage(10).result; }},
        {"page after a row", [&] { return byType.PageAfter(script, 10).result; }},
    };
  }
  TScriptsRecord script;
  TTypesRecord type;
};

TEST_F(BusyFilesTest, ReadOfALockedFileIsBusy) {
  // BEGIN EXCLUSIVE takes its lock at once, without waiting for a first statement.
  TLockHolder lock(Path("SCRIPTS.sqlite"), "BEGIN EXCLUSIVE");
  ASSERT_TRUE(lock.ok);
  TScriptView view(*session, soScriptName);
  TScriptView byType(*session, soType);
  for (const ReadCase& c : Reads(view, byType)) {
    SCOPED_TRACE(c.name);
    const TStoreResult r = c.read();
    EXPECT_EQ(r.code, scBusy) << r.errorText;
    EXPECT_NE(r.errorText.find("locked"), std::string::npos) << r.errorText;
  }
  TTypesRecord t = type;
  EXPECT_TRUE(session->FetchType(t)) << "the other file is not locked";
}

// A plain BEGIN locks nothing by itself; the SELECT takes the read lock, which then lasts until
// the rollback.
TEST_F(BusyFilesTest, WriteThatStaysBusyChangesNothing) {
  // A reader in the middle of a read transaction keeps every commit waiting.
  TLockHolder lock(Path("SCRIPTS.sqlite"), "BEGIN; SELECT count(*) FROM scripts");
  ASSERT_TRUE(lock.ok);
  TScriptsRecord changed = script;
  changed.Source = "changed";
  TScriptsRecord added = Script("two");
  TTypesRecord renamed = type;
  renamed.Script_Type = "Command";
  struct Case {
    const char* name;
    std::function<TStoreResult()> write;
  };
  // Renaming the type is expected to be busy although only SCRIPTS is locked, because it also
  // concerns the scripts that carry the old type.
  const Case cases[] = {
      {"update", [&] { return session->UpdateScript(changed); }},
      {"add", [&] { return session->AddScript(added); }},
      {"delete", [&] { return session->DeleteScript(script); }},
      {"rename a type (clear rule)", [&] { return session->UpdateType(renamed); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TStoreResult r = c.write();
    EXPECT_EQ(r.code, scBusy) << r.errorText;
  }
  lock.Release();
  TScriptsRecord now;
  ASSERT_TRUE(session->FetchScript(script.Id, now));
  EXPECT_EQ(now.Source, "source");
  EXPECT_EQ(now.Script_Type, "Batch");
  // An unchanged version and a count of 1 show that no attempt was kept, not even in part. The
  // record that could not be added keeps id 0.
  EXPECT_EQ(now.Version, script.Version);
  std::int64_t count = 0;
  ASSERT_TRUE(session->CountScripts(count));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(added.Id, 0);
}

// SQLite passes the number of earlier calls for the same lock. Returning 0 ends the wait, so the
// statement under way still fails as busy and only a new attempt can find the file free.
int GiveUpAndRelease(void* lock, int calls) {
  // The first wait ends with the lock still held; it is gone before the store tries again.
  if (calls == 0) static_cast<TLockHolder*>(lock)->Release();
  return 0;
}

TEST_F(BusyFilesTest, ReadIsTriedOnceMoreAfterTheWait) {
  TScriptView view(*session, soScriptName);
  TScriptView byType(*session, soType);
  for (const ReadCase& c : Reads(view, byType)) {
    SCOPED_TRACE(c.name);
    // The handler releases the lock during the read, so each read needs a new one.
    TLockHolder lock(Path("SCRIPTS.sqlite"), "BEGIN EXCLUSIVE");
    ASSERT_TRUE(lock.ok);
    // A connection has one busy handler, so this replaces the session's timeout. Setting the
    // timeout again after the read removes the handler before the `lock` it points to goes out of
    // scope.
    sqlite3_busy_handler(session->Db().Handle(), &GiveUpAndRelease, &lock);
    const TStoreResult r = c.read();
    EXPECT_TRUE(r) << r.errorText;
    session->Db().SetBusyTimeout(100);
  }
}

TEST_F(BusyFilesTest, WriteIsTriedOnceMoreAfterTheWait) {
  session.reset();
  TStoreConfig config = ConfigIn(dir);
  // The first wait ends at about 1000 ms, the lock goes at 1500 ms, and the second wait would last
  // until about 2000 ms, which leaves some 500 ms on either side.
  config.lockRecoveryMs = 1000;
  session = std::make_unique<TStoreSession>(config, listener);
  ASSERT_TRUE(session->Open(fiScripts));
  TLockHolder lock(Path("SCRIPTS.sqlite"), "BEGIN; SELECT count(*) FROM scripts");
  ASSERT_TRUE(lock.ok);
  // Released after the first wait has run out and well before the second one does.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    lock.Release();
  });
  TScriptsRecord changed = script;
  changed.Source = "changed";
  const TStoreResult r = session->UpdateScript(changed);
  // Joined before any check that could return early: destroying a running thread would end the
  // program, and `lock` must outlive it.
  release.join();
  EXPECT_TRUE(r) << r.errorText;
  TScriptsRecord now;
  ASSERT_TRUE(session->FetchScript(script.Id, now));
  EXPECT_EQ(now.Source, "changed");
  // Exactly one more than before, so the try that failed did not count as a change.
  EXPECT_EQ(now.Version, script.Version + 1);
}

}  // namespace
