// ZynEdit's dialogs with the keyboard alone: Tab walks each of them in the order it is laid
// out, every control it reaches shown, and back to where it began.
#include "editor/app/dialogs/FindDialogs.h"
#include "editor/app/dialogs/FixedFontDialog.h"
#include "editor/app/dialogs/InputBoxes.h"
#include "editor/app/dialogs/KeybCmd.h"
#include "editor/app/dialogs/ZynAbout.h"
#include "tests/editor/app/dialogs/DialogTestSupport.h"
#include "tests/support/TabWalk.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace zyn;
using namespace zyn::test;

namespace {

// Walks Tab through a shown window and checks the order against the controls' places.
void ExpectReadingOrder(QWidget& window) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(TabOrderFault(window), "");
}

TEST(DialogTabOrder, EachDialogIsWalkedInTheOrderOfItsLayout) {
  TestApplication();
  struct Case {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
  };
  const Case cases[] = {
      {"Find", [] { return std::make_unique<TFindDialog>(); }},
      {"Replace", [] { return std::make_unique<TReplaceDialog>(); }},
      {"Font", [] { return std::make_unique<TFixedFontDialog>(TZynFont{}); }},
      {"About", [] { return std::make_unique<edit::TAboutBox>(); }},
      {"Keyboard commands", [] { return std::make_unique<TKeyCommand>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QWidget> window = c.make();
    ExpectReadingOrder(*window);
  }
}

TEST(DialogTabOrder, TheInputBoxesAreWalkedInTheOrderOfTheirLayout) {
  TestApplication();
  (void)AskTabSize(nullptr, 8, [](QDialog& dialog) {
    ExpectReadingOrder(dialog);
    return static_cast<int>(QDialog::Rejected);
  });
}

}  // namespace
