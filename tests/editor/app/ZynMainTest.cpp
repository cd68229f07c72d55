// The editor's main window at start-up.
#include "editor/app/ZynMain.h"

#include "editor/engine/CommandProcessor.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace zyn;

namespace {

TEST(TMainForm, StartsWithTheStoredKeyTables) {
  int argc = 1;
  char name[] = "ZynMainTest";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  TMainForm form;
  const TZynCommandProcessor& processor = form.MainController().EntryCommands();
  ASSERT_EQ(processor.TableCount(), 2);
  EXPECT_EQ(processor.Table(0).TableName(), "ZynEdit");
  EXPECT_EQ(processor.Table(0).Count(), 57);
  EXPECT_TRUE(processor.Table(0).Active());
  EXPECT_EQ(processor.Table(1).TableName(), "WordStar");
  EXPECT_EQ(processor.Table(1).Count(), 0);
  EXPECT_TRUE(processor.Table(1).Active());
}

}  // namespace
