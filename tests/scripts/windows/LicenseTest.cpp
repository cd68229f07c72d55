// The licence window as a user meets it: the rows of SCRIPT.LIC, the program's own copy, the
// message for a file it cannot read, two windows at once, and each item of its pop-up menu
// driven through its dialog with keys and clicks.
#include "WindowTestFixture.h"
#include "tests/scripts/reports/PdfProbe.h"

#include "scripts/kit/TextViewer.h"
#include "scripts/kit/ToolbarCommands.h"
#include "scripts/reports/ReportPreview.h"
#include "scripts/windows/License.h"
#include "scripts/windows/PrinterSetup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace zyn::test {

namespace {

// Points the program's own licence copy elsewhere for one test.
class TScopedProgramCopy {
public:
  // The initialiser saves the old path before the body overwrites it. ProgramLicenceCopy() hands
  // out a reference, so the assignment changes what the whole program sees until this object ends.
  explicit TScopedProgramCopy(std::filesystem::path to) : saved_(ProgramLicenceCopy()) {
    ProgramLicenceCopy() = std::move(to);
  }
  // Restoring in the destructor also covers a test that a failed ASSERT leaves early. Nested
  // objects have to end in reverse order, or an older path would be written back last.
  ~TScopedProgramCopy() { ProgramLicenceCopy() = saved_; }
  TScopedProgramCopy(const TScopedProgramCopy&) = delete;
  TScopedProgramCopy& operator=(const TScopedProgramCopy&) = delete;

private:
  std::filesystem::path saved_;
};

// Base of the licence tests: it hides the shipped licence, so a test sees just the files it
// writes, and it drives the window through the list's own keys.
class LicenseTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    // absolute() ties the path to the working folder of this moment. No file is written under that
    // name, so a test that writes no SCRIPT.LIC starts with nothing to show instead of the shipped
    // licence.
    noCopy_ = std::make_unique<TScopedProgramCopy>(std::filesystem::absolute("no-program-copy"));
  }
  void TearDown() override {
    WindowTest::TearDown();
    // A test may already have dropped the override itself; reset() on an empty pointer does
    // nothing.
    noCopy_.reset();
  }

  // Binary mode keeps "\r\n" and "\n" exactly as given. The stream is a temporary, so the file is
  // flushed and closed at the end of the statement, before a window can open it.
  static void WriteLicence(const std::string& text, const char* name = "SCRIPT.LIC") {
    std::ofstream(name, std::ios::binary) << text;
  }
  // Twenty numbered lines: "line 1" to "line 20".
  static std::string NumberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
  }
  // An ASSERT cannot be used in a function that returns a value, so a missing window is recorded
  // here and returned as null; the caller has to stop on it before using the pointer.
  TLicense* Open() {
    Choose("Licensing Information");
    auto* window = Active<TLicense>();
    EXPECT_NE(window, nullptr);
    return window;
  }
  // Reads the display text from the model, thus what the list shows, which for a long line is less
  // than the file holds. Rows count from 0.
  static QString RowText(TLicense* window, int row) {
    return window->Viewer()->View()->model()->index(row, 0).data().toString();
  }
  // A key of the viewer's menu in its list, as the user presses it with the frame active (a
  // dialog that just closed may have left no window active here, and with it no focus).
  void Key(TLicense* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Frame().activateWindow();
    // Activation arrives as an event from the window system, so it is waited for before the focus
    // is set and the key is sent.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    window->Viewer()->View()->setFocus();
    QTest::keyClick(window->Viewer()->View(), key, modifiers);
  }
  static QString CurrentText(TLicense* window) {
    return RowText(window, window->Viewer()->CurrentRow());
  }
  // Opens the Find dialog with Ctrl+F in the list and searches with its keys and controls.
  void Find(TLicense* window, const char* text, TMatchCase match, TFindDirection direction) {
    // A failed ASSERT in this method ends just the method; the calling test carries on with its
    // own checks.
    Key(window, Qt::Key_F, Qt::ControlModifier);
    TFindRowDialog* dialog = window->Viewer()->FindDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    // With the old text selected, the typed text replaces it instead of being added to it.
    dialog->Text()->selectAll();
    QTest::keyClicks(dialog->Text(), QString::fromUtf8(text));
    // A click toggles the box, so it is clicked just when its state differs from the wanted one.
    // Two searches in a row with mcMatchCase click it once at most.
    if (dialog->MatchCase()->isChecked() != (match == mcMatchCase))
      QTest::mouseClick(dialog->MatchCase(), Qt::LeftButton);
    // The direction is clicked without looking at its state, because choosing the same direction
    // again leaves it chosen.
    QTest::mouseClick(direction == fdUp ? dialog->Up() : dialog->Down(), Qt::LeftButton);
    QTest::keyClick(dialog->Text(), Qt::Key_Return);  // the default button: Find Next
    Settle();
  }

  // Held by pointer so that the override can begin after the base set-up and a test can end it
  // early.
  std::unique_ptr<TScopedProgramCopy> noCopy_;
};

TEST_F(LicenseTest, ShowsTheLinesOfTheWorkingFoldersFileFromTheFirst) {
  // The empty line in the middle counts as a row, the final line end starts no fourth one, and the
  // carriage returns must not show up in the row texts.
  WriteLicence("Zyn licence\r\n\r\nPermission is granted\r\n");
  TLicense* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Script Manager License"));
  // The bare name shows that the working folder's file was taken; the program's copy would appear
  // here with its full path.
  EXPECT_EQ(window->FilePath(), "SCRIPT.LIC");
  ASSERT_EQ(window->Viewer()->Rows().Count(), 3u);
  EXPECT_EQ(RowText(window, 0), QStringLiteral("Zyn licence"));
  EXPECT_EQ(RowText(window, 1), QString());
  EXPECT_EQ(RowText(window, 2), QStringLiteral("Permission is granted"));
  EXPECT_EQ(window->Viewer()->CurrentRow(), 0);
  EXPECT_EQ(QApplication::focusWidget(), window->Viewer()->View());
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(window->HelpTopic().isEmpty()) << "the licence window has no help topic";
  // It opens wide enough for a licence's 80 columns.
  const QListView* view = window->Viewer()->View();
  // The viewport leaves out the frame and the scroll bar, so this is the width text can really
  // use. M is among the widest letters, which keeps the check strict even in a proportional font.
  EXPECT_GE(view->viewport()->width(),
            QFontMetrics(view->font()).horizontalAdvance(QString(80, u'M')))
      << "the list is " << view->viewport()->width() << " wide";
}

TEST_F(LicenseTest, ALongLineShowsItsFirst255CharactersAndStaysWholeInTheFile) {
  // The letter changes exactly at the limit: 255 x and 45 y make 300 characters, so a row cut one
  // character too late would end in a y, and the tool tip has to report 300.
  const std::string longLine = std::string(255, 'x') + std::string(45, 'y');
  WriteLicence("short\n" + longLine + "\nlast\n");
  TLicense* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(RowText(window, 1), QString(255, u'x'));
  EXPECT_EQ(RowText(window, 2), QStringLiteral("last")) << "the rest is no row of its own";
  const QString tip =
      window->Viewer()->View()->model()->index(1, 0).data(Qt::ToolTipRole).toString();
  EXPECT_TRUE(tip.contains(QStringLiteral("300 characters"))) << tip.toStdString();
  // The window is closed before the file is read, so the comparison covers whatever closing does
  // as well.
  window->CloseButton()->click();
  Settle();
  QFile file(QStringLiteral("SCRIPT.LIC"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().toStdString(), "short\n" + longLine + "\nlast\n");
}

TEST_F(LicenseTest, WithoutAFileInTheWorkingFolderTheProgramsCopyIsShown) {
  const std::filesystem::path copy = std::filesystem::absolute("program-copy.lic");
  WriteLicence("the program's own copy\n", copy.c_str());
  // This override lies inside the fixture's. It ends with the test body, which brings back the
  // fixture's path, and TearDown then brings back the original one.
  const TScopedProgramCopy programCopy(copy);
  TLicense* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->FilePath(), copy.string());
  EXPECT_EQ(RowText(window, 0), QStringLiteral("the program's own copy"));
  // A file in the working folder wins over the copy.
  WriteLicence("the working folder's\n");
  // The first window is still open here. The file is looked for again at each opening, so the one
  // written in between is found now.
  TLicense* second = Open();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(RowText(second, 0), QStringLiteral("the working folder's"));
}

TEST_F(LicenseTest, TheShippedLicenceIsFoundBesideTheProgram) {
  // What the program finds when nothing points it elsewhere: the copy in the build tree.
  noCopy_.reset();
  const std::filesystem::path copy = ProgramLicenceCopy();
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(copy.filename(), "SCRIPT.LIC");
  std::ifstream in(copy);
  std::string first;
  std::getline(in, first);
  EXPECT_NE(first.find("Zyn"), std::string::npos) << first;
  TLicense* window = Open();
  ASSERT_NE(window, nullptr);
  // A loose lower bound: the licence's wording may change without breaking the test, but a stub of
  // a few lines would not pass.
  EXPECT_GT(window->Viewer()->Rows().Count(), 10u);
}

TEST_F(LicenseTest, AFileThatCannotBeReadGivesTheMessageAndTheProgramGoesOn) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    const char* errorText;
  };
  // The texts are the English ones POSIX systems give for ENOENT and EISDIR. On Linux a folder can
  // be opened for reading and fails at the first read, so the second case reaches an error that
  // the missing file does not.
  const Case cases[] = {
      {"missing everywhere", [] {}, "No such file or directory"},
      {"a folder by that name", [] { std::filesystem::create_directory("SCRIPT.LIC"); },
       "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all accepts a path that does not exist and also takes away a folder, so a case starts
    // clean whatever the previous one or an empty start left behind.
    std::filesystem::remove_all("SCRIPT.LIC");
    c.prepare();
    messages_.clear();
    // Chosen directly and not through Open(), which would report a failure because no licence
    // window stays open here.
    Choose("Licensing Information");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].title, "File Load Error");
    // The message names SCRIPT.LIC in both cases, not the path set for the program's copy.
    EXPECT_EQ(messages_[0].text,
              std::string("SCRIPT.LIC File Load Error.  Error: ") + c.errorText + ".");
    EXPECT_FALSE(messages_[0].fatal);
    EXPECT_TRUE(Frame().MdiArea()->subWindowList().isEmpty()) << "the window ended at once";
    EXPECT_TRUE(programEnds_.empty());
  }
  // The program goes on: another window opens as before.
  Choose("Browse Script Types");
  EXPECT_EQ(Frame().MdiArea()->subWindowList().size(), 1);
}

TEST_F(LicenseTest, TwoWindowsShowTheFileIndependently) {
  WriteLicence(NumberedLines(20));
  TLicense* first = Open();
  TLicense* second = Open();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first, second);
  QTest::keyClick(first->Viewer()->View(), Qt::Key_Down);
  QTest::keyClick(first->Viewer()->View(), Qt::Key_Down);
  EXPECT_EQ(CurrentText(first), QStringLiteral("line 3"));
  EXPECT_EQ(CurrentText(second), QStringLiteral("line 1"));
  // The parent is the MDI subwindow, which carries the position within the frame. The window's own
  // position is relative to that subwindow and would tell nothing.
  EXPECT_NE(first->parentWidget()->pos(), second->parentWidget()->pos());
  second->CloseButton()->click();
  Settle();
  ASSERT_EQ(Frame().MdiArea()->subWindowList().size(), 1);
  QTest::keyClick(first->Viewer()->View(), Qt::Key_Down);
  EXPECT_EQ(CurrentText(first), QStringLiteral("line 4")) << "the first keeps its file and place";
}

TEST_F(LicenseTest, PopupMenuHoldsEveryItemInItsOrder) {
  WriteLicence(NumberedLines(5));
  TLicense* window = Open();
  ASSERT_NE(window, nullptr);
  QMenu* menu = window->Viewer()->PopupMenu();
  QStringList top;
  // The texts are compared with their ampersands, so a changed Alt letter fails the test as well
  // as a changed order. Separators have no text of their own and are written as "-".
  for (QAction* a : menu->actions()) top << (a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(top, (QStringList{"&Find", "&Print", "-", "&Move", "-", "&Goto"}));
  // MenuItem() is asked for the text without its ampersand, "Move" for "&Move".
  QMenu* move = window->Viewer()->MenuItem(QStringLiteral("Move"))->menu();
  ASSERT_NE(move, nullptr);
  QStringList moves;
  for (QAction* a : move->actions()) moves << a->text();
  EXPECT_EQ(moves, (QStringList{"&Top", "Page &Up", "Page &Down", "Bottom"}));

  // A right click on a row makes it current and opens the menu there. The desktop turns the
  // click into a context-menu event after the button events; QTest sends only the buttons.
  QListView* view = window->Viewer()->View();
  // visualRect() gives viewport coordinates, which the click and the event below need, and it is
  // useful just for a row in view; with five lines the third one is.
  const QPoint third = view->visualRect(view->model()->index(2, 0)).center();
  QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, third);
  QContextMenuEvent event(QContextMenuEvent::Mouse, third, view->viewport()->mapToGlobal(third));
  // sendEvent() runs the handler before it returns, so the handler has to open the menu without
  // waiting for it to close; otherwise the test would hang here.
  QApplication::sendEvent(view->viewport(), &event);
  const bool shown = QTest::qWaitFor([&] { return menu->isVisible(); }, 2000);
  EXPECT_TRUE(shown);
  EXPECT_EQ(window->Viewer()->CurrentRow(), 2);
  // An open pop-up menu grabs mouse and keyboard, so it is closed before the windows are torn
  // down.
  menu->close();
}

TEST_F(LicenseTest, MovesTopPagesBottomAndTheToolbar) {
  WriteLicence(NumberedLines(100));
  TLicense* window = Open();
  ASSERT_NE(window, nullptr);
  TTextViewer* viewer = window->Viewer();
  // The page size depends on the font and the window's height, so it is asked for. It must stay
  // below 50 because two pages down have to fit into rows 0 to 99: 49 gives row 98, but 50 would
  // give row 100 and be stopped at 99. Above 1, a page differs from a step of one row.
  const auto page = static_cast<int>(viewer->PageRows());
  ASSERT_GT(page, 1);
  ASSERT_LT(page, 50);
  QListView* view = viewer->View();
  QTest::keyClick(view, Qt::Key_PageDown);
  EXPECT_EQ(viewer->CurrentRow(), page);
  viewer->MenuItem(QStringLiteral("Page Down"))->trigger();
  EXPECT_EQ(viewer->CurrentRow(), 2 * page);
  viewer->MenuItem(QStringLiteral("Page Up"))->trigger();
  EXPECT_EQ(viewer->CurrentRow(), page);
  viewer->MenuItem(QStringLiteral("Bottom"))->trigger();
  EXPECT_EQ(CurrentText(window), QStringLiteral("line 100"));
  QTest::keyClick(view, Qt::Key_PageDown);
  EXPECT_EQ(viewer->CurrentRow(), 99) << "a page down stays on the last row";
  viewer->MenuItem(QStringLiteral("Top"))->trigger();
  EXPECT_EQ(viewer->CurrentRow(), 0);
  QTest::keyClick(view, Qt::Key_PageUp);
  EXPECT_EQ(viewer->CurrentRow(), 0);

  // The frame's toolbar moves the list too.
  Frame().ToolbarAction(cmdNextRecord)->trigger();
  EXPECT_EQ(viewer->CurrentRow(), 1);
  Frame().ToolbarAction(cmdLastPage)->trigger();
  EXPECT_EQ(viewer->CurrentRow(), 99);
  Frame().ToolbarAction(cmdFirstPage)->trigger();
  EXPECT_EQ(viewer->CurrentRow(), 0);
  // The licence is a text to read, so the toolbar's insert command has to be off while its window
  // is active.
  EXPECT_FALSE(Frame().ToolbarAction(cmdInsert)->isEnabled());
}

TEST_F(LicenseTest, FindWithAndWithoutMatchCaseUpAndDown) {
  WriteLicence(
      "Permission is hereby granted\n"      // 0
      "the Software without restriction\n"  // 1
      "copies of the software\n"            // 2
      "THE SOFTWARE IS PROVIDED\n"          // 3
      "in the Software.\n");                // 4
  TLicense* window = Open();
  ASSERT_NE(window, nullptr);
  TTextViewer* viewer = window->Viewer();
  struct Step {
    const char* name;
    const char* text;
    TMatchCase match;
    TFindDirection direction;
    int row;  // where the highlight is afterwards
    bool notFound;
  };
  // The steps build on each other: a search starts from the row the previous one left. From row 2,
  // "Software" with matched case passes row 3, which has just capitals, and stops at row 4;
  // upwards, "SOFTWARE" then stops at row 3. Reordering the steps changes the expected rows.
  const Step steps[] = {
      {"down, case ignored: the next row holding it", "software", mcIgnoreCase, fdDown, 1, false},
      {"again goes on past the row found", "software", mcIgnoreCase, fdDown, 2, false},
      {"matched case skips SOFTWARE", "Software", mcMatchCase, fdDown, 4, false},
      {"nothing further down: the message, the highlight stays", "Software", mcMatchCase, fdDown, 4,
       true},
      {"up, matched case", "SOFTWARE", mcMatchCase, fdUp, 3, false},
      {"up, case ignored", "software", mcIgnoreCase, fdUp, 2, false},
      {"up, matched case finds the first row", "Software", mcMatchCase, fdUp, 1, false},
      {"nothing further up", "Permission", mcMatchCase, fdUp, 0, false},
      {"up from the top", "Software", mcIgnoreCase, fdUp, 0, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    messages_.clear();
    // Messages and their owners are kept in parallel lists under the same index, so both are
    // cleared together.
    messageOwners_.clear();
    Find(window, s.text, s.match, s.direction);
    EXPECT_EQ(viewer->CurrentRow(), s.row);
    // A fatal check, because the block below reads the first entry of both lists.
    ASSERT_EQ(messages_.size(), s.notFound ? 1u : 0u);
    if (s.notFound) {
      EXPECT_EQ(messages_[0].title, "Find");
      // Over Find, which keeps the keyboard: the next Return is Find Next again, not the
      // viewer's Close.
      EXPECT_EQ(messageOwners_[0].data(), viewer->FindDialog());
      EXPECT_EQ(viewer->FindDialog()->focusWidget(), viewer->FindDialog()->Text());
      EXPECT_NE(messages_[0].text.find(s.text), std::string::npos) << messages_[0].text;
    }
  }
  // F3 in the list repeats the last search without the dialog.
  viewer->FindDialog()->close();
  Settle();
  // The last step left "Software", case ignored, upwards. After a move by hand the search includes
  // the current row, so the first F3 stays on row 3; that row now counts as found, and the second
  // F3 goes up to row 2.
  viewer->SetCurrentRow(3);
  messages_.clear();
  Key(window, Qt::Key_F3);
  EXPECT_EQ(viewer->CurrentRow(), 3) << "up again, case ignored, the row moved to searched too";
  Key(window, Qt::Key_F3);
  EXPECT_EQ(viewer->CurrentRow(), 2) << "then on past it";
  EXPECT_TRUE(messages_.empty());
}

TEST_F(LicenseTest, GoToLinePastTheEndGoesToTheLastLine) {
  WriteLicence(NumberedLines(20));
  TLicense* window = Open();
  ASSERT_NE(window, nullptr);
  TTextViewer* viewer = window->Viewer();
  struct Case {
    const char* typed;
    int row;
  };
  // Typed numbers count from 1 and rows from 0, so 7 leads to row 6. With 20 lines, 21 and 99999
  // both end at row 19. The case "1" comes last and leaves row 0 current for the check after the
  // loop.
  for (const Case& c :
       {Case{"7", 6}, Case{"20", 19}, Case{"21", 19}, Case{"99999", 19}, Case{"1", 0}}) {
    SCOPED_TRACE(c.typed);
    // The dialog is opened anew for each number. Once it has closed, GotoDialog() gives null and
    // the old pointer must not be used.
    Key(window, Qt::Key_G, Qt::ControlModifier);
    TGotoLineDialog* dialog = viewer->GotoDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->Line()->selectAll();
    QTest::keyClicks(dialog->Line(), QString::fromLatin1(c.typed));
    QTest::keyClick(dialog->Line(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(viewer->CurrentRow(), c.row);
    EXPECT_EQ(viewer->GotoDialog(), nullptr) << "the dialog closed";
  }
  // A line number below 1 cannot be entered; OK stays disabled.
  Key(window, Qt::Key_G, Qt::ControlModifier);
  TGotoLineDialog* dialog = viewer->GotoDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->Line()->selectAll();
  QTest::keyClicks(dialog->Line(), QStringLiteral("0"));
  EXPECT_FALSE(dialog->OkButton()->isEnabled());
  QTest::keyClick(dialog->Line(), Qt::Key_Escape);
  Settle();
  EXPECT_EQ(viewer->CurrentRow(), 0);
}

TEST_F(LicenseTest, PrintAllSelectedOrARangeWithOrWithoutPreview) {
  WriteLicence(NumberedLines(10));
  TLicense* window = Open();
  ASSERT_NE(window, nullptr);
  TTextViewer* viewer = window->Viewer();
  std::vector<TRowPrint> printed;
  // The handler takes the job in place of the real printing, so the test can compare the chosen
  // lines without a printer.
  viewer->SetPrintHandler([&](QWidget*, const TRowPrint& job) { printed.push_back(job); });
  struct Case {
    const char* name;
    std::function<void(TPrintRowsDialog*)> choose;
    bool preview;
    QStringList lines;
  };
  const Case cases[] = {
      {"all lines",
       [](TPrintRowsDialog*) {},
       false,
       {"line 1", "line 2", "line 3", "line 4", "line 5", "line 6", "line 7", "line 8", "line 9",
        "line 10"}},
      {"selected lines",
       [](TPrintRowsDialog* d) { QTest::mouseClick(d->Selected(), Qt::LeftButton); },
       true,
       {"line 3", "line 4", "line 6"}},
      {"lines 10 to 8, in either order",
       [](TPrintRowsDialog* d) {
         QTest::mouseClick(d->Range(), Qt::LeftButton);
         d->From()->setFocus();
         d->From()->selectAll();
         QTest::keyClicks(d->From(), QStringLiteral("10"));
         d->To()->setFocus();
         d->To()->selectAll();
         QTest::keyClicks(d->To(), QStringLiteral("8"));
       },
       true,
       {"line 8", "line 9", "line 10"}},
  };
  // Rows 3, 4 and 6 selected with clicks, as a user picks lines.
  QListView* view = viewer->View();
  const auto click = [&](int row, Qt::KeyboardModifiers mods) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, mods,
                      view->visualRect(view->model()->index(row, 0)).center());
  };
  click(2, Qt::NoModifier);
  click(3, Qt::ShiftModifier);
  click(5, Qt::ControlModifier);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printed.clear();
    Key(window, Qt::Key_P, Qt::ControlModifier);
    TPrintRowsDialog* dialog = viewer->PrintDialog();
    ASSERT_NE(dialog, nullptr);
    c.choose(dialog);
    // Clicked just when needed, so the test does not depend on how the box stands when the dialog
    // opens.
    if (dialog->Preview()->isChecked() != c.preview)
      QTest::mouseClick(dialog->Preview(), Qt::LeftButton);
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    Settle();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].lines, c.lines);
    EXPECT_EQ(printed[0].preview, c.preview);
    EXPECT_EQ(printed[0].title, QStringLiteral("Script Manager License"));
  }
}

TEST_F(LicenseTest, PrintsThroughTheReportsPrintingOrItsPreview) {
  WriteLicence(NumberedLines(10));
  TLicense* window = Open();
  ASSERT_NE(window, nullptr);
  // The program's printer writes a PDF file here, and its dialog says yes to all pages.
  QPrinter& printer = ProgramPrinter();
  const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("licence.pdf"));
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  int dialogs = 0;
  // Stands in for the system's printer dialog, which would wait for a user. It counts its calls
  // and leaves the page range as passed in.
  TPreviewServices::Current().AskPrint = [&](QPrinter&, QWidget*, int, int&, int&) {
    ++dialogs;
    return true;
  };
  // The printer and the services are shared by the whole program, so they are restored even when
  // an ASSERT ends the test early. The guard is declared after the counter and therefore runs
  // before it goes, while AskPrint still refers to it.
  const auto restore = qScopeGuard([&] {
    TPreviewServices::Current() = TPreviewServices::Defaults();
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
  });
  TTextViewer* viewer = window->Viewer();
  const auto print = [&](bool range, bool preview) {
    Key(window, Qt::Key_P, Qt::ControlModifier);
    TPrintRowsDialog* dialog = viewer->PrintDialog();
    ASSERT_NE(dialog, nullptr);
    if (range) {
      QTest::mouseClick(dialog->Range(), Qt::LeftButton);
      dialog->From()->setValue(2);
      dialog->To()->setValue(4);
    }
    // One click turns the preview on, which relies on the box being clear when the dialog opens.
    if (preview) QTest::mouseClick(dialog->Preview(), Qt::LeftButton);
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    Settle();
  };

  print(true, false);
  EXPECT_EQ(dialogs, 1) << "the printer dialog first";
  ASSERT_EQ(PdfPageCount(pdf), 1);
  const QString text = PdfText(pdf);
  for (const char* shown : {"Script Manager License", "line 2", "line 3", "line 4"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown;
  for (const char* left : {"line 1\n", "line 5"})
    EXPECT_FALSE(text.contains(QString::fromLatin1(left))) << left;

  print(false, true);
  TReportPreview* preview = nullptr;
  // The preview is a top-level window of its own, not a child of the MDI area. The visibility test
  // skips one that is closed but not yet deleted.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<TReportPreview*>(w); p != nullptr && p->isVisible()) preview = p;
  ASSERT_NE(preview, nullptr) << "the preview opened";
  EXPECT_EQ(dialogs, 1) << "no printer dialog before the preview";
  EXPECT_EQ(preview->PageCount(), 1);
  EXPECT_TRUE(preview->windowTitle().contains(QStringLiteral("Script Manager License")));
  preview->close();
  Settle();
  // Read after the close has been settled, because the place is stored when the preview closes.
  EXPECT_TRUE(ProgramSettings().Get(kLicencePreviewSection, "Maximize").has_value())
      << "the preview keeps its place in its own section";
}

TEST_F(LicenseTest, CloseStoresThePositionInItsSection) {
  WriteLicence("text\n");
  TLicense* window = Open();
  ASSERT_NE(window, nullptr);
  // The subwindow is moved, not the window inside it, since the stored position is the one within
  // the frame. It comes back from the settings as text, "30" and "40".
  window->parentWidget()->move(30, 40);
  QTest::keyClick(window->Viewer()->View(), Qt::Key_Escape);
  Settle();
  EXPECT_TRUE(Frame().MdiArea()->subWindowList().isEmpty());
  EXPECT_EQ(ProgramSettings().Get("LICENSE", "XPos"), "30");
  EXPECT_EQ(ProgramSettings().Get("LICENSE", "YPos"), "40");
}

}  // namespace

}  // namespace zyn::test
