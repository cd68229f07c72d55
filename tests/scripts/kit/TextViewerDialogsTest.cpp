// The text viewer's small dialogs: each keeps the size its controls need.
#include "scripts/kit/TextViewerDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zyn {
namespace {

TEST(TextViewerDialogs, KeepTheSizeTheirControlsNeed) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
  };
  const Case cases[] = {
      {"Find", [] { return std::make_unique<TFindRowDialog>(nullptr); }},
      {"Go to Line", [] { return std::make_unique<TGotoLineDialog>(nullptr, 120, 7); }},
      {"Print", [] { return std::make_unique<TPrintRowsDialog>(nullptr, 120, 3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QDialog> dialog = c.make();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // A window whose least and greatest sizes agree is one the window manager cannot resize.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_EQ(dialog->size(), dialog->minimumSize());
    EXPECT_TRUE(dialog->size().expandedTo(dialog->sizeHint()) == dialog->size())
        << "every control has its room";
  }
}

}  // namespace
}  // namespace zyn
