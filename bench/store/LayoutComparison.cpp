// Both layouts paged alternately: the earlier one is read with the same keyset reader over the
// collated fields, exactly as the views read it before the key columns came.
#include "bench/store/LayoutComparison.h"

#include "bench/store/Alternating.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <sqlite3.h>

#include "scripts/store/Collation.h"
#include "scripts/store/KeysetReader.h"
#include "scripts/store/RecordViews.h"
#include "scripts/store/Schema.h"
#include "scripts/store/StoreSession.h"

namespace zyn::bench {

namespace {

using Clock = std::chrono::steady_clock;
// Shown rows per page on both sides; ReadPage asks the earlier layout for one more, 51, so that
// the two reads cover the same work.
constexpr std::size_t kPage = 50;
// Default repetitions that Compare hands to Alternate; the text scan passes 1 instead.
constexpr int kReps = 40;

// The columns the row readers take, from a file without checksums (they read as unchecked).
const char* const kEarlierScriptColumns =
    "id, name, description, revision, date, script_type, extension, source, version, NULL, NULL";
const char* const kEarlierTypeColumns = "id, script_type, extension, version, NULL";

// Prints every opening step to stderr, good ones included. A step that ends the open exits with
// code 2, so nothing is timed on a store that did not open.
class TFailingListener : public TOpenListener {
public:
  void OpenStep(const TOpenEvent& event) override {
    std::fprintf(stderr, "layout copy: opening step %d: %s %s\n", static_cast<int>(event.step),
                 event.file.c_str(), event.errorText.c_str());
    if (EndsOpen(event.step)) std::exit(2);
  }
};

// Runs setup SQL that must succeed: any result but SQLITE_OK prints the statement and exits with
// 2. std::exit does not unwind the callers, so the work directory stays on disk until the next run
// clears it.
void Exec(TSqliteDb& db, const std::string& sql) {
  if (db.Exec(sql.c_str()) != SQLITE_OK) {
    std::fprintf(stderr, "layout copy: %s: %s\n", sql.c_str(), db.ErrorText().c_str());
    std::exit(2);
  }
}

// Makes an SQL string literal of a path, for the statements that carry the path in their text. A
// quote inside is doubled: it's becomes 'it''s'.
std::string Quoted(const std::filesystem::path& p) {
  std::string out = "'";
  for (char c : p.string()) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

// The earlier layout: the key fields themselves carry the collation and the keys index them.
void MakeEarlierCopy(const std::filesystem::path& now, const std::filesystem::path& earlier) {
  TSqliteDb db;
  if (db.Open(earlier.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK) {
    std::fprintf(stderr, "layout copy: cannot create %s\n", earlier.string().c_str());
    std::exit(2);
  }
  // SQLite keeps collations per connection, so ZYNKEY has to be registered here before the first
  // statement that names it.
  RegisterKeyCollation(db.Handle());
  Exec(db,
       "CREATE TABLE scripts(id INTEGER PRIMARY KEY, name TEXT COLLATE ZYNKEY NOT NULL, "
       "description TEXT COLLATE ZYNKEY NOT NULL, revision INTEGER NOT NULL, date INTEGER NOT "
       "NULL, script_type TEXT COLLATE ZYNKEY NOT NULL, extension TEXT COLLATE ZYNKEY NOT NULL, "
       "version INTEGER NOT NULL DEFAULT 1, plain_text INTEGER NOT NULL DEFAULT 0, source TEXT "
       "NOT NULL)");
  Exec(db,
       "CREATE TABLE types(id INTEGER PRIMARY KEY, script_type TEXT COLLATE ZYNKEY NOT NULL, "
       "extension TEXT COLLATE ZYNKEY NOT NULL, version INTEGER NOT NULL DEFAULT 1)");
  Exec(db, "ATTACH " + Quoted(now / "SCRIPTS.sqlite") + " AS s");
  Exec(db, "ATTACH " + Quoted(now / "TYPES.sqlite") + " AS t");
  Exec(db, "BEGIN");
  // The ids are carried over unchanged. They are the last part of every key, so a row picked
  // through the new layout can serve as the start of a read in this one. Inserting in id order
  // appends to the table instead of filling it at random.
  Exec(db,
       "INSERT INTO main.scripts SELECT id, name, description, revision, date, script_type, "
       "extension, version, plain_text, source FROM s.scripts ORDER BY id");
  Exec(db, "INSERT INTO main.types SELECT id, script_type, extension, version FROM t.types");
  Exec(db, "COMMIT");
  // Detached only after the commit, since SQLite refuses to detach a database that an open
  // transaction is using.
  Exec(db, "DETACH s");
  Exec(db, "DETACH t");
  // Built after the rows are in, so each index is sorted once rather than updated row by row.
  // Columns and directions must match oldNameKey in CompareLayouts, or the keyset reads could not
  // follow the index; the id at the end makes equal names distinct.
  Exec(db,
       "CREATE INDEX scripts_by_name ON scripts(name, revision DESC, date DESC, description "
       "DESC, id)");
  Exec(db, "CREATE INDEX scripts_by_type ON scripts(script_type, extension, id)");
  Exec(db, "CREATE INDEX types_by_type ON types(script_type, extension, id)");
}

// The earlier layout's text index, kept in step with the records by triggers, as before.
void AddEarlierTextIndex(TSqliteDb& db) {
  // With external content the index reads the source from scripts instead of keeping its own copy.
  // Creating it does not index rows already there, so it has to come before the first insert.
  Exec(db,
       "CREATE VIRTUAL TABLE scripts_text USING fts5(source, content='scripts', "
       "content_rowid='id', tokenize='trigram', detail='none')");
  // The load only inserts, so an insert trigger is enough to keep the index in step. Its work
  // falls inside the timed batch.
  Exec(db,
       "CREATE TRIGGER scripts_text_ai AFTER INSERT ON scripts BEGIN "
       "INSERT INTO scripts_text(rowid, source) VALUES (new.id, new.source); END");
}

// A text key part, passed as the record holds it; the ordering is left to the collation of the
// column.
TKeyValue Raw(const std::string& s) {
  return {true, s, 0};
}
TKeyValue Num(std::int64_t n) {
  return {false, {}, n};
}

// A page as the views read it: one row more than shown, nearest first; with a filter only
// the rows it accepts.
template <class TRecord>
std::size_t ReadPage(TKeysetReader& reader, TReadDirection dir, const std::vector<TKeyValue>& from,
                     void (*read)(const TSqliteStmt&, TRecord&),
                     const std::function<bool(const TRecord&)>& accept = {}) {
  std::vector<TRecord> rows;
  // An empty `from` starts at the end of the order that `dir` reads from. The callback's result
  // tells the reader whether to go on.
  const TStoreResult r = reader.Read(
      dir, from, false,
      [&](const TSqliteStmt& s) {
        TRecord rec;
        read(s, rec);
        if (!accept || accept(rec)) rows.push_back(std::move(rec));
        // Only accepted rows count. Unfiltered, the read stops at row 51; with a filter it goes on
        // through rejected rows until 51 match or the table ends.
        return rows.size() < kPage + 1;
      },
      nullptr);
  // A failed read ends the run, as it would otherwise be timed as a very fast page.
  if (!r) {
    std::fprintf(stderr, "earlier layout read failed: %s\n", r.errorText.c_str());
    std::exit(3);
  }
  // A backward read delivers the nearest row first, so it is turned round into list order. This is
  // part of the time measured.
  if (dir == rdBackward) std::reverse(rows.begin(), rows.end());
  return rows.size();
}

// Times now and earlier alternately, the side that goes first changing every round.
void Compare(const std::string& step, const std::string& order, int rounds,
             const std::function<void()>& now, const std::function<void()>& earlier,
             int reps = kReps) {
  std::vector<double> a, b;
  Alternate(rounds, reps, now, earlier, a, b);
  // `a` holds this layout and `b` the earlier one, so a ratio below 1 means this layout is faster.
  // The ratio is taken per round, not from the two medians: for the pairs 2/4, 3/3 and 9/6 it is
  // 1, while the medians 3 and 4 would give 0.75.
  const double ma = Median(a);
  const double mb = Median(b);
  Metric("store.layout." + step + "_ms." + order, ma, "ms");
  Metric("store.earlier." + step + "_ms." + order, mb, "ms");
  Metric("store.layout_ratio." + step + "." + order, MedianRatio(a, b), "x");
}

// The values are matched to oldNameKey by position, so both lists must change together.
std::vector<TKeyValue> EarlierNameKey(const TScriptsRecord& r) {
  return {Raw(r.Name), Num(r.Revision), Num(r.Date), Raw(r.Description), Num(r.Id)};
}
// Same rule, for the columns of oldTypeKey.
std::vector<TKeyValue> EarlierTypeKey(const TScriptsRecord& r) {
  return {Raw(r.Script_Type), Raw(r.Extension), Num(r.Id)};
}

}  // namespace

void CompareLayouts(const std::string& directory, const std::string& work,
                    const TTypesRecord& rangeType, const std::string& phrase, int rounds) {
  const std::filesystem::path base(work);
  const std::filesystem::path nowDir = base / "now";
  const std::filesystem::path earlierFile = base / "EARLIER.sqlite";
  // `work` is wiped here and again at the end, so it must not hold anything worth keeping, least
  // of all the library in `directory`. VACUUM INTO also needs this, as it refuses a target file
  // that already has content.
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(nowDir);
  {
    TSqliteDb src;
    for (const char* name : {"SCRIPTS.sqlite", "TYPES.sqlite"}) {
      if (src.Open((std::filesystem::path(directory) / name).string(), SQLITE_OPEN_READONLY) !=
          SQLITE_OK) {
        std::fprintf(stderr, "layout copy: cannot open %s\n", name);
        std::exit(2);
      }
      // VACUUM INTO writes a compact new file and leaves the source as it is, which is why a
      // read-only connection will do. Both layouts thus start from freshly written files, not one
      // from a file worn by use.
      Exec(src, "VACUUM INTO " + Quoted(nowDir / name));
      src.Close();
    }
  }
  // Made from the copy, not from `directory`, so both sides hold the same rows, and before the
  // session opens the copied files.
  MakeEarlierCopy(nowDir, earlierFile);

  TFailingListener listener;
  TStoreConfig config;
  config.directory = nowDir.string();
  TStoreSession session(config, listener);
  if (!session.Open(fiScripts) || !session.Open(fiTypes)) std::exit(2);
  TSqliteDb old;
  if (old.Open(earlierFile.string(), SQLITE_OPEN_READONLY) != SQLITE_OK) std::exit(2);
  // The registration made in MakeEarlierCopy ended with that connection; this one needs its own
  // before it compares any key.
  RegisterKeyCollation(old.Handle());

  // In each entry the first flag marks a descending column and the second a text one, in the order
  // of scripts_by_name.
  const std::vector<TKeyColumn> oldNameKey = {{"name", false, true},
                                              {"revision", true, false},
                                              {"date", true, false},
                                              {"description", true, true},
                                              {"id", false, false}};
  const std::vector<TKeyColumn> oldTypeKey = {
      {"script_type", false, true}, {"extension", false, true}, {"id", false, false}};

  struct TOrder {
    const char* name;
    TScriptOrder order;
    bool ranged;
  };
  for (const TOrder o : {TOrder{"name", soScriptName, false}, TOrder{"type", soType, true},
                         TOrder{"type_unlimited", soType, false}}) {
    TScriptView view(session, o.order);
    if (o.ranged) view.SetTypeRange(rangeType);
    TKeysetReader reader(old, "main.scripts", kEarlierScriptColumns,
                         o.order == soScriptName ? oldNameKey : oldTypeKey);
    if (o.ranged) {
      // Limits the reader to the same type and extension as the view, so both page through the
      // same rows.
      reader.SetRange(std::make_pair(rangeType.Script_Type, rangeType.Extension),
                      {"script_type", "extension"});
    }
    // A row somewhere inside, for the next and previous pages.
    auto middle = view.FirstPage(kPage);
    // Twenty moves on from rows 1 to 50 end at rows 1001 to 1050. A short page is not taken, so in
    // a smaller list `middle` stays on the last full one. The order must hold at least one row, as
    // back() is read.
    for (int k = 0; k < 20; ++k) {
      auto next = view.PageAfter(middle.rows.back(), kPage);
      if (next.rows.size() < kPage) break;
      middle = std::move(next);
    }
    // One row is the start for both directions and both layouts. If it is row 1050, the next page
    // begins at 1051 and the previous one covers 1000 to 1049.
    const TScriptsRecord at = middle.rows.back();
    const auto oldKey = o.order == soScriptName ? EarlierNameKey(at) : EarlierTypeKey(at);
    const auto read = &ReadScriptRow;
    Compare(
        "page_first", o.name, rounds, [&] { (void)view.FirstPage(kPage); },
        [&] { (void)ReadPage<TScriptsRecord>(reader, rdForward, {}, read); });
    Compare(
        "page_last", o.name, rounds, [&] { (void)view.LastPage(kPage); },
        [&] { (void)ReadPage<TScriptsRecord>(reader, rdBackward, {}, read); });
    Compare(
        "page_next", o.name, rounds, [&] { (void)view.PageAfter(at, kPage); },
        [&] { (void)ReadPage<TScriptsRecord>(reader, rdForward, oldKey, read); });
    Compare(
        "page_prev", o.name, rounds, [&] { (void)view.PageBefore(at, kPage); },
        [&] { (void)ReadPage<TScriptsRecord>(reader, rdBackward, oldKey, read); });
  }
  {
    // The text search without the text index: every source read and tested.
    TFilterBindings bindings;
    bindings.Bind("GLO:SearchText", [&] { return TFilterValue::Text(phrase); });
    const char* filter = "INSTRING(CLIP(UPPER(GLO:SearchText)), UPPER(SCR:Source), 1, 1)";
    std::string error;
    // Parsed separately for the earlier side, where ReadPage tests each record in `accept`; the
    // view gets the same filter text.
    const auto expr = TFilterExpr::Parse(filter, &bindings, error);
    TScriptView view(session, soScriptName);
    // The earlier copy is made without a text index, so the view's is switched off to set scan
    // against scan.
    view.SetUseTextIndex(false);
    if (!expr || !view.SetFilter(filter, &bindings)) std::exit(3);
    TKeysetReader reader(old, "main.scripts", kEarlierScriptColumns, oldNameKey);
    const std::function<bool(const TScriptsRecord&)> accept = [&](const TScriptsRecord& r) {
      return expr->Matches(r);
    };
    // A scan may read a great many sources, so it gets a fifth of the rounds but at least 3, with
    // one repetition each: 25 rounds become 5, and 10 become 3.
    Compare(
        "search_scan", "name", std::max(3, rounds / 5), [&] { (void)view.FirstPage(kPage); },
        [&] { (void)ReadPage<TScriptsRecord>(reader, rdForward, {}, &ReadScriptRow, accept); }, 1);
  }
  {
    TTypeView view(session);
    TKeysetReader reader(old, "main.types", kEarlierTypeColumns, oldTypeKey);
    const auto read = &ReadTypeRow;
    Compare(
        "page_first", "types", rounds, [&] { (void)view.FirstPage(kPage); },
        [&] { (void)ReadPage<TTypesRecord>(reader, rdForward, {}, read); });
    Compare(
        "page_last", "types", rounds, [&] { (void)view.LastPage(kPage); },
        [&] { (void)ReadPage<TTypesRecord>(reader, rdBackward, {}, read); });
  }
  session.Close(fiScripts);
  session.Close(fiTypes);
  old.Close();
  std::filesystem::remove_all(base);
}

void CompareLoad(const std::string& work, const std::function<TScriptsRecord(int)>& make, int batch,
                 int rounds) {
  const std::filesystem::path base(work);
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base / "now");
  TFailingListener listener;
  TStoreConfig config;
  config.directory = (base / "now").string();
  TStoreSession session(config, listener);
  if (!session.Open(fiScripts) || !session.Open(fiTypes)) std::exit(2);

  // The earlier layout as the store wrote it: collated fields, their keys, the text index,
  // a rollback journal and durable commits.
  TSqliteDb old;
  const std::string earlierFile = (base / "EARLIER.sqlite").string();
  if (old.Open(earlierFile, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK) std::exit(2);
  RegisterKeyCollation(old.Handle());
  old.SetBusyTimeout(10000);
  // Both settings are made before any transaction, as SQLite does not change them within one. With
  // FULL each commit waits for the disk, and that wait belongs to the time of a batch.
  Exec(old, "PRAGMA journal_mode=DELETE");
  Exec(old, "PRAGMA synchronous=FULL");
  Exec(old,
       "CREATE TABLE scripts(id INTEGER PRIMARY KEY, name TEXT COLLATE ZYNKEY NOT NULL, "
       "description TEXT COLLATE ZYNKEY NOT NULL, revision INTEGER NOT NULL, date INTEGER NOT "
       "NULL, script_type TEXT COLLATE ZYNKEY NOT NULL, extension TEXT COLLATE ZYNKEY NOT NULL, "
       "version INTEGER NOT NULL DEFAULT 1, plain_text INTEGER NOT NULL DEFAULT 0, source TEXT "
       "NOT NULL)");
  // Unlike in MakeEarlierCopy, the indexes exist before the rows, because keeping them up to date
  // is part of the cost being measured.
  Exec(old,
       "CREATE INDEX scripts_by_name ON scripts(name, revision DESC, date DESC, description "
       "DESC, id)");
  Exec(old, "CREATE INDEX scripts_by_type ON scripts(script_type, extension, id)");
  // A partial index: only rows with plain_text 0 get an entry.
  Exec(old, "CREATE INDEX scripts_odd_text ON scripts(id) WHERE plain_text = 0");
  AddEarlierTextIndex(old);
  // Prepared once and reused for every record. The parameters follow this column list, where
  // source (?7) comes before plain_text (?8), not the order of the table. The id is left out, so
  // SQLite assigns it.
  TSqliteStmt insert(old,
                     "INSERT INTO main.scripts(name, description, revision, date, script_type, "
                     "extension, source, plain_text, version) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, "
                     "?8, 1)");
  if (!insert.Valid()) std::exit(2);

  // Counts on across the rounds, so `make` gets a new number for each record.
  int made = 0;
  auto nextBatch = [&] {
    std::vector<TScriptsRecord> recs;
    for (int i = 0; i < batch; ++i) recs.push_back(make(made++));
    return recs;
  };
  auto loadNow = [&](std::vector<TScriptsRecord> recs) {
    if (!session.AddScripts(recs)) std::exit(3);
  };
  // Takes the records by value, since FitFields changes them and the other side must get the same
  // originals. The whole batch is one transaction, so 500 records cost one commit.
  auto loadEarlier = [&](std::vector<TScriptsRecord> recs) {
    Exec(old, "BEGIN IMMEDIATE");
    for (auto& r : recs) {
      // Fitted before anything is bound, so that the row and its plain_text flag are taken from
      // the same fitted fields.
      r.FitFields();
      insert.BindField(1, r.Name);
      insert.BindField(2, r.Description);
      insert.BindInt(3, r.Revision);
      insert.BindInt(4, r.Date);
      insert.BindField(5, r.Script_Type);
      insert.BindField(6, r.Extension);
      insert.BindField(7, r.Source);
      insert.BindInt(8, IsPlainText(r.Source));
      if (insert.Step() != SQLITE_DONE) std::exit(3);
      // SQLite rejects new bindings on a statement that has been stepped and not reset, so the
      // next record depends on this.
      insert.Reset();
    }
    Exec(old, "COMMIT");
  };
  std::vector<double> a, b;
  for (int r = 0; r < rounds; ++r) {
    // Both sides load the same records, the side that goes first changing every round.
    const std::vector<TScriptsRecord> recs = nextBatch();
    // Each load runs once, because repeating it would add the rows again. Both libraries grow
    // alike: with batches of 500, round 20 (counted from 0) starts at 10,000 rows on either side,
    // so each pair compares equal sizes. The copy of `recs` made for the call is timed on both
    // sides.
    auto time = [&](auto load) {
      const auto start = Clock::now();
      load(recs);
      return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    if (r % 2 == 0) {
      a.push_back(time(loadNow));
      b.push_back(time(loadEarlier));
    } else {
      b.push_back(time(loadEarlier));
      a.push_back(time(loadNow));
    }
  }
  Metric("store.layout.load_batch_ms", Median(a), "ms");
  Metric("store.earlier.load_batch_ms", Median(b), "ms");
  Metric("store.layout_ratio.load", MedianRatio(a, b), "x");
  session.Close(fiScripts);
  session.Close(fiTypes);
  // Releases the prepared statement first, as a SQLite connection does not finish closing while
  // one of its statements is alive.
  insert = TSqliteStmt();
  old.Close();
  std::filesystem::remove_all(base);
}

}  // namespace zyn::bench
