// The record files as other tools see them: the stock SQLite shell checks, counts and dumps
// them; a file of the earlier layout is converted with everything kept, even when a conversion
// was killed half-way; a newer version's file is read and left alone; records another tool
// wrote get their keys set right.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scripts/store/Collation.h"
#include "scripts/store/Schema.h"
#include "tests/scripts/store/LibraryListing.h"
#include "tests/scripts/store/StoreFixture.h"

namespace {

using namespace zyn;
using namespace zyn::test;
namespace fs = std::filesystem;

// Wraps s in single quotes for the shell, so that spaces, `$` and double quotes in SQL or a path
// reach the program unchanged.
std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
      // and a new one opened: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// Runs a command line of ours through the shell and returns what it printed.
std::string Shell(const std::string& command, int& status) {
  std::string out;
  // When the command is a pipeline, both the added redirect and the exit status that pclose gives
  // belong to its last program.
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (!p) {
    // No process could be started. The -1 can't be mistaken for an exit code, as those run from 0
    // to 255.
    status = -1;
    return out;
  }
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // The output has been read to its end by now, so the child can't be stuck writing to a full pipe
  // while pclose waits for it.
  const int raw = ::pclose(p);
  // A shell killed by a signal has no exit code and counts as -1, so that a crash never passes for
  // success.
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

// The stock shell on one file with the given commands, each one argument.
std::string StockShell(const fs::path& file, const std::vector<std::string>& commands,
                       int& status) {
  // With -bail the shell stops at the first command that fails, so the ones after it can't add
  // output that hides the error.
  std::string line = "sqlite3 -batch -bail " + Quoted(file.string());
  for (const auto& c : commands) line += " " + Quoted(c);
  return Shell(line, status);
}

// Reads in binary so that two results compare byte for byte. A file that can't be opened gives an
// empty string, not an error.
std::string FileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Holds the two record files in the earlier layout and listing.txt, the listing expected after
// conversion. Tests copy the record files out first, because opening them through the store would
// convert them in place.
const fs::path kFixture = fs::path(ZYN_SOURCE_DIR) / "tests/scripts/store/fixtures/collated-keys";

// Runs SQL on a file through a plain connection that knows nothing of ours.
int PlainSql(const fs::path& file, const char* sql) {
  // Returns the first error code, from the open or from the SQL. No busy timeout is set, so
  // callers must run it while no session of theirs has the file locked. The close runs after a
  // failed open too, since SQLite usually hands out a handle even then.
  sqlite3* db = nullptr;
  int rc = sqlite3_open(file.c_str(), &db);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return rc;
}

// The records whose key columns are not the key forms of their fields.
int WrongKeys(TStoreSession& s) {
  // Counts columns, not records: a script with two wrong keys adds 2. The result is 0 only when
  // every key that was read matches.
  int wrong = 0;
  // The four fields come first and their keys follow in the same order, so the key of column k is
  // column k + 4: name is 0 and name_key is 4.
  TSqliteStmt scripts(s.Db(),
                      "SELECT name, description, script_type, extension, name_key, "
                      "description_key, script_type_key, extension_key FROM main.scripts");
  while (scripts.Step() == SQLITE_ROW) {
    for (int k = 0; k < 4; ++k)
      wrong += scripts.ColumnText(k + 4) != KeyFold(scripts.ColumnText(k));
  }
  // One connection serves both files, with the scripts as main and the types under the schema name
  // types, so both must be open in the session.
  TSqliteStmt types(s.Db(),
                    "SELECT script_type, extension, script_type_key, extension_key FROM "
                    "types.types");
  while (types.Step() == SQLITE_ROW) {
    for (int k = 0; k < 2; ++k) wrong += types.ColumnText(k + 2) != KeyFold(types.ColumnText(k));
  }
  return wrong;
}

// Records the progress the store reports.
class TProgressListener : public TRecordingListener {
public:
  void OpenProgress(const TOpenProgress& p) override {
    // Flattens a report to work:file:done/total, such as 0:Scripts:0/17, so that a test can
    // compare the whole sequence as plain strings.
    progress.push_back(std::to_string(p.work) + ":" + p.file + ":" + std::to_string(p.done) + "/" +
                       std::to_string(p.total));
  }
  std::vector<std::string> progress;
};

class FileLayoutTest : public ::testing::Test {
protected:
  void SetUp() override { dir = FreshDirectory(); }
  fs::path File(const char* name) const { return fs::path(dir) / name; }

  // A library written through the store; its listing.
  std::string MakeSampleLibrary() {
    // The session ends with this call, after the listing is taken, so the tests can go on to open
    // the files with the shell or a plain connection.
    TRecordingListener quiet;
    TStoreSession s(ConfigIn(dir), quiet);
    // EXPECT is used because ASSERT returns without a value, which a function that returns a
    // string can't do. A failure is recorded and the code goes on.
    EXPECT_TRUE(s.Open(fiScripts) && s.Open(fiTypes));
    EXPECT_TRUE(FillSampleLibrary(s));
    return LibraryListing(s);
  }

  std::string dir;
};

TEST_F(FileLayoutTest, StockShellChecksCountsAndDumpsTheFiles) {
  int status = 0;
  // Five characters are compared, so any patch release of 3.40 will do. The query reads no table,
  // so the file named here needs no content. If the shell isn't installed, the error text fails
  // the comparison.
  ASSERT_EQ(StockShell(File("none"), {"select sqlite_version()"}, status).substr(0, 5), "3.40.")
      << "the stock shell (Debian package sqlite3) is needed";
  const std::string listing = MakeSampleLibrary();
  const fs::path copy = fs::path(dir) / "copy";
  fs::create_directories(copy);
  // The count is text because it is compared with what the shell prints.
  struct Case {
    const char* file;
    const char* table;
    const char* count;
  };
  const Case cases[] = {{"SCRIPTS.sqlite", "scripts", "12"}, {"TYPES.sqlite", "types", "5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Both commands go to one run, so for the scripts the whole output must be ok, a line break,
    // 12 and a line break.
    const std::string out = StockShell(
        File(c.file), {"PRAGMA integrity_check", std::string("select count(*) from ") + c.table},
        status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out, std::string("ok\n") + c.count + "\n");
    // The stock shell has none of the program's own collations, and a schema that named one would
    // make it fail on queries that need it.
    const std::string schema = StockShell(File(c.file), {".schema"}, status);
    EXPECT_EQ(schema.find("COLLATE"), std::string::npos) << schema;
    // The second shell builds the copy from the SQL the first one prints. The status is that of
    // the loading shell, which -bail stops at the first statement it can't run.
    const std::string dumped =
        Shell("sqlite3 -batch -bail " + Quoted(File(c.file).string()) +
                  " .dump | sqlite3 -batch -bail " + Quoted((copy / c.file).string()),
              status);
    EXPECT_EQ(status, 0) << dumped;
  }
  // The copies lost the header's marks (.dump does not carry them) and nothing else.
  TRecordingListener listener;
  // Opens the copies as if they were a library of their own. The listing must equal the one taken
  // from the files the store wrote itself.
  TStoreSession s(ConfigIn(copy.string()), listener);
  ASSERT_TRUE(s.Open(fiScripts) && s.Open(fiTypes));
  EXPECT_TRUE(listener.steps.empty());
  EXPECT_EQ(LibraryListing(s), listing);
  EXPECT_TRUE(s.HasTextIndex()) << "the text index came along with the dump";
  EXPECT_EQ(WrongKeys(s), 0) << "a key cut short at a NUL by the dump is set right";
  s.Close(fiScripts);
  s.Close(fiTypes);
  EXPECT_EQ(StockShell(copy / "SCRIPTS.sqlite", {"PRAGMA user_version"}, status),
            std::to_string(kSchemaVersion) + "\n")
      << "the marks are written back";
}

TEST_F(FileLayoutTest, EarlierLayoutIsConvertedWithEverythingKept) {
  for (const char* name : {"SCRIPTS.sqlite", "TYPES.sqlite"})
    fs::copy_file(kFixture / name, File(name));
  int status = 0;
  // A plain count already fails here, which proves that the copied file still depends on a
  // collation only the program registers. Without this check the test could pass on a file that
  // needs no conversion.
  EXPECT_NE(StockShell(File("SCRIPTS.sqlite"), {"select count(*) from scripts"}, status)
                .find("no such collation sequence"),
            std::string::npos)
      << "the fixture is of the earlier layout";
  TProgressListener listener;
  {
    // The inner scope ends the session before the progress is compared and the shell opens the
    // files.
    TStoreSession s(ConfigIn(dir), listener);
    ASSERT_TRUE(s.Open(fiScripts) && s.Open(fiTypes));
    EXPECT_TRUE(listener.steps.empty());
    EXPECT_EQ(LibraryListing(s), FileBytes(kFixture / "listing.txt"));
    EXPECT_TRUE(s.HasTextIndex());
  }
  // Each file reports its start and its end, with the number of its records as the total: 17
  // scripts and 6 types.
  EXPECT_EQ(listener.progress, (std::vector<std::string>{"0:Scripts:0/17", "0:Scripts:17/17",
                                                         "0:Types:0/6", "0:Types:6/6"}));
  for (const char* name : {"SCRIPTS.sqlite", "TYPES.sqlite"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(StockShell(File(name), {"PRAGMA integrity_check", "PRAGMA user_version"}, status),
              "ok\n" + std::to_string(kSchemaVersion) + "\n");
  }
  // Converted once: the next open has nothing to do.
  TProgressListener again;
  TStoreSession s(ConfigIn(dir), again);
  ASSERT_TRUE(s.Open(fiScripts) && s.Open(fiTypes));
  EXPECT_TRUE(again.progress.empty());
  EXPECT_TRUE(again.steps.empty());
}

// A child that converts a large library of the earlier layout is killed half-way; the next
// open converts it whole.
TEST_F(FileLayoutTest, KilledConversionLosesNothing) {
  for (const char* name : {"SCRIPTS.sqlite", "TYPES.sqlite"})
    fs::copy_file(kFixture / name, File(name));
  // Must equal the limit written into the SQL below. The fixture's 17 scripts alone report only
  // their start and end, so many more are needed for a report in between to stop at.
  constexpr int kAdded = 6000;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File("SCRIPTS.sqlite").c_str(), &db), SQLITE_OK);
    // The earlier layout's keys are sorted by this collation, so SQLite can't add records to them
    // on a connection that lacks it.
    ASSERT_EQ(RegisterKeyCollation(db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 6000) INSERT INTO scripts(name, description, revision, date, "
                           "script_type, extension, source, plain_text, version) SELECT 'bulk' || "
                           "i, '', i, 0, 'Perl', 'PL', 'text ' || i, 1, 1 FROM n; COMMIT",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the fork, because an SQLite connection must not be carried into a child
    // process.
    sqlite3_close(db);
  }
  // The child sends one byte through this pipe once it is half-way, so the parent kills it at a
  // known point and not after a guessed delay.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Stops for good half-way through the copy, inside the conversion's transaction.
    struct THalfway : TOpenListener {
      int fd;
      explicit THalfway(int f) : fd(f) {}
      void OpenStep(const TOpenEvent&) override {}
      void OpenProgress(const TOpenProgress& p) override {
        // With 6017 scripts the first report to pass is one with done at 3009 or more, since 3009
        // * 2 is 6018. The test of total keeps a report of 0/0 from counting as half-way.
        if (p.work == owConvert && p.done * 2 >= p.total && p.total > 0) {
          (void)!::write(fd, "x", 1);
          // Never returning from the callback keeps the conversion's transaction open until the
          // kill. The loop is there because pause returns after a handled signal.
          for (;;) ::pause();
        }
      }
    } halfway(ready[1]);
    TStoreSession s(ConfigIn(dir), halfway);
    (void)s.Open(fiScripts);
    // Reached only if the conversion ended without stopping half-way. _exit leaves at once, so the
    // child doesn't go on to run the rest of the parent's tests.
    _exit(1);
  }
  ::close(ready[1]);
  // The parent has closed its own write end above. Otherwise a child that exits without writing
  // would leave this read waiting forever instead of returning 0.
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1) << "the child never got half-way";
  ::close(ready[0]);
  ::kill(child, SIGKILL);
  // The child must be reaped before the files are looked at: only then is it certain that it has
  // ended and its file locks are released.
  int status = 0;
  ::waitpid(child, &status, 0);
  // The rollback journal left behind holds the old pages. The next connection to read the file
  // plays it back, which undoes the half-done conversion.
  ASSERT_TRUE(fs::exists(File("SCRIPTS.sqlite-journal"))) << "the conversion was under way";

  TProgressListener listener;
  TStoreSession s(ConfigIn(dir), listener);
  ASSERT_TRUE(s.Open(fiScripts) && s.Open(fiTypes));
  EXPECT_TRUE(listener.steps.empty());
  std::int64_t count = 0;
  ASSERT_TRUE(s.CountScripts(count));
  EXPECT_EQ(count, 17 + kAdded);
  ASSERT_FALSE(listener.progress.empty());
  // A total of 6017 with 0 done shows that no part of the killed run was kept.
  EXPECT_EQ(listener.progress.front(), "0:Scripts:0/" + std::to_string(17 + kAdded))
      << "the whole file is converted again from the start";
  TScriptView byName(s, soScriptName);
  // Searching in capitals must find the lower-case name, which shows that the rebuilt keys ignore
  // case. In text order bulk1000 is followed directly by bulk1001.
  const auto page = byName.Locate("BULK1000", 2);
  ASSERT_EQ(page.rows.size(), 2u);
  EXPECT_EQ(page.rows[0].Name, "bulk1000");
  EXPECT_EQ(page.rows[1].Name, "bulk1001");
  s.Close(fiScripts);
  s.Close(fiTypes);
  EXPECT_EQ(StockShell(File("SCRIPTS.sqlite"), {"PRAGMA integrity_check"}, status), "ok\n");
}

TEST_F(FileLayoutTest, NewerVersionIsReadAndLeftAlone) {
  (void)MakeSampleLibrary();
  const std::string newer = "PRAGMA user_version = " + std::to_string(kSchemaVersion + 1);
  ASSERT_EQ(PlainSql(File("SCRIPTS.sqlite"), newer.c_str()), SQLITE_OK);
  // Taken after the version is raised, so that the comparison at the end covers only what the
  // store does.
  const std::string before = FileBytes(File("SCRIPTS.sqlite"));
  {
    TRecordingListener listener;
    TStoreSession s(ConfigIn(dir), listener);
    ASSERT_TRUE(s.Open(fiScripts) && s.Open(fiTypes));
    EXPECT_EQ(listener.steps, std::vector<TOpenStep>{osNewerVersion});
    EXPECT_EQ(listener.files, std::vector<std::string>{"Scripts"});
    EXPECT_TRUE(s.IsReadOnly(fiScripts));
    // The types file still has the current version and isn't read-only itself, yet AddType below
    // must be refused because of the scripts file.
    EXPECT_FALSE(s.IsReadOnly(fiTypes));
    TScriptView byName(s, soScriptName);
    EXPECT_EQ(byName.FirstPage(3).rows.size(), 3u) << "what this version understands is shown";
    TScriptsRecord r = Script("new");
    EXPECT_EQ(s.AddScript(r).code, scReadOnly);
    TTypesRecord t;
    t.Script_Type = "Other";
    EXPECT_EQ(s.AddType(t).code, scReadOnly) << "a type write could clear scripts of the file";
  }
  // Compared once the session has ended, so anything written while closing would show up too.
  EXPECT_EQ(FileBytes(File("SCRIPTS.sqlite")), before) << "the newer file is not changed";
}

// Another tool writes with plain SQL; the next open sets the keys right (and counts each such
// record as written, so a form that read it before sees that it changed).
TEST_F(FileLayoutTest, RecordsWrittenByOtherToolsGetTheirKeysAtOpen) {
  // One change made by another tool, the open steps the store should report for it, and the order
  // of both lists afterwards.
  struct Case {
    const char* name;
    const char* file;
    const char* sql;
    std::vector<TOpenStep> steps;
    const char* names;  // the name order
    const char* types;  // the type order
  };
  // Each entry is a name and its revision. The literals are split after some bytes because a hex
  // escape takes in every hex digit that follows: \x89 directly before CLAIR would swallow the C
  // as well.
  const char* const kNames =
      "/0 Alpha  /2000000 alpha/2000000 alpha/1001001 caf\xe9/1 epsilon/1 gamma/9 omega/1 "
      "\xc3\x89"
      "CLAIR/2 \xc3\xa9"
      "clair/1 \xce\xa9mega/3 \xd0\xbc\xd0\xb8\xd1\x80/4";
  const char* const kTypes =
      "Batch/BAT batch  /bat New/NEW Perl/PL \xc3\x9cn\xc3\xaf"
      "code/\xc3\x9c"
      "C";
  // As kNames, but omega/1 is gone and Aardvark/1 stands second, behind the empty name. A stale
  // key would leave it at omega's old place.
  const char* const kRenamed =
      "/0 Aardvark/1 Alpha  /2000000 alpha/2000000 alpha/1001001 caf\xe9/1 epsilon/1 gamma/9 "
      "\xc3\x89"
      "CLAIR/2 \xc3\xa9"
      "clair/1 \xce\xa9mega/3 \xd0\xbc\xd0\xb8\xd1\x80/4";
  // Batch/BAT has become Zed/BAT and moved behind Perl. The entry in small letters with trailing
  // spaces stays, since the WHERE clause matches the exact text.
  const char* const kTypeRenamed =
      "batch  /bat New/NEW Perl/PL Zed/BAT \xc3\x9cn\xc3\xaf"
      "code/\xc3\x9c"
      "C";
  // The cases that raise the version make sure a write is noticed even when the other tool keeps
  // the version up to date. Only the last one expects a reported step: with the trigger dropped,
  // nothing notes the rename, and the open has to find the damage itself.
  const Case cases[] = {
      {"script added without keys",
       "SCRIPTS.sqlite",
       "INSERT INTO scripts(name, description, revision, date, script_type, extension, source) "
       "VALUES ('ALPHA', '', 3000000, 0, '', '', 'added')",
       {},
       "/0 ALPHA/3000000 Alpha  /2000000 alpha/2000000 alpha/1001001 caf\xe9/1 epsilon/1 gamma/9 "
       "omega/1 \xc3\x89"
       "CLAIR/2 \xc3\xa9"
       "clair/1 \xce\xa9mega/3 \xd0\xbc\xd0\xb8\xd1\x80/4",
       kTypes},
      {"name changed in place",
       "SCRIPTS.sqlite",
       "UPDATE scripts SET name = 'Aardvark' WHERE name = 'omega'",
       {},
       kRenamed,
       kTypes},
      {"name changed with its version raised",
       "SCRIPTS.sqlite",
       "UPDATE scripts SET name = 'Aardvark', version = version + 1 WHERE name = 'omega'",
       {},
       kRenamed,
       kTypes},
      {"extension changed with other fields and the version",
       "SCRIPTS.sqlite",
       "UPDATE scripts SET extension = 'ZZ', source = 'other', version = version + 7 "
       "WHERE name = 'gamma'",
       {},
       kNames,
       kTypes},
      {"key column emptied",
       "SCRIPTS.sqlite",
       "UPDATE scripts SET name_key = '' WHERE name = 'gamma'",
       {},
       kNames,
       kTypes},
      {"type added without keys",
       "TYPES.sqlite",
       "INSERT INTO types(script_type, extension) VALUES ('awk', 'AWK')",
       {},
       kNames,
       "awk/AWK Batch/BAT batch  /bat New/NEW Perl/PL \xc3\x9cn\xc3\xaf"
       "code/\xc3\x9c"
       "C"},
      {"type renamed in place",
       "TYPES.sqlite",
       "UPDATE types SET script_type = 'Zed' WHERE script_type = 'Batch'",
       {},
       kNames,
       kTypeRenamed},
      {"type renamed with its version raised",
       "TYPES.sqlite",
       "UPDATE types SET script_type = 'Zed', version = version + 1 WHERE script_type = 'Batch'",
       {},
       kNames,
       kTypeRenamed},
      {"watch dropped, then a name changed",
       "SCRIPTS.sqlite",
       "DROP TRIGGER scripts_keys_au; UPDATE scripts SET name = 'Aardvark' WHERE name = 'omega'",
       {osKeysDamaged},
       "/0 Aardvark/1 Alpha  /2000000 alpha/2000000 alpha/1001001 caf\xe9/1 epsilon/1 gamma/9 "
       "\xc3\x89"
       "CLAIR/2 \xc3\xa9"
       "clair/1 \xce\xa9mega/3 \xd0\xbc\xd0\xb8\xd1\x80/4",
       kTypes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new library, so no change from the case before it can affect the
    // expected orders.
    fs::remove_all(dir);
    fs::create_directories(dir);
    (void)MakeSampleLibrary();
    ASSERT_EQ(PlainSql(File(c.file), c.sql), SQLITE_OK);
    TProgressListener listener;
    TStoreSession s(ConfigIn(dir), listener);
    ASSERT_TRUE(s.Open(fiScripts) && s.Open(fiTypes));
    EXPECT_EQ(listener.steps, c.steps);
    EXPECT_FALSE(listener.progress.empty()) << "the repair is work the store reports";
    TScriptView byName(s, soScriptName);
    EXPECT_EQ(Names(byName.FirstPage(50).rows), c.names);
    // 50 is more than the 13 scripts a case can have, so the last page holds the same rows as the
    // first. Reading from the end must give the same order.
    EXPECT_EQ(Names(byName.LastPage(50).rows), c.names);
    TTypeView types(s);
    EXPECT_EQ(TypeNames(types.FirstPage(50).rows), c.types);
    // Every record's keys are right and nothing waits for repair any more.
    TSqliteStmt stale(s.Db(),
                      "SELECT (SELECT count(*) FROM main.scripts_keys_stale) + (SELECT count(*) "
                      "FROM types.types_keys_stale)");
    ASSERT_EQ(stale.Step(), SQLITE_ROW);
    // The sum covers the waiting records of both files, so it is 0 only when neither has any left.
    EXPECT_EQ(stale.ColumnInt(0), 0);
    EXPECT_EQ(WrongKeys(s), 0);
  }
}

// A record another tool changed without raising its version is one the store's own writers
// could overwrite unseen; after the repair a form holding the old copy is told it changed.
TEST_F(FileLayoutTest, RepairedRecordCountsAsChanged) {
  (void)MakeSampleLibrary();
  TRecordingListener listener;
  TScriptsRecord held;
  {
    TStoreSession s(ConfigIn(dir), listener);
    ASSERT_TRUE(s.Open(fiScripts));
    // These four fields tell the fetch which record to find. The record it fills in outlives the
    // session and plays the part of the form's old copy.
    held.Name = "gamma";
    held.Revision = 9;
    held.Date = 400;
    held.Description = "was old";
    ASSERT_TRUE(s.FetchScriptByKey(held));
  }
  // Changes no key field and leaves the version alone, so only the repair at the next open can
  // make the record count as changed.
  ASSERT_EQ(PlainSql(File("SCRIPTS.sqlite"),
                     "UPDATE scripts SET source = 'edited elsewhere' WHERE "
                     "name = 'gamma'"),
            SQLITE_OK);
  TStoreSession s(ConfigIn(dir), listener);
  ASSERT_TRUE(s.Open(fiScripts));
  held.Source = "edited in a form";
  EXPECT_EQ(s.UpdateScript(held).code, scChanged);
}

// A file whose trigger is of an earlier text (it noted only writes that left the version as it
// was) gets the current one when it opens for writing, and a record renamed past the old trigger
// gets its keys; the records themselves are not written again.
TEST_F(FileLayoutTest, EarlierTriggerIsReplacedAndWhatItMissedIsKeyed) {
  (void)MakeSampleLibrary();
  // Puts the earlier trigger in place, then renames a script and raises its version. The trigger's
  // WHEN is then false, so the record isn't noted in scripts_keys_stale and its key still belongs
  // to omega.
  ASSERT_EQ(PlainSql(File("SCRIPTS.sqlite"),
                     "DROP TRIGGER scripts_keys_au; CREATE TRIGGER scripts_keys_au AFTER UPDATE ON "
                     "scripts WHEN new.version IS old.version BEGIN INSERT OR IGNORE INTO "
                     "scripts_keys_stale(id) VALUES (new.id); END; "
                     "UPDATE scripts SET name = 'Aardvark', version = version + 1 "
                     "WHERE name = 'omega'"),
            SQLITE_OK);
  TProgressListener listener;
  TStoreSession s(ConfigIn(dir), listener);
  ASSERT_TRUE(s.Open(fiScripts) && s.Open(fiTypes));
  EXPECT_TRUE(listener.steps.empty()) << "a trigger of an earlier text is no damaged key";
  EXPECT_EQ(WrongKeys(s), 0);
  TScriptView byName(s, soScriptName);
  // Locate starts at the first name not before aa, which is Aardvark only if its key was set.
  // at(0) throws on an empty page, which fails the test cleanly.
  EXPECT_EQ(byName.Locate("aa", 1).rows.at(0).Name, "Aardvark");
  TSqliteStmt trigger(s.Db(), "SELECT sql FROM main.sqlite_master WHERE name = 'scripts_keys_au'");
  ASSERT_EQ(trigger.Step(), SQLITE_ROW);
  // This condition isn't in the trigger created above, so finding it proves that the text was
  // replaced.
  EXPECT_NE(trigger.ColumnText(0).find("new.name IS NOT old.name"), std::string::npos);
  // A statement that has returned a row keeps its read open until it is reset, which could get in
  // the way of closing the file.
  trigger.Reset();
  TSqliteStmt versions(s.Db(), "SELECT sum(version) FROM main.scripts");
  ASSERT_EQ(versions.Step(), SQLITE_ROW);
  // Any record written again with its version raised would increase this sum, so the second open
  // below must find it unchanged.
  const std::int64_t before = versions.ColumnInt(0);
  versions.Reset();
  s.Close(fiScripts);
  s.Close(fiTypes);
  // Opened again: nothing left to replace or to key.
  TProgressListener again;
  TStoreSession t(ConfigIn(dir), again);
  ASSERT_TRUE(t.Open(fiScripts));
  EXPECT_TRUE(again.progress.empty());
  TSqliteStmt after(t.Db(), "SELECT sum(version) FROM main.scripts");
  ASSERT_EQ(after.Step(), SQLITE_ROW);
  EXPECT_EQ(after.ColumnInt(0), before);
}

}  // namespace
