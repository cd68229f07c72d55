// Filter expressions: the texts the windows use, the operators, bad expressions, and the
// prefilter of the text search, which must never change which rows a view shows.
#include "scripts/store/Filter.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "scripts/store/RecordViews.h"
#include "tests/scripts/store/StoreFixture.h"
#include "tests/support/UserLocale.h"

namespace {

using namespace zyn;
using namespace zyn::test;

// Parses filter texts into TFilterExpr objects and checks their values against script records held
// in memory, then sets such filters on views over a real store. Names such as GLO:NAME are bound
// to functions, so a parsed expression reads their current values each time it is evaluated. The
// main table of expressions runs once plainly and once for each user locale. Malformed, oversized
// and random texts check that the parser refuses with a reason, and the last tests compare the
// rows a view finds through the text index with those of a plain scan.
const char* const kPrintFilter =
    "(SCR:Name = GLO:NAME) AND (SCR:Description = GLO:DESCRIPTION) AND (SCR:Revision = "
    "GLO:REVISION) AND (SCR:Date = GLO:DATE)";
// INSTRING gives a position, or 0 when nothing is found, and that number serves as the truth
// value. CLIP drops the blanks at the end of the search text, and UPPER on both sides makes case
// irrelevant.
const char* const kSearchFilter = "INSTRING(CLIP(UPPER(GLO:SearchText)), UPPER(SCR:Source), 1, 1)";

// The bound functions hold a pointer to this object, so it must stay alive and in place as long as
// its bindings are used. In return, a changed field is seen at the next evaluation without parsing
// again.
struct TGlobalsForTest {
  std::string name, description, searchText;
  int revision = 0, date = 0;
  TFilterBindings Bindings() const {
    TFilterBindings b;
    b.Bind("GLO:NAME", [this] { return TFilterValue::Text(name); });
    b.Bind("GLO:DESCRIPTION", [this] { return TFilterValue::Text(description); });
    b.Bind("GLO:REVISION", [this] { return TFilterValue::Number(revision); });
    b.Bind("GLO:DATE", [this] { return TFilterValue::Number(date); });
    b.Bind("GLO:SearchText", [this] { return TFilterValue::Text(searchText); });
    return b;
  }
};

// Shared by the plain test and the one under user locales, so both hold the filters to the same
// answers.
void CheckExpressionsOverOneRow() {
  TGlobalsForTest g;
  // The blanks at the end are on the global's side for the name and on the record's side for the
  // description, so the print filter matches only if they are ignored on both.
  g.name = "Backup   ";
  g.description = "Nightly";
  g.revision = 1002003;
  g.date = 80000;
  g.searchText = "procedure  ";
  const TFilterBindings b = g.Bindings();
  TScriptsRecord row =
      Script("Backup", 1002003, "Batch", "BAT", "x\r\nPROCEDURE DoSomething;", 80000, "Nightly  ");
  struct Case {
    const char* name;
    const char* text;
    bool matches;
  };
  // INSTRING takes the text to find, the text to search, the step and the start, and counts
  // positions from 1. With step 2, 'cd' is tried in 'abcdcd' at 1 and then at 3, where it is
  // found. In the record's source DOSOMETHING starts at 14: x, two line-end characters, nine
  // letters and a blank come before it.
  const Case cases[] = {
      {"print filter, blanks ignored", kPrintFilter, true},
      {"search filter, case ignored", kSearchFilter, true},
      {"name compared with regard to case", "SCR:Name = 'BACKUP'", false},
      {"not equal", "SCR:Name <> 'Other'", true},
      {"tilde not equal", "SCR:Name ~= 'Backup'", false},
      {"numbers", "SCR:Revision >= 1002003 AND SCR:Revision < 1002004", true},
      {"or and not", "NOT (SCR:Extension = 'BAT') OR SCR:Script_Type = 'Perl'", false},
      {"keywords in any case", "not scr:name = 'x' and 1", true},
      {"doubled quote", "INSTRING('it''s', 'say it''s', 1, 1)", true},
      {"instring position", "INSTRING('b', 'abcb', 1, 1) = 2", true},
      {"instring from a start", "INSTRING('b', 'abcb', 1, 3) = 4", true},
      {"instring with a step", "INSTRING('cd', 'abcdcd', 2, 1) = 3", true},
      {"instring absent", "INSTRING('zz', 'abc', 1, 1)", false},
      {"upper of UTF-8", "UPPER('\xc3\xa9t\xc3\xa9') = '\xc3\x89T\xc3\x89'", true},
      {"upper of each text field",
       "UPPER(SCR:Name) = 'BACKUP' AND UPPER(SCR:Description) = 'NIGHTLY' AND "
       "UPPER(SCR:Script_Type) = 'BATCH' AND UPPER(SCR:Extension) = 'BAT' AND "
       "INSTRING('DOSOMETHING', UPPER(SCR:Source), 1, 1) = 14",
       true},
      {"upper of a number field", "UPPER(SCR:Revision) = '1002003'", true},
      {"clip keeps leading blanks", "CLIP('  a  ') = '  a'", true},
      {"concatenation", "'a' & 'b' = 'ab'", true},
      {"text and number", "'12' = 12", true},
      {"decimal number", "SCR:Revision > 1002002.5 AND SCR:Revision < 1002003.5", true},
      {"number as text", "'x' & 1.5 = 'x1.500000'", true},
      {"text read as a decimal number", "'2.5' = 2.5", true},
      {"text read as far as it is a number", "'  2.5 apples' = 2.5", true},
      {"lower-case names", "instring('it', glo:name) = 0 or scr:description = 'Nightly'", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto e = TFilterExpr::Parse(c.text, &b, error);
    ASSERT_TRUE(e) << error;
    EXPECT_EQ(e->Matches(row), c.matches);
  }
}

TEST(TFilterExpr, ExpressionsOverOneRow) {
  CheckExpressionsOverOneRow();
}

// Qt sets the C library's locale from the user's environment: the filters read the same.
class TFilterExprUnderLocale : public zyn::test::UnderUserLocale {};

// In a locale with a decimal comma the C library's conversions read 1.5 as 1 and write it as
// 1,500000. The decimal cases of the table would fail if the filters relied on them.
TEST_P(TFilterExprUnderLocale, ExpressionsOverOneRow) {
  CheckExpressionsOverOneRow();
}

TEST_P(TFilterExprUnderLocale, BadNumbersAreRefused) {
  // Left empty: the text names only a record field, and the refusal must come from the comma.
  TFilterBindings b;
  std::string error;
  EXPECT_EQ(TFilterExpr::Parse("SCR:Revision > 1,5", &b, error), nullptr)
      << "a comma is no decimal point";
}

// The TEST_P cases above run only for the locales this line gives them.
INSTANTIATE_ZYN_USER_LOCALES(TFilterExprUnderLocale);

TEST(TFilterExpr, SearchTextFollowsTheGlobal) {
  TGlobalsForTest g;
  const TFilterBindings b = g.Bindings();
  std::string error;
  // Parsed once for all the cases; only the global changes between evaluations.
  auto e = TFilterExpr::Parse(kSearchFilter, &b, error);
  ASSERT_TRUE(e);
  TScriptsRecord row = Script("s", 0, "", "", "begin  PROCEDURE DoSomething; end");
  struct Case {
    const char* search;
    bool matches;
  };
  // The source has two blanks before PROCEDURE, so a search with two leading blanks matches and
  // one with three does not: leading blanks count, while those at the end are clipped. An empty
  // search matches every record.
  const Case cases[] = {{"procedure", true},   {"PROCEDURE DOSOMETHING", true},
                        {"  procedure", true}, {"   procedure", false},
                        {"procedure;", false}, {"", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search);
    g.searchText = c.search;
    EXPECT_EQ(e->Matches(row), c.matches);
  }
  g.searchText = "doSomething  ";
  // The phrase comes from the global's present value, in capitals and without the blanks at the
  // end, in the form in which the expression itself compares it.
  EXPECT_EQ(e->RequiredSourcePhrase(), "DOSOMETHING");
}

TEST(TFilterExpr, BadExpressionsAreRefused) {
  TFilterBindings b;
  // Each text fails for its own reason, such as a missing operand, an open parenthesis or quote, a
  // missing argument or something left over at the end. GLO:NAME is refused only because nothing
  // is bound in b.
  const char* cases[] = {"",
                         "SCR:Name =",
                         "(SCR:Name = 'a'",
                         "SCR:Name = 'a",
                         "GLO:NAME = 'a'",
                         "FOO(1)",
                         "INSTRING('a')",
                         "1 2",
                         "SCR:Name = 'a' AND",
                         "@"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_EQ(TFilterExpr::Parse(text, &b, error), nullptr);
    EXPECT_FALSE(error.empty());
  }
  // The parentheses are balanced, so only the depth can be the reason for refusal. A depth of 100
  // is accepted in ExpressionsOfAnyShapeAreBounded, so the limit lies between the two.
  std::string deep(500, '(');
  std::string error;
  EXPECT_EQ(TFilterExpr::Parse(deep + "1" + std::string(500, ')'), &b, error), nullptr)
      << "no stack overflow";
}

TEST(TFilterExpr, InstringNumbersOutOfRangeAreClamped) {
  // A number of 400 digits is beyond the range of a double, which ends near 1.8e308.
  const std::string huge(400, '9');
  struct Case {
    const char* name;
    std::string text;
    double position;
  };
  // A huge step still allows the first try: from start 3 the 'c' of 'abcb' is found at once, while
  // 'b' from start 1 is stepped over and gives 0. Values far below one and 'nan' act as 1, so 'b'
  // is found at 2. Steps count characters, not bytes: in the two-byte case, step 3 goes from
  // character 1 to character 4 and passes the b at 3.
  const Case cases[] = {
      {"step as a text too large for an integer", "INSTRING('b', 'abcb', '1e300', 1)", 0},
      {"start as a text too large", "INSTRING('b', 'abcb', 1, '1e300')", 0},
      {"400-digit start", "INSTRING('b', 'abcb', 1, " + huge + ")", 0},
      {"400-digit step", "INSTRING('b', 'abcb', " + huge + ", 1)", 0},
      {"400-digit step from a later start", "INSTRING('c', 'abcb', " + huge + ", 3)", 3},
      {"far below one", "INSTRING('b', 'abcb', '-1e300', -" + huge + ")", 2},
      {"not a number", "INSTRING('b', 'abcb', 'nan', 'nan')", 2},
      {"infinite starts",
       "INSTRING('b', 'abcb', 1, '-inf') = 2 AND INSTRING('b', 'abcb', 1, 'inf') = 0", 1},
      {"a step in range still counts", "INSTRING('b', 'abcbab', 2, 2)", 2},
      {"a step counts characters",
       "INSTRING('\xe2\x82\xac"
       "b', '\xc3\xa9"
       "bcb\xe2\x82\xac"
       "b', 2, 1)",
       5},
      {"a step over two-byte characters",
       "INSTRING('b', '\xc3\xa9\xc3\xa9"
       "bb', 3, 1)",
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    // No bindings are needed, as the cases are made of constants; for the same reason an empty
    // record will do below.
    auto e = TFilterExpr::Parse(c.text, nullptr, error);
    ASSERT_TRUE(e) << error;
    const TFilterValue v = e->Evaluate(TScriptsRecord());
    ASSERT_TRUE(v.isNumber);
    EXPECT_EQ(v.number, c.position);
  }
}

// The parse and the evaluation of one row take work in proportion to the expression, however
// it is shaped, and an expression too large to be a filter is refused with a reason.
TEST(TFilterExpr, ExpressionsOfAnyShapeAreBounded) {
  auto repeat = [](std::string_view piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
  };
  struct Refused {
    const char* name;
    std::string text;
    const char* reason;
  };
  // Three different refusals are expected. Long chains of operators are too long, and anything
  // that opens a new level for each piece is nested too deeply. Comparisons do not chain, so the
  // second = is already unexpected text. The UPPER( text has more characters than the AND text and
  // is still refused for its depth, so "too long" is not a plain limit on characters checked
  // beforehand.
  const Refused refused[] = {
      {"200,000 ANDs", repeat("1 AND ", 200000) + "1", "too long"},
      {"200,000 ORs", repeat("0 OR ", 200000) + "1", "too long"},
      {"200,000 concatenations", repeat("'a' & ", 200000) + "'a'", "too long"},
      {"200,000 comparisons", repeat("1 = ", 200000) + "1", "unexpected text"},
      {"200,000 NOTs", repeat("NOT ", 200000) + "1", "nested too deeply"},
      {"200,000 calls", repeat("UPPER(", 200000) + "'a'" + std::string(200000, ')'),
       "nested too deeply"},
      {"200,000 parentheses", std::string(200000, '(') + "1" + std::string(200000, ')'),
       "nested too deeply"},
  };
  for (const Refused& c : refused) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(TFilterExpr::Parse(c.text, nullptr, error), nullptr);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  const TScriptsRecord row = Script("n", 5, "T", "E", "source text");
  struct Accepted {
    const char* name;
    std::string text;
    bool matches;
  };
  // Large filters below the limits must still give the right answer. The single 0 after 1,500 true
  // terms has to make the whole chain false, and in the OR chain the last term alone makes it
  // true.
  const Accepted accepted[] = {
      {"3,000 ANDs", repeat("SCR:Revision = 5 AND ", 3000) + "1", true},
      {"3,000 ANDs, one false",
       repeat("SCR:Revision = 5 AND ", 1500) + "0 AND " + repeat("SCR:Revision = 5 AND ", 1500) +
           "1",
       false},
      {"3,000 ORs, the last true", repeat("SCR:Revision = 4 OR ", 3000) + "SCR:Name = 'n'", true},
      {"3,000 concatenations", repeat("'a' & ", 3000) + "'b' = '" + repeat("a", 3000) + "b'", true},
      {"nested 100 deep", std::string(100, '(') + "1" + std::string(100, ')'), true},
  };
  for (const Accepted& c : accepted) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto e = TFilterExpr::Parse(c.text, nullptr, error);
    ASSERT_TRUE(e) << error;
    EXPECT_EQ(e->Matches(row), c.matches);
  }
}

// Random token soup: the parser must refuse or accept without crashing, and whatever it accepts
// evaluates; random AND/OR/NOT trees over known truths evaluate as their reference does.
TEST(TFilterExpr, RandomExpressions) {
  // A fixed seed gives the same expressions on each run of a build, so a failure can be repeated.
  std::mt19937 rng(99);
  TGlobalsForTest g;
  g.name = "n";
  const TFilterBindings b = g.Bindings();
  const TScriptsRecord row = Script("n", 5, "T", "E", "source text");
  // Besides sound pieces there are a lone quote, a byte that is not UTF-8, a lone tilde and a name
  // that is not bound.
  const char* tokens[] = {
      "(",     ")",         "AND", "OR", "NOT",  "=",        "<>",           "<",        ">=",
      "'a'",   "'",         "1",   "-2", "3.5",  "SCR:Name", "SCR:Revision", "GLO:NAME", "UPPER(",
      "CLIP(", "INSTRING(", ",",   "&",  "\xff", "~",        "GLO:Unknown",  "''''"};
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    const int n = 1 + static_cast<int>(rng() % 12);
    for (int k = 0; k < n; ++k)
      text += std::string(tokens[rng() % std::size(tokens)]) + ((rng() % 3) ? " " : "");
    // About one text in five gets a NUL somewhere, possibly at the very end, so the parser cannot
    // rely on the first NUL as the end of the text.
    if (rng() % 5 == 0) text.insert(rng() % (text.size() + 1), 1, '\0');
    std::string error;
    auto e = TFilterExpr::Parse(text, &b, error);
    if (e) {
      (void)e->Matches(row);
    } else {
      EXPECT_FALSE(error.empty()) << text;
    }
  }
  // Boolean trees: "1 = 1" is true, "1 = 2" false.
  std::function<std::pair<std::string, bool>(int)> tree =
      [&](int depth) -> std::pair<std::string, bool> {
    // Below depth 4 only leaves are made. The root is at depth 0, so a tree has at most 32 leaves
    // and the recursion ends.
    const int pick = depth > 4 ? 0 : static_cast<int>(rng() % 4);
    if (pick == 0) {
      const bool v = rng() % 2;
      return {v ? "1 = 1" : "1 = 2", v};
    }
    if (pick == 1) {
      auto [t, v] = tree(depth + 1);
      // Operands are put in parentheses throughout, so the expected value does not depend on which
      // operator binds tighter.
      return {"NOT (" + t + ")", !v};
    }
    // The two sides are built in separate statements, which fixes the order in which they draw
    // from the generator.
    auto [l, lv] = tree(depth + 1);
    auto [r, rv] = tree(depth + 1);
    if (pick == 2) return {"(" + l + ") AND (" + r + ")", lv && rv};
    return {"(" + l + ") OR (" + r + ")", lv || rv};
  };
  for (int i = 0; i < 500; ++i) {
    auto [text, value] = tree(0);
    std::string error;
    auto e = TFilterExpr::Parse(text, &b, error);
    // These texts are well formed by construction, so unlike the token soup above they must be
    // accepted.
    ASSERT_TRUE(e) << text << ": " << error;
    EXPECT_EQ(e->Matches(row), value) << text;
  }
}

// Gives each test a store with ten scripts, s0 to s9, whose sources differ in the ways that matter
// to a text search: case, accents, quotes, a NUL, a byte that is not UTF-8 and letters whose
// upper-case forms are special.
class FilteredViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = FreshDirectory();
    session = std::make_unique<TStoreSession>(ConfigIn(dir), listener);
    ASSERT_TRUE(session->Open(fiScripts));
    const char* sources[] = {"PROCEDURE DoSomething;",
                             "nothing here",
                             "call procedure x",
                             "proc edure",
                             "caf\xc3\xa9 PROC\xc3\x89\x44URE",
                             "a\0procedure",
                             "odd \xe9procedure bytes",
                             "\"quoted\" procedure",
                             "\xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x82 end",
                             "kap\xc4\xb1 a\xc3\xa7\xc4\xb1k"};
    int i = 0;
    for (const char* src : sources) {
      std::string text(src);
      // Building the string from a char pointer stops at the NUL and leaves just "a". The length
      // of 11 counts the a, the NUL and the nine letters of procedure.
      if (i == 5) text = std::string("a\0procedure", 11);
      TScriptsRecord r = Script("s" + std::to_string(i++), 1, "", "", text);
      ASSERT_TRUE(session->AddScript(r));
    }
  }
  std::string dir;
  // Declared before the session, which was given a reference to it, so that it is destroyed after
  // the session.
  TRecordingListener listener;
  std::unique_ptr<TStoreSession> session;
};

TEST_F(FilteredViewTest, TextSearchGivesTheSameRowsWithAndWithoutTheIndex) {
  TGlobalsForTest g;
  const TFilterBindings b = g.Bindings();
  TScriptView indexed(*session, soScriptName);
  TScriptView scanned(*session, soScriptName);
  // This view does without the index and serves as the reference for the other one.
  scanned.SetUseTextIndex(false);
  ASSERT_TRUE(indexed.SetFilter(kSearchFilter, &b));
  ASSERT_TRUE(scanned.SetFilter(kSearchFilter, &b));
  struct Case {
    const char* search;
    const char* names;
  };
  // The quotes in the search for "quoted" are plain text to be found, not syntax for the index.
  // "pr" also finds the split word in s3 and the accented one in s4, which "procedure" does not.
  const Case cases[] = {
      {"procedure", "s0/1 s2/1 s5/1 s6/1 s7/1"},
      {"PROC\xc3\xa9"
       "dure",
       "s4/1"},
      {"\"quoted\"", "s7/1"},
      {"zzz", ""},
      {"pr", "s0/1 s2/1 s3/1 s4/1 s5/1 s6/1 s7/1"},
      {"", "s0/1 s1/1 s2/1 s3/1 s4/1 s5/1 s6/1 s7/1 s8/1 s9/1"},
      {"\xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x83 ",
       "s8/1"},  // a final sigma matches its other form
      // A dotless i upper-cases to a capital the text index folds to a plain i.
      {"kap\xc4\xb1", "s9/1"},
      {"KAP\xc4\xb1 A\xc3\x87", "s9/1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search);
    // Both filters read this through the shared bindings, so neither has to be set again.
    g.searchText = c.search;
    EXPECT_EQ(Names(indexed.FirstPage(20).rows), c.names);
    EXPECT_EQ(Names(scanned.FirstPage(20).rows), c.names);
    // Twenty is more than the ten rows there are, so this is the same full list fetched from the
    // other end.
    EXPECT_EQ(Names(indexed.LastPage(20).rows), c.names);
  }
}

TEST_F(FilteredViewTest, BadFilterLeavesTheViewUnfiltered) {
  TScriptView v(*session, soScriptName);
  // Wrong in two ways: the closing parenthesis is missing, and GLO:Nowhere has no binding.
  const TStoreResult r = v.SetFilter("INSTRING(GLO:Nowhere, SCR:Source", nullptr);
  EXPECT_EQ(r.code, scBadFilter);
  EXPECT_FALSE(r.errorText.empty());
  EXPECT_FALSE(v.HasFilter());
  EXPECT_EQ(v.FirstPage(20).rows.size(), 10u);
}

TEST_F(FilteredViewTest, LocatorFilterFindsApostrophes) {
  TScriptsRecord r = Script("it's mine", 1);
  ASSERT_TRUE(session->AddScript(r));
  // In capitals because the filter applies UPPER to the name only. The apostrophe arrives as a
  // bound value, so it is not parsed as a quote; IT'S MINE contains the text at position 3.
  std::string locator = "'S";
  TFilterBindings b;
  // Refers to the variable itself, which is declared before the view and so outlives it.
  b.Bind("LOC:Text", [&] { return TFilterValue::Text(locator); });
  TScriptView v(*session, soScriptName);
  ASSERT_TRUE(v.SetFilter("INSTRING(LOC:Text, UPPER(SCR:Name), 1, 1)", &b));
  EXPECT_EQ(Names(v.FirstPage(5).rows), "it's mine/1");
}

}  // namespace
