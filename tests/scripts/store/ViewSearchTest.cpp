// The two ways a list narrows the scripts: the name locator (a literal part of the name,
// decided by the store's own query) and the text search through the text index, whose
// candidates are asked for once per search and not again for every page.
#include "scripts/store/RecordViews.h"

#include <gtest/gtest.h>

#include "scripts/runtime/Globals.h"
#include "scripts/store/Collation.h"
#include "tests/scripts/store/StoreFixture.h"

namespace {

using namespace zyn;
using namespace zyn::test;

// Runs script views against a real store in a fresh directory and checks which rows a name part or
// a search phrase leaves, in which order and at what cost in text index queries. Most search tests
// set up two views alike, forbid one of them the text index, and expect the same rows from both.
// The phrase reaches the views through a binding, so assigning it changes a search without setting
// the filter again. Sessions opened beside the fixture's own on the same directory play another
// program that writes to the same files.
class ViewSearchTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = FreshDirectory();
    session = std::make_unique<TStoreSession>(ConfigIn(dir), listener);
    ASSERT_TRUE(session->Open(fiScripts));
    ASSERT_TRUE(session->Open(fiTypes));
    // The lambda reads the member phrase when it is called and keeps no copy. A test may therefore
    // assign phrase after SetFilter, and the next page follows it.
    bindings.Bind("GLO:SearchText", [this] { return TFilterValue::Text(phrase); });
  }
  // Writes through the given session, or through the fixture's own when none is given. A refused
  // write is reported, but the test goes on.
  TScriptsRecord Add(TScriptsRecord r, TStoreSession* in = nullptr) {
    EXPECT_TRUE((in ? in : session.get())->AddScript(r));
    return r;
  }
  // Every row of the view, page by page forward, then back again from the end.
  static std::string Walk(TScriptView& v, std::size_t page) {
    // The next page is asked for from the last row of the page before, not by a row number, so
    // rows with equal names must still be told apart. An empty view gives an empty string.
    std::string forward;
    for (auto p = v.FirstPage(page); !p.rows.empty(); p = v.PageAfter(p.rows.back(), page)) {
      if (!forward.empty()) forward += ' ';
      forward += Names(p.rows);
      if (p.atEnd) break;
    }
    std::string backward;
    // Pages arrive last first while the rows inside a page stay in list order, so each page goes
    // in front of the text so far. With rows a, b, c and two to a page, "b c" comes first and then
    // "a", which makes "a b c".
    for (auto p = v.LastPage(page); !p.rows.empty(); p = v.PageBefore(p.rows.front(), page)) {
      backward = Names(p.rows) + (backward.empty() ? "" : " ") + backward;
      if (p.atStart) break;
    }
    EXPECT_EQ(forward, backward) << "paging back gives the same rows";
    return forward;
  }
  std::string dir;
  TRecordingListener listener;
  std::unique_ptr<TStoreSession> session;
  std::string phrase;
  TFilterBindings bindings;
};

// The names come in pairs that give a pattern match away: if the underscore stood for any
// character, A_B would list axb beside a_b, and STAR* would list stars beside star*.
TEST_F(ViewSearchTest, NameLocatorTakesEveryCharacterLiterally) {
  for (const char* name : {"MyEditor", "EDITLOG", "O'Brien", "say \"hi\"", "100%done", "a_b", "axb",
                           "star*", "stars", "back\\slash", "école", "日本語", "plain"})
    Add(Script(name, 1));
  struct Case {
    const char* name;
    const char* part;
    const char* expected;
  };
  // The expected rows stand in name order without regard to case, so EDITLOG comes before
  // MyEditor. "EDITOR " matches MyEditor because blanks count as following the name, while "Y E"
  // fails because nothing separates those letters inside it.
  const Case cases[] = {
      {"EDIT anywhere in the name", "EDIT", "EDITLOG/1 MyEditor/1"},
      {"apostrophe", "'", "O'Brien/1"},
      {"double quote", "\"HI\"", "say \"hi\"/1"},
      {"percent is no wildcard", "%", "100%done/1"},
      {"underscore is no wildcard", "A_B", "a_b/1"},
      {"star is no wildcard", "STAR*", "star*/1"},
      {"backslash", "\\", "back\\slash/1"},
      {"upper-cased accent", "ÉCO", "école/1"},
      {"wide characters", "日本", "日本語/1"},
      {"a trailing blank meets the blanks after a name", "EDITOR ", "MyEditor/1"},
      {"a blank inside the name only", "Y E", ""},
      {"found nowhere", "ZZZ", ""},
  };
  TScriptView v(*session, soScriptName);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    v.SetNameContains(c.part);
    // One row to a page puts a page boundary between all neighbouring rows, so the locator has to
    // hold when a page starts from a row as well as at the ends.
    EXPECT_EQ(Walk(v, 1), c.expected);
    const std::optional<std::int64_t> count = v.Count();
    ASSERT_TRUE(count.has_value()) << "the locator is the store's own condition: it counts";
    // A page of 100 is larger than the 13 scripts stored, so its size is the full number of
    // matches.
    EXPECT_EQ(*count, static_cast<std::int64_t>(v.FirstPage(100).rows.size()));
  }
  v.SetNameContains("");
  EXPECT_EQ(v.FirstPage(100).rows.size(), 13u) << "an empty part lists every script";
}

TEST_F(ViewSearchTest, SearchWalkAsksTheTextIndexOnceUntilTheScriptsChange) {
  // The names run from s100 to s159, so text order is also number order. Every fourth script holds
  // the procedure line, i = 0, 4 up to 56, which makes the 15 matches expected below.
  for (int i = 0; i < 60; ++i) {
    const std::string name = "s" + std::to_string(100 + i);
    Add(Script(name, 1, "", "",
               i % 4 == 0 ? "begin\r\nPROCEDURE DoSomething;\r\nend" : "begin end"));
  }
  phrase = "procedure dosomething";
  TScriptView indexed(*session, soScriptName);
  TScriptView scanned(*session, soScriptName);
  // This view is the yardstick: it finds its rows without the text index, so a difference between
  // the two walks points at the candidates.
  scanned.SetUseTextIndex(false);
  ASSERT_TRUE(indexed.SetFilter(kSearchTextFilter, &bindings));
  ASSERT_TRUE(scanned.SetFilter(kSearchTextFilter, &bindings));
  const std::string all = Walk(indexed, 2);
  EXPECT_EQ(all, Walk(scanned, 2));
  EXPECT_EQ(indexed.FirstPage(100).rows.size(), 15u);
  // The count covers the walk in pages of two and the page of 100 after it, so neither a new page
  // nor a new page size asks again.
  EXPECT_EQ(indexed.TextIndexQueries(), 1) << "a walk of every page in both directions";

  // A script written by another session is in the next page read.
  TStoreSession other(ConfigIn(dir), listener);
  ASSERT_TRUE(other.Open(fiScripts));
  Add(Script("s999", 1, "", "", "PROCEDURE DoSomething;"), &other);
  // s999 sorts after s159, so it can stand on the last page only if the candidates were asked for
  // again after the other session's write.
  EXPECT_EQ(indexed.LastPage(1).rows.front().Name, "s999");
  EXPECT_EQ(indexed.TextIndexQueries(), 2);
  // And one this session writes.
  Add(Script("s000", 1, "", "", "procedure dosomething"));
  // s000 sorts before s100 and shows up at the other end of the list. The session's own write
  // makes the candidates stale just as a foreign one does.
  EXPECT_EQ(indexed.FirstPage(1).rows.front().Name, "s000");
  EXPECT_EQ(indexed.TextIndexQueries(), 3);
  // Another phrase asks again; the same one afterwards costs nothing more.
  phrase = "begin";
  // The 60 scripts of the loop all contain "begin", while s999 and s000 do not, so the answer is
  // 60 and not 62.
  EXPECT_EQ(indexed.FirstPage(100).rows.size(), 60u);
  EXPECT_EQ(indexed.FirstPage(100).rows.size(), 60u);
  EXPECT_EQ(indexed.TextIndexQueries(), 4);
  other.Close(fiScripts);
}

TEST_F(ViewSearchTest, SearchPagesAgreeWithAScanInEveryOrderRangeAndLocator) {
  const char* types[] = {"Batch", "Perl", ""};
  for (int i = 0; i < 48; ++i) {
    // Seven numbers under two prefixes give 14 names for 48 scripts, so many rows share a name and
    // differ in revision. The Edit scripts are those of type Batch, and the 24 odd values of i
    // carry the needle.
    const std::string name = (i % 3 == 0 ? "Edit" : "Run") + std::to_string(i % 7);
    Add(Script(name, i, types[i % 3], i % 3 == 2 ? "" : "X", i % 2 ? "needle here" : "hay",
               72000 + i % 5, "d" + std::to_string(i % 4)));
  }
  phrase = "NEEDLE";
  TTypesRecord batch;
  // Type and extension are given in another case than the stored "Batch" and "X". The range must
  // still find the 8 Batch scripts with the needle, or the check for a page with rows fails.
  batch.Script_Type = "BATCH";
  batch.Extension = "x";
  struct Case {
    const char* name;
    TScriptOrder order;
    bool range;
    const char* part;
  };
  const Case cases[] = {
      {"name order", soScriptName, false, ""},
      {"type order", soType, false, ""},
      {"type order in one type", soType, true, ""},
      {"name order with the locator", soScriptName, false, "EDIT"},
      {"type order with the locator", soType, false, "RUN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TScriptView indexed(*session, c.order);
    TScriptView scanned(*session, c.order);
    scanned.SetUseTextIndex(false);
    // Both views get the same filter, range and locator, so the use of the index is all that
    // differs between them.
    for (TScriptView* v : {&indexed, &scanned}) {
      ASSERT_TRUE(v->SetFilter(kSearchTextFilter, &bindings));
      if (c.range) v->SetTypeRange(batch);
      v->SetNameContains(c.part);
    }
    // The sizes cover one row to a page, a few rows, and a page that is larger than the 48
    // scripts.
    for (std::size_t page : {1u, 3u, 50u}) EXPECT_EQ(Walk(indexed, page), Walk(scanned, page));
    EXPECT_FALSE(indexed.FirstPage(50).rows.empty());
    EXPECT_EQ(indexed.TextIndexQueries(), 1);
  }
}

TEST_F(ViewSearchTest, ManyCandidatesTakeTheirKeysFromTheIndex) {
  // More candidates than are read one by one from their records.
  std::vector<TScriptsRecord> batch;
  // Of the 2600 scripts, the 200 whose i divides by 13 lack the word, which leaves 2400
  // candidates. Names repeat after 900, and so do revision and type: i = 0, 900 and 1800 all give
  // n0 with revision 0 and type T0. Paging must pass such rows without losing or repeating one.
  for (int i = 0; i < 2600; ++i)
    batch.push_back(Script("n" + std::to_string(i % 900), i % 5, "T" + std::to_string(i % 3), "X",
                           i % 13 == 0 ? "no pin here" : "needle", 72000 + i % 7));
  ASSERT_TRUE(session->AddScripts(batch));
  phrase = "needle";
  for (TScriptOrder order : {soScriptName, soType}) {
    SCOPED_TRACE(order == soScriptName ? "name order" : "type order");
    TScriptView indexed(*session, order);
    TScriptView scanned(*session, order);
    scanned.SetUseTextIndex(false);
    ASSERT_TRUE(indexed.SetFilter(kSearchTextFilter, &bindings));
    ASSERT_TRUE(scanned.SetFilter(kSearchTextFilter, &bindings));
    // At 400 rows to a page the 2400 matches take six pages in each direction.
    EXPECT_EQ(Walk(indexed, 400), Walk(scanned, 400));
    EXPECT_EQ(indexed.Count(), std::nullopt) << "a filtered view is not counted";
    EXPECT_EQ(indexed.TextIndexQueries(), 1);
  }
}

TEST_F(ViewSearchTest, TwoSearchesOfOneSessionKeepTheirOwnCandidates) {
  Add(Script("a", 1, "", "", "alpha text"));
  Add(Script("b", 1, "", "", "beta text"));
  std::string other = "beta";
  TFilterBindings otherBindings;
  // This binding reads a local string, so the two views search for different phrases within one
  // session.
  otherBindings.Bind("GLO:SearchText", [&] { return TFilterValue::Text(other); });
  phrase = "alpha";
  TScriptView first(*session, soScriptName);
  TScriptView second(*session, soScriptName);
  ASSERT_TRUE(first.SetFilter(kSearchTextFilter, &bindings));
  ASSERT_TRUE(second.SetFilter(kSearchTextFilter, &otherBindings));
  // The views take turns. If they shared one set of candidates, each would throw out the other's,
  // and the second round would show wrong rows or push the total above two.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Names(first.FirstPage(5).rows), "a/1");
    EXPECT_EQ(Names(second.FirstPage(5).rows), "b/1");
  }
  EXPECT_EQ(first.TextIndexQueries() + second.TextIndexQueries(), 2);
}

TEST_F(ViewSearchTest, ListRowsAreFilteredOnTheWholeSource) {
  // The word starts after 200 other characters, far behind the five that the rows carry, so a
  // filter looking at the shortened source would miss it.
  Add(Script("far", 1, "", "", std::string(200, 'x') + " needle"));
  Add(Script("none", 1, "", "", std::string(200, 'x')));
  phrase = "NEEDLE";
  for (bool useIndex : {true, false}) {
    SCOPED_TRACE(useIndex ? "with the text index" : "scanning");
    TScriptView v(*session, soScriptName);
    v.SetUseTextIndex(useIndex);
    v.SetSourceHeader(5);
    ASSERT_TRUE(v.SetFilter(kSearchTextFilter, &bindings));
    const auto page = v.FirstPage(5);
    ASSERT_EQ(Names(page.rows), "far/1");
    EXPECT_EQ(page.rows[0].Source, "xxxxx");
    EXPECT_TRUE(page.rows[0].SourceCut);
  }
}

TEST_F(ViewSearchTest, ShortPhrasePagesShowWhatAnotherSessionChangedBetweenThem) {
  // Too short for the text index: every page reads the sources it passes.
  for (const char* name : {"a", "b", "c", "d", "e", "f"})
    Add(Script(name, 1, "", "", std::string(name) == "c" ? "nothing" : "a QUery"));
  phrase = "qu";
  TScriptView v(*session, soScriptName);
  v.SetSourceHeader(3);
  ASSERT_TRUE(v.SetFilter(kSearchTextFilter, &bindings));
  ASSERT_TRUE(v.ScansRows());
  auto page = v.FirstPage(2);
  ASSERT_EQ(Names(page.rows), "a/1 b/1");
  EXPECT_EQ(page.rows[1].Source, "a Q");

  // Between the pages another session gives c the phrase and takes it from d and f.
  TStoreSession other(ConfigIn(dir), listener);
  ASSERT_TRUE(other.Open(fiScripts));
  TScriptView all(other, soScriptName);
  for (TScriptsRecord r : all.FirstPage(10).rows) {
    // b and e keep their text. The script a loses the phrase as well, but it was on the page
    // already read, so that shows only in the full walk at the end.
    if (r.Name == "b" || r.Name == "e") continue;
    r.Source = r.Name == "c" ? "in a long source, at last: quit" : "no more";
    ASSERT_TRUE(other.UpdateScript(r));
  }
  // Reading goes on behind b, the last row shown: c now matches, d no longer does, e still does
  // and f does not, so the page holds c and e and is the last.
  page = v.PageAfter(page.rows.back(), 2);
  EXPECT_EQ(Names(page.rows), "c/1 e/1");
  EXPECT_TRUE(page.atEnd);
  EXPECT_EQ(Walk(v, 1), "b/1 c/1 e/1");
  other.Close(fiScripts);
}

TEST_F(ViewSearchTest, TellsWhenItsPagesReadEveryRowTheyPass) {
  struct Case {
    const char* name;
    const char* filter;
    const char* phrase;
    bool useIndex;
    bool scans;
  };
  const Case cases[] = {
      {"no filter", "", "", true, false},
      {"phrase |NEEDLE| narrowed by the index", kSearchTextFilter, "NEEDLE", true, false},
      {"phrase |NE| too short for the index", kSearchTextFilter, "NE", true, true},
      {"empty phrase", kSearchTextFilter, "", true, true},
      {"index not used", kSearchTextFilter, "NEEDLE", false, true},
      {"filter on the name", "SCR:Name <> 'b'", "", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    phrase = c.phrase;
    TScriptView v(*session, soScriptName);
    v.SetUseTextIndex(c.useIndex);
    ASSERT_TRUE(v.SetFilter(c.filter, &bindings));
    EXPECT_EQ(v.ScansRows(), c.scans);
  }
  // The phrase is looked at when asked: the same view changes its answer with it.
  TScriptView v(*session, soScriptName);
  // The filter is set once, before either phrase is assigned, so the two answers below differ by
  // the phrase alone.
  ASSERT_TRUE(v.SetFilter(kSearchTextFilter, &bindings));
  phrase = "NEEDLE";
  EXPECT_FALSE(v.ScansRows());
  phrase = "N";
  EXPECT_TRUE(v.ScansRows());
}

TEST_F(ViewSearchTest, RowObserverSeesEachKeptRowInOrder) {
  for (const char* name : {"c", "a", "b", "d"}) Add(Script(name, 1, "", "", name));
  TScriptView v(*session, soScriptName);
  TFilterBindings none;
  // The condition names just a field of the record, so the bindings passed along can be empty.
  ASSERT_TRUE(v.SetFilter("SCR:Name <> 'b'", &none));
  std::string seen;
  v.SetRowObserver([&](const TScriptsRecord& r) { seen += r.Name; });
  (void)v.FirstPage(2);
  // In name order a is kept, b is dropped by the filter without reaching the observer, c fills the
  // page, and d is read to learn that more rows follow.
  EXPECT_EQ(seen, "acd") << "the two rows of the page and the one that tells it is not the end";
}

}  // namespace
