// The window layer: the call protocol, waiting for a callee, the designed minimum size, Enter
// on the default button, and the store's opening messages with the fatal end.
#include "WindowTestFixture.h"

#include "scripts/kit/BrowseList.h"
#include "scripts/windows/BrowseTypes.h"
#include "scripts/windows/SelectTypes.h"
#include "scripts/windows/UpdateTypes.h"

#include <sqlite3.h>

#include <functional>

#include "scripts/store/Collation.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace zyn::test {

namespace {

// A window that calls another and remembers the response, as a list calls its form.
class TCaller final : public TProcedureWindow {
public:
  // Both buttons are children of the window and are deleted with it, so a test may use these
  // pointers only while the window lives. Only Go gets a counting handler here; a test that needs
  // presses of the other button connects its own.
  TCaller() : TProcedureWindow(QStringLiteral("Caller"), rzResizable) {
    auto* layout = new QVBoxLayout(this);
    button_ = new QPushButton(QStringLiteral("Go"), this);
    other_ = new QPushButton(QStringLiteral("Other"), this);
    layout->addWidget(button_);
    layout->addWidget(other_);
    SetDefaultButton(button_);
    connect(button_, &QPushButton::clicked, this, [this] { ++clicks; });
    resize(300, 200);
  }
  // The response does not come back as a return value. The call returns with the selection open,
  // and the lambda runs later, when that window ends, so a test must let events run before it
  // reads the responses.
  void CallSelection() {
    Call(new TSelectTypes(), SelectRecord, [this](TResponse r) { responses.push_back(r); });
  }
  QPushButton* button_;
  QPushButton* other_;
  int clicks = 0;
  // Kept as a list and not as the last value, so that a response delivered twice shows up as a
  // second element.
  std::vector<TResponse> responses;
};

class ProcedureWindowTest : public WindowTest {
protected:
  // A caller in the frame that has called the type selection and waits for it.
  TCaller* CallerWaitingForSelection() {
    // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that returns
    // void. On return the selection is the active window and the caller is already waiting for it.
    auto* caller = new TCaller();
    EXPECT_TRUE(caller->Start());
    Frame().Present(caller);
    caller->CallSelection();
    Settle();
    return caller;
  }
};

TEST_F(ProcedureWindowTest, CallerWaitsForItsCalleeAndGetsItsResponse) {
  AddType("Batch", "BAT");
  auto* caller = new TCaller();
  // The request is handed over through a global: it is set before Start, which copies it into the
  // window and puts NoRequest back. Without that reset the next window started would inherit
  // ChangeRecord.
  Globals().PendingRequest = ChangeRecord;
  ASSERT_TRUE(caller->Start());
  EXPECT_EQ(caller->Request(), ChangeRecord);
  EXPECT_EQ(Globals().PendingRequest, NoRequest);
  Frame().Present(caller);
  caller->CallSelection();
  Settle();
  auto* selection = Active<TSelectTypes>();
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(selection->Request(), SelectRecord);
  // While it waits, the caller takes no input, and its command target is the callee, so a command
  // sent to the caller reaches the window that can act on it. Both go back once the response has
  // arrived.
  EXPECT_FALSE(caller->isEnabled());
  EXPECT_EQ(caller->CommandTarget(), selection);
  // Ends the selection on its highlighted row, which is why a type is added at the start. The
  // caller must then hold exactly one RequestCompleted.
  selection->SelectType();
  Settle();
  EXPECT_TRUE(caller->isEnabled());
  EXPECT_EQ(caller->responses, (std::vector<TResponse>{RequestCompleted}));
  EXPECT_EQ(caller->CommandTarget(), caller);
}

TEST_F(ProcedureWindowTest, ActivatingAWaitingCallerBringsItsCalleeForward) {
  AddType("Batch", "BAT");
  TCaller* caller = CallerWaitingForSelection();
  auto* selection = Active<TSelectTypes>();
  ASSERT_NE(selection, nullptr);
  // A click on the waiting window would otherwise raise it over the window it waits for.
  Frame().MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(caller->parentWidget()));
  Settle();
  // Each procedure window sits inside a QMdiSubWindow, so the active subwindow is compared with
  // the window's parent and not with the window itself.
  EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), selection->parentWidget());
  EXPECT_EQ(QApplication::focusWidget(), selection->List()->View());
  selection->SelectType();
  Settle();
  EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), caller->parentWidget())
      << "the caller comes back";
}

TEST_F(ProcedureWindowTest, ClosingTheFrameClosesAWaitingCallerAndItsCallee) {
  AddType("Batch", "BAT");
  CallerWaitingForSelection();
  // The two are the disabled caller and its callee. QWidget::close returns true only when the
  // close is accepted, so a caller that refused to close while waiting would fail the next check.
  ASSERT_EQ(Frame().MdiArea()->subWindowList().size(), 2);
  EXPECT_TRUE(Frame().close());
  Settle();
  EXPECT_TRUE(Frame().MdiArea()->subWindowList().isEmpty());
}

TEST_F(ProcedureWindowTest, EnterPressesTheDefaultButtonUnlessAButtonHasTheFocus) {
  auto* caller = new TCaller();
  ASSERT_TRUE(caller->Start());
  Frame().Present(caller);
  Settle();
  // The focus goes to the window itself, so no button has it and Return falls to the default
  // button.
  caller->setFocus();
  QTest::keyClick(caller, Qt::Key_Return);
  EXPECT_EQ(caller->clicks, 1);
  int others = 0;
  QObject::connect(caller->other_, &QPushButton::clicked, [&others] { ++others; });
  // With the focus on the other button, Return presses that one alone: its own count becomes 1 and
  // the default button's count stays at 1.
  caller->other_->setFocus();
  QTest::keyClick(caller->other_, Qt::Key_Return);
  EXPECT_EQ(others, 1);
  EXPECT_EQ(caller->clicks, 1);
}

TEST_F(ProcedureWindowTest, AWindowOpensWithTheFocusOnItsFirstControl) {
  AddType("Batch", "BAT");
  // Keys typed at once go to the list or the first entry, not to the bare window.
  Choose("Browse Script Types");
  auto* list = Active<TBrowseTypes>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), list->List()->View());
  EXPECT_EQ(Frame().StatusZoneText(1), QStringLiteral("Browsing Records"));
  // Return on the list opens the form for the highlighted type. The status zone then follows the
  // focused control, changing from the list's text to that of the first field.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  Settle();
  auto* form = Active<TUpdateTypes>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), form->TypeField());
  EXPECT_EQ(Frame().StatusZoneText(1), QStringLiteral("Type of Script - Format"));
  form->CancelButton()->click();
  Settle();
  EXPECT_EQ(QApplication::focusWidget(), list->List()->View()) << "back on the list";

  // The same rule is checked for a window opened by a call from another window, not from the menu.
  CallerWaitingForSelection();
  auto* selection = Active<TSelectTypes>();
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), selection->List()->View());
}

TEST_F(ProcedureWindowTest, ResizableWindowNeverShrinksBelowItsDesignedSize) {
  Choose("Browse Script Types");
  auto* list = Active<TBrowseTypes>();
  ASSERT_NE(list, nullptr);
  // Read before any resizing, so it is the size the window opened at.
  const QSize designed = list->size();
  QMdiSubWindow* sub = Frame().MdiArea()->subWindowList().value(0);
  const QSize child = sub->size();
  sub->resize(50, 40);
  Settle();
  // The request for 50 by 40 must leave the subwindow exactly as it was, frame included. Growing
  // it by 100 each way further down shows that the size is a minimum and not a fixed one.
  EXPECT_EQ(sub->size(), child);
  EXPECT_GE(list->width(), designed.width());
  EXPECT_GE(list->height(), designed.height());
  sub->resize(sub->width() + 100, sub->height() + 100);
  Settle();
  EXPECT_GT(list->width(), designed.width());
}

TEST_F(ProcedureWindowTest, FormCalledFromAMaximizedListShowsWhole) {
  AddType("Batch", "BAT");
  Choose("Browse Script Types");
  auto* list = Active<TBrowseTypes>();
  ASSERT_NE(list, nullptr);
  QMdiSubWindow* listSub = Frame().MdiArea()->subWindowList().value(0);
  // By default QMdiArea maximizes the next window activated when the active one is maximized, so a
  // form called from here would be stretched unless the program prevents it.
  listSub->showMaximized();
  Settle();
  list->ChangeType();
  Settle();
  auto* form = Active<TUpdateTypes>();
  ASSERT_NE(form, nullptr);
  auto* formSub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
  ASSERT_NE(formSub, nullptr);
  // A window of a fixed size cannot be maximized: it keeps its title bar and its buttons.
  EXPECT_FALSE(formSub->isMaximized());
  EXPECT_EQ(form->size(), form->DesignedSize());
  // Subwindows are children of the viewport, so their geometry and this rectangle share one
  // coordinate system.
  const QRect area = Frame().MdiArea()->viewport()->rect();
  EXPECT_TRUE(area.contains(formSub->geometry())) << "the whole form is inside the frame";
  EXPECT_TRUE(listSub->isMaximized()) << "the list stays maximized behind it";
  // Going to the waiting list brings the form forward again, and does not maximize it.
  Frame().MdiArea()->setActiveSubWindow(listSub);
  Settle();
  EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), formSub);
  EXPECT_FALSE(formSub->isMaximized());
  EXPECT_TRUE(listSub->isMaximized());
  EXPECT_TRUE(area.contains(formSub->geometry()));
  form->CancelButton()->click();
  Settle();
  EXPECT_EQ(Active<TBrowseTypes>(), list);
  EXPECT_TRUE(listSub->isMaximized());
}

TEST_F(ProcedureWindowTest, EmptyTypesFileIsSetAsideWhenTheUserSaysSo) {
  {
    // SQLite itself takes a file of zero bytes for a new, empty database, so the complaint
    // expected below has to come from the program's own check. The inner block closes the file
    // before the store looks at it.
    QFile f(QStringLiteral("TYPES.sqlite"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  }
  // One answer is queued although two messages follow: the yes belongs to the question, and the
  // second message only tells where the file went.
  Answer({mbYes});
  Choose("Browse Script Types");
  EXPECT_EQ(MessageTitles(), (std::vector<std::string>{"Damaged File", "Damaged File"}))
      << "asked, then told where the old file is";
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_NE(messages_[0].text.find("holds no library (the file is empty)"), std::string::npos)
      << messages_[0].text;
  EXPECT_NE(messages_[1].text.find("TYPES.sqlite.damaged-"), std::string::npos)
      << messages_[1].text;
  EXPECT_TRUE(programEnds_.empty());
  EXPECT_NE(Active<TBrowseTypes>(), nullptr) << "the list opens on a new empty file";
  // The end of the new name varies, so the file is found by pattern. Its size of 0 shows that it
  // was moved and not rewritten.
  const QStringList aside =
      QDir().entryList({QStringLiteral("TYPES.sqlite.damaged-*")}, QDir::Files);
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(QFile(aside.front()).size(), 0) << "kept as it was";
}

TEST_F(ProcedureWindowTest, RecordFileThatCannotBeOpenedEndsTheProgram) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    // The store's own messages in order, without the offer of another folder, which the loop
    // appends. An empty list means that the window is expected to open.
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {"missing TYPES is created silently", [] {}, {}},
      {"folder that cannot hold it",
       [] { ProgramStoreConfig().directory = "no/such/folder"; },
       {"File Creation Error"}},
      {"TYPES that is no record file",
       [] {
         QFile f(QStringLiteral("TYPES.sqlite"));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         // A SQLite database starts with a fixed header text, so a page filled with one letter is
         // rejected as no database.
         f.write(QByteArray(4096, 'x'));
       },
       // Asked first whether to set it aside; the default answer leaves it, and ends.
       {"Damaged File", "File Access Error"}},
      {"a folder where TYPES should be",
       [] { ASSERT_TRUE(QDir().mkdir(QStringLiteral("TYPES.sqlite"))); },
       {"File Access Error"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages_.clear();
    programEnds_.clear();
    // The settings outlive a case, so the folder set by one would otherwise spoil the next. Of the
    // two removals that follow, the one that does not fit what the last case left behind simply
    // fails.
    ProgramStoreConfig() = TStoreConfig{};
    QFile::remove(QStringLiteral("TYPES.sqlite"));
    QDir().rmdir(QStringLiteral("TYPES.sqlite"));
    c.prepare();
    Choose("Browse Script Types");
    std::vector<std::string> titles = c.titles;
    // Each failure of the library is followed by the offer of another data folder.
    if (!titles.empty()) titles.push_back("Another Data Folder");
    EXPECT_EQ(MessageTitles(), titles);
    if (c.titles.empty()) {
      EXPECT_TRUE(programEnds_.empty());
      EXPECT_NE(Active<TBrowseTypes>(), nullptr);
      // The failing cases expect no subwindow at all, so the list opened here must be gone before
      // they run.
      Frame().MdiArea()->closeAllSubWindows();
      Settle();
      continue;
    }
    ASSERT_GE(messages_.size(), 2u);
    // The offer comes last, so the fatal message is the one before it. With Damaged File, File
    // Access Error and the offer the size is 3 and the index 1. The size check above keeps the
    // unsigned subtraction from wrapping.
    const TMessage& last = messages_[messages_.size() - 2];
    if (std::string(c.name) == "a folder where TYPES should be") {
      EXPECT_NE(last.text.find("File (Types) could not be opened.  Error: there is a folder named "
                               "TYPES.sqlite where the file should be"),
                std::string::npos)
          << last.text;
    }
    EXPECT_TRUE(last.fatal);
    EXPECT_NE(last.text.find("  Press OK to end this application"), std::string::npos) << last.text;
    EXPECT_EQ(last.buttons, mbOk);
    EXPECT_EQ(programEnds_.size(), 1u);
    EXPECT_TRUE(startedOnFolders_.empty()) << "the offer's default answer is No";
    EXPECT_TRUE(Frame().MdiArea()->subWindowList().isEmpty()) << "the window does not open";
  }
}

TEST_F(ProcedureWindowTest, LibraryThatCannotBeOpenedOffersAnotherDataFolder) {
  struct Case {
    const char* name;
    QString chosen;  // what the folder dialog answers
    // The folders the program is started on again; none when the dialog is cancelled, which the
    // null string stands for.
    std::vector<QString> started;
  };
  const Case cases[] = {
      {"a folder chosen", QStringLiteral("/elsewhere/library"), {"/elsewhere/library"}},
      {"the dialog cancelled", QString(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages_.clear();
    programEnds_.clear();
    startedOnFolders_.clear();
    chosenFolder_ = c.chosen;
    // A folder in the file's place makes the opening fail. mkdir returns false for a name that
    // exists, so each round has to remove the folder at its end.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("TYPES.sqlite")));
    // Used in order: OK for the error, then Yes to the offer, which leads to the folder dialog.
    Answer({mbOk, mbYes});
    Choose("Browse Script Types");
    EXPECT_EQ(MessageTitles(),
              (std::vector<std::string>{"File Access Error", "Another Data Folder"}));
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_NE(messages_[1].text.find(QDir::currentPath().toStdString()), std::string::npos)
        << messages_[1].text;
    EXPECT_EQ(startedOnFolders_, c.started);
    EXPECT_EQ(programEnds_.size(), 1u) << "this run ends either way";
    QDir().rmdir(QStringLiteral("TYPES.sqlite"));
  }
}

// Remembers the progress windows that were shown and what they said.
class TProgressWatch : public QObject {
public:
  // The progress windows are created inside the code under test, out of a test's reach, so the
  // filter sits on the application, where it sees the events of every widget.
  TProgressWatch() { qApp->installEventFilter(this); }
  ~TProgressWatch() override { qApp->removeEventFilter(this); }
  // Takes down the title and label as they are at the moment of showing, one entry for each show;
  // later changes of the label are not recorded. Returning false lets the event go on to its
  // window.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show) {
      if (auto* d = qobject_cast<QProgressDialog*>(o))
        shown.push_back((d->windowTitle() + " / " + d->labelText()).toStdString());
    }
    return false;
  }
  std::vector<std::string> shown;
};

int PlainSql(const char* file, const char* sql, bool withKeyCollation = false) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open(file, &db);
  if (rc == SQLITE_OK && withKeyCollation) rc = RegisterKeyCollation(db);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return rc;
}

TEST_F(ProcedureWindowTest, EarlierLibraryIsConvertedUnderAProgressWindow) {
  const QString fixture = QStringLiteral(ZYN_SOURCE_DIR) +
                          QStringLiteral("/tests/scripts/store/fixtures/collated-keys/");
  for (const char* name : {"SCRIPTS.sqlite", "TYPES.sqlite"})
    ASSERT_TRUE(QFile::copy(fixture + name, QString::fromLatin1(name)));
  // Enough types for the work to want a window.
  ASSERT_EQ(
      PlainSql("TYPES.sqlite",
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
               "INSERT INTO types(script_type, extension, version) SELECT 'Bulk' || i, 'B', 1 "
               "FROM n",
               true),
      SQLITE_OK);
  // Installed after the types are filled in and before the window is chosen, so it sees only the
  // progress of that one opening.
  TProgressWatch watch;
  Choose("Browse Script Types");
  EXPECT_TRUE(MessageTitles().empty());
  EXPECT_TRUE(programEnds_.empty());
  EXPECT_NE(Active<TBrowseTypes>(), nullptr);
  EXPECT_EQ(
      watch.shown,
      std::vector<std::string>{"Opening Types / Converting Types to the current file layout..."})
      << "the scripts file is too small for a window of its own";
  // A closed dialog may still exist as an object, so what counts is that none is visible.
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<QProgressDialog*>(w) && w->isVisible()) << "the window closed";
}

TEST_F(ProcedureWindowTest, NewerLibraryOpensReadOnlyWithItsMessage) {
  {
    struct : TOpenListener {
      void OpenStep(const TOpenEvent&) override {}
    } quiet;
    // Creates the file in the current layout. The block ends the session before the version number
    // is changed from outside.
    TStoreSession s(ProgramStoreConfig(), quiet);
    ASSERT_TRUE(s.Open(fiTypes));
  }
  // Only the number changes, not the tables, which is why the list can still read the file. It
  // must stay above the version this program writes, or the message would not appear.
  ASSERT_EQ(PlainSql("TYPES.sqlite", "PRAGMA user_version = 7"), SQLITE_OK);
  Choose("Browse Script Types");
  EXPECT_EQ(MessageTitles(), std::vector<std::string>{"Newer File Version"});
  ASSERT_FALSE(messages_.empty());
  EXPECT_EQ(messages_.front().text,
            "Types was written by a newer version of this program. It is opened read-only, so "
            "that nothing in it is changed.");
  EXPECT_TRUE(programEnds_.empty());
  EXPECT_NE(Active<TBrowseTypes>(), nullptr) << "the list opens";
}

// Another program holds SCRIPTS in the rollback journal while it writes: a window that opens
// it waits under a window of its own, opens when the lock goes, and opens not at all, with no
// message and the program going on, when the user cancels the wait.
TEST_F(ProcedureWindowTest, OpeningBesideAWriterWaitsUnderAWindowWithCancel) {
  // As on a file system that cannot hold the write-ahead log (the fixture sets the
  // configuration afresh for every test).
  ProgramStoreConfig().journal = jcRollback;
  {
    struct : TOpenListener {
      void OpenStep(const TOpenEvent&) override {}
    } quiet;
    TStoreSession s(ProgramStoreConfig(), quiet);
    // Creates the scripts file first, so that the writer below has a real database to lock.
    ASSERT_TRUE(s.Open(fiScripts));
  }
  struct Case {
    const char* name;
    bool cancel;  // else the writer lets go while the window waits
  };
  for (const Case c : {Case{"the writer lets go", false}, Case{"the user cancels", true}}) {
    SCOPED_TRACE(c.name);
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open("SCRIPTS.sqlite", &writer), SQLITE_OK);
    // In rollback mode an exclusive transaction keeps readers out too; with a write-ahead log they
    // could go on reading and there would be nothing to wait for.
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    TProgressWatch watch;
    bool acted = false;
    // Declared before it is assigned, so that the lambda can name itself when it sets the timer
    // again.
    std::function<void()> act;
    act = [&] {
      QProgressDialog* wait = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible()) wait = d;
      if (wait == nullptr) {
        // The wait window may not be up yet, so the step looks again every 20 ms until one is
        // visible.
        QTimer::singleShot(20, act);
        return;
      }
      acted = true;
      if (c.cancel) {
        QPushButton* cancel = wait->findChild<QPushButton*>();
        // A failed assertion here leaves only the lambda; the test itself goes on.
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
      } else {
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
      }
    };
    // Queued before the menu choice, because the step has to run from the event loop while the
    // opening is still waiting.
    QTimer::singleShot(0, act);
    Choose("Browse Scripts");
    // After a cancel the writer still holds its lock and gives it up here. In the other case no
    // transaction is left, and the error SQLite returns for that is ignored.
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    Settle();
    EXPECT_TRUE(acted) << "the wait showed its window";
    EXPECT_EQ(watch.shown, std::vector<std::string>{"Opening Scripts / Waiting for another "
                                                    "program to finish with Scripts..."});
    EXPECT_TRUE(MessageTitles().empty()) << "a wait is not a failure";
    EXPECT_TRUE(programEnds_.empty());
    EXPECT_EQ(Frame().MdiArea()->subWindowList().size(), c.cancel ? 0 : 1);
    for (QWidget* w : QApplication::topLevelWidgets())
      EXPECT_FALSE(qobject_cast<QProgressDialog*>(w) && w->isVisible()) << "the wait window went";
    // The second case expects no subwindow, so the one opened by the first must be closed before
    // it starts.
    Frame().MdiArea()->closeAllSubWindows();
    Settle();
  }
}

}  // namespace

}  // namespace zyn::test
