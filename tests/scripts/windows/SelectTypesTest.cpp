// The type selection: a choice leaves the type in the record buffer with response 1,
// closing without one gives response 2.
#include "WindowTestFixture.h"

#include "scripts/kit/BrowseList.h"
#include "scripts/kit/ToolbarCommands.h"
#include "scripts/windows/SelectTypes.h"

#include <QPushButton>
#include <QTest>

namespace zyn::test {

namespace {

// Drives the type selection window in the frame and checks what it leaves in the shared globals.
// OpenSelection hands it a SelectRecord request; a test then chooses or closes by key, mouse or
// toolbar and reads LastResponse and the TYP buffer. That buffer is input as well as output, since
// the window opens on the type it holds, so the looping tests clear it before each opening.
class SelectTypesTest : public WindowTest {
protected:
  TSelectTypes* OpenSelection() {
    Frame();
    // The request travels through the global, so it has to be set before Start; afterwards the
    // window reports it as its own.
    Globals().PendingRequest = SelectRecord;
    auto* window = new TSelectTypes();
    EXPECT_TRUE(window->Start());
    EXPECT_EQ(window->Request(), SelectRecord);
    Frame().Present(window);
    Settle();
    return window;
  }
  static QPushButton* Button(QWidget* window, const char* text) {
    // Texts are compared exactly, mnemonic mark included: "&Select" is found, "Select" would give
    // nullptr.
    for (QPushButton* b : window->findChildren<QPushButton*>())
      if (b->text() == QString::fromUtf8(text)) return b;
    return nullptr;
  }
};

TEST_F(SelectTypesTest, ClosedWithoutAChoiceGivesResponse2) {
  AddType("Batch", "BAT");
  struct Case {
    const char* name;
    std::function<void(TSelectTypes*)> close;
  };
  const Case cases[] = {
      {"Close button", [](TSelectTypes* w) { Button(w, "Close")->click(); }},
      {"Escape", [](TSelectTypes* w) { QTest::keyClick(w->List()->View(), Qt::Key_Escape); }},
      {"child window closed", [](TSelectTypes* w) { w->parentWidget()->close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a type left by an earlier case could be mistaken for one this case wrote.
    Globals().TYP.Clear();
    TSelectTypes* window = OpenSelection();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Select a Type of Script"));
    c.close(window);
    Settle();
    EXPECT_EQ(Globals().LastResponse, RequestCancelled);
    EXPECT_EQ(ClipText(Globals().TYP.Script_Type), "");
  }
}

TEST_F(SelectTypesTest, EachWayOfChoosingLeavesTheTypeInTheBuffer) {
  AddType("Awk", "AWK");
  AddType("Batch", "BAT");
  AddType("Perl", "PL");
  struct Case {
    const char* name;
    std::function<void(TSelectTypes*)> choose;
  };
  const Case cases[] = {
      {"Select button", [](TSelectTypes* w) { Button(w, "&Select")->click(); }},
      {"Enter", [](TSelectTypes* w) { QTest::keyClick(w->List()->View(), Qt::Key_Return); }},
      {"toolbar", [this](TSelectTypes*) { Frame().ToolbarAction(cmdSelect)->trigger(); }},
      {"double click",
       [](TSelectTypes* w) {
         QAbstractItemView* view = w->List()->View();
         // Row 1 is the second row, Batch, the same one the Down key has already reached, so all
         // four ways expect one result.
         const QRect row = view->visualRect(view->model()->index(1, 0));
         QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
         QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row.center());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Globals().TYP.Clear();
    TSelectTypes* window = OpenSelection();
    // With an empty buffer the highlight begins on Awk; one Down moves it to Batch, so a window
    // that ignored the highlight would return the wrong type.
    QTest::keyClick(window->List()->View(), Qt::Key_Down);
    Settle();
    c.choose(window);
    Settle();
    EXPECT_EQ(Globals().LastResponse, RequestCompleted);
    EXPECT_EQ(ClipText(Globals().TYP.Script_Type), "Batch");
    EXPECT_EQ(ClipText(Globals().TYP.Extension), "BAT");
  }
}

TEST_F(SelectTypesTest, OpensOnTheTypeInTheBuffer) {
  AddType("Awk", "AWK");
  AddType("Batch", "BAT");
  const TTypesRecord perl = AddType("Perl", "PL");
  // Perl is the last of the three, so a window that simply opened on its first row would fail
  // here.
  Globals().TYP = perl;
  TSelectTypes* window = OpenSelection();
  ASSERT_TRUE(window->Highlighted().has_value());
  EXPECT_EQ(window->Highlighted()->Id, perl.Id);
  window->close();
}

}  // namespace

}  // namespace zyn::test
