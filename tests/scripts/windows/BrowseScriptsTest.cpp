// The script list driven as a user drives it: its two tabs and their orders, the type range,
// the locator, the layout shared with the other script windows, the form called for insert,
// change and delete, the scroll thumb, and the statements a move costs.
#include "WindowTestFixture.h"

#include "scripts/kit/BrowseList.h"
#include "scripts/kit/RowCounter.h"
#include "scripts/kit/ToolbarCommands.h"
#include "scripts/kit/WindowRuntime.h"
#include "scripts/runtime/ListLayout.h"
#include "scripts/windows/BrowseScripts.h"
#include "scripts/windows/ScriptList.h"
#include "scripts/windows/SelectTypes.h"
#include "scripts/windows/SourceBox.h"
#include "scripts/windows/UpdateScripts.h"
#include "tests/scripts/store/FileDamage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <sqlite3.h>

namespace zyn::test {

namespace {

// Drives the script list with keys, clicks and toolbar commands and compares what it shows with
// short texts of the page, in which brackets mark the highlighted row. Tests store scripts first,
// open the list from the menu, and let pending events settle after an action that opens or closes
// a window. Forms and the type choice are windows of their own: they become the active window, and
// the list is active again when they end. Some tests damage the library file or mark it as newer
// before the list opens, and script the answers to the messages in advance.
class BrowseScriptsTest : public WindowTest {
protected:
  // Adds a script straight to the store, past the form. The description is made from the name,
  // which lets a test tell the expected text from the name alone.
  TScriptsRecord Script(const std::string& name, std::int32_t revision, const std::string& type,
                        const std::string& extension, const std::string& source = "") {
    TScriptsRecord rec;
    rec.Name = name;
    rec.Description = "about " + name;
    rec.Revision = revision;
    rec.Date = 72000;
    rec.Script_Type = type;
    rec.Extension = extension;
    rec.Source = source;
    EXPECT_TRUE(Store().AddScript(rec).Ok());
    return rec;
  }
  TBrowseScripts* OpenList() {
    Choose("Browse Scripts");
    auto* list = Active<TBrowseScripts>();
    EXPECT_NE(list, nullptr);
    return list;
  }
  // "alpha [beta] gamma": the page's names with the highlighted one in brackets.
  static std::string Page(const TBrowseScripts* list) {
    // Covers the rows the model holds, which is the page in view and not the whole list. A
    // highlight outside those rows leaves all names without brackets, and an empty page gives an
    // empty text.
    std::string out;
    const TScriptsModel* model = list->Scripts().Model();
    for (int i = 0; i < static_cast<int>(model->Rows().size()); ++i) {
      if (i > 0) out += ' ';
      const std::string name(ClipText(model->Rows()[static_cast<std::size_t>(i)].Name));
      out += i == model->Highlight() ? "[" + name + "]" : name;
    }
    return out;
  }
  // Reads the text the model offers for display, so numbers come as the list formats them. Blanks
  // around the text are dropped before comparing.
  static QString Cell(const TBrowseScripts* list, int row, int column) {
    const TScriptsModel* model = list->Scripts().Model();
    return model->data(model->index(row, column), Qt::DisplayRole).toString().trimmed();
  }
  // The text must match with its ampersand, as in "&Insert". Hidden buttons are passed over, and
  // null means that no visible button has the text.
  static QPushButton* Button(QWidget* window, const char* text) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
      if (b->text() == QString::fromUtf8(text) && b->isVisible()) return b;
    return nullptr;
  }
  // Clicks the middle of the tab itself, so the switch takes the same path as a user's click and
  // not a call that sets the index.
  static void ClickTab(TBrowseScripts* list, int tab) {
    QTabBar* bar = list->Tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
    Settle();
  }
  static void Type(QWidget* field, const char* text) { TypeText(field, QString::fromUtf8(text)); }
  // Null can mean a missing button, which is also reported, or that no form became the active
  // window after the click.
  TUpdateScripts* OpenForm(TBrowseScripts* list, const char* button) {
    QPushButton* b = Button(list, button);
    EXPECT_NE(b, nullptr) << button;
    if (b == nullptr) return nullptr;
    QTest::mouseClick(b, Qt::LeftButton);
    Settle();
    return Active<TUpdateScripts>();
  }
  // Chooses in SelectTypes the type of that name with the locator and Enter.
  void ChooseInSelectTypes(const char* type) {
    // Only the first letter of the type is typed, so the types of a test need different first
    // letters, as Batch and Perl have. The assertion leaves this helper and not the calling test.
    auto* select = Active<TSelectTypes>();
    ASSERT_NE(select, nullptr) << "SelectTypes is open";
    QTest::keyClicks(select->List()->View(), QString::fromUtf8(type).left(1));
    QTest::keyClick(select->List()->View(), Qt::Key_Return);
    Settle();
  }
  // Fetches the record from the store by its id, so the test sees what was saved and not what a
  // window still holds.
  TScriptsRecord Read(TRowId id) {
    TScriptsRecord rec;
    EXPECT_TRUE(Store().FetchScript(id, rec).Ok());
    return rec;
  }
};

TEST_F(BrowseScriptsTest, OpensOnTheTypeTabListingTheBlankTypeBeforeAnyChoice) {
  Script("Untyped", 1000000, "", "");
  // This script has a type, so it must be missing from the page that opens on the blank type.
  Script("Batched", 1000000, "Batch", "BAT");
  TBrowseScripts* list = OpenList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->windowTitle(), QStringLiteral("Browse Scripts"));
  EXPECT_EQ(list->Tabs()->currentIndex(), 0);
  EXPECT_EQ(list->Tabs()->tabText(0), QStringLiteral("By Script Type"));
  EXPECT_EQ(list->Tabs()->tabText(1), QStringLiteral("By Script Name"));
  EXPECT_EQ(Page(list), "[Untyped]") << "the TYPES buffer is blank at program start";
  for (const char* text :
       {"&Insert", "&Change", "&Delete", "&Select Types", "&Print Script", "Close", "Help"})
    EXPECT_NE(Button(list, text), nullptr) << text;
  EXPECT_EQ(TProcedureWindow::StatusTextOf(list->List()->View()),
            QStringLiteral("Browsing Records"));
}

TEST_F(BrowseScriptsTest, TheTypeTabSaysWhichTypeItShowsAndOpensOnTheOneShownLast) {
  AddType("Batch", "BAT");
  Script("Run", 1000000, "Batch", "BAT");
  Script("Untyped", 1000000, "", "");
  TBrowseScripts* list = OpenList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->ShownTypeLabel()->text(), QStringLiteral("Showing the scripts without a type"));
  QTest::mouseClick(Button(list, "&Select Types"), Qt::LeftButton);
  Settle();
  ChooseInSelectTypes("Batch");
  EXPECT_EQ(list->ShownTypeLabel()->text(),
            QStringLiteral("Showing the scripts of type Batch (BAT)"));
  EXPECT_EQ(Page(list), "[Run]");
  QTest::mouseClick(Button(list, "Close"), Qt::LeftButton);
  Settle();
  // As at the next start, the type buffer blank again: the tab opens on the type of last time.
  Globals().TYP = TTypesRecord{};
  list = OpenList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->ShownTypeLabel()->text(),
            QStringLiteral("Showing the scripts of type Batch (BAT)"));
  EXPECT_EQ(Page(list), "[Run]");
}

TEST_F(BrowseScriptsTest, AScriptSavedWithATypeTheTabDoesNotShowIsShownUnderItsType) {
  AddType("Perl", "PL");
  Script("Untyped", 1000000, "", "");
  TBrowseScripts* list = OpenList();
  ASSERT_NE(list, nullptr);
  TUpdateScripts* form = OpenForm(list, "&Insert");
  ASSERT_NE(form, nullptr);
  Type(form->NameField(), "Wrapper");
  // Type and extension are set directly instead of being chosen in the type list. They match the
  // stored type Perl, so the label can name it after the save.
  form->TypeField()->setText(QStringLiteral("Perl"));
  form->ExtensionField()->setText(QStringLiteral("PL"));
  QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  Settle();
  ASSERT_EQ(Active<TBrowseScripts>(), list);
  EXPECT_EQ(list->Tabs()->currentIndex(), 0) << "still the type tab";
  EXPECT_EQ(list->ShownTypeLabel()->text(),
            QStringLiteral("Showing the scripts of type Perl (PL)"));
  // The untyped script is gone from the page: the tab has moved to the range of the new script's
  // type and not merely added a row.
  EXPECT_EQ(Page(list), "[Wrapper]") << "the new script in view, highlighted";
}

TEST_F(BrowseScriptsTest, ChoosingATypeNoScriptUsesLeavesTheTypeTabEmpty) {
  AddType("Batch", "BAT");
  AddType("Perl", "PL");
  Script("Run", 1000000, "Batch", "BAT");
  TBrowseScripts* list = OpenList();
  ASSERT_NE(list, nullptr);
  QTest::mouseClick(Button(list, "&Select Types"), Qt::LeftButton);
  Settle();
  ChooseInSelectTypes("Batch");
  EXPECT_EQ(Page(list), "[Run]");
  // The tab shows a script when the second type is chosen, so an empty page afterwards proves that
  // the old rows were cleared.
  QTest::mouseClick(Button(list, "&Select Types"), Qt::LeftButton);
  Settle();
  ChooseInSelectTypes("Perl");
  EXPECT_EQ(Page(list), "");
  // Without rows there is no highlighted script, and callers must test for that before they read
  // one.
  EXPECT_FALSE(list->Highlighted().has_value());
  // Change and Delete have nothing to act on.
  QTest::keyClick(list->List()->View(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(Active<TUpdateScripts>(), nullptr);
  EXPECT_EQ(Active<TBrowseScripts>(), list);
}

TEST_F(BrowseScriptsTest, NameTabListsRevisionsNewestFirstAndLocatesByLetter) {
  // The revisions of Script are stored as 1, 3, 2 million, so the order expected below cannot come
  // from the order of insertion.
  Script("alpha", 5000000, "", "");
  Script("Script", 1000000, "", "");
  Script("Script", 3000000, "", "");
  Script("Script", 2000000, "", "");
  Script("zeta", 1000000, "", "");
  TBrowseScripts* list = OpenList();
  ASSERT_NE(list, nullptr);
  // The type tab has no locator.
  QTest::keyClick(list->List()->View(), Qt::Key_Z);
  // zeta is in the list, so a locator on this tab would have moved the highlight to it.
  EXPECT_EQ(Page(list), "[alpha] Script Script Script zeta");
  ClickTab(list, 1);
  EXPECT_EQ(Page(list), "[alpha] Script Script Script zeta");
  EXPECT_EQ(Cell(list, 1, 2), QStringLiteral("3.000.000"));
  EXPECT_EQ(Cell(list, 2, 2), QStringLiteral("2.000.000"));
  EXPECT_EQ(Cell(list, 3, 2), QStringLiteral("1.000.000"));
  // Three rows match the letter. The highlight goes to the first of them, which is the highest
  // revision, 3000000.
  QTest::keyClick(list->List()->View(), Qt::Key_S);
  EXPECT_EQ(Page(list), "alpha [Script] Script Script zeta");
  EXPECT_EQ(list->Highlighted()->Revision, 3000000);
  QTest::keyClick(list->List()->View(), Qt::Key_Down);
  EXPECT_EQ(list->Highlighted()->Revision, 2000000);
  // Back on the type tab the highlighted script stays highlighted: it has the blank type.
  ClickTab(list, 0);
  // Switching tabs follows the script and not the row number or the name, since two other
  // revisions of the same name are listed too.
  EXPECT_EQ(list->Highlighted()->Revision, 2000000);
}

TEST_F(BrowseScriptsTest, LocatorTakesAWordTypedInQuickSuccession) {
  for (const char* name : {"awk", "etc", "sed", "sort"}) Script(name, 1000000, "", "");
  TBrowseScripts* list = OpenList();
  ASSERT_NE(list, nullptr);
  ClickTab(list, 1);
  struct Case {
    const char* keys;
    int intervalMs;  // the keyboard input interval while they are typed
    const char* page;
  };
  // With a long interval the keys make one word: "so" goes to sed on the s and on to sort with the
  // o. At interval 0 the e starts a new word, so "se" passes sed and ends on etc.
  const Case cases[] = {
      {"se", 60000, "awk etc [sed] sort"},  {"so", 60000, "awk etc sed [sort]"},
      {"se", 0, "awk [etc] sed sort"},      {"s", 60000, "awk etc [sed] sort"},
      {"SOR", 60000, "awk etc sed [sort]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The interval belongs to the whole application, so it is set afresh for each case before the
    // keys are sent.
    QApplication::setKeyboardInputInterval(c.intervalMs);
    // A move between the cases ends the word before.
    QTest::keyClick(list->List()->View(), Qt::Key_Home);
    QTest::keyClicks(list->List()->View(), QString::fromLatin1(c.keys));
    EXPECT_EQ(Page(list), c.page);
  }
}

TEST_F(BrowseScriptsTest, DamagedKeyIsToldAndTheListReadsAgainAfterTheRebuild) {
  Script("alpha", 1000000, "", "");
  Script("beta", 1000000, "", "");
  Script("gamma", 1000000, "", "");
  // The key of the type tab, which the list opens on, turns to zeros.
  const std::vector<int> key = TreePages("SCRIPTS.sqlite", "scripts_by_type", false);
  // The test relies on the keys of three scripts fitting into one page, so that overwriting this
  // page destroys the whole key. The records lie elsewhere and can supply the keys again.
  ASSERT_EQ(key.size(), 1u);
  OverwritePage("SCRIPTS.sqlite", 0, key.front());
  // The answer must be ready before the list opens, because the damage is found and told while it
  // reads its first page.
  Answer({mbYes});
  TBrowseScripts* list = OpenList();
  ASSERT_NE(list, nullptr);
  Settle();
  EXPECT_EQ(MessageTitles(), (std::vector<std::string>{"Damaged File"}))
      << "an unreadable list is told, not shown as an empty one";
  EXPECT_EQ(Page(list), "[alpha] beta gamma") << "read again after the rebuild";
}

TEST_F(BrowseScriptsTest, DamagedRecordsAreToldAndReadOnlyWhenTheirKeysCannotMendThem) {
  // Three hundred sources of 200 characters spread the records over several pages, so that losing
  // one still leaves scripts to read.
  for (int i = 0; i < 300; ++i)
    Script("script " + std::to_string(1000 + i), 1000000, "", "", std::string(200, 'x'));
  // A page of the records themselves turns to zeros: no key rebuild can mend that.
  const std::vector<int> records = TreePages("SCRIPTS.sqlite", "scripts", true);
  ASSERT_GE(records.size(), 3u);
  OverwritePage("SCRIPTS.sqlite", 0, records.front());
  // The bytes are taken after the damage and before the list opens, so the comparison below shows
  // whether the failed rebuild wrote anything.
  const std::string damaged = FileBytes("SCRIPTS.sqlite");
  Answer({mbYes});
  TBrowseScripts* list = OpenList();
  ASSERT_NE(list, nullptr);
  Settle();
  EXPECT_EQ(MessageTitles(), (std::vector<std::string>{"Damaged File", "Damaged File"}))
      << "the rebuild is offered, and its failure told as damage";
  EXPECT_TRUE(programEnds_.empty()) << "the program goes on with what it can read";
  EXPECT_EQ(FileBytes("SCRIPTS.sqlite"), damaged) << "the failed rebuild changed nothing";
  EXPECT_TRUE(Store().Open(fiScripts));
  EXPECT_GT(ScriptCount(), 0);
}

TEST_F(BrowseScriptsTest, DamagedRecordsFoundAfterAnUncleanEndCanBeSavedIntoANewLibrary) {
  for (int i = 0; i < 300; ++i)
    Script("script " + std::to_string(1000 + i), 1000000, "", "", std::string(200, 'x'));
  const std::vector<int> records = TreePages("SCRIPTS.sqlite", "scripts", true);
  ASSERT_GE(records.size(), 3u);
  // The second page in the list is hit, not the first: the script numbered 1000 is expected to
  // survive and to lead the saved library.
  OverwritePage("SCRIPTS.sqlite", 0, records[1]);
  // What a run killed with its files open leaves: the next window checks the file.
  { QFile(QStringLiteral("SCRIPTS.sqlite-running-999999-1")).open(QIODevice::WriteOnly); }
  // The answers are used in turn, OK for the message about the invalid key and then Yes to the
  // offer of saving what can be read.
  Answer({mbOk, mbYes});
  TBrowseScripts* list = OpenList();
  ASSERT_NE(list, nullptr);
  Settle();
  EXPECT_EQ(MessageTitles(),
            (std::vector<std::string>{"Invalid Key", "Damaged File", "Damaged File"}));
  ASSERT_EQ(messages_.size(), 3u);
  EXPECT_NE(messages_[1].text.find("save every record that can still be read"), std::string::npos)
      << messages_[1].text;
  EXPECT_NE(messages_[2].text.find("records were saved"), std::string::npos) << messages_[2].text;
  EXPECT_TRUE(programEnds_.empty());
  // The first 13 characters are just "[script 1000]". The rest of the page is left open, since it
  // depends on which records were lost.
  EXPECT_EQ(Page(list).substr(0, 13), "[script 1000]") << Page(list);
  // The damaged file is not thrown away: one copy remains beside the new library under a name of
  // its own.
  EXPECT_EQ(QDir().entryList({QStringLiteral("SCRIPTS.sqlite.damaged-*")}, QDir::Files).size(), 1);
}

TEST_F(BrowseScriptsTest, WidenedDescriptionOpensWiderInEveryScriptWindow) {
  Script("one", 1000000, "", "");
  TBrowseScripts* list = OpenList();
  ASSERT_NE(list, nullptr);
  QHeaderView* header = list->List()->View()->header();
  const int wider = header->sectionSize(1) + list->List()->DialogUnitsToPixels(60);
  header->resizeSection(1, wider);
  // Layouts are stored in dialog units and the header works in pixels. The expected width is
  // converted from the pixels set, so that rounding cannot make the two differ.
  const int units = list->List()->PixelsToDialogUnits(wider);
  QTest::mouseClick(Button(list, "Close"), Qt::LeftButton);
  Settle();
  // The saved layout is one text for all columns, so the check looks for the new width directly in
  // front of the format of the description column.
  EXPECT_NE(ProgramSettings().BrowseFormat("").find(std::to_string(units) + "L(2)|M~Description~"),
            std::string::npos)
      << ProgramSettings().BrowseFormat("");

  TBrowseScripts* again = OpenList();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->List()->CurrentLayout().columns[1].width, units);
  // The other script windows open on the same key with their own default widths otherwise.
  for (const char* designed : {kLocateScriptLayout, kSearchForTextLayout, kImpExportLayout}) {
    SCOPED_TRACE(designed);
    QWidget host;
    // The list is built on a bare widget without its window. The width must therefore come from
    // the shared setting, which the list applies over the layout it was designed with.
    TScriptList other(designed, &host);
    other.Open(Store(), soScriptName);
    EXPECT_EQ(other.List()->CurrentLayout().columns[1].width, units);
    other.Close();
  }
}

TEST_F(BrowseScriptsTest, InsertChangeAndDeleteGoThroughTheForm) {
  Script("beta", 1000000, "", "", "old source");
  TBrowseScripts* list = OpenList();
  ASSERT_NE(list, nullptr);
  ClickTab(list, 1);

  TUpdateScripts* form = OpenForm(list, "&Insert");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Adding a Scripts Record"));
  EXPECT_FALSE(list->isEnabled()) << "the list waits for its form";
  EXPECT_EQ(QApplication::focusWidget(), form->NameField());
  Type(form->NameField(), "alpha");
  QTest::keyClick(form->NameField(), Qt::Key_Return);  // Enter is OK
  Settle();
  EXPECT_EQ(Active<TBrowseScripts>(), list);
  EXPECT_EQ(Page(list), "[alpha] beta");
  EXPECT_EQ(Globals().LastResponse, RequestCompleted);

  // Enter on the list is Change; the form holds the whole source, not the list's head.
  QTest::keyClick(list->List()->View(), Qt::Key_Down);
  QTest::keyClick(list->List()->View(), Qt::Key_Return);
  Settle();
  form = Active<TUpdateScripts>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Changing a Scripts Record"));
  EXPECT_EQ(form->NameField()->text(), QStringLiteral("beta"));
  EXPECT_EQ(form->SourceBox()->StoredText(), "old source");
  // With the old name selected, the typed text replaces "beta" instead of joining it.
  form->NameField()->selectAll();
  Type(form->NameField(), "gamma");
  QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  Settle();
  // The renamed script keeps its record and the highlight follows it to the place of its new name.
  EXPECT_EQ(Page(list), "alpha [gamma]");

  // The first Delete takes No and the second takes Yes. Both answers are set before the clicks
  // because the question is asked while a click is handled.
  Answer({mbNo, mbYes});
  QTest::mouseClick(Button(list, "&Delete"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(Page(list), "alpha [gamma]") << "answering no keeps the script";
  QTest::mouseClick(Button(list, "&Delete"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(MessageTitles(), (std::vector<std::string>{"Confirm Delete", "Confirm Delete"}));
  EXPECT_EQ(Page(list), "[alpha]");
  EXPECT_EQ(ScriptCount(), 1);
}

TEST_F(BrowseScriptsTest, ToolbarCommandsMoveTheActiveListAndOpenTheForm) {
  // Names from s100 to s139 sort in the order of their numbers, so the name of the highlighted row
  // tells its place in the list.
  for (int i = 0; i < 40; ++i) Script("s" + std::to_string(100 + i), 1000000, "", "");
  TBrowseScripts* list = OpenList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(Frame().ForwardCommand(cmdLastPage));
  EXPECT_EQ(std::string(ClipText(list->Highlighted()->Name)), "s139");
  ASSERT_TRUE(Frame().ForwardCommand(cmdFirstPage));
  EXPECT_EQ(std::string(ClipText(list->Highlighted()->Name)), "s100");
  // The command goes to the frame, which passes it to the active window. The same command
  // therefore moves the list here and the form further down.
  ASSERT_TRUE(Frame().ForwardCommand(cmdNextRecord));
  EXPECT_EQ(std::string(ClipText(list->Highlighted()->Name)), "s101");
  ASSERT_TRUE(Frame().ForwardCommand(cmdChange));
  Settle();
  auto* form = Active<TUpdateScripts>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->NameField()->text(), QStringLiteral("s101"));
  // A row move in the form saves it and goes on with the next script.
  ASSERT_TRUE(Frame().ForwardCommand(cmdNextRecord));
  Settle();
  // The active form is looked up again after the move, because the next script may be shown by
  // another window than the one that was saved.
  form = Active<TUpdateScripts>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->NameField()->text(), QStringLiteral("s102"));
  // Cancel ends the form on s102 without saving it.
  form->CancelButton()->click();
  Settle();
}

TEST_F(BrowseScriptsTest, PrintScriptHandsTheKeyOverThroughTheGlobals) {
  // The name, description, revision and date are compared one by one below, since these values
  // tell the report which script to print.
  const TScriptsRecord s = Script("printed", 2003004, "", "");
  TBrowseScripts* list = OpenList();
  ASSERT_NE(list, nullptr);
  QTest::mouseClick(Button(list, "&Print Script"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(Globals().NAME, "printed");
  EXPECT_EQ(Globals().DESCRIPTION, "about printed");
  EXPECT_EQ(Globals().REVISION, 2003004);
  EXPECT_EQ(Globals().DATE, s.Date);
  // The script report has started on the list's behalf; the list waits for it.
  EXPECT_TRUE(MessageTitles().empty());
  EXPECT_FALSE(list->isEnabled());
  TProcedureWindow* report = list->Callee();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->Procedure(), QStringLiteral("PrintScript"));
  // The report is ended as cancelled to give control back. Only then is the list enabled again and
  // the focus returned to its rows.
  report->EndWith(RequestCancelled);
  Settle();
  EXPECT_TRUE(list->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), list->List()->View());
}

TEST_F(BrowseScriptsTest, TwoChoicesOpenTwoIndependentLists) {
  Script("a", 1000000, "", "");
  Script("b", 1000000, "", "");
  TBrowseScripts* first = OpenList();
  TBrowseScripts* second = OpenList();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // The key goes to the second list alone. If the two shared a position or a page, the highlight
  // of the first would move as well.
  QTest::keyClick(second->List()->View(), Qt::Key_Down);
  EXPECT_EQ(Page(second), "a [b]");
  EXPECT_EQ(Page(first), "[a] b");
}

TEST_F(BrowseScriptsTest, NonAsciiNamesAreStoredListedLocatedAndShownIntact) {
  TBrowseScripts* list = OpenList();
  ASSERT_NE(list, nullptr);
  ClickTab(list, 1);
  // The names start with characters that take three, two, four and one byte in UTF-8, so a cut or
  // a comparison at the wrong byte would show.
  const char* names[] = {"日本", "é-script", "😀 smile", "zz"};
  for (const char* name : names) {
    TUpdateScripts* form = OpenForm(list, "&Insert");
    ASSERT_NE(form, nullptr);
    form->NameField()->setFocus();
    Type(form->NameField(), name);
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    Settle();
  }
  // The code points of the first letters rise from z at U+007A over é at U+00E9 and 日 at U+65E5 to
  // the emoji at U+1F600. The highlight is on zz because it was added last.
  EXPECT_EQ(Page(list), "[zz] é-script 日本 😀 smile") << "in code point order after ASCII";
  // Located by their first letter, in either case.
  struct Case {
    const char* key;
    const char* highlighted;
  };
  // The capital É has to find the small é, so ignoring case must reach beyond ASCII here.
  const Case cases[] = {{"É", "é-script"}, {"日", "日本"}, {"z", "zz"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    TypeText(list->List()->View(), QString::fromUtf8(c.key));
    ASSERT_TRUE(list->Highlighted().has_value());
    EXPECT_EQ(std::string(ClipText(list->Highlighted()->Name)), c.highlighted);
    EXPECT_EQ(Cell(list, list->Scripts().Model()->Highlight(), 0),
              QString::fromUtf8(c.highlighted));
  }
  TypeText(list->List()->View(), QStringLiteral("日"));
  QTest::keyClick(list->List()->View(), Qt::Key_Return);
  Settle();
  auto* form = Active<TUpdateScripts>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->NameField()->text(), QStringLiteral("日本"));
  form->CancelButton()->click();
  Settle();
  // Thirty-two emoji fill a name; a thirty-third does not go in.
  form = OpenForm(list, "&Insert");
  ASSERT_NE(form, nullptr);
  QString emoji;
  // An emoji takes two UTF-16 units, so 33 of them make 66 units. The 64 units that remain are 32
  // whole emoji, with no pair cut in half.
  for (int i = 0; i < 33; ++i) emoji += QStringLiteral("😀");
  form->NameField()->setFocus();
  TypeText(form->NameField(), emoji);
  EXPECT_EQ(form->NameField()->text(), emoji.left(64));
  QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  Settle();
  // The form leaves the saved record in the globals. Its id leads to the stored row, which must
  // hold the same 32 emoji in UTF-8.
  TScriptsRecord stored = Globals().SCR;
  EXPECT_EQ(Read(stored.Id).Name, emoji.left(64).toStdString());
}

// Statements run on a connection while fn runs.
int StatementsDuring(TStoreSession& session, const std::function<void()>& fn) {
  int count = 0;
  // SQLite takes a plain function pointer, so the lambda captures nothing and gets the counter
  // through the context pointer. The trace sees this connection alone, so work on other sessions
  // is not counted.
  sqlite3_trace_v2(
      session.Db().Handle(), SQLITE_TRACE_STMT,
      [](unsigned, void* ctx, void*, void*) {
        ++*static_cast<int*>(ctx);
        return 0;
      },
      &count);
  fn();
  // The trace must be off before this function returns, or the connection would go on writing to a
  // counter that no longer exists.
  sqlite3_trace_v2(session.Db().Handle(), 0, nullptr, nullptr);
  return count;
}

TEST_F(BrowseScriptsTest, MovesAskTheStoreOnlyForWhatTheyShow) {
  const std::string longSource(4000, 'x');
  // Sixty rows are meant to be more than a page holds, so that Page Down has rows left to fetch.
  for (int i = 0; i < 60; ++i) Script("s" + std::to_string(100 + i), 1000000, "", "", longSource);
  TBrowseScripts* list = OpenList();
  ASSERT_NE(list, nullptr);
  QWidget* view = list->List()->View();
  // The list reads through a session of its own, so the statements are counted there and not on
  // the store of the fixture.
  TStoreSession& session = list->Session();
  const auto rows = static_cast<int>(list->Scripts().Model()->PageRows());
  ASSERT_GE(rows, 3);
  struct Case {
    const char* name;
    Qt::Key key;
    int least;
    int most;
  };
  const Case cases[] = {
      {"down inside the page", Qt::Key_Down, 0, 0},
      {"up inside the page", Qt::Key_Up, 0, 0},
      // A page is one seek of the rows after the last one (a level per key column).
      {"page down", Qt::Key_PageDown, 1, 5},
      {"page up", Qt::Key_PageUp, 1, 5},
  };
  // This first step puts the highlight on the second row. The two cases that follow go to the
  // third and back to the second, which stays inside a page of at least three rows.
  QTest::keyClick(view, Qt::Key_Down);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the handling of the key itself is measured. Work that the list puts off until later
    // events is not part of the count.
    const int statements = StatementsDuring(session, [&] { QTest::keyClick(view, c.key); });
    EXPECT_GE(statements, c.least);
    EXPECT_LE(statements, c.most);
  }
  for (const TScriptsRecord& row : list->Scripts().Model()->Rows()) {
    // The flag tells that the source was shortened, so such a row must not be taken for the whole
    // script.
    EXPECT_TRUE(row.SourceCut);
    EXPECT_EQ(row.Source, "xxxxxxxxxxxxxxx") << "only the head the list shows is read";
  }
}

TEST_F(BrowseScriptsTest, ScrollThumbShowsWhereTheHighlightStandsInTheWholeList) {
  for (int i = 0; i < 200; ++i) Script("s" + std::to_string(1000 + i), 1000000, "", "");
  TBrowseScripts* list = OpenList();
  ASSERT_NE(list, nullptr);
  QScrollBar* bar = list->List()->ScrollBar();
  QWidget* view = list->List()->View();
  // The range is awaited because the rows are counted after the list has opened. Positions start
  // at 0, so 200 scripts end at 199.
  QTRY_COMPARE(bar->maximum(), 199);
  EXPECT_EQ(bar->value(), 0);
  QTest::keyClick(view, Qt::Key_Down);
  EXPECT_EQ(bar->value(), 1) << "a move inside the page moves the thumb at once";
  QTest::keyClick(view, Qt::Key_End);
  QTRY_COMPARE(bar->value(), 199);
  QTest::keyClick(view, Qt::Key_PageUp);
  // Page Up from the last row moves the thumb back by one page of rows. The page size depends on
  // the window, so it is read from the model.
  QTRY_COMPARE(bar->value(), 199 - static_cast<int>(list->Scripts().Model()->PageRows()));
  // Dragging the thumb to the middle and letting go highlights the row that stands there.
  bar->setSliderDown(true);
  bar->setSliderPosition(120);
  bar->setSliderDown(false);
  QTRY_COMPARE(std::string(ClipText(list->Highlighted()->Name)), std::string("s1120"));
  QTRY_COMPARE(bar->value(), 120);
}

// A library the program may only read (here a newer version's) is told once a run, and every
// script list greys out Insert, Change and Delete, on its buttons and on the toolbar, instead of
// opening a form that cannot be saved.
TEST_F(BrowseScriptsTest, ALibraryOpenForReadingOnlyTakesNoWritesAndIsToldOnce) {
  Script("kept", 1000000, "", "");
  {
    // The version number in the file is raised before any list opens it. The statement lives in a
    // block of its own, so it is gone by the time the lists read the file.
    TSqliteStmt newer(Store().Db(), "PRAGMA user_version = 7");
    ASSERT_EQ(newer.Step(), SQLITE_DONE);
  }
  TBrowseScripts* first = OpenList();
  TBrowseScripts* second = OpenList();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(MessageTitles(), std::vector<std::string>{"Newer File Version"}) << "told once a run";
  for (TBrowseScripts* list : {first, second}) {
    EXPECT_EQ(Page(list), "[kept]");
    for (const char* text : {"&Insert", "&Change", "&Delete"}) {
      QPushButton* b = Button(list, text);
      ASSERT_NE(b, nullptr) << text;
      EXPECT_FALSE(b->isEnabled()) << text;
    }
  }
  for (std::uint16_t command : {cmdInsert, cmdChange, cmdDelete}) {
    EXPECT_FALSE(Frame().ToolbarAction(command)->isEnabled()) << command;
    // The command is handed to the list directly, past the greyed button, so the list itself has
    // to refuse it.
    second->TakeCommand(command);
    Settle();
    EXPECT_EQ(Active<TUpdateScripts>(), nullptr) << "no form opens for " << command;
  }
  QTest::keyClick(second->List()->View(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(Active<TUpdateScripts>(), nullptr) << "nor for Enter on a row";
  // The refused commands and the Enter key add no message to the one told at the start.
  EXPECT_EQ(MessageTitles(), std::vector<std::string>{"Newer File Version"});
}

}  // namespace

}  // namespace zyn::test
