// The Script Manager through Qt's accessibility layer, as a screen reader's bridge reads it:
// a list's rows and cells with their texts and the highlighted row as the focused one, the
// form's fields named by their labels, and a name on every button and tab of both.
#include "WindowTestFixture.h"
#include "scripts/kit/BrowseList.h"
#include "scripts/windows/BrowseScripts.h"
#include "scripts/windows/LoadFile.h"
#include "scripts/windows/SelectTypes.h"
#include "scripts/windows/UpdateScripts.h"
#include "scripts/windows/UpdateTypes.h"
#include "tests/support/TabWalk.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <cstdlib>

namespace zyn::test {
namespace {

// A palette of high contrast: white on black, selections in yellow.
QPalette HighContrast() {
  QPalette p;
  for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
    p.setColor(role, Qt::black);
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(role, Qt::white);
  p.setColor(QPalette::Highlight, Qt::yellow);
  p.setColor(QPalette::HighlightedText, Qt::black);
  return p;
}

// How many pixels of image have the colour, give or take what a style's shading adds.
int Pixels(const QImage& image, QColor colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c(image.pixel(x, y));
      const int distance = std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                           std::abs(c.blue() - colour.blue());
      count += distance <= 48 ? 1 : 0;
    }
  return count;
}

class AccessibilityTest : public WindowTest {
protected:
  TBrowseScripts* OpenList() {
    Choose("Browse Scripts");
    auto* list = Active<TBrowseScripts>();
    EXPECT_NE(list, nullptr);
    return list;
  }

  // Every shown button and tab under window without an accessible name, by object name or
  // class.
  static QStringList Unnamed(const QWidget& window) {
    QStringList out;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
      if (!button->isVisibleTo(&window)) continue;
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
      if (a == nullptr || a->text(QAccessible::Name).trimmed().isEmpty())
        out << QStringLiteral("%1 %2").arg(QString::fromLatin1(button->metaObject()->className()),
                                           button->objectName());
    }
    for (QTabBar* bar : window.findChildren<QTabBar*>()) {
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(bar);
      for (int i = 0; a != nullptr && i < a->childCount(); ++i) {
        QAccessibleInterface* tab = a->child(i);
        if (tab->role() == QAccessible::PageTab && tab->text(QAccessible::Name).isEmpty())
          out << QStringLiteral("tab %1").arg(i);
      }
    }
    return out;
  }
};

TEST_F(AccessibilityTest, ListRowsAndCellsCarryTheirTextsAndTheHighlightIsFocused) {
  // The list opens on the scripts of no type.
  AddScript("Alpha", "", "");
  AddScript("Beta", "", "");
  TBrowseScripts* window = OpenList();
  ASSERT_NE(window, nullptr);
  auto* list = window->findChild<TBrowseList*>();
  ASSERT_NE(list, nullptr);
  list->View()->setFocus();
  QTest::keyClick(list->View(), Qt::Key_Down);
  Settle();
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list->View());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->text(QAccessible::Name), QStringLiteral("Browse Scripts"))
      << "the list is named after its window";
  QAccessibleTableInterface* table = view->tableInterface();
  ASSERT_NE(table, nullptr);
  ASSERT_GE(list->Model()->rowCount(), 2);
  ASSERT_GE(table->rowCount(), 2);
  const int highlight = list->Model()->Highlight();
  ASSERT_GE(highlight, 0);
  QAccessibleInterface* cell = table->cellAt(highlight, 0);
  ASSERT_NE(cell, nullptr);
  const QString name = list->Model()->index(highlight, 0).data().toString();
  EXPECT_FALSE(name.isEmpty());
  EXPECT_EQ(cell->text(QAccessible::Name), name);
  EXPECT_EQ(table->columnCount(), list->Model()->columnCount());
  EXPECT_FALSE(table->columnDescription(0).isEmpty()) << "a column is read with its header";
  // The highlighted row is the focused item, as a screen reader follows it.
  QAccessibleInterface* focused = view->focusChild();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->text(QAccessible::Name), name);
  EXPECT_TRUE(focused->state().focused);
  EXPECT_EQ(Unnamed(*window), QStringList());
  // The frame's toolbar too, whose buttons show only pictures.
  EXPECT_EQ(Unnamed(Frame()), QStringList());
}

TEST_F(AccessibilityTest, FormFieldsAreNamedByTheirLabels) {
  Frame();
  Globals().PendingRequest = InsertRecord;
  auto* form = new TUpdateScripts();
  ASSERT_TRUE(form->Start());
  Frame().Present(form);
  Settle();
  QLineEdit* name = nullptr;
  for (QLabel* label : form->findChildren<QLabel*>())
    if (label->text() == QStringLiteral("Name:")) name = qobject_cast<QLineEdit*>(label->buddy());
  ASSERT_NE(name, nullptr) << "the Name: label has the name field as its buddy";
  QAccessibleInterface* field = QAccessible::queryAccessibleInterface(name);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("Name:"));
  const auto labels = field->relations(QAccessible::Label);
  ASSERT_FALSE(labels.isEmpty());
  EXPECT_EQ(labels.first().first->text(QAccessible::Name), QStringLiteral("Name:"));
  // Every entry of the form has a label of its own.
  for (QLineEdit* entry : form->findChildren<QLineEdit*>()) {
    if (!entry->isVisibleTo(form) || entry == name) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(entry);
    EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << entry->objectName().toStdString();
  }
  EXPECT_EQ(Unnamed(*form), QStringList());
}

TEST_F(AccessibilityTest, TabWalksEveryWindowInTheOrderOfItsLayout) {
  AddType("Batch", "BAT");
  AddScript("Alpha", "", "");
  const char* const windows[] = {"Browse Scripts",        "Browse Script Types",
                                 "Locate Script by Name", "Search for Text in Scripts",
                                 "Import/Export Scripts", "About Script Manager",
                                 "Licensing Information"};
  for (const char* item : windows) {
    SCOPED_TRACE(item);
    TProcedureWindow* window = OpenFromMenu(item);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TabOrderFault(*window), "");
    window->close();
    Settle();
  }
}

TEST_F(AccessibilityTest, TabWalksTheFormsInTheOrderOfTheirLayout) {
  AddType("Batch", "BAT");
  struct Case {
    const char* name;
    std::function<TProcedureWindow*()> open;
  };
  const Case cases[] = {
      {"Update Scripts", [this] { return StartInFrame(new TUpdateScripts(), InsertRecord); }},
      {"Update Types", [this] { return StartInFrame(new TUpdateTypes(), InsertRecord); }},
      {"Select Types", [this] { return StartInFrame(new TSelectTypes(), SelectRecord); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TProcedureWindow* window = c.open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TabOrderFault(*window), "");
    window->close();
    Settle();
  }
}

TEST_F(AccessibilityTest, AListFollowsAHighContrastPalette) {
  AddScript("Alpha", "", "");
  AddScript("Beta", "", "");
  TBrowseScripts* window = OpenList();
  ASSERT_NE(window, nullptr);
  TBrowseView* view = window->findChild<TBrowseList*>()->View();
  view->setPalette(HighContrast());
  view->setFocus();
  Settle();
  const QImage image = view->viewport()->grab().toImage();
  const QRect highlighted = view->visualRect(view->currentIndex());
  const QRect other =
      view->visualRect(view->model()->index(view->currentIndex().row() == 0 ? 1 : 0, 0));
  ASSERT_FALSE(highlighted.isEmpty());
  const QImage row = image.copy(highlighted);
  const QImage plain = image.copy(other);
  // The highlighted row in the highlight with its text in the highlight's text colour, the
  // others on the base with theirs in the text colour.
  EXPECT_GT(Pixels(row, Qt::yellow), row.width() * row.height() / 2);
  // The text's thin strokes are smoothed into the yellow: dark, if not wholly black.
  int dark = 0;
  for (int y = 0; y < row.height(); ++y)
    for (int x = 0; x < row.width(); ++x) dark += QColor(row.pixel(x, y)).lightness() < 128 ? 1 : 0;
  EXPECT_GT(dark, 0);
  EXPECT_GT(Pixels(plain, Qt::black), plain.width() * plain.height() / 2);
  EXPECT_GT(Pixels(plain, Qt::white), 0);
}

TEST_F(AccessibilityTest, TheImportNoticeIsWrittenInThePalettesColours) {
  Frame();
  TFillScript form([](TProcedureWindow&) { return std::optional<std::string>(); });
  form.setPalette(HighContrast());
  form.SetImportNotice(QStringLiteral("Lines were cut at 255 characters."));
  form.show();
  Settle();
  auto* notice = form.findChild<QLabel*>(QStringLiteral("importNotice"));
  ASSERT_NE(notice, nullptr);
  ASSERT_TRUE(notice->isVisible());
  const QImage image = notice->grab().toImage();
  EXPECT_GT(Pixels(image, Qt::white), 0) << "the text in the palette's text colour";
  EXPECT_EQ(Pixels(image, QColor(0xa0, 0, 0)), 0);
}

TEST_F(AccessibilityTest, TheImportProgressWindowReportsItsValue) {
  TLoadFileWindow window(&Frame());
  window.Open();
  // The window shows a step only now and then, so steps go on until one shows.
  QElapsedTimer waited;
  waited.start();
  while (window.Bar()->value() == window.Bar()->minimum() && waited.elapsed() < 10000) {
    (void)window.Continue(0.42);
    QTest::qWait(10);
  }
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window.Bar());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->role(), QAccessible::ProgressBar);
  ASSERT_NE(bar->valueInterface(), nullptr);
  EXPECT_EQ(bar->valueInterface()->currentValue().toInt(), window.Bar()->value());
  EXPECT_GT(window.Bar()->value(), window.Bar()->minimum());
  EXPECT_FALSE(QAccessible::queryAccessibleInterface(window.CancelButton())
                   ->text(QAccessible::Name)
                   .isEmpty());
  window.Finish();
}

}  // namespace
}  // namespace zyn::test
