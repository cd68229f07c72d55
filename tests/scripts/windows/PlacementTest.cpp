// Every window of the Script Manager opens wholly inside the frame's client area, with every
// button in view, on a large and on a small frame, the first time as every later time; in
// English and in German, whose longer words must fit as well.
#include "scripts/kit/ProcedureWindow.h"
#include "scripts/kit/TitleWidth.h"
#include "scripts/windows/Main.h"
#include "tests/scripts/windows/WindowTestFixture.h"
#include "tests/support/ProgramLanguage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zyn::test {
namespace {

// Run under the locale named by the parameter, with the catalogues a program installs for it.
class PlacementTest : public WindowTest, public ::testing::WithParamInterface<const char*> {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    language_.emplace(QLocale(QString::fromLatin1(GetParam())));
  }
  void TearDown() override {
    WindowTest::TearDown();
    language_.reset();
  }
  // Every open window lies inside the client area, each of its visible buttons too.
  void ExpectAllInside(const char* what) {
    SCOPED_TRACE(what);
    // A window resized to fit lays its controls out again from the event loop, which a busy
    // machine reaches late.
    (void)QTest::qWaitFor([&] { return Outside().empty(); }, 2000);
    for (const std::string& outside : Outside()) ADD_FAILURE() << outside;
  }
  // What lies outside the client area: windows and their visible buttons.
  std::vector<std::string> Outside() {
    std::vector<std::string> found;
    QWidget* viewport = Frame().MdiArea()->viewport();
    const QRect area = viewport->rect();
    const QList<QMdiSubWindow*> subs = Frame().MdiArea()->subWindowList();
    if (subs.isEmpty()) found.push_back("no window open");
    for (QMdiSubWindow* sub : subs) {
      if (!sub->isVisible()) continue;
      const QString title = sub->widget() != nullptr ? sub->widget()->windowTitle() : QString();
      const auto where = [](const QRect& r) {
        return " at " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
               std::to_string(r.width()) + "x" + std::to_string(r.height());
      };
      if (!area.contains(sub->geometry()))
        found.push_back(title.toStdString() + where(sub->geometry()) + " in" + where(area));
      for (const QAbstractButton* button : sub->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(sub) || qobject_cast<const QPushButton*>(button) == nullptr)
          continue;
        const QRect at(button->mapTo(viewport, QPoint(0, 0)), button->size());
        if (!area.contains(at))
          found.push_back(title.toStdString() + ": " + button->text().toStdString() + where(at) +
                          " in a window" + where(sub->geometry()));
      }
    }
    return found;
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

private:
  std::optional<TProgramLanguage> language_;
};

TEST_P(PlacementTest, EveryWindowOpensWhollyInsideTheFrameWithItsButtonsInView) {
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
      if (b->text() == QCoreApplication::translate("zyn::TBrowseScripts", "&Select Types")) {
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

TEST_P(PlacementTest, EveryWindowShowsItsWholeTitle) {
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

INSTANTIATE_TEST_SUITE_P(Languages, PlacementTest, ::testing::Values("C", "de_DE"),
                         [](const auto& info) {
                           return std::string(info.param == std::string("C") ? "English"
                                                                             : "German");
                         });

}  // namespace
}  // namespace zyn::test
