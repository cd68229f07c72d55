// The call protocol and the bound globals of the filters.
#include "scripts/runtime/Globals.h"

#include <gtest/gtest.h>

namespace {

using namespace zyn;

// Exercises the globals that windows share: a request is taken once and answered with a response,
// and Reset empties the text fields. The second test binds the same kind of globals to two parsed
// filters and changes them between matches, which shows that a filter reads the values of the
// moment.
TEST(Globals, CallProtocol) {
  TGlobals g;
  // A stale response is planted so that TakeRequest can be seen to clear it.
  g.LastResponse = RequestCancelled;
  g.PendingRequest = ChangeRecord;
  EXPECT_EQ(TakeRequest(g), ChangeRecord);
  EXPECT_EQ(g.PendingRequest, NoRequest);
  EXPECT_EQ(g.LastResponse, NoResponse);
  SetResponse(g, RequestCompleted);
  EXPECT_EQ(g.LastResponse, RequestCompleted);
  g.SearchText = "x";
  g.TYP.Script_Type = "Batch";
  g.Reset();
  EXPECT_EQ(g.SearchText, "");
  EXPECT_EQ(g.TYP.Script_Type, "");
}

TEST(Globals, WindowFiltersSeeCurrentValues) {
  TGlobals g;
  TFilterBindings b;
  BindPrintGlobals(b, g);
  BindSearchText(b, g);
  std::string error;
  auto print = TFilterExpr::Parse(kPrintScriptFilter, &b, error);
  ASSERT_TRUE(print) << error;
  auto search = TFilterExpr::Parse(kSearchTextFilter, &b, error);
  ASSERT_TRUE(search) << error;
  TScriptsRecord row;
  row.Name = "Backup";
  row.Description = "Nightly";
  row.Revision = 1000000;
  row.Date = 80000;
  row.Source = "PROCEDURE DoSomething;";
  // The filters were parsed while these globals were still empty; the match below depends on the
  // values set here.
  SetPrintGlobals(g, row);
  EXPECT_TRUE(print->Matches(row));
  g.DESCRIPTION = "nightly";
  EXPECT_FALSE(print->Matches(row)) << "text compared with regard to case";
  // Unlike the print filter, the search ignores case and finds the text inside the source.
  g.SearchText = "dosomething";
  EXPECT_TRUE(search->Matches(row));
  g.SearchText = "else";
  EXPECT_FALSE(search->Matches(row));
}

}  // namespace
