// The keys every list window answers as the lists of the desktop do: Escape closes it, Insert
// and Delete act as its buttons, and no button takes a letter that opens a frame menu, in
// English and in German.
#include "scripts/kit/ProcedureWindow.h"
#include "scripts/windows/Main.h"
#include "scripts/windows/UpdateScripts.h"
#include "scripts/windows/UpdateTypes.h"
#include "tests/scripts/windows/WindowTestFixture.h"
#include "tests/support/ProgramLanguage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLocale>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace zyn::test {
namespace {

class ListKeysTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    AddType("Batch", "BAT");
    // Of the blank type, so that Browse Scripts shows it on the tab it opens on.
    AddScript("alpha", "", "");
  }
  static void Press(Qt::Key key) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, key);
    Settle();
  }
  // The window's form, when one is open over it.
  TProcedureWindow* Form() {
    TProcedureWindow* active = Frame().ActiveProcedure();
    if (dynamic_cast<TUpdateScripts*>(active) || dynamic_cast<TUpdateTypes*>(active)) return active;
    return nullptr;
  }
};

const char* const kListWindows[] = {"Browse Scripts", "Browse Script Types",
                                    "Locate Script by Name", "Search for Text in Scripts"};

TEST_F(ListKeysTest, InsertAndDeleteActAsTheButtonsAndEscapeClosesTheWindow) {
  for (const char* item : kListWindows) {
    SCOPED_TRACE(item);
    QPointer<TProcedureWindow> window = OpenFromMenu(item);
    ASSERT_NE(window, nullptr);
    Press(Qt::Key_Insert);
    ASSERT_NE(Form(), nullptr) << "Insert opens the form";
    Press(Qt::Key_Escape);
    EXPECT_EQ(Form(), nullptr) << "Escape cancels the form";
    messages_.clear();
    Answer({mbNo});
    Press(Qt::Key_Delete);
    EXPECT_EQ(MessageTitles(), (std::vector<std::string>{"Confirm Delete"}));
    EXPECT_EQ(ScriptCount(), 1);
    EXPECT_EQ(TypeCount(), 1);
    Press(Qt::Key_Escape);
    EXPECT_TRUE(window.isNull() || !window->isVisible()) << "Escape closes the list";
  }
}

TEST_F(ListKeysTest, NoButtonTakesTheAltKeyOfAFrameMenu) {
  for (const char* locale : {"C", "de_DE"}) {
    SCOPED_TRACE(locale);
    const TProgramLanguage language{QLocale(QString::fromLatin1(locale))};
    std::set<QChar> menuKeys;
    for (QAction* menu : FrameAgain().menuBar()->actions())
      if (const QChar letter = AltLetter(menu->text()); !letter.isNull()) menuKeys.insert(letter);
    ASSERT_GE(menuKeys.size(), 5u);
    for (const char* item : {"Browse Scripts", "Browse Script Types", "Locate Script by Name",
                             "Search for Text in Scripts", "Import/Export Scripts"}) {
      SCOPED_TRACE(item);
      TProcedureWindow* window = OpenFromMenu(item);
      ASSERT_NE(window, nullptr);
      for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        const QChar letter = AltLetter(button->text());
        if (!letter.isNull()) {
          EXPECT_EQ(menuKeys.count(letter), 0u) << button->text().toStdString();
        }
      }
      Press(Qt::Key_Escape);
    }
  }
}

}  // namespace
}  // namespace zyn::test
