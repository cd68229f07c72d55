// The checksum written with each record: bytes changed inside a record show it as damaged,
// rows other tools write get their checksums when the program next opens the file, a key
// rebuild keeps a damaged record known as damaged, and files of the layout before the
// checksums are converted.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "scripts/store/RecordChecksum.h"
#include "scripts/store/RecordViews.h"
#include "scripts/store/Schema.h"
#include "scripts/store/StoreSession.h"
#include "tests/scripts/store/DamagedLibrary.h"
#include "tests/scripts/store/FileDamage.h"
#include "tests/scripts/store/LibraryListing.h"
#include "tests/scripts/store/StoreFixture.h"

namespace {

using namespace zyn;
using namespace zyn::test;
namespace fs = std::filesystem;

std::string ScriptsFile(const std::string& dir) {
  return (fs::path(dir) / "SCRIPTS.sqlite").string();
}

int PlainSql(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open(file.c_str(), &db);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return rc;
}

// Writes `to` over the first place `from` stands in the file, as a changed bit on the disk.
void ChangeBytes(const std::string& file, const std::string& from, const std::string& to) {
  std::string bytes = FileBytes(file);
  const std::size_t at = bytes.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  bytes.replace(at, to.size(), to);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// "name" of each row, with "!" after a damaged one; a whole source is checked as it is where
// it is handed on.
std::string NamesMarked(TStoreSession& s, std::size_t sourceHeader = 0) {
  TScriptView view(s, soScriptName);
  view.SetSourceHeader(sourceHeader);
  std::string out;
  for (auto& r : view.FirstPage(100).rows) {
    (void)CheckSource(r);
    out += (out.empty() ? "" : " ") + r.Name + (r.Damaged ? "!" : "");
  }
  return out;
}

TScriptsRecord Add(TStoreSession& s, const std::string& name, const std::string& source) {
  TScriptsRecord r = Script(name, 1000000, "Batch", "BAT", source, 73000, "about " + name);
  EXPECT_TRUE(s.AddScript(r));
  return r;
}

// A library of three scripts in dir, the second with a long source; returns the second.
TScriptsRecord AddThree(const std::string& dir) {
  TRecordingListener listener;
  TStoreSession s(ConfigIn(dir), listener);
  EXPECT_TRUE(s.Open(fiScripts));
  Add(s, "alpha-name", "alpha source");
  const TScriptsRecord bravo = Add(s, "bravo-name", std::string(3000, 'b') + "bravo-source-end");
  Add(s, "charlie-name", "charlie source");
  return bravo;
}

TEST(RecordChecksum, ChangedBytesShowTheRecordAsDamagedInListsAndForms) {
  struct Case {
    const char* name;
    const char* from;  // bytes of the record as written
    const char* to;    // as the disk gives them back
    bool inHeader;     // a list row, which holds the start of the source only, sees it too
  };
  const Case cases[] = {
      {"a letter of the name", "bravo-name", "brXvo-name", true},
      {"a letter of the description", "about bravo-name", "abXut bravo-name", true},
      {"a letter deep in the source", "bravo-source-end", "bravo-sourcX-end", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = FreshDirectory();
    const TScriptsRecord bravo = AddThree(dir);
    ChangeBytes(ScriptsFile(dir), c.from, c.to);
    TRecordingListener listener;
    TStoreSession s(ConfigIn(dir), listener);
    ASSERT_TRUE(s.Open(fiScripts));
    const std::string changedName =
        std::string(c.from) == "bravo-name" ? "brXvo-name" : "bravo-name";
    EXPECT_EQ(NamesMarked(s), "alpha-name " + changedName + "! charlie-name");
    EXPECT_EQ(NamesMarked(s, 15),
              "alpha-name " + changedName + (c.inHeader ? "!" : "") + " charlie-name");
    TScriptsRecord read;
    const TStoreResult fetched = s.FetchScript(bravo.Id, read);
    EXPECT_EQ(fetched.code, scError);
    EXPECT_NE(fetched.errorText.find("damaged"), std::string::npos) << fetched.errorText;
    // The keys are built again from the records: the damaged one stays known as damaged.
    ASSERT_TRUE(s.RebuildKeys(fiScripts));
    EXPECT_EQ(NamesMarked(s), "alpha-name " + changedName + "! charlie-name");
  }
}

// A page checks every row's fields and leaves the bytes of a whole source to be checked where
// they are handed on: a fetch for a form or an export, a search hit, CheckSource.
TEST(RecordChecksum, APageChecksFieldsAndLeavesEachSourceToWhereItIsHandedOn) {
  const std::string dir = FreshDirectory();
  const TScriptsRecord bravo = AddThree(dir);
  ChangeBytes(ScriptsFile(dir), "bravo-source-end", "bravo-sourcX-end");
  ChangeBytes(ScriptsFile(dir), "charlie-name", "charlXe-name");
  TRecordingListener listener;
  TStoreSession s(ConfigIn(dir), listener);
  ASSERT_TRUE(s.Open(fiScripts));
  // "name:damaged/unchecked" of each row as the page gives it.
  const auto states = [](const std::vector<TScriptsRecord>& rows) {
    std::string out;
    for (const auto& r : rows) {
      out += (out.empty() ? "" : " ") + r.Name + ":" + (r.Damaged ? "d" : "-") +
             (r.SourceUnchecked ? "u" : "-");
    }
    return out;
  };
  TScriptView whole(s, soScriptName);
  std::vector<TScriptsRecord> rows = whole.FirstPage(10).rows;
  EXPECT_EQ(states(rows), "alpha-name:-u bravo-name:-u charlXe-name:d-");
  const std::vector<bool> sound = {CheckSource(rows[0]), CheckSource(rows[1]),
                                   CheckSource(rows[2])};
  EXPECT_EQ(sound, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(states(rows), "alpha-name:-- bravo-name:d- charlXe-name:d-");

  // A row seen as it is found, and a row fetched by its place, come with their fields checked.
  std::string observed;
  whole.SetRowObserver([&](const TScriptsRecord& r) {
    observed += (observed.empty() ? "" : " ") + r.Name + (r.Damaged ? "!" : "");
  });
  (void)whole.FirstPage(10);
  EXPECT_EQ(observed, "alpha-name bravo-name charlXe-name!");
  const std::optional<TScriptsRecord> third = whole.RowAt(2);
  ASSERT_TRUE(third.has_value());
  EXPECT_TRUE(third->Damaged);
  // A search hit comes checked, found through the text index or by reading every source.
  std::string phrase = "bravo-sourc";
  TFilterBindings bindings;
  bindings.Bind("GLO:SearchText", [&] { return TFilterValue::Text(phrase); });
  for (const bool textIndex : {true, false}) {
    SCOPED_TRACE(textIndex ? "through the text index" : "scanned");
    TScriptView search(s, soScriptName);
    search.SetUseTextIndex(textIndex);
    ASSERT_TRUE(search.SetFilter("INSTRING(CLIP(UPPER(GLO:SearchText)), UPPER(SCR:Source), 1, 1)",
                                 &bindings));
    EXPECT_EQ(states(search.FirstPage(10).rows), "bravo-name:d-");
    search.SetSourceHeader(15);
    EXPECT_EQ(states(search.FirstPage(10).rows), "bravo-name:d-");
  }
  TScriptsRecord fetched;
  EXPECT_EQ(s.FetchScript(bravo.Id, fetched).code, scError);
}

TEST(RecordChecksum, RowsOtherToolsWriteAreNotDamagedAndGetTheirChecksumAtTheNextOpen) {
  const std::string dir = FreshDirectory();
  {
    TRecordingListener listener;
    TStoreSession s(ConfigIn(dir), listener);
    ASSERT_TRUE(s.Open(fiScripts));
    Add(s, "alpha", "alpha source");
    Add(s, "bravo", "bravo source");
    // Another tool, while the program has the file open.
    ASSERT_EQ(PlainSql(ScriptsFile(dir),
                       "UPDATE scripts SET description = 'by another tool', version = version + 1 "
                       "WHERE name = 'alpha'; INSERT INTO scripts(name, description, revision, "
                       "date, script_type, extension, source) VALUES ('charlie', '', 0, 0, '', "
                       "'', 'inserted')"),
              SQLITE_OK);
    // None is taken for damage; the new row's key waits for the next open, as before.
    EXPECT_EQ(NamesMarked(s), "charlie alpha bravo");
  }
  TRecordingListener listener;
  TStoreSession s(ConfigIn(dir), listener);
  ASSERT_TRUE(s.Open(fiScripts));
  TSqliteStmt unchecked(s.Db(),
                        "SELECT count(*) FROM main.scripts WHERE checksum IS NULL OR "
                        "source_checksum IS NULL");
  ASSERT_EQ(unchecked.Step(), SQLITE_ROW);
  EXPECT_EQ(unchecked.ColumnInt(0), 0) << "every record has its checksums again";
  unchecked.Reset();
  s.Close(fiScripts);
  ChangeBytes(ScriptsFile(dir), "by another tool", "by anXther tool");
  TStoreSession again(ConfigIn(dir), listener);
  ASSERT_TRUE(again.Open(fiScripts));
  EXPECT_EQ(NamesMarked(again), "alpha! bravo charlie") << "checked from then on";
}

// A file whose key trigger is of an earlier text (it noted only writes that left the version as
// it was) gets the current triggers at the next open; what other tools wrote past the old
// trigger gets its keys and its checksums then, and a checksum nothing noted stays as it is.
TEST(RecordChecksum, FileWithEarlierKeyTriggerGivesWhatOtherToolsWroteKeysAndChecksums) {
  struct Case {
    const char* name;
    const char* sql;    // another tool's write
    const char* names;  // the list after the next open, "!" after a damaged row
  };
  const Case cases[] = {
      {"renamed with its version raised",
       "UPDATE scripts SET name = '\xc3\x85ngstr\xc3\xb6m', version = version + 1 WHERE name = "
       "'charlie-name'",
       "alpha-name bravo-name \xc3\x85ngstr\xc3\xb6m"},
      {"copied with the checksums of the row it was copied from",
       "INSERT INTO scripts(name, description, revision, date, script_type, extension, source, "
       "checksum, source_checksum) SELECT 'delta-name', description, revision, date, "
       "script_type, extension, source, checksum, source_checksum FROM scripts WHERE name = "
       "'alpha-name'",
       "alpha-name bravo-name charlie-name delta-name"},
      {"its source checksum cleared with its version raised",
       "UPDATE scripts SET source_checksum = NULL, version = version + 1 WHERE name = "
       "'bravo-name'",
       "alpha-name bravo-name charlie-name"},
      {"its checksum spoiled with its version raised",
       "UPDATE scripts SET checksum = checksum + 1, version = version + 1 WHERE name = "
       "'bravo-name'",
       "alpha-name bravo-name! charlie-name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = FreshDirectory();
    {
      TRecordingListener listener;
      TStoreSession s(ConfigIn(dir), listener);
      ASSERT_TRUE(s.Open(fiScripts));
      Add(s, "alpha-name", "alpha source");
      Add(s, "bravo-name", "bravo source");
      Add(s, "charlie-name", "charlie source");
    }
    ASSERT_EQ(PlainSql(ScriptsFile(dir),
                       std::string("DROP TRIGGER scripts_keys_au; CREATE TRIGGER scripts_keys_au "
                                   "AFTER UPDATE ON scripts WHEN new.version IS old.version BEGIN "
                                   "INSERT OR IGNORE INTO scripts_keys_stale(id) VALUES (new.id); "
                                   "END; ") +
                           c.sql),
              SQLITE_OK);
    TRecordingListener listener;
    TStoreSession s(ConfigIn(dir), listener);
    ASSERT_TRUE(s.Open(fiScripts));
    EXPECT_TRUE(listener.steps.empty());
    EXPECT_EQ(NamesMarked(s), c.names);
    TSqliteStmt left(s.Db(),
                     "SELECT (SELECT count(*) FROM main.scripts WHERE checksum IS NULL OR "
                     "source_checksum IS NULL) + (SELECT count(*) FROM main.scripts_keys_stale)");
    ASSERT_EQ(left.Step(), SQLITE_ROW);
    EXPECT_EQ(left.ColumnInt(0), 0) << "every record has its checksums, none waits for its keys";
  }
}

TEST(RecordChecksum, LayoutWithoutChecksumsIsConvertedWithEverythingKept) {
  const std::string dir = FreshDirectory();
  std::string listing;
  {
    TRecordingListener listener;
    TStoreSession s(ConfigIn(dir), listener);
    ASSERT_TRUE(s.Open(fiScripts) && s.Open(fiTypes));
    ASSERT_TRUE(FillSampleLibrary(s));
    listing = LibraryListing(s);
  }
  // The layout before the checksums: no checksum columns, no triggers for them.
  for (const auto& [file, sql] : std::vector<std::pair<std::string, std::string>>{
           {"SCRIPTS.sqlite",
            "DROP TRIGGER scripts_sums_ai; DROP TRIGGER scripts_sums_au; "
            "ALTER TABLE scripts DROP COLUMN checksum; "
            "ALTER TABLE scripts DROP COLUMN source_checksum; PRAGMA user_version = 1"},
           {"TYPES.sqlite",
            "DROP TRIGGER types_sums_ai; DROP TRIGGER types_sums_au; "
            "ALTER TABLE types DROP COLUMN checksum; PRAGMA user_version = 1"}}) {
    ASSERT_EQ(PlainSql((fs::path(dir) / file).string(), sql), SQLITE_OK) << file;
  }
  TRecordingListener listener;
  TStoreSession s(ConfigIn(dir), listener);
  ASSERT_TRUE(s.Open(fiScripts) && s.Open(fiTypes));
  EXPECT_TRUE(listener.steps.empty());
  EXPECT_EQ(LibraryListing(s), listing);
  TSqliteStmt check(s.Db(),
                    "SELECT (SELECT count(*) FROM main.scripts WHERE checksum IS NULL) + (SELECT "
                    "count(*) FROM types.types WHERE checksum IS NULL), (SELECT user_version "
                    "FROM main.pragma_user_version), (SELECT user_version FROM "
                    "types.pragma_user_version)");
  ASSERT_EQ(check.Step(), SQLITE_ROW);
  EXPECT_EQ(check.ColumnInt(0), 0) << "every record got its checksum";
  EXPECT_EQ(check.ColumnInt(1), kSchemaVersion);
  EXPECT_EQ(check.ColumnInt(2), kSchemaVersion);
}

}  // namespace
