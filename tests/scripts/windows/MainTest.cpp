// The frame as a user meets it: menus with their status texts, the toolbar, the clock,
// starting windows and programs, forwarding toolbar commands, positions over a restart.
#include "WindowTestFixture.h"

#include "scripts/kit/BrowseList.h"
#include "scripts/kit/ToolbarCommands.h"
#include "scripts/kit/WindowRuntime.h"
#include "scripts/windows/Application.h"
#include "scripts/windows/BrowseTypes.h"
#include "scripts/windows/SplashScreen.h"
#include "scripts/windows/ToolbarIcons.h"
#include "scripts/windows/UpdateTypes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace zyn::test {

namespace {

// The tests work the frame through the fixture: Choose triggers a menu item by its text, and what
// the program asks, starts or shows as help is read back from messages_, commandLines_ and
// helpShown_. This class adds just the one helper that several window tests share.
class MainTest : public WindowTest {
protected:
  // Three types and two "Browse Script Types" windows on them, in the order they opened.
  std::pair<TBrowseTypes*, TBrowseTypes*> OpenTwoTypeLists() {
    // Three records give the highlight rows 0, 1 and 2 to move over, so a step to the next record
    // and a jump to the last one end on different rows.
    for (const char* name : {"Awk", "Batch", "Perl"}) AddType(name, "X");
    Choose("Browse Script Types");
    Choose("Browse Script Types");
    const QList<QMdiSubWindow*> subs = Frame().MdiArea()->subWindowList(QMdiArea::CreationOrder);
    // An ASSERT needs a function that returns void, so a wrong count is handed back as two nulls.
    // The callers assert both pointers before they use them.
    if (subs.size() != 2) return {nullptr, nullptr};
    // A sub window that holds some other kind of widget casts to null and is caught by the same
    // assertions in the callers.
    return {qobject_cast<TBrowseTypes*>(subs[0]->widget()),
            qobject_cast<TBrowseTypes*>(subs[1]->widget())};
  }
};

TEST_F(MainTest, CaptionAndMenuItemsWithTheirStatusTexts) {
  EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Zyn Script Manager 2.0"));
  struct Case {
    const char* item;
    const char* status;
  };
  const Case cases[] = {
      {"Print Setup ...", "Setup printer"},
      {"Exit", "Exit Script Manager"},
      {"Zyn Edit", "Run the Zyn Ascii Editor"},
      {"Notepad", "Run the desktop's text editor"},
      {"Cut", "Remove Item to the Clipboard"},
      {"Copy", "Copy Item to the Clipboard"},
      {"Paste", "Paste contents of the Clipboard"},
      {"Send Email", "Send an Email Message"},
      {"Browse Scripts", "Browse Script Manager Database"},
      {"Browse Script Types", "Browse Script Types"},
      {"Locate Script by Name", "Locate a Script by Name"},
      {"Search for Text in Scripts", "Search for Text in a Script"},
      {"Import/Export Scripts", "Import and Export Scripts"},
      {"Report sorted by Type", "Print ordered by By Type"},
      {"Report sorted by Name", "Print ordered by Script Names"},
      {"Script Types Report", "Report of Script Types"},
      {"Tile", "Tile all open windows"},
      {"Cascade", "Cascade all open windows"},
      {"Arrange Icons", "Align all window icons"},
      {"Table of Contents", "View the contents of the help file"},
      {"Licensing Information", "View the Software License"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    QAction* action = Frame().MenuAction(QString::fromUtf8(c.item));
    // The assertion ends the test here, because the next line would read through a null action.
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->statusTip(), QString::fromUtf8(c.status));
    // What the menu shows while the item is highlighted lands in zone 1, the clock stays.
    QStatusTipEvent tip(action->statusTip());
    // sendEvent delivers the event before it returns, so the zone can be read on the next line
    // without running the event loop.
    QApplication::sendEvent(&Frame(), &tip);
    EXPECT_EQ(Frame().StatusZoneText(1), QString::fromUtf8(c.status));
    EXPECT_FALSE(Frame().StatusZoneText(4).isEmpty());
  }
  ASSERT_NE(Frame().MenuAction(QStringLiteral("About Script Manager")), nullptr);
}

TEST_F(MainTest, MenuTitlesWithTheirStatusTexts) {
  struct Case {
    const char* title;
    const char* status;
  };
  const Case cases[] = {
      {"&File", "Setup Printer or Exit"},
      {"&Edit", "Perform Standard Edit Operations"},
      {"&Browse", "Browse Files"},
      {"&Reports", "Reports"},
      {"&Window", "Create and Arrange windows"},
      {"&Help", "Help, version and license"},
  };
  const QList<QAction*> titles = Frame().menuBar()->actions();
  // The loop indexes cases by the position of the title, so the counts must agree first. A seventh
  // menu would otherwise read past the end of the array.
  ASSERT_EQ(titles.size(), static_cast<qsizetype>(std::size(cases)));
  for (qsizetype i = 0; i < titles.size(); ++i) {
    SCOPED_TRACE(cases[i].title);
    EXPECT_EQ(titles[i]->text(), QString::fromUtf8(cases[i].title));
    EXPECT_EQ(titles[i]->statusTip(), QString::fromUtf8(cases[i].status));
  }
}

TEST_F(MainTest, ToolbarButtonsInOrderWithToolTips) {
  const auto* bar = Frame().findChild<QToolBar*>(QStringLiteral("Toolbar"));
  ASSERT_NE(bar, nullptr);
  // The pairs stand in the order of the buttons on the bar, not in numeric order. The number is
  // what the button's action carries as its data, so both a moved button and a renumbered command
  // fail here.
  const std::vector<std::pair<std::uint16_t, const char*>> expected = {
      {2005, "Go to the First Page"},   {2007, "Go to the Prior Page"},
      {2009, "Go to the Prior Record"}, {2008, "Go to the Next Record"},
      {2006, "Go to the Next Page"},    {2004, "Go to the Last Page"},
      {2003, "Select This Record"},     {2000, "Insert a New Record"},
      {2001, "Edit This Record"},       {2002, "Delete This Record"},
      {2011, "Previous value"},
  };
  const QList<QAction*> actions = bar->actions();
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].second);
    EXPECT_EQ(actions[static_cast<qsizetype>(i)]->data().toInt(), expected[i].first);
    EXPECT_EQ(actions[static_cast<qsizetype>(i)]->toolTip(), QString::fromUtf8(expected[i].second));
    // With no window open there is nothing for a button to act on.
    EXPECT_FALSE(actions[static_cast<qsizetype>(i)]->isEnabled());
  }
}

TEST_F(MainTest, ClockShowsWeekdayLongDateAndTime) {
  struct Case {
    const char* name;
    QDateTime now;
    const char* date;
    const char* time;
  };
  // The times cover the edges of a twelve hour clock: 0:05 is 12:05AM, 12:00 is 12:00PM and 17:30
  // is 5:30PM. The expected text has no leading zero and no space before AM or PM.
  const Case cases[] = {
      {"Sunday", QDateTime(QDate(2026, 12, 20), QTime(0, 5)), "Sunday, December 20, 2026",
       "12:05AM"},
      {"Wednesday fills its cell", QDateTime(QDate(1999, 12, 15), QTime(17, 30)),
       "Wednesday, December 15, 1999", "5:30PM"},
      {"Saturday noon", QDateTime(QDate(2000, 1, 1), QTime(12, 0)), "Saturday, January 1, 2000",
       "12:00PM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The frame takes its time from now_, so the new value must be in place before UpdateClock
    // runs.
    now_ = c.now;
    Frame().UpdateClock();
    EXPECT_EQ(Frame().StatusZoneText(3), QString::fromUtf8(c.date));
    EXPECT_EQ(Frame().StatusZoneText(4), QString::fromUtf8(c.time));
  }
}

TEST_F(MainTest, ClockIsShownAtOnceAndTicks) {
  // Nothing has set now_ or called UpdateClock in this test, so the date comes from the fixture's
  // starting time and must have been shown by the frame itself.
  EXPECT_EQ(Frame().StatusZoneText(3), QStringLiteral("Tuesday, December 14, 1999"));
  // From here the test just waits and makes no call to UpdateClock. The new time can reach zone 4
  // only if the frame refreshes its clock on its own within the 2.5 seconds allowed below.
  now_ = QDateTime(QDate(1999, 12, 15), QTime(9, 1));
  // QTRY_COMPARE would only log a mismatch to QTest and return, which GoogleTest counts as a pass.
  const bool ticked =
      QTest::qWaitFor([&] { return Frame().StatusZoneText(4) == QStringLiteral("9:01AM"); }, 2500);
  EXPECT_TRUE(ticked) << "the clock still shows " << Frame().StatusZoneText(4).toStdString();
}

TEST_F(MainTest, ProgramsStartThroughTheLauncher) {
  Choose("Zyn Edit");
  Choose("Notepad");
  Choose("Send Email");
  // The whole list is compared, so a missing, doubled or reordered start fails as well as a wrong
  // command line. The mail program gets "mailto:" with no address after it.
  EXPECT_EQ(commandLines_,
            (std::vector<std::string>{"ZYNEDIT.EXE", "NOTEPAD.EXE", "URLGO.EXE mailto:"}));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(MainTest, TableOfContentsShowsTheHelpFile) {
  Choose("Table of Contents");
  ASSERT_EQ(helpShown_.size(), 1u);
  EXPECT_EQ(helpShown_[0].first, QStringLiteral("ZYNHELP.HLP"));
  EXPECT_TRUE(helpShown_[0].second.isEmpty());
}

TEST_F(MainTest, AProcedureWithoutAWindowSaysNotAvailable) {
  // Every item of the menus has its window now; a procedure name the program does not know
  // still gets the message, named by its procedure, and opens nothing.
  Frame().StartProcedure(QStringLiteral("NoSuchProcedure"));
  // Exactly one message is required before its fields are read, since indexing an empty list would
  // be undefined.
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].title, "Not Available");
  EXPECT_NE(messages_[0].text.find("NoSuchProcedure"), std::string::npos);
  EXPECT_TRUE(Frame().MdiArea()->subWindowList().isEmpty());
}

TEST_F(MainTest, SplashClosesOnTheFirstActionOrAClick) {
  struct Case {
    const char* name;
    // An action gets both the frame and its splash and leaves unnamed the one it does not need.
    std::function<void(TMain&, TSplashScreen*)> act;
  };
  const Case cases[] = {
      {"menu choice",
       [](TMain& frame, TSplashScreen*) { frame.MenuAction(QStringLiteral("Tile"))->trigger(); }},
      {"toolbar command",
       [](TMain& frame, TSplashScreen*) {
         // With no window open the toolbar buttons are disabled, and a disabled action ignores
         // trigger(). A type list is opened first so that the insert command has something to act
         // on.
         frame.StartProcedure(QStringLiteral("BrowseTypes"));
         frame.ToolbarAction(cmdInsert)->trigger();
       }},
      {"click", [](TMain&, TSplashScreen* splash) { QTest::mouseClick(splash, Qt::LeftButton); }},
      {"right click",
       [](TMain&, TSplashScreen* splash) { QTest::mouseClick(splash, Qt::RightButton); }},
      {"double click",
       [](TMain&, TSplashScreen* splash) { QTest::mouseDClick(splash, Qt::LeftButton); }},
      {"a click on the picture",
       [](TMain&, TSplashScreen* splash) {
         // The splash has several labels, and a label that shows text has a null pixmap. The
         // search therefore ends with the label that carries the picture.
         QLabel* picture = nullptr;
         for (QLabel* label : splash->findChildren<QLabel*>())
           if (!label->pixmap().isNull()) picture = label;
         // This assertion leaves just the lambda. The loop below carries on, and its check that
         // the splash is gone then fails too, because nothing was clicked.
         ASSERT_NE(picture, nullptr) << "the splash shows the program's picture";
         QTest::mouseClick(picture, Qt::LeftButton);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A frame of its own for the case, apart from the fixture's, so that each action meets a fresh
    // splash. It is destroyed at the end of the pass.
    TMain frame;
    // A frame in a corner of the screen, as the window manager may place it on a first start.
    frame.resize(400, 300);
    frame.move(0, 0);
    frame.show();
    frame.Start();
    // The QPointer becomes null when the splash is deleted, so the check after the action proves
    // that the window is gone and not merely hidden.
    QPointer<TSplashScreen> splash = frame.Splash();
    ASSERT_FALSE(splash.isNull());
    EXPECT_TRUE(splash->isVisible());
    const QRect screen = frame.screen()->availableGeometry();
    // QRect rounds its centre to whole pixels, so an odd and an even size can differ by one in
    // each direction. The two pixels of tolerance cover that.
    EXPECT_LE((splash->geometry().center() - screen.center()).manhattanLength(), 2)
        << "the splash stands in the middle of the screen, not over the frame's menus";
    EXPECT_TRUE(screen.contains(splash->geometry()));
    // The splash is made the active window before the action, so that the last check of the pass
    // shows the activation coming back to the frame.
    splash->activateWindow();
    Settle();
    c.act(frame, splash.data());
    Settle();
    EXPECT_TRUE(splash.isNull());
    EXPECT_EQ(frame.Splash(), nullptr);
    // The user's next keys (Alt+B) go to the frame, however the splash closed.
    EXPECT_EQ(QApplication::activeWindow(), &frame);
  }
}

// The ratio of the lighter to the darker colour's luminance, as the accessibility rules
// measure the contrast of text on its ground.
double Contrast(QColor a, QColor b) {
  // Each channel is turned from its stored value into linear light and then weighted. The three
  // weights add up to 1, so white has a luminance of 1 and black of 0.
  const auto luminance = [](QColor c) {
    const auto channel = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  // The 0.05 keeps the divisor above zero for black. Black on white gives 1.05 / 0.05 = 21, the
  // highest result, and two equal colours give 1, the lowest. Taking max and min makes the order
  // of the arguments irrelevant.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(MainTest, SplashIsReadableInALightAndADarkTheme) {
  struct Case {
    const char* name;
    QColor ground;
    QColor text;
  };
  const Case cases[] = {
      {"light", QColor(255, 255, 255), QColor(0, 0, 0)},
      {"dark", QColor(35, 35, 35), QColor(255, 255, 255)},
  };
  // The palette belongs to the whole application. Both cases start from this copy, so that the
  // light case's colours do not carry over into the dark one, and the later tests get it back at
  // the end.
  const QPalette saved = QApplication::palette();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QPalette palette = saved;
    for (const QPalette::ColorRole ground : {QPalette::Window, QPalette::Base})
      palette.setColor(ground, c.ground);
    for (const QPalette::ColorRole text : {QPalette::WindowText, QPalette::Text})
      palette.setColor(text, c.text);
    QApplication::setPalette(palette);
    // The splash is built after the palette is set, and without a frame, so that it takes its
    // colours from the theme under test.
    TSplashScreen splash;
    splash.show();
    Settle();
    // grab() renders the widget itself rather than copying the screen, so another window lying
    // over the splash does not spoil the picture.
    const QImage image = splash.grab().toImage();
    QLabel* title = nullptr;
    for (QLabel* label : splash.findChildren<QLabel*>())
      if (label->text() == QStringLiteral("Zyn Script Manager")) title = label;
    ASSERT_NE(title, nullptr);
    // The title's ground, just left of its text, and its most contrasting pixel.
    const QRect area = title->geometry();
    const QColor ground = image.pixelColor(area.left() + 2, area.center().y());
    // 1 is the lowest contrast there can be, so a title painted in the colour of its ground stays
    // at 1 and fails. The best pixel counts because the smoothed edges of letters are paler than
    // their strokes.
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        best = std::max(best, Contrast(ground, image.pixelColor(x, y)));
    EXPECT_GE(best, 7.0) << "the title stands out from its ground";
  }
  QApplication::setPalette(saved);
}

TEST_F(MainTest, ToolbarButtonsStandOutInALightAndADarkTheme) {
  struct Case {
    const char* name;
    QColor window;
  };
  const Case cases[] = {{"light", QColor(239, 239, 239)}, {"dark", QColor(45, 45, 48)}};
  const std::uint16_t commands[] = {cmdFirstPage, cmdPriorPage, cmdPriorRecord,  cmdNextRecord,
                                    cmdNextPage,  cmdLastPage,  cmdSelect,       cmdInsert,
                                    cmdChange,    cmdDelete,    cmdPreviousValue};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // ToolbarIcon is handed its palette as an argument, so the application's own palette stays
    // untouched and nothing has to be restored afterwards.
    QPalette palette;
    palette.setColor(QPalette::Window, c.window);
    for (const std::uint16_t command : commands) {
      SCOPED_TRACE(command);
      const QImage image = ToolbarIcon(command, palette).pixmap(QSize(32, 32)).toImage();
      // The picture's most contrasting opaque pixel against the toolbar's ground; pictures
      // need a contrast of three to one.
      double best = 1;
      // A pixel that is partly transparent is skipped, since its stored colour is not the one seen
      // once it is blended with the toolbar. An icon without one opaque pixel keeps the starting
      // value of 1 and fails.
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if (const QColor pixel = image.pixelColor(x, y); pixel.alpha() == 255)
            best = std::max(best, Contrast(c.window, pixel));
      EXPECT_GE(best, 3.0);
    }
  }
}

TEST_F(MainTest, TwoTypeListsAreIndependent) {
  const auto [first, second] = OpenTwoTypeLists();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Two key presses take the first list from row 0 over row 1 to row 2. The second list, on the
  // same three types, must stay on row 0.
  QTest::keyClick(first->List()->View(), Qt::Key_Down);
  QTest::keyClick(first->List()->View(), Qt::Key_Down);
  EXPECT_EQ(first->Model()->Highlight(), 2);
  EXPECT_EQ(second->Model()->Highlight(), 0);
  // The second copy opens beside the first, not exactly over it.
  EXPECT_NE(first->parentWidget()->pos(), second->parentWidget()->pos());
  // Closing one copy must leave the other alive with its highlight still on row 2, so the two may
  // not share a model.
  second->CloseButton()->click();
  Settle();
  EXPECT_EQ(Frame().MdiArea()->subWindowList().size(), 1);
  EXPECT_EQ(first->Model()->Highlight(), 2);
}

TEST_F(MainTest, ToolbarCommandGoesToTheActiveChild) {
  const auto [first, second] = OpenTwoTypeLists();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const QList<QMdiSubWindow*> subs = Frame().MdiArea()->subWindowList(QMdiArea::CreationOrder);
  // The window opened first is activated explicitly, so the test shows that the command follows
  // the active window and not the one opened last.
  Frame().MdiArea()->setActiveSubWindow(subs[0]);
  Settle();
  QAction* next = Frame().ToolbarAction(cmdNextRecord);
  ASSERT_TRUE(next->isEnabled());
  next->trigger();
  EXPECT_EQ(first->Model()->Highlight(), 1);
  EXPECT_EQ(second->Model()->Highlight(), 0);
  Frame().MdiArea()->setActiveSubWindow(subs[1]);
  Settle();
  // The second list goes from row 0 straight to row 2, the last of three, while the first keeps
  // the row 1 it reached before.
  Frame().ToolbarAction(cmdLastPage)->trigger();
  EXPECT_EQ(first->Model()->Highlight(), 1);
  EXPECT_EQ(second->Model()->Highlight(), 2);
  // A list offers no record choice: the selection button stays off while it is active.
  EXPECT_FALSE(Frame().ToolbarAction(cmdSelect)->isEnabled());
  EXPECT_TRUE(Frame().ToolbarAction(cmdInsert)->isEnabled());
  // Besides the disabled button, the frame itself reports false for a command that the active
  // window does not take.
  EXPECT_FALSE(Frame().ForwardCommand(cmdSelect));
}

TEST_F(MainTest, WindowPositionsSurviveARestart) {
  AddType("Batch", "BAT");
  Frame().setGeometry(60, 70, 700, 480);
  Choose("Browse Script Types");
  QMdiSubWindow* sub = Frame().MdiArea()->subWindowList().value(0);
  ASSERT_NE(sub, nullptr);
  const QSize designed = sub->size();
  // The size is moved away from the designed one, 50 wider and 20 higher, so a window that merely
  // reopens at its default size cannot pass.
  sub->setGeometry(30, 40, designed.width() + 50, designed.height() + 20);
  // The geometry is read back instead of reusing the numbers above, because the sub window may
  // adjust a requested size to its own limits.
  const QRect placed = sub->geometry();
  Choose("Exit");
  EXPECT_TRUE(Frame().MdiArea()->subWindowList().isEmpty());
  ASSERT_TRUE(QFile::exists(QStringLiteral("SCRIPTS.INI")));

  TMain& again = FrameAgain();
  // Only the size of the frame is compared here; its position has its own test over ten restarts.
  EXPECT_EQ(again.size(), QSize(700, 480));
  Choose("Browse Script Types");
  // The window is looked up again in the new frame, as sub pointed to a window of the frame that
  // was closed.
  QMdiSubWindow* reopened = again.MdiArea()->subWindowList().value(0);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->geometry(), placed);

  // The second round stores the maximized state instead of a rectangle, and a third frame must
  // open the window that way.
  reopened->showMaximized();
  Choose("Exit");
  TMain& third = FrameAgain();
  Choose("Browse Script Types");
  ASSERT_FALSE(third.MdiArea()->subWindowList().isEmpty());
  EXPECT_TRUE(third.MdiArea()->subWindowList().value(0)->isMaximized());
}

TEST_F(MainTest, FrameComesBackWhereItWasAfterTenRestarts) {
  // The frame has a window frame around it (the test platform's margins): what is stored
  // must be what the next start puts back, not the frame's outer corner.
  Frame().setGeometry(60, 70, 700, 480);
  // geometry() is the area without the window frame. Storing the outer corner instead would shift
  // the window by the margin at every restart, which ten rounds add up to a clear difference.
  const QRect placed = Frame().geometry();
  for (int restart = 1; restart <= 10; ++restart) {
    SCOPED_TRACE(restart);
    Choose("Exit");
    const std::optional<TWindowPlacement> stored =
        ProgramSettings().LoadPlacement("Main", wkResizable);
    // The stored coordinates are optional values, so their presence is checked before they are
    // dereferenced.
    ASSERT_TRUE(stored && stored->x && stored->y);
    EXPECT_EQ(QPoint(*stored->x, *stored->y), placed.topLeft());
    EXPECT_EQ(FrameAgain().geometry(), placed);
  }
}

TEST_F(MainTest, FrameStoredOffTheScreenComesBackOnIt) {
  Frame().setGeometry(60, 70, 700, 480);
  // The exit comes before the placement is written by hand, because closing the frame stores its
  // own position and would overwrite the values below.
  Choose("Exit");
  // A screen that was larger, or a file edited by hand.
  ASSERT_TRUE(
      ProgramSettings().StorePlacement("Main", wkResizable, wsNormal, 5000, -300, 3000, 480));
  // The stored frame starts at 5000, -300 and is 3000 wide. To lie wholly on the screen it must be
  // moved left and down, and cut in width where the screen is narrower.
  TMain& again = FrameAgain();
  const QRect screen = again.screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(again.geometry()))
      << again.geometry().x() << "," << again.geometry().y();
  EXPECT_LE(again.frameGeometry().top(), again.geometry().top());
  // The outer top edge, where the title bar sits, must be on the screen too, or the user could not
  // drag the window.
  EXPECT_GE(again.frameGeometry().top(), screen.top());
}

TEST_F(MainTest, DefaultSizeFitsTheScreen) {
  // Nothing stored: the designed 900 x 640 is more than the test screen holds.
  const QRect screen = Frame().screen()->availableGeometry();
  EXPECT_LE(Frame().width(), screen.width());
  EXPECT_LE(Frame().height(), screen.height());
}

TEST_F(MainTest, ClosingAsksOnceBeforeChangedFormsAreDiscarded) {
  AddType("Batch", "BAT");
  std::vector<QPointer<TUpdateTypes>> forms;
  // Each pass opens a list and an insert form over it, so two passes leave four sub windows. The
  // typed text is what makes a form count as changed.
  for (const char* typed : {"Perl", "Awk"}) {
    Choose("Browse Script Types");
    auto* list = Active<TBrowseTypes>();
    ASSERT_NE(list, nullptr);
    list->InsertType();
    Settle();
    forms.emplace_back(Active<TUpdateTypes>());
    ASSERT_FALSE(forms.back().isNull());
    forms.back()->TypeField()->setText(QString::fromUtf8(typed));
  }

  Answer({mbNo});
  Choose("Exit");
  Settle();
  // Two forms are changed, yet one question is asked. The answer No must stop the closing
  // altogether, so both forms, their text and the four windows remain.
  EXPECT_EQ(MessageTitles(), std::vector<std::string>{"Discard Changes"});
  ASSERT_FALSE(forms[0].isNull());
  ASSERT_FALSE(forms[1].isNull());
  EXPECT_EQ(forms[1]->TypeField()->text(), QStringLiteral("Awk"));
  EXPECT_EQ(Frame().MdiArea()->subWindowList().size(), 4);

  Answer({mbYes});
  Choose("Exit");
  Settle();
  // messages_ keeps counting from the first attempt: one question answered No and one answered Yes
  // make two.
  EXPECT_EQ(messages_.size(), 2u) << "one question for both forms";
  EXPECT_TRUE(Frame().MdiArea()->subWindowList().isEmpty());
  // Just "Batch" from the start of the test is left, which shows that neither "Perl" nor "Awk" was
  // saved on the way out.
  EXPECT_EQ(TypeCount(), 1);
}

TEST_F(MainTest, ClosingAListAsksForTheChangedFormItWaitsFor) {
  AddType("Batch", "BAT");
  Choose("Browse Script Types");
  QPointer<TBrowseTypes> list = Active<TBrowseTypes>();
  ASSERT_FALSE(list.isNull());
  list->InsertType();
  Settle();
  QPointer<TUpdateTypes> form = Active<TUpdateTypes>();
  ASSERT_FALSE(form.isNull());
  form->TypeField()->setText(QStringLiteral("Perl"));
  // The list's own sub window is closed, not the form in front of it, so the question has to come
  // from the list asking on behalf of its form.
  auto* listSub = qobject_cast<QMdiSubWindow*>(list->parentWidget());
  ASSERT_NE(listSub, nullptr);

  Answer({mbNo});
  listSub->close();
  Settle();
  EXPECT_EQ(MessageTitles(), std::vector<std::string>{"Discard Changes"});
  EXPECT_FALSE(list.isNull());
  ASSERT_FALSE(form.isNull());
  EXPECT_FALSE(form->HasEnded());

  Answer({mbYes});
  listSub->close();
  Settle();
  EXPECT_TRUE(list.isNull());
  // After Yes the form may be deleted already or just be marked as ended; both count. The null
  // test stands first so that HasEnded is not called through a null pointer.
  EXPECT_TRUE(form.isNull() || form->HasEnded());
}

TEST_F(MainTest, FocusedControlShowsItsStatusText) {
  AddType("Batch", "BAT");
  Choose("Browse Script Types");
  auto* list = Active<TBrowseTypes>();
  ASSERT_NE(list, nullptr);
  list->List()->View()->setFocus();
  Settle();
  // The status text may arrive a little after the focus does, so the test polls for up to a second
  // instead of reading the zone once.
  const bool shown = QTest::qWaitFor(
      [&] { return Frame().StatusZoneText(1) == QStringLiteral("Browsing Records"); }, 1000);
  EXPECT_TRUE(shown) << "zone 1 shows " << Frame().StatusZoneText(1).toStdString();
}

TEST_F(MainTest, EditItemsActOnTheFocusedControl) {
  Choose("Browse Script Types");
  Active<TBrowseTypes>()->InsertType();
  Settle();
  auto* form = Active<TUpdateTypes>();
  ASSERT_NE(form, nullptr);
  form->TypeField()->setText(QStringLiteral("Perl"));
  form->TypeField()->setFocus();
  form->TypeField()->selectAll();
  // The word travels through the clipboard: cut from the type field, pasted into the extension
  // field, copied there and pasted back into the emptied type field. Each step relies on the focus
  // set just before it.
  Choose("Cut");
  EXPECT_TRUE(form->TypeField()->text().isEmpty());
  form->ExtensionField()->setFocus();
  Choose("Paste");
  EXPECT_EQ(form->ExtensionField()->text(), QStringLiteral("Perl"));
  form->ExtensionField()->selectAll();
  Choose("Copy");
  form->TypeField()->setFocus();
  Choose("Paste");
  EXPECT_EQ(form->TypeField()->text(), QStringLiteral("Perl"));
}

TEST_F(MainTest, EditItemsChosenFromTheKeyboardActOnTheFocusedControl) {
  Choose("Browse Script Types");
  Active<TBrowseTypes>()->InsertType();
  Settle();
  auto* form = Active<TUpdateTypes>();
  ASSERT_NE(form, nullptr);
  form->TypeField()->setText(QStringLiteral("Perl"));
  form->TypeField()->setFocus();
  form->TypeField()->selectAll();
  // An empty clipboard at the start means that the "Perl" found at the end was put there by this
  // cut.
  QApplication::clipboard()->clear();
  // Alt alone gives the menu bar the keyboard, then Alt+E opens Edit and T is "Cu&t".
  QTest::keyClick(form->TypeField(), Qt::Key_Alt, Qt::AltModifier);
  // After Alt the keyboard focus may have moved away from the entry field, so the key goes to
  // whichever widget holds it now.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
  Settle();
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr) << "the Edit menu is open";
  // The key is sent to the open menu, yet the cut must act on the entry field that had the focus
  // before the menu was opened.
  QTest::keyClick(menu, Qt::Key_T);
  Settle();
  EXPECT_TRUE(form->TypeField()->text().isEmpty());
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Perl"));
  // The items show the keys that do the same in an entry field.
  EXPECT_EQ(Frame().MenuAction(QStringLiteral("Cut"))->shortcut(), QKeySequence(QKeySequence::Cut));
  EXPECT_EQ(Frame().MenuAction(QStringLiteral("Copy"))->shortcut(),
            QKeySequence(QKeySequence::Copy));
  EXPECT_EQ(Frame().MenuAction(QStringLiteral("Paste"))->shortcut(),
            QKeySequence(QKeySequence::Paste));
}

TEST_F(MainTest, WindowItemsArrangeTheChildWindows) {
  Choose("Browse Script Types");
  Choose("Browse Script Types");
  const QList<QMdiSubWindow*> subs = Frame().MdiArea()->subWindowList(QMdiArea::CreationOrder);
  ASSERT_EQ(subs.size(), 2);
  Choose("Tile");
  EXPECT_FALSE(subs[0]->geometry().intersects(subs[1]->geometry()));
  Choose("Cascade");
  // Cascading sets the window opened later lower than the earlier one, so the title bar of the
  // earlier one stays in view.
  EXPECT_LT(subs[0]->y(), subs[1]->y());
  // Arranging icons concerns minimized windows, so both are minimized first.
  subs[0]->showMinimized();
  subs[1]->showMinimized();
  Choose("Arrange Icons");
  EXPECT_EQ(subs[0]->y(), subs[1]->y()) << "side by side along the bottom";
  // QRect::bottom() is the last row inside the rectangle, hence the minus one: in a viewport 500
  // high the icons end on row 499.
  EXPECT_EQ(subs[0]->geometry().bottom(), Frame().MdiArea()->viewport()->height() - 1);
}

TEST_F(MainTest, ProgramEndWritesTheSettingsMark) {
  // The closing is queued before RunScriptManager is called and runs once its event loop turns.
  // Without it the call would wait for a user and not return.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TMain*>(w) != nullptr) w->close();
  });
  EXPECT_EQ(RunScriptManager(), 0);
  // Get returns an optional, so a missing entry fails the comparison just as a wrong value does.
  EXPECT_EQ(ProgramSettings().Get("__Dont_Touch_Me__", "Sectors"), std::optional<std::string>("0"));
}

}  // namespace

}  // namespace zyn::test
