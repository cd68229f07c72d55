// Where the keyboard goes after the menus, the dialogs, the speed buttons and Tab: back to
// the document every time. Keys are sent to the window, as the X server sends them, so they
// reach whatever widget has its focus.
#include "MainFormFixture.h"
#include "dialogs/DialogTestSupport.h"
#include "editor/app/dialogs/ZynAbout.h"

#include <QApplication>
#include <QMenuBar>
#include <QToolButton>

using namespace zyn;
using namespace zyn::test;

namespace {

class FocusTest : public MainFormTest {
protected:
  // One key to the open menu, else to the frame's window.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    if (QWidget* popup = QApplication::activePopupWidget())
      QTest::keyClick(popup, key, modifiers);
    else
      QTest::keyClick(form->windowHandle(), key, modifiers);
    Settle();
    // A menu of X is a window the window manager never activates, so the frame stays the
    // active window throughout; the offscreen platform activates the menu instead and leaves
    // nothing active when it closes. This gives the frame its activation back, as X keeps it.
    if (!QApplication::activePopupWidget() && !QApplication::activeModalWidget() &&
        QApplication::activeWindow() != form.get()) {
      form->activateWindow();
      Settle();
    }
  }
  void Keys(const char* text) {
    for (const char* c = text; *c; ++c) Key(Qt::Key(QChar(*c).toUpper().unicode()));
  }
  static std::pair<std::int32_t, std::int32_t> Caret(const TQtTextFileEditor& editor) {
    std::int32_t col = 0;
    const std::int32_t line = editor.Editor().GetCaretPosition(col);
    return {line, col};
  }
};

TEST_F(FocusTest, AfterTheMenusTheKeysReachTheDocument) {
  Make();
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"Alt+O, Escape, Alt+O, W",
       {{Qt::Key_O, Qt::AltModifier},
        {Qt::Key_Escape, {}},
        {Qt::Key_O, Qt::AltModifier},
        {Qt::Key_W, {}}}},
      {"Alt+O, W", {{Qt::Key_O, Qt::AltModifier}, {Qt::Key_W, {}}}},
      {"Alt+E, Escape", {{Qt::Key_E, Qt::AltModifier}, {Qt::Key_Escape, {}}}},
      {"Alt+W, Right, Escape",
       {{Qt::Key_W, Qt::AltModifier}, {Qt::Key_Right, {}}, {Qt::Key_Escape, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQtTextFileEditor& editor = NewDocument("one\ntwo");
    for (const Step& step : c.steps) Key(step.key, step.modifiers);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(form->focusWidget(), &editor);
    Keys("xy");
    EXPECT_EQ(TextOf(editor), "xyone\ntwo");
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Caret(editor), std::make_pair(2, 4));
    Key(Qt::Key_Tab);
    EXPECT_EQ(TextOf(editor), "xyone\ntwo   ")
        << "Tab reaches the document: blanks to the next stop";
    EXPECT_EQ(form->focusWidget(), &editor);
  }
}

// A dialog opened from a menu and closed again leaves the keyboard with the document.
TEST_F(FocusTest, AfterADialogTheKeysReachTheDocument) {
  Make();
  form->Seams().RunDialog = [](QDialog& dialog) { return dialog.exec(); };
  TQtTextFileEditor& editor = NewDocument("one");
  {
    const TModalWatcher<QDialog> close(
        [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    Key(Qt::Key_H, Qt::AltModifier);
    Key(Qt::Key_A);
  }
  EXPECT_FALSE(form->AboutBox().isVisible());
  EXPECT_EQ(form->focusWidget(), &editor);
  Keys("ab");
  EXPECT_EQ(TextOf(editor), "abone");
}

TEST_F(FocusTest, TheSpeedButtonsNeverTakeTheKeyboard) {
  Make();
  TQtTextFileEditor& editor = NewDocument("one");
  for (int b = 0; b < sbCount; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(form->SpeedButton(static_cast<TSpeedButton>(b))->focusPolicy(), Qt::NoFocus);
  }
  QTest::mouseClick(form->SpeedButton(sbCascade), Qt::LeftButton);
  Settle();
  EXPECT_EQ(form->focusWidget(), &editor);
  Keys("ab");
  EXPECT_EQ(TextOf(editor), "abone");
}

}  // namespace
