// The About box and the keyboard commands window.
#include "DialogTestSupport.h"
#include "common/ProgramOptions.h"
#include "editor/app/dialogs/KeybCmd.h"
#include "editor/app/dialogs/RotateLabel.h"
#include "editor/app/dialogs/ZynAbout.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace zyn;
using zyn::edit::TAboutBox;
using namespace zyn::test;

namespace {

// Checks two windows through real key presses and mouse clicks. The modal box is closed by a
// watcher set up before exec, because exec returns only once the box has closed. The other window
// is modeless, so its test drives it directly: it shows the window, scrolls and moves it, closes
// it, shows it again and compares the position with what was noted before closing.
TEST(TAboutBox, ItsLabelsAndEnterToClose) {
  TestApplication();
  TAboutBox box;
  EXPECT_EQ(box.windowTitle(), "About Zyn Edit");
  EXPECT_EQ(box.size(), QSize(292, 176));
  TRotateLabel* title = box.TitleLabel();
  EXPECT_EQ(title->Caption(), "Zyn Edit V2.0") << "the version --version gives";
  EXPECT_EQ(title->Caption(), QStringLiteral("Zyn Edit V") + SuiteVersion());
  EXPECT_EQ(title->Escapement(), 90);
  EXPECT_EQ(title->pos(), QPoint(8, 8));
  EXPECT_GT(title->height(), title->width()) << "sized to its text, reading upward";
  EXPECT_EQ(box.DateLabel()->Caption(), "December 2026");
  EXPECT_EQ(box.DateLabel()->Escapement(), 0);
  const QList<TRotateLabel*> labels = box.findChildren<TRotateLabel*>();
  ASSERT_EQ(labels.size(), 5);
  for (const TRotateLabel* label : labels) {
    EXPECT_TRUE(label->Transparent());
    EXPECT_EQ(label->TextStyle(), tsRaised);
  }
  EXPECT_TRUE(box.CloseButton()->isDefault());

  const TModalWatcher<TAboutBox> watcher(
      [](TAboutBox& shown) { QTest::keyClick(&shown, Qt::Key_Return); });
  EXPECT_EQ(box.exec(), QDialog::Accepted);
}

TEST(TKeyCommand, ShowsEveryLineAndComesBackAsItWasLeft) {
  TestApplication();
  QWidget owner;
  // The owner is declared first and so destroyed last. The window then takes itself off its
  // parent's list, where the parent would otherwise delete an object on the stack.
  TKeyCommand window(&owner);
  EXPECT_EQ(window.windowTitle(), "Editor Keyboard Commands");
  EXPECT_EQ(window.size(), QSize(281, 363));
  const QStringList lines = window.Memo()->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 68);
  EXPECT_EQ(lines[0], "Zyn Editor Keyboard Commands");
  EXPECT_EQ(lines[3], "[Standard Keyboard Commands]");
  EXPECT_EQ(lines[29], "Ctrl+R - Restore last change");
  EXPECT_EQ(lines[44], "Shift+Ctrl+Page Down - Mark to bottom of page");
  EXPECT_EQ(lines[67], "Ctrl+9 - Go to bookmark 9");
  for (const int blank : {2, 4, 30, 32, 45, 47}) EXPECT_EQ(lines[blank], "") << blank;
  EXPECT_TRUE(window.Memo()->isReadOnly());

  window.ShowCommands();
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isModal());
  QScrollBar* bar = window.Memo()->verticalScrollBar();
  bar->setValue(bar->maximum() / 2);
  const int scrolled = bar->value();
  // At 0 the later comparison would also hold for a window that jumps back to its top.
  ASSERT_GT(scrolled, 0);
  // Moving the window away from where it first opened makes a return to that place show up as a
  // failure.
  window.move(window.pos() + QPoint(30, 20));
  const QPoint where = window.pos();
  QTest::mouseClick(window.CloseButton(), Qt::LeftButton);
  EXPECT_FALSE(window.isVisible());
  window.ShowCommands();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(bar->value(), scrolled);
  EXPECT_EQ(window.pos(), where);
}

}  // namespace
