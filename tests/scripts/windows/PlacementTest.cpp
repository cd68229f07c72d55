// Every window of the Script Manager opens wholly inside the frame's client area, with every
// button in view, on a large and on a small frame, the first time as every later time.
#include "scripts/kit/ProcedureWindow.h"
#include "scripts/kit/TitleWidth.h"
#include "scripts/windows/Main.h"
#include "tests/scripts/windows/WindowTestFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

namespace zyn::test {
namespace {

class PlacementTest : public WindowTest {
protected:
  // Every open window lies inside the client area, each of its visible buttons too.
  void ExpectAllInside(const char* what) {
    SCOPED_TRACE(what);
    QWidget* viewport = Frame().MdiArea()->viewport();
    const QRect area = viewport->rect();
    const QList<QMdiSubWindow*> subs = Frame().MdiArea()->subWindowList();
    ASSERT_FALSE(subs.isEmpty());
    for (QMdiSubWindow* sub : subs) {
      if (!sub->isVisible()) continue;
      const QString title = sub->widget() != nullptr ? sub->widget()->windowTitle() : QString();
      EXPECT_TRUE(area.contains(sub->geometry()))
          << title.toStdString() << " at " << sub->geometry().x() << "," << sub->geometry().y()
          << " " << sub->width() << "x" << sub->height() << " in " << area.width() << "x"
          << area.height();
      for (const QAbstractButton* button : sub->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(sub) || qobject_cast<const QPushButton*>(button) == nullptr)
          continue;
        const QRect at(button->mapTo(viewport, QPoint(0, 0)), button->size());
        EXPECT_TRUE(area.contains(at))
            << title.toStdString() << ": " << button->text().toStdString();
      }
    }
  }
  // A window called by another opens centred over it, where it fits.
  void ExpectCentredOverCaller(const char* what) {
    SCOPED_TRACE(what);
    const QList<QMdiSubWindow*> subs = Frame().MdiArea()->subWindowList();
    ASSERT_GE(subs.size(), 2);
    const QRect caller = subs[subs.size() - 2]->geometry();
    const QRect callee = subs.back()->geometry();
    if (callee.width() > caller.width() || callee.height() > caller.height()) return;
    EXPECT_LE((callee.center() - caller.center()).manhattanLength(), 2)
        << callee.x() << "," << callee.y() << " over " << caller.x() << "," << caller.y();
  }
  void CloseAll() {
    Frame().MdiArea()->closeAllSubWindows();
    Settle();
  }
};

TEST_F(PlacementTest, EveryWindowOpensWhollyInsideTheFrameWithItsButtonsInView) {
  AddType("Batch", "BAT");
  AddScript("alpha", "", "");
  struct Frame {
    int width;
    int height;
  };
  const Frame frames[] = {{1920, 1080}, {1280, 800}, {900, 560}, {800, 520}};
  const char* const windows[] = {"Browse Scripts",        "Browse Script Types",
                                 "Locate Script by Name", "Search for Text in Scripts",
                                 "Import/Export Scripts", "Licensing Information",
                                 "About Script Manager"};
  for (const Frame& f : frames) {
    SCOPED_TRACE(std::to_string(f.width) + "x" + std::to_string(f.height));
    FrameAgain().showNormal();
    this->Frame().resize(f.width, f.height);
    Settle();
    // Each on its own, then all of them open at once, as the frame cascades them.
    for (const char* item : windows) {
      Choose(item);
      Settle();
      ExpectAllInside(item);
      CloseAll();
    }
    for (const char* item : windows) {
      Choose(item);
      Settle();
    }
    ExpectAllInside("all at once");
    CloseAll();
    // A form and a selection over the list that calls them.
    Choose("Browse Scripts");
    Settle();
    for (QPushButton* b : this->Frame().ActiveProcedure()->findChildren<QPushButton*>()) {
      if (b->text() == QStringLiteral("&Select Types")) {
        b->click();
        Settle();
        ExpectAllInside("Select Types over Browse Scripts");
        ExpectCentredOverCaller("Select Types over Browse Scripts");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Settle();
        break;
      }
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    Settle();
    ExpectAllInside("the script form over Browse Scripts");
    ExpectCentredOverCaller("the script form over Browse Scripts");
    CloseAll();
  }
}

// The room the title bar of sub gives its title, and the room the title needs in the title
// bar's font.
std::pair<int, int> TitleRoom(const QMdiSubWindow* sub) {
  const QStyleOptionTitleBar option = TitleBarOption(sub);
  const QRect label =
      sub->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, sub);
  const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
  return {label.width(), metrics.horizontalAdvance(option.text)};
}

TEST_F(PlacementTest, EveryWindowShowsItsWholeTitle) {
  AddType("Batch", "BAT");
  AddScript("alpha", "", "");
  const char* const windows[] = {"Browse Scripts",        "Browse Script Types",
                                 "Locate Script by Name", "Search for Text in Scripts",
                                 "Import/Export Scripts", "Licensing Information",
                                 "About Script Manager",  "Script Types Report"};
  const QFont standard = QApplication::font();
  // The desktop's font, and a large one such as a user who reads at a distance chooses.
  for (const int points : {standard.pointSize(), 16}) {
    SCOPED_TRACE(std::to_string(points) + " points");
    QFont font = standard;
    font.setPointSize(points);
    QApplication::setFont(font);
    Frame().resize(1280, 800);
    Settle();
    for (const char* item : windows) {
      SCOPED_TRACE(item);
      Choose(item);
      // The report's progress window shows while the report is read; it is looked at at once.
      for (QMdiSubWindow* sub : Frame().MdiArea()->subWindowList()) {
        const auto [room, needed] = TitleRoom(sub);
        EXPECT_GE(room, needed) << sub->windowTitle().toStdString() << " in " << sub->width();
      }
      for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window != &Frame() && window->isWindow()) window->close();
      CloseAll();
    }
  }
  QApplication::setFont(standard);
}

}  // namespace
}  // namespace zyn::test
