// Ordered views: key order, paging both ways across runs of equal keys, the type range, the
// locator, repositioning, and filters with the text index prefilter.
#include "scripts/store/RecordViews.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "scripts/store/Collation.h"
#include "scripts/store/KeysetReader.h"
#include "scripts/store/Schema.h"
#include "tests/scripts/store/StoreFixture.h"

namespace {

using namespace zyn;
using namespace zyn::test;

// Fixture with a session on a fresh directory and both files open; each test stores its own rows
// and reads them through views or a reader.
class RecordViewsTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = FreshDirectory();
    session = std::make_unique<TStoreSession>(ConfigIn(dir), listener);
    ASSERT_TRUE(session->Open(fiScripts));
    ASSERT_TRUE(session->Open(fiTypes));
  }
  // The record is taken by value and handed back after the store has filled in its id, so tests
  // can use the result as a reference row.
  TScriptsRecord Add(TScriptsRecord r) {
    EXPECT_TRUE(session->AddScript(r));
    return r;
  }
  std::string dir;
  TRecordingListener listener;
  std::unique_ptr<TStoreSession> session;
};

TEST_F(RecordViewsTest, NameOrderIsNewestRevisionFirst) {
  Add(Script("beta", 1005000));
  Add(Script("Alpha", 1));
  Add(Script("beta", 2000000));
  Add(Script("BETA", 1500000));
  Add(Script("", 7));               // a blank name sorts first
  Add(Script("Gamma", 3, "", ""));  // blank type, still in the name order
  TScriptView v(*session, soScriptName);
  // The three spellings of beta are one key, so only the revision orders them: 2000000, 1500000,
  // 1005000. The blank type of Gamma does not keep it out.
  EXPECT_EQ(Names(v.FirstPage(10).rows),
            "/7 Alpha/1 beta/2000000 BETA/1500000 beta/1005000 Gamma/3");
  // The last page is read from the end but still lists its rows in view order.
  EXPECT_EQ(Names(v.LastPage(2).rows), "beta/1005000 Gamma/3");
}

// All three rows share name and revision. Date 20 comes before 10, and between the two rows of
// date 20 "B" comes before "a", because descriptions descend without regard to case; comparing
// bytes would put "a" first.
TEST_F(RecordViewsTest, NameTiesGoByDateThenDescriptionDescending) {
  Add(Script("n", 1, "", "", "", 10, "a"));
  Add(Script("n", 1, "", "", "", 20, "a"));
  Add(Script("n", 1, "", "", "", 20, "B"));
  TScriptView v(*session, soScriptName);
  std::string got;
  for (const auto& r : v.FirstPage(5).rows) got += std::to_string(r.Date) + r.Description + " ";
  EXPECT_EQ(got, "20B 20a 10a ");
}

TEST_F(RecordViewsTest, TypeRangeListsOnlyThatType) {
  Add(Script("x", 1, "Batch", "BAT"));
  Add(Script("y", 1, "batch", "bat "));
  Add(Script("z", 1, "Perl", "PL"));
  Add(Script("w", 1, "", ""));
  TScriptView v(*session, soType);
  // The blank type sorts first. x and y have equal type keys, so their ids, and with them the
  // order of adding, decide.
  EXPECT_EQ(Names(v.FirstPage(10).rows), "w/1 x/1 y/1 z/1");
  TTypesRecord batch;
  batch.Script_Type = "BATCH";
  batch.Extension = "BAT";
  v.SetTypeRange(batch);
  EXPECT_EQ(Names(v.FirstPage(10).rows), "x/1 y/1");
  EXPECT_EQ(Names(v.LastPage(1).rows), "y/1");
  // A blank type is a range of its own and not the absence of one, so it lists w alone and not all
  // four scripts.
  TTypesRecord blank;
  v.SetTypeRange(blank);
  EXPECT_EQ(Names(v.FirstPage(10).rows), "w/1")
      << "the blank type buffer lists the blank-type scripts";
  // A type that no script carries gives an empty page, not the neighbouring rows.
  TTypesRecord unused;
  unused.Script_Type = "Unused";
  v.SetTypeRange(unused);
  EXPECT_TRUE(v.FirstPage(10).rows.empty());
}

TEST_F(RecordViewsTest, LocatorFindsFirstNameNotLess) {
  for (const char* n : {"apple", "Script", "salad", "Tea", "s"}) Add(Script(n, 1));
  TScriptView v(*session, soScriptName);
  struct Case {
    const char* typed;
    const char* first;
  };
  // The names sort as apple, s, salad, Script, Tea. So "sb" passes salad and lands on Script, "z"
  // finds nothing, and an empty text lands on the first row.
  const Case cases[] = {{"s", "s"},   {"S", "s"}, {"sb", "Script"},
                        {"t", "Tea"}, {"z", ""},  {"", "apple"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto page = v.Locate(c.typed, 3);
    // An empty expected name stands for no match, which the view reports as anchor -1 and which
    // must not be used as an index.
    if (*c.first == 0) {
      EXPECT_EQ(page.anchor, -1);
    } else {
      ASSERT_GE(page.anchor, 0);
      EXPECT_EQ(page.rows[static_cast<std::size_t>(page.anchor)].Name, c.first);
    }
  }
}

TEST_F(RecordViewsTest, PageAroundRepositionsAfterAChange) {
  for (int i = 0; i < 10; ++i) Add(Script("n" + std::to_string(i), 1));
  TScriptView v(*session, soScriptName);
  TScriptsRecord five;
  five.Name = "n5";
  // The comma sets the revision before the same record is passed on. The fetch then completes it
  // from its key, including the id that the delete further down needs.
  ASSERT_TRUE(session->FetchScriptByKey((five.Revision = 1, five)));
  // Four rows with one before the anchor: n4 comes first and n5 is at index 1.
  auto page = v.PageAround(five, 4, 1);
  EXPECT_EQ(Names(page.rows), "n4/1 n5/1 n6/1 n7/1");
  EXPECT_EQ(page.anchor, 1);
  ASSERT_TRUE(session->DeleteScript(five));
  // The record still holds its key values although its row is gone, and those are enough to find
  // the place: n6 takes over from n5.
  page = v.PageAround(five, 4, 1);
  EXPECT_EQ(Names(page.rows), "n4/1 n6/1 n7/1 n8/1") << "a deleted anchor lands on its successor";
  TScriptsRecord nine;
  nine.Name = "n9";
  nine.Revision = 1;
  ASSERT_TRUE(session->FetchScriptByKey(nine));
  // Nothing follows n9, so asking for no rows before it would give a page of one. The three rows
  // before it fill the page, and the anchor moves from 0 to 3.
  page = v.PageAround(nine, 4, 0);
  EXPECT_EQ(Names(page.rows), "n6/1 n7/1 n8/1 n9/1")
      << "a short page at the end fills up from before";
  EXPECT_EQ(page.anchor, 3);
  EXPECT_EQ(v.NextRow(nine), std::nullopt);
  EXPECT_EQ(v.PrevRow(nine)->Name, "n8");
}

// Both key orders against a sorted copy, with long runs of equal keys: every page forward and
// backward, from several page sizes, and PageAround at random rows.
TEST_F(RecordViewsTest, PagingMatchesReferenceOrderAcrossEqualKeys) {
  // A fixed seed keeps the rows the same from run to run, so a failure can be repeated.
  std::mt19937 rng(20261220);
  std::vector<TScriptsRecord> all;
  const char* names[] = {"same", "SAME", "same  ", "other", "x"};
  const char* types[] = {"Batch", "batch", "Perl", ""};
  // The names fold to three keys and the descriptions to one, so 300 rows share at most 18
  // name-order keys. Runs are long enough for page borders to fall inside them. The order in which
  // the arguments call rng() is up to the compiler, but the reference is built from the stored
  // records, so nothing depends on it.
  for (int i = 0; i < 300; ++i) {
    TScriptsRecord r =
        Script(names[rng() % 5], static_cast<std::int32_t>(rng() % 3), types[rng() % 4], "E", "",
               static_cast<std::int32_t>(rng() % 2), (rng() % 2) ? "d" : "D");
    all.push_back(Add(r));
  }
  // Names ascend while revision, date and description descend. A result of 0 falls through to the
  // next level, and the ascending id settles full ties, so the order has no two equal places.
  auto nameLess = [](const TScriptsRecord& a, const TScriptsRecord& b) {
    if (int c = CompareKeyText(a.Name, b.Name)) return c < 0;
    if (a.Revision != b.Revision) return a.Revision > b.Revision;
    if (a.Date != b.Date) return a.Date > b.Date;
    if (int c = CompareKeyText(a.Description, b.Description)) return c > 0;
    return a.Id < b.Id;
  };
  // Type and extension ascend, then the id. Name and revision play no part in this order.
  auto typeLess = [](const TScriptsRecord& a, const TScriptsRecord& b) {
    if (int c = CompareKeyText(a.Script_Type, b.Script_Type)) return c < 0;
    if (int c = CompareKeyText(a.Extension, b.Extension)) return c < 0;
    return a.Id < b.Id;
  };
  auto ids = [](const std::vector<TScriptsRecord>& rows) {
    std::vector<TRowId> out;
    for (const auto& r : rows) out.push_back(r.Id);
    return out;
  };
  for (TScriptOrder order : {soScriptName, soType}) {
    std::vector<TScriptsRecord> expected = all;
    if (order == soScriptName) {
      std::sort(expected.begin(), expected.end(), nameLess);
    } else {
      std::sort(expected.begin(), expected.end(), typeLess);
    }
    TScriptView v(*session, order);
    for (std::size_t pageSize : {1u, 7u, 50u}) {
      SCOPED_TRACE("order " + std::to_string(order) + ", page " + std::to_string(pageSize));
      std::vector<TScriptsRecord> forward;
      auto page = v.FirstPage(pageSize);
      // The loop ends on an empty page, so a read after the very last row is tested too.
      while (!page.rows.empty()) {
        forward.insert(forward.end(), page.rows.begin(), page.rows.end());
        page = v.PageAfter(forward.back(), pageSize);
      }
      // Comparing ids shows a row that was skipped or repeated at a page border, which equal names
      // would hide.
      EXPECT_EQ(ids(forward), ids(expected));
      std::vector<TScriptsRecord> backward;
      page = v.LastPage(pageSize);
      while (!page.rows.empty()) {
        // Each page is already in view order, so it goes in whole before the rows collected so
        // far.
        backward.insert(backward.begin(), page.rows.begin(), page.rows.end());
        page = v.PageBefore(backward.front(), pageSize);
      }
      EXPECT_EQ(ids(backward), ids(expected));
    }
    for (int k = 0; k < 40; ++k) {
      const std::size_t at = rng() % expected.size();
      auto page = v.PageAround(expected[at], 10, 3);
      // The page starts 3 rows before the anchor, but not before row 0 and not so late that it
      // would come up short. Of 300 rows, row 1 gives a start of 0, row 150 gives 147, and row 298
      // gives 290 instead of 295.
      const std::size_t from = std::min(at - std::min<std::size_t>(at, 3), expected.size() - 10);
      ASSERT_EQ(page.rows.size(), 10u);
      EXPECT_EQ(ids(page.rows), ids({expected.begin() + static_cast<std::ptrdiff_t>(from),
                                     expected.begin() + static_cast<std::ptrdiff_t>(from + 10)}))
          << "around row " << at;
      EXPECT_EQ(page.rows[static_cast<std::size_t>(page.anchor)].Id, expected[at].Id);
    }
  }
}

TEST_F(RecordViewsTest, ViewOutlivesACloseAndReopen) {
  Add(Script("a", 1));
  TScriptView v(*session, soScriptName);
  TScriptView filtered(*session, soType);
  TFilterBindings none;
  ASSERT_TRUE(filtered.SetFilter("SCR:Revision = 1", &none));
  EXPECT_EQ(Names(v.FirstPage(5).rows), "a/1");
  // One view reads forward and the other backward with a filter, so that both have statements in
  // use before the files are closed.
  EXPECT_EQ(Names(filtered.LastPage(5).rows), "a/1");
  // The count belongs to the whole process, so it is compared with its value before the close and
  // not with 0.
  const int zombies = TSqliteDb::UnfinalizedCloses();
  session->Close(fiScripts);
  session->Close(fiTypes);
  EXPECT_EQ(TSqliteDb::UnfinalizedCloses(), zombies)
      << "the views' cached statements were finalized before the connection closed";
  // A view on a closed file reports that as its result; after the reopening below the same view
  // reads again without being set up anew.
  EXPECT_EQ(v.FirstPage(5).result.code, scNotOpen);
  ASSERT_TRUE(session->Open(fiScripts));
  Add(Script("b", 1));
  EXPECT_EQ(Names(v.FirstPage(5).rows), "a/1 b/1");
}

// A reader's statements name the range's columns; a range over other columns must not run
// the statements made for the first.
TEST_F(RecordViewsTest, ReaderRangeOnOtherColumnsReadsThoseColumns) {
  Add(Script("a", 1, "Batch", "BAT", "", 0, "x"));
  Add(Script("b", 1, "Perl", "PL", "", 0, "y"));
  TKeysetReader reader(session->Db(), "main.scripts", kScriptColumns,
                       {{"name_key", false, true}, {"id", false, false}});
  // Reads all rows of the reader's current range into one text. Returning true from the row
  // function asks for the next row.
  auto names = [&] {
    std::string out;
    EXPECT_TRUE(reader.Read(
        rdForward, {}, false,
        [&](const TSqliteStmt& s) {
          out += s.ColumnText(1) + " ";
          return true;
        },
        nullptr));
    return out;
  };
  // The columns hold folded keys, so the values have to be folded before they are passed.
  reader.SetRange(std::make_pair(KeyFold("perl"), KeyFold("pl")),
                  {"script_type_key", "extension_key"});
  EXPECT_EQ(names(), "b ");
  // The same number of columns and values as before, but other column names. Statements kept from
  // the first range would look for a type "a" with extension "x" and find no row.
  reader.SetRange(std::make_pair(KeyFold("A"), KeyFold("X")), {"name_key", "description_key"});
  EXPECT_EQ(names(), "a ");
  // Without values there is no range, and both rows come back.
  reader.SetRange(std::nullopt, {nullptr, nullptr});
  EXPECT_EQ(names(), "a b ");
}

TEST_F(RecordViewsTest, TypeViewOrdersByTypeThenExtension) {
  for (auto [t, e] :
       {std::pair{"Perl", "PL"}, {"batch", "CMD"}, {"Batch", "BAT"}, {"Batch", "BAT"}}) {
    TTypesRecord r;
    r.Script_Type = t;
    r.Extension = e;
    ASSERT_TRUE(session->AddType(r));
  }
  TTypeView v(*session);
  // "Batch" and "batch" are one key, so the extension puts BAT before CMD. The two identical types
  // are separate rows and both are listed.
  EXPECT_EQ(TypeNames(v.FirstPage(10).rows), "Batch/BAT Batch/BAT batch/CMD Perl/PL");
  auto last = v.LastPage(2);
  EXPECT_EQ(TypeNames(last.rows), "batch/CMD Perl/PL");
  EXPECT_EQ(TypeNames(v.PageBefore(last.rows.front(), 5).rows), "Batch/BAT Batch/BAT");
  // Perl is the last row, so the page of two fills up with the row before it and the anchor is 1.
  auto located = v.Locate("p", 2);
  EXPECT_EQ(TypeNames(located.rows), "batch/CMD Perl/PL");
  EXPECT_EQ(located.anchor, 1);
}

}  // namespace

// Pages know whether rows lie before and after them, and rows can be counted and found by
// their place, in both orders, with and without the type range, against a sorted copy.
TEST_F(RecordViewsTest, PageEdgesCountsAndPlacesMatchTheReferenceOrder) {
  std::mt19937 rng(1221);
  std::vector<TScriptsRecord> all;
  const char* names[] = {"same", "SAME", "other", "x"};
  const char* types[] = {"Batch", "batch ", "Perl"};
  for (int i = 0; i < 120; ++i) {
    all.push_back(Add(Script(names[rng() % 4], static_cast<std::int32_t>(rng() % 3),
                             types[rng() % 3], "E", "", static_cast<std::int32_t>(rng() % 2))));
  }
  // Same levels as the view's name order, with the id last, so each row has exactly one place to
  // compare with.
  auto nameLess = [](const TScriptsRecord& a, const TScriptsRecord& b) {
    if (int c = CompareKeyText(a.Name, b.Name)) return c < 0;
    if (a.Revision != b.Revision) return a.Revision > b.Revision;
    if (a.Date != b.Date) return a.Date > b.Date;
    if (int c = CompareKeyText(a.Description, b.Description)) return c > 0;
    return a.Id < b.Id;
  };
  auto typeLess = [](const TScriptsRecord& a, const TScriptsRecord& b) {
    if (int c = CompareKeyText(a.Script_Type, b.Script_Type)) return c < 0;
    if (int c = CompareKeyText(a.Extension, b.Extension)) return c < 0;
    return a.Id < b.Id;
  };
  struct Case {
    const char* name;
    TScriptOrder order;
    bool batchOnly;
  };
  const Case cases[] = {{"name order", soScriptName, false},
                        {"type order", soType, false},
                        {"type order, Batch/E only", soType, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TScriptsRecord> expected;
    for (const auto& r : all)
      if (!c.batchOnly || CompareKeyText(r.Script_Type, "Batch") == 0) expected.push_back(r);
    // The two lambdas have different types; they can share this expression because neither
    // captures anything and both turn into plain function pointers.
    std::sort(expected.begin(), expected.end(), c.order == soScriptName ? nameLess : typeLess);
    TScriptView v(*session, c.order);
    // The range is spelled in another case than the stored "Batch" and "E", and it must also take
    // in the rows stored as "batch " with a trailing blank.
    if (c.batchOnly) v.SetTypeRange(TTypesRecord{"BATCH", "e", 0, 0});
    const auto n = static_cast<std::int64_t>(expected.size());
    ASSERT_EQ(v.Count(), n);
    // Counting the rows before a row and fetching the row at a place are opposites: both must
    // agree with the index in the sorted copy.
    for (std::int64_t i = 0; i < n; i += 7) {
      EXPECT_EQ(v.CountBefore(expected[static_cast<std::size_t>(i)]), i) << "row " << i;
      const std::optional<TScriptsRecord> at = v.RowAt(i);
      ASSERT_TRUE(at.has_value());
      EXPECT_EQ(at->Id, expected[static_cast<std::size_t>(i)].Id) << "row " << i;
    }
    // Places run from 0 to n - 1, so n is the first one without a row.
    EXPECT_FALSE(v.RowAt(n).has_value());
    const std::size_t total = expected.size();
    // The sizes include the exact total, where a page is full and yet has nothing beyond it; a
    // full page therefore does not prove that more rows follow.
    for (std::size_t size : {std::size_t{1}, std::size_t{10}, total, total + 1}) {
      SCOPED_TRACE("page of " + std::to_string(size));
      auto first = v.FirstPage(size);
      EXPECT_TRUE(first.atStart);
      EXPECT_EQ(first.atEnd, size >= expected.size());
      auto last = v.LastPage(size);
      EXPECT_TRUE(last.atEnd);
      EXPECT_EQ(last.atStart, size >= expected.size());
      for (std::size_t at = 0; at < expected.size(); at += 11) {
        auto after = v.PageAfter(expected[at], size);
        // After row `at` there remain total - at - 1 rows. With 120 rows and pages of 10, row 99
        // leaves 20 and is not at the end, while row 110 leaves 9 and is.
        EXPECT_EQ(after.atEnd, at + 1 + size >= expected.size()) << "after row " << at;
        auto before = v.PageBefore(expected[at], size);
        // Exactly `at` rows lie before this one. Row 0 gives an empty page that still counts as
        // being at the start.
        EXPECT_EQ(before.atStart, at <= size) << "before row " << at;
        auto around = v.PageAround(expected[at], size, 2);
        // Up to 2 rows go before the anchor, but a page of one has room for the anchor alone. The
        // second bound pulls the start back to fill the page; with pages of total or more it is 0.
        const std::size_t from =
            std::min(at - std::min<std::size_t>(at, std::min<std::size_t>(2, size - 1)),
                     expected.size() - std::min(size, expected.size()));
        EXPECT_EQ(around.atStart, from == 0) << "around row " << at;
        EXPECT_EQ(around.atEnd, from + around.rows.size() == expected.size())
            << "around row " << at;
      }
    }
  }
}

TEST_F(RecordViewsTest, ListRowsCarryTheHeadOfTheSourceAndAreNeverWrittenBack) {
  // The first three characters take nine bytes in UTF-8, so a cut that counted bytes would keep
  // just one of them.
  const TScriptsRecord wide = Add(Script("wide", 1, "", "", "日本語 and more\r\nline two"));
  Add(Script("short", 1, "", "", "ab"));
  TScriptView v(*session, soScriptName);
  v.SetSourceHeader(3);
  auto page = v.FirstPage(5);
  ASSERT_EQ(page.rows.size(), 2u);
  EXPECT_EQ(page.rows[0].Source, "ab");
  EXPECT_EQ(page.rows[1].Source, "日本語") << "characters, not bytes";
  EXPECT_TRUE(page.rows[1].SourceCut);
  // The copy keeps its SourceCut mark. Writing it back would replace the whole stored source by
  // three characters, so both the update and the add have to refuse it.
  TScriptsRecord row = page.rows[1];
  row.Description = "changed";
  EXPECT_FALSE(session->UpdateScript(row).Ok()) << "a cut source must not be written back";
  EXPECT_FALSE(session->AddScript(row).Ok());
  TScriptsRecord stored;
  ASSERT_TRUE(session->FetchScript(wide.Id, stored).Ok());
  EXPECT_EQ(stored.Source, wide.Source);
  // The refused update also left the description alone, so no part of the record was written.
  EXPECT_EQ(stored.Description, "");
  EXPECT_FALSE(stored.SourceCut);
  // A header of 0 turns the cutting off, and both paging and the locator then return whole
  // sources.
  v.SetSourceHeader(0);
  EXPECT_EQ(v.FirstPage(5).rows[1].Source, wide.Source);
  EXPECT_EQ(v.Locate("W", 1).rows.at(0).Source, wide.Source);
}
