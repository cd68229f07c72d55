// ZynEdit's main window through the accessibility layer and the keyboard: every speed button
// has a name a screen reader can say, every menu opens with its Alt key, and the document's
// text is the editor's accessible text named after its file.
#include "tests/editor/app/MainFormFixture.h"

#include <QAccessible>
#include <QMenuBar>
#include <QToolButton>

using namespace zyn;
using namespace zyn::test;

namespace {

TEST_F(MainFormTest, EverySpeedButtonHasANameAScreenReaderSays) {
  Make();
  QStringList unnamed;
  int buttons = 0;
  for (QToolButton* button : form->findChildren<QToolButton*>()) {
    if (!button->isVisibleTo(form.get())) continue;
    ++buttons;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
    if (a == nullptr || a->text(QAccessible::Name).trimmed().isEmpty())
      unnamed << button->toolTip();
  }
  EXPECT_GE(buttons, 10);
  EXPECT_EQ(unnamed.join(QLatin1String(", ")).toStdString(), "");
}

TEST_F(MainFormTest, EveryMenuOpensWithItsAltKey) {
  Make();
  QStringList without;
  for (QAction* menu : form->menuBar()->actions())
    if (!menu->isSeparator() && !menu->text().contains(QLatin1Char('&'))) without << menu->text();
  EXPECT_EQ(without.join(QLatin1String(", ")).toStdString(), "");
}

TEST_F(MainFormTest, TheDocumentsTextIsReadByItsFileName) {
  Make();
  TQtTextFileEditor& editor = NewDocument("one\ntwo");
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&editor);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->textInterface(), nullptr);
  EXPECT_EQ(a->role(), QAccessible::EditableText);
  EXPECT_EQ(a->text(QAccessible::Name), Active().windowTitle().remove(QLatin1String("[*]")));
  int start = 0;
  int end = 0;
  EXPECT_EQ(a->textInterface()->textAtOffset(0, QAccessible::LineBoundary, &start, &end),
            QStringLiteral("one\n"));
}

}  // namespace
