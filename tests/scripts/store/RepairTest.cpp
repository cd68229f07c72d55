// Repairs of a damaged library never leave it worse: a key rebuild keeps a copy of the file as
// it was found, works in transactions or on a copy, and when it fails leaves the file byte for
// byte as it was, to be read as far as it can be.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "scripts/store/DamagedCopy.h"
#include "scripts/store/RecordCopy.h"
#include "scripts/store/RecordViews.h"
#include "scripts/store/StoreSession.h"
#include "tests/scripts/store/DamagedLibrary.h"
#include "tests/scripts/store/FileDamage.h"
#include "tests/scripts/store/LockHolder.h"
#include "tests/scripts/store/StoreFixture.h"

namespace {

using namespace zyn;
using namespace zyn::test;
namespace fs = std::filesystem;

// The copies of damaged files kept in the folder.
std::vector<std::string> DamagedCopies(const std::string& dir) {
  std::vector<std::string> copies;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().filename().string().find(".damaged-") != std::string::npos)
      copies.push_back(e.path().string());
  }
  return copies;
}

// Whether SQLite's own check finds the file sound.
bool SoundBySqlite(const std::string& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
  const bool ok = sqlite3_step(s) == SQLITE_ROW &&
                  std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok";
  sqlite3_finalize(s);
  sqlite3_close(db);
  return ok;
}

struct DamageCase {
  const char* name;
  const char* tree;  // whose page turns to zeros
  bool mended;       // a key rebuild mends it
};

const DamageCase kDamage[] = {
    {"a page of the name key", "scripts_by_name", true},
    {"a page of the text index", "scripts_text_data", true},
    {"a page of the records", "scripts", false},
};

// A library of 2,000 scripts in a fresh folder with a page in the middle of one tree zeroed,
// and the file's bytes after that.
// The journals a library can keep: the one its file system allows (the write-ahead log on a
// local disk) and the rollback journal.
const TJournalChoice kJournals[] = {jcByFileSystem, jcRollback};

const char* JournalTrace(TJournalChoice journal) {
  return journal == jcRollback ? "rollback journal" : "journal by file system";
}

struct TDamaged {
  std::string dir;
  std::string file;
  std::string bytes;
};

TDamaged DamagedLibrary(const char* tree, TJournalChoice journal) {
  TDamaged d;
  d.dir = FreshDirectory();
  d.file = MakeLibraryFile(d.dir, 2000, journal);
  const std::vector<int> pages = TreePages(d.file, tree, false);
  EXPECT_GE(pages.size(), 2u) << tree;
  if (pages.size() >= 2) OverwritePage(d.file, 0, pages[pages.size() / 2]);
  d.bytes = FileBytes(d.file);
  return d;
}

TEST(Repair, RebuildAskedForInAWindowMendsKeysOrLeavesTheFileAsItWas) {
  for (const TJournalChoice journal : kJournals) {
    for (const DamageCase& c : kDamage) {
      SCOPED_TRACE(std::string(c.name) + ", " + JournalTrace(journal));
      const auto [dir, file, damaged] = DamagedLibrary(c.tree, journal);
      {
        TRecordingListener listener;
        TStoreSession s(ConfigIn(dir, journal), listener);
        ASSERT_TRUE(s.Open(fiScripts));
        const TStoreResult rebuilt = s.RebuildKeys(fiScripts);
        if (c.mended) {
          ASSERT_TRUE(rebuilt) << rebuilt.errorText;
          EXPECT_EQ(RowsInNameOrder(s), 2000u);
          EXPECT_FALSE(s.IsReadOnly(fiScripts));
          const auto copies = DamagedCopies(dir);
          ASSERT_EQ(copies.size(), 1u) << "the file as it was found is kept beside it";
          EXPECT_EQ(FileBytes(copies.front()), damaged);
          EXPECT_TRUE(SoundBySqlite(file));
        } else {
          EXPECT_EQ(rebuilt.code, scDamaged) << rebuilt.errorText;
          EXPECT_EQ(FileBytes(file), damaged) << "a failed repair changes nothing";
          EXPECT_TRUE(DamagedCopies(dir).empty()) << "nothing changed: no copy needed";
          EXPECT_TRUE(s.IsReadOnly(fiScripts)) << "nothing more is written into it";
          TScriptsRecord r = Script("new");
          EXPECT_EQ(s.AddScript(r).code, scReadOnly);
        }
      }
      // Every later start opens the library, whatever the rebuild did.
      TRecordingListener listener;
      TStoreSession next(ConfigIn(dir, journal), listener);
      ASSERT_TRUE(next.Open(fiScripts)) << ::testing::PrintToString(listener.errorTexts);
      EXPECT_EQ(listener.Failures(), 0);
      if (c.mended) {
        EXPECT_EQ(RowsInNameOrder(next), 2000u);
      }
    }
  }
}

TEST(Repair, RebuildAfterAnUncleanEndMendsKeysOrOpensTheFileReadOnlyAsItWas) {
  for (const TJournalChoice journal : kJournals) {
    for (const DamageCase& c : kDamage) {
      SCOPED_TRACE(std::string(c.name) + ", " + JournalTrace(journal));
      const auto [dir, file, damaged] = DamagedLibrary(c.tree, journal);
      for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        LeaveMarkOfDeadRun(dir);
        TRecordingListener listener;
        TStoreSession s(ConfigIn(dir, journal), listener);
        ASSERT_TRUE(s.Open(fiScripts)) << ::testing::PrintToString(listener.errorTexts);
        EXPECT_EQ(listener.Failures(), 0);
        if (c.mended) {
          if (start == 0) {
            EXPECT_EQ(listener.steps, (std::vector<TOpenStep>{osKeysDamaged}));
          }
          EXPECT_FALSE(s.IsReadOnly(fiScripts));
          EXPECT_EQ(RowsInNameOrder(s), 2000u);
          EXPECT_EQ(DamagedCopies(dir).size(), 1u);
        } else {
          // The later starts of the run know the file is damaged and do not try again.
          EXPECT_EQ(listener.steps, start == 0
                                        ? (std::vector<TOpenStep>{osKeysDamaged, osFileDamaged})
                                        : (std::vector<TOpenStep>{osFileDamaged}));
          EXPECT_NE(listener.errorTexts.back().find("could not be rebuilt"), std::string::npos)
              << listener.errorTexts.back();
          EXPECT_TRUE(s.IsReadOnly(fiScripts));
          EXPECT_EQ(FileBytes(file), damaged) << "a failed repair changes nothing";
          EXPECT_TRUE(DamagedCopies(dir).empty());
        }
      }
    }
  }
}

// Asked while an open waits for a lock: stops the wait after stopAfterMs.
class TStoppingListener : public TRecordingListener {
public:
  TWaitAnswer OpenWaiting(const TOpenWait& wait) override {
    ++asked;
    return wait.waitedMs >= 100 ? waStop : waGoOn;
  }
  int asked = 0;
};

TEST(Repair, RebuildAtOpenWaitsForAWriterAsTheOpenDoesAndStopsWhenTold) {
  for (const TJournalChoice journal : kJournals) {
    SCOPED_TRACE(JournalTrace(journal));
    const auto [dir, file, damaged] = DamagedLibrary("scripts_by_name", journal);
    LeaveMarkOfDeadRun(dir);
    // Another program is about to write: the check reads, the rebuild must wait.
    TLockHolder writer(file, "BEGIN IMMEDIATE");
    ASSERT_TRUE(writer.ok);
    TStoppingListener listener;
    TStoreConfig config = ConfigIn(dir, journal);
    config.lockRecoveryMs = 2000;
    TStoreSession s(config, listener);
    EXPECT_FALSE(s.Open(fiScripts));
    EXPECT_EQ(listener.steps, (std::vector<TOpenStep>{osKeysDamaged, osOpenCancelled}));
    EXPECT_GT(listener.asked, 0) << "the user was asked while the rebuild waited";
    writer.Release();
    EXPECT_EQ(FileBytes(file), damaged) << "nothing was changed";
    EXPECT_TRUE(DamagedCopies(dir).empty());
  }
}

// The companions the engine keeps beside a file while it is open.
std::vector<std::string> Companions(const std::string& file) {
  std::vector<std::string> found;
  for (const char* c : {"-wal", "-shm", "-journal"}) {
    if (fs::exists(file + c)) found.push_back(file + c);
  }
  return found;
}

TEST(Repair, DamagedCopyHoldsTheRecordsStillInTheLogAndNoLogBesideIt) {
  const auto [dir, file, damaged] = DamagedLibrary("scripts_by_name", jcByFileSystem);
  TRecordingListener listener;
  TStoreSession s(ConfigIn(dir), listener);
  ASSERT_TRUE(s.Open(fiScripts));
  if (s.Journal() != jkWriteAheadLog) GTEST_SKIP() << "this file system keeps no log";
  // Committed, and while the session is open only in the log.
  TScriptsRecord late = Script("written after the damage");
  ASSERT_TRUE(s.AddScript(late));
  ASSERT_GT(fs::file_size(file + "-wal"), 0u);
  ASSERT_TRUE(s.RebuildKeys(fiScripts));
  const auto copies = DamagedCopies(dir);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(Companions(copies.front()).empty())
      << "the copy is one file: " << ::testing::PrintToString(Companions(copies.front()));
  // Read as a file nobody writes, so that reading it makes no log beside it either.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(("file:" + copies.front() + "?immutable=1").c_str(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr),
            SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM scripts NOT INDEXED", -1, &st, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 2001) << "the record committed into the log is kept";
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST(Repair, FileSetAsideTakesALogWithPagesInItAlongAndNoEmptyOne) {
  for (const bool pagesInLog : {true, false}) {
    SCOPED_TRACE(pagesInLog ? "pages in the log" : "an empty log");
    const std::string dir = FreshDirectory();
    const std::string source = (fs::path(dir) / "SOURCE.sqlite").string();
    const std::string file = (fs::path(dir) / "SCRIPTS.sqlite").string();
    // A file and the log a program left beside it: what it wrote last is only in the log.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE "
                           "t(x); PRAGMA wal_checkpoint(TRUNCATE); INSERT INTO t VALUES (1), (2)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    fs::copy_file(source, file);
    if (pagesInLog) {
      fs::copy_file(source + "-wal", file + "-wal");
    } else {
      std::ofstream(file + "-wal", std::ios::binary);
    }
    fs::copy_file(source + "-shm", file + "-shm");
    sqlite3_close(db);
    std::string failure;
    const std::string aside = SetDamagedFileAside(file, failure);
    ASSERT_FALSE(aside.empty()) << failure;
    EXPECT_FALSE(fs::exists(file));
    if (pagesInLog) {
      EXPECT_TRUE(Companions(file).empty()) << "the log and its shared memory went along";
      EXPECT_EQ(Companions(aside), (std::vector<std::string>{aside + "-wal", aside + "-shm"}));
      ASSERT_EQ(sqlite3_open(aside.c_str(), &db), SQLITE_OK);
      sqlite3_stmt* st = nullptr;
      ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &st, nullptr), SQLITE_OK);
      ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
      EXPECT_EQ(sqlite3_column_int(st, 0), 2) << "what only the log held is read with it";
      sqlite3_finalize(st);
      sqlite3_close(db);
    } else {
      EXPECT_TRUE(Companions(aside).empty()) << "an empty log holds nothing of the file";
    }
  }
}

TEST(Repair, RebuiltPagesReplaceNoneOfTheFileAfterAnotherWriterCommitted) {
  for (const TJournalChoice journal : kJournals) {
    SCOPED_TRACE(JournalTrace(journal));
    const std::string dir = FreshDirectory();
    MakeLibrary(dir, 20, journal);
    const std::string file = (fs::path(dir) / "SCRIPTS.sqlite").string();
    const std::string other = (fs::path(dir) / "OTHER.sqlite").string();
    fs::copy_file(file, other);
    TRecordingListener listener;
    TStoreSession s(ConfigIn(dir, journal), listener);
    ASSERT_TRUE(s.Open(fiScripts));
    std::int64_t count = 0;
    ASSERT_TRUE(s.CountScripts(count));
    const unsigned before = DataVersion(s.Db(), "main");
    {
      TRecordingListener otherListener;
      TStoreSession writer(ConfigIn(dir, journal), otherListener);
      ASSERT_TRUE(writer.Open(fiScripts));
      TScriptsRecord r = Script("committed meanwhile");
      ASSERT_TRUE(writer.AddScript(r));
    }
    EXPECT_EQ(ReplacePages(s.Db(), "main", other, before), SQLITE_BUSY);
    ASSERT_TRUE(s.CountScripts(count));
    EXPECT_EQ(count, 21) << "the other writer's record is still there";
    // Without a writer in between the pages are replaced.
    const unsigned now = DataVersion(s.Db(), "main");
    EXPECT_EQ(ReplacePages(s.Db(), "main", other, now), SQLITE_OK);
    ASSERT_TRUE(s.CountScripts(count));
    EXPECT_EQ(count, 20);
  }
}

TEST(Repair, FileThatHoldsNoDatabaseIsSetAsideOnlyWhenTheUserSaysSo) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* told;  // in the question
  };
  const Case cases[] = {
      {"an empty file", "", "empty"},
      {"a text", "echo hi\n", "not a database"},
      {"half a page of zeros", std::string(2048, '\0'), "not a database"},
  };
  for (const Case& c : cases) {
    for (const bool setAside : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (setAside ? ", set aside" : ", left"));
      const std::string dir = FreshDirectory();
      const std::string file = (fs::path(dir) / "SCRIPTS.sqlite").string();
      std::ofstream(file, std::ios::binary) << c.bytes;
      TRecordingListener listener;
      listener.setAside = setAside;
      TStoreSession s(ConfigIn(dir), listener);
      const bool opened = s.Open(fiScripts);
      ASSERT_EQ(listener.asked.size(), 1u) << "asked, never decided unasked";
      EXPECT_NE(listener.asked.front().find(c.told), std::string::npos) << listener.asked.front();
      if (!setAside) {
        EXPECT_FALSE(opened);
        EXPECT_EQ(listener.steps, (std::vector<TOpenStep>{osOpenFailed}));
        EXPECT_EQ(FileBytes(file), c.bytes) << "left as it is";
        EXPECT_TRUE(DamagedCopies(dir).empty());
        continue;
      }
      ASSERT_TRUE(opened) << ::testing::PrintToString(listener.errorTexts);
      EXPECT_EQ(listener.steps, (std::vector<TOpenStep>{osSetAside}));
      const auto copies = DamagedCopies(dir);
      ASSERT_EQ(copies.size(), 1u);
      EXPECT_EQ(listener.errorTexts.front(), copies.front()) << "the user is told where it is";
      EXPECT_EQ(FileBytes(copies.front()), c.bytes) << "kept as it was";
      std::int64_t count = -1;
      ASSERT_TRUE(s.CountScripts(count));
      EXPECT_EQ(count, 0);
      TScriptsRecord r = Script("new");
      EXPECT_TRUE(s.AddScript(r)) << "a new library in its place";
    }
  }
}

TEST(Repair, SalvageSavesEveryReadableRecordIntoANewLibraryAndKeepsTheDamagedFile) {
  struct Case {
    const char* name;
    const char* tree;
    bool leaf;  // a leaf page, or the table's interior page
  };
  const Case cases[] = {
      {"a page of the records", "scripts", true},
      {"the records' interior page", "scripts", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = FreshDirectory();
    const std::string file = MakeLibraryFile(dir, 2000);
    const std::vector<int> pages =
        c.leaf ? TreePages(file, c.tree, true) : InteriorPages(file, c.tree);
    ASSERT_FALSE(pages.empty());
    OverwritePage(file, 0, pages[pages.size() / 2]);
    const std::string damaged = FileBytes(file);
    LeaveMarkOfDeadRun(dir);
    TRecordingListener listener;
    listener.salvage = true;
    TStoreSession s(ConfigIn(dir), listener);
    ASSERT_TRUE(s.Open(fiScripts)) << ::testing::PrintToString(listener.errorTexts);
    if (!c.leaf) {
      // The table's only interior page leads to every record: nothing can be read, and an
      // empty library in its place would only hide the damaged file.
      EXPECT_EQ(listener.steps,
                (std::vector<TOpenStep>{osKeysDamaged, osSalvageFailed, osFileDamaged}));
      EXPECT_NE(listener.errorTexts[1].find("no record could be read"), std::string::npos)
          << listener.errorTexts[1];
      EXPECT_TRUE(s.IsReadOnly(fiScripts));
      EXPECT_EQ(FileBytes(file), damaged);
      EXPECT_TRUE(DamagedCopies(dir).empty());
      continue;
    }
    EXPECT_EQ(listener.steps, (std::vector<TOpenStep>{osKeysDamaged, osSalvaged}));
    EXPECT_FALSE(s.IsReadOnly(fiScripts)) << "a sound library to go on with";
    const std::size_t rows = RowsInNameOrder(s);
    EXPECT_GT(rows, 0u);
    EXPECT_LT(rows, 2000u) << "what was on the damaged page is gone";
    EXPECT_GT(rows, 1900u) << "only what was on the damaged page is lost";
    EXPECT_NE(listener.errorTexts.back().find(std::to_string(rows) + " records were saved"),
              std::string::npos)
        << listener.errorTexts.back();
    const auto copies = DamagedCopies(dir);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(FileBytes(copies.front()), damaged) << "the damaged file is kept as it was";
    EXPECT_TRUE(SoundBySqlite(file));
    TScriptsRecord r = Script("new");
    EXPECT_TRUE(s.AddScript(r));
  }
}

// A list of the damaged key is told so, not shown shorter; rebuilt, the key lists all 2,000.
void ExpectToldThenRebuilt(TStoreSession& s, TScriptOrder order, const char* tree) {
  TScriptView view(s, order);
  const auto page = view.FirstPage(20);
  EXPECT_EQ(page.result.code, scDamaged) << "told, not shown as a shorter list";
  EXPECT_NE(page.result.errorText.find(tree), std::string::npos) << page.result.errorText;
  ASSERT_TRUE(s.RebuildKeys(fiScripts));
  TScriptView again(s, order);
  const auto all = again.FirstPage(100000);
  EXPECT_TRUE(all.result) << all.result.errorText;
  EXPECT_EQ(all.rows.size(), 2000u);
}

TEST(Repair, KeyPageWrittenOverAnotherIsToldAsDamageWhenAListReadsIt) {
  struct Case {
    const char* name;
    const char* tree;
    int from, to;  // leaf numbers within the key
    TScriptOrder order;
  };
  const Case cases[] = {
      {"a later name page over an earlier one", "scripts_by_name", 3, 1, soScriptName},
      {"an earlier name page over a later one", "scripts_by_name", 1, 2, soScriptName},
      {"a type page over another", "scripts_by_type", 2, 0, soType},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = FreshDirectory();
    const std::string file = MakeLibraryFile(dir, 2000);
    const std::vector<int> leaves = TreePages(file, c.tree, true);
    ASSERT_GT(leaves.size(), 3u);
    OverwritePage(file, leaves[static_cast<std::size_t>(c.from)],
                  leaves[static_cast<std::size_t>(c.to)]);
    TRecordingListener listener;
    TStoreSession s(ConfigIn(dir), listener);
    ASSERT_TRUE(s.Open(fiScripts));
    EXPECT_TRUE(listener.steps.empty()) << "a clean end: no check at open";
    ExpectToldThenRebuilt(s, c.order, c.tree);
  }
}

}  // namespace

// A reader of a new view trusts the walk another view of the same connection made of its key;
// that walk does not outlive the connection, so damage done while the file was closed is
// still told, in each order, and a rebuilt key reads whole again in a view after it.
TEST(Repair, KeyFoundSoundBeforeACloseIsWalkedAgainAfterIt) {
  struct Case {
    const char* name;
    const char* tree;
    TScriptOrder order;
  };
  const Case cases[] = {
      {"the name key", "scripts_by_name", soScriptName},
      {"the type key", "scripts_by_type", soType},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = FreshDirectory();
    const std::string file = MakeLibraryFile(dir, 2000);
    TRecordingListener listener;
    TStoreSession s(ConfigIn(dir), listener);
    ASSERT_TRUE(s.Open(fiScripts));
    {
      TScriptView sound(s, c.order);
      const auto page = sound.FirstPage(20);
      ASSERT_TRUE(page.result) << page.result.errorText;
      TScriptView second(s, c.order);
      EXPECT_TRUE(second.FirstPage(20).result) << "a sound key stays sound for the next view";
    }
    s.Close(fiScripts);
    const std::vector<int> leaves = TreePages(file, c.tree, true);
    ASSERT_GT(leaves.size(), 3u);
    OverwritePage(file, leaves[2], leaves[0]);
    ASSERT_TRUE(s.Open(fiScripts));
    ExpectToldThenRebuilt(s, c.order, c.tree);
  }
}

// A text search sorts its candidates in a table of its own: when they were read from their
// records it never meets the name key, so a damaged name key neither hides nor misorders them;
// when they took their key values from the key, the key is walked first and the damage told.
TEST(Repair, ASearchIsToldOfADamagedKeyOnlyWhenItsCandidatesReadTheKey) {
  const std::string dir = FreshDirectory();
  const std::string file = MakeLibraryFile(dir, 2600);
  const std::vector<int> leaves = TreePages(file, "scripts_by_name", true);
  ASSERT_GT(leaves.size(), 3u);
  OverwritePage(file, leaves[3], leaves[1]);
  TRecordingListener listener;
  TStoreSession s(ConfigIn(dir), listener);
  ASSERT_TRUE(s.Open(fiScripts));
  std::string phrase;
  TFilterBindings bindings;
  bindings.Bind("GLO:P", [&] { return TFilterValue::Text(phrase); });
  struct Case {
    const char* name;
    const char* phrase;
    TStoreCode code;
    std::size_t rows;
  };
  const Case cases[] = {
      // source 12, 120 to 129 and 1200 to 1299
      {"few candidates, read from their records", "SOURCE 12", scOk, 111},
      {"every script a candidate, keys from the key", "SOURCE", scDamaged, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    phrase = c.phrase;
    TScriptView view(s, soScriptName);
    ASSERT_TRUE(view.SetFilter("INSTRING(GLO:P, UPPER(SCR:Source), 1, 1)", &bindings));
    const auto page = view.FirstPage(1000);
    EXPECT_EQ(page.result.code, c.code) << page.result.errorText;
    if (c.code != scOk) continue;
    ASSERT_EQ(page.rows.size(), c.rows);
    for (std::size_t i = 1; i < page.rows.size(); ++i)
      EXPECT_LT(page.rows[i - 1].Name, page.rows[i].Name) << "in name order";
  }
  TScriptView list(s, soScriptName);
  EXPECT_EQ(list.FirstPage(20).result.code, scDamaged) << "the list that reads the key is told";
}

TEST(Repair, AWholeFileCheckTellsWhatItFoundAndChangesNothing) {
  struct Case {
    const char* name;
    bool damage;
  };
  const Case cases[] = {{"a sound library", false}, {"a page of the name key over another", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir;
    std::string file;
    if (c.damage) {
      const TDamaged d = DamagedLibrary("scripts_by_name", jcByFileSystem);
      dir = d.dir;
      file = d.file;
    } else {
      dir = FreshDirectory();
      file = MakeLibraryFile(dir, 200);
    }
    TRecordingListener listener;
    TStoreSession s(ConfigIn(dir), listener);
    ASSERT_TRUE(s.Open(fiScripts));
    ASSERT_TRUE(s.Open(fiTypes));
    const std::string before = FileBytes(file);
    std::string problem = "left from before";
    ASSERT_TRUE(s.CheckFile(fiScripts, problem));
    EXPECT_EQ(problem.empty(), !c.damage) << problem;
    EXPECT_EQ(FileBytes(file), before) << "the check wrote into the file";
    EXPECT_TRUE(DamagedCopies(dir).empty());
    std::string typesProblem = "left from before";
    ASSERT_TRUE(s.CheckFile(fiTypes, typesProblem));
    EXPECT_EQ(typesProblem, "") << "TYPES is whole";
  }
}
