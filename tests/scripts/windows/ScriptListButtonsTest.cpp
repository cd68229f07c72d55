// The buttons of the script lists act only where they can: nothing to change, delete or
// print on an empty list.
#include "scripts/kit/ProcedureWindow.h"
#include "scripts/windows/Main.h"
#include "scripts/windows/ScriptList.h"
#include "scripts/windows/ScriptListWindow.h"
#include "tests/scripts/windows/WindowTestFixture.h"

#include <QMdiArea>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace zyn::test {
namespace {

class ScriptListButtonsTest : public WindowTest {
protected:
  // "&Insert+ &Change- ...": each button the window has of these, enabled (+) or not (-).
  std::string Buttons(const char* item) {
    TProcedureWindow* window = OpenFromMenu(item);
    if (window == nullptr) return {};
    // The lists that read on their worker have their rows once the refill ends.
    if (auto* list = dynamic_cast<TScriptListWindow*>(window)) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return !list->Scripts().Refilling(); }, 10000));
      Settle();
    }
    std::string out;
    for (const char* text : {"&Insert", "&Import", "&Change", "&Delete", "&Print Script"}) {
      for (const QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->text() != QString::fromLatin1(text) || !b->isVisibleTo(window)) continue;
        out += std::string(out.empty() ? "" : " ") + text + (b->isEnabled() ? "+" : "-");
        break;
      }
    }
    Frame().MdiArea()->closeAllSubWindows();
    Settle();
    return out;
  }
};

TEST_F(ScriptListButtonsTest, AnEmptyListOffersNothingToChangeDeleteOrPrint) {
  struct Case {
    const char* window;
    const char* empty;
    const char* withAScript;
  };
  const Case cases[] = {
      {"Browse Scripts", "&Insert+ &Change- &Delete- &Print Script-",
       "&Insert+ &Change+ &Delete+ &Print Script+"},
      {"Locate Script by Name", "&Insert+ &Change- &Delete- &Print Script-",
       "&Insert+ &Change+ &Delete+ &Print Script+"},
      {"Search for Text in Scripts", "&Insert+ &Change- &Delete- &Print Script-",
       "&Insert+ &Change+ &Delete+ &Print Script+"},
      {"Import/Export Scripts", "&Import+ &Delete- &Print Script-",
       "&Import+ &Delete+ &Print Script+"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    EXPECT_EQ(Buttons(c.window), c.empty);
  }
  // Of the blank type, so that Browse Scripts shows it on the tab it opens on.
  AddScript("alpha", "", "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    EXPECT_EQ(Buttons(c.window), c.withAScript);
  }
}

}  // namespace
}  // namespace zyn::test
