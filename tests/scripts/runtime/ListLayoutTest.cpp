// List layout strings: the designed layouts parse and write back unchanged; stored layouts
// apply only when they fit.
#include "scripts/runtime/ListLayout.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace zyn;

// Every field of a layout, for readable failures.
std::string Dump(const TListLayout& layout) {
  std::string out;
  for (const TListColumn& c : layout.columns) {
    out += "{" + std::to_string(c.width) + " " + c.align;
    if (c.indent) out += "(" + std::to_string(*c.indent) + ")";
    out += c.divider ? " |" : "";
    out += c.resizable ? " M" : "";
    out += " ~" + c.header + "~";
    if (c.headerAlign) out += *c.headerAlign;
    if (c.headerIndent) out += "(" + std::to_string(*c.headerIndent) + ")";
    out += " other[" + c.other + "] @" + c.picture + "@}";
  }
  return out;
}

// Writing a parsed layout and reading it again gives the same layout, and the written form
// is already the one it is written in.
void ExpectFormatReadsBack(std::string_view text) {
  const auto layout = ParseListLayout(text);
  if (!layout) return;
  const std::string written = FormatListLayout(*layout);
  std::string error;
  const auto again = ParseListLayout(written, &error);
  ASSERT_TRUE(again) << "\"" << text << "\" was written as \"" << written << "\": " << error;
  EXPECT_EQ(Dump(*again), Dump(*layout))
      << "\"" << text << "\" was written as \"" << written << "\"";
  EXPECT_EQ(FormatListLayout(*again), written);
}

TEST(ListLayout, DesignedLayoutsRoundTrip) {
  for (const char* text : {kBrowseScriptsLayout, kLocateScriptLayout, kSearchForTextLayout,
                           kImpExportLayout, kBrowseTypesLayout, kSelectTypesLayout}) {
    SCOPED_TRACE(text);
    std::string error;
    auto layout = ParseListLayout(text, &error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(FormatListLayout(*layout), text);
  }
  auto scripts = ParseListLayout(kBrowseScriptsLayout);
  ASSERT_EQ(scripts->columns.size(), 7u);
  const TListColumn& rev = scripts->columns[2];
  EXPECT_EQ(rev.width, 49);
  EXPECT_EQ(rev.align, 'R');
  EXPECT_EQ(rev.indent, 2);
  EXPECT_TRUE(rev.divider);
  EXPECT_TRUE(rev.resizable);
  EXPECT_EQ(rev.header, "Revision");
  EXPECT_EQ(rev.headerAlign, 'C');
  EXPECT_EQ(rev.headerIndent, 0);
  EXPECT_EQ(rev.picture, "N_12.");
  auto types = ParseListLayout(kBrowseTypesLayout);
  EXPECT_EQ(types->columns[1].headerAlign, 'L');
}

TEST(ListLayout, StoredLayoutAppliesWhenItFits) {
  const TListLayout designed = *ParseListLayout(kLocateScriptLayout);
  TListLayout wider = *ParseListLayout(kBrowseScriptsLayout);
  wider.columns[1].width = 250;
  const std::string stored = FormatListLayout(wider);
  EXPECT_EQ(ApplyStoredLayout(designed, stored).columns[1].width, 250)
      << "the widened Description is shared";
  struct Case {
    const char* name;
    const char* stored;
  };
  const Case cases[] = {
      {"empty", ""},
      {"garbage", "not a layout"},
      {"fewer columns", "10L(2)|M~Name~@s32@"},
      {"other pictures", kBrowseTypesLayout},
      {"unclosed header", "10L(2)|M~Name@s32@"},
      {"no picture", "10L(2)|M~Name~"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ApplyStoredLayout(designed, c.stored), designed);
  }
}

TEST(ListLayout, ValuesByPicture) {
  EXPECT_EQ(FormatByPicture("s15", "PROCEDURE DoSomething;", 0), "PROCEDURE DoSom");
  EXPECT_EQ(FormatByPicture("s4", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 0),
            "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9");
  EXPECT_EQ(FormatByPicture("N_12.", "", 2000000), "   2.000.000");
  EXPECT_EQ(FormatByPicture("D2", "", 0), "");
}

TEST(ListLayout, EveryAcceptedStringIsWrittenBackToTheSameLayout) {
  const char* cases[] = {
      "10L|L@s5@",         // a modifier letter that follows a header would align the header
      "10LX~h~C@s@",       // a header alignment without indent, then a modifier
      "10L~a~(x)~b~C@s@",  // a kept "(...)" that must not become an indent
      "10L~h~(x)@s@",      // the same after a header without alignment
      "10L|(a@b~)@s@",     // a kept "(...)" holding the other separators
      "10@s@",             // no alignment: the default one
      "0010R(-0)M|~~@@",   // zeros, an empty header and picture
      "10L~~C(3)R@s@",     // a header alignment of an empty header, then a modifier
      "5D(7)~x@y~@N_12.@3C@D2@",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(ParseListLayout(text)) << "the case must be a layout string";
    ExpectFormatReadsBack(text);
  }
}

TEST(ListLayout, RandomStringsAreWrittenBackToTheSameLayout) {
  std::mt19937 rng(20240611);
  // Pieces of the notation, so that many strings parse, and single characters between them.
  const char* pieces[] = {"12", "3", "L",  "R", "C", "D",   "(2)", "(-1)", "(x)",
                          "(",  ")", "|",  "M", "~", "~h~", "~~",  "@",    "@s5@",
                          "x",  "-", "@@", "0", "9", "(@)", "~@~", "(~|M)"};
  int accepted = 0;
  for (int i = 0; i < 200000 && !HasFailure(); ++i) {
    std::string text;
    for (std::size_t columns = 1 + rng() % 3; columns > 0; --columns) {
      if (rng() % 8 != 0) text += std::to_string(rng() % 200);
      for (std::size_t k = rng() % 7; k > 0; --k) text += pieces[rng() % std::size(pieces)];
      if (rng() % 8 != 0) text += rng() % 2 ? "@s5@" : "@N_12.@";
    }
    if (ParseListLayout(text)) ++accepted;
    ExpectFormatReadsBack(text);
  }
  EXPECT_GT(accepted, 2000) << "the random strings reach the parser's accepting paths";
}

}  // namespace
