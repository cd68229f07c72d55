// List layout strings: the designed layouts parse and write back unchanged; stored layouts
// apply only when they fit.
#include "scripts/runtime/ListLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace zyn;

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

}  // namespace
