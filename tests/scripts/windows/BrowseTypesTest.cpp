// The type list driven as a user drives it: insert, change and delete through the form,
// the list refilled with the right type highlighted, the locator, and the "clear" rule.
#include "WindowTestFixture.h"
#include "tests/support/WithoutDacOverride.h"

#include "scripts/kit/BrowseList.h"
#include "scripts/kit/ToolbarCommands.h"
#include "scripts/windows/BrowseTypes.h"
#include "scripts/windows/UpdateTypes.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

namespace zyn::test {

namespace {

// Seeds types and scripts through the fixture, opens the type list from the menu and drives it and
// its form with key events, clicks or direct method calls. The outcome is then read back from
// several sides: the highlighted row, the stored records, the message boxes raised and the global
// LastResponse. Two orders matter throughout: a reply is set with Answer before the action that
// raises the question, and Settle runs after a form is opened or closed, before the active window
// is looked up again.
class BrowseTypesTest : public WindowTest {
protected:
  TBrowseTypes* OpenList() {
    Choose("Browse Script Types");
    // A non-fatal EXPECT is used below because the ASSERT macros return without a value and cannot
    // stand in a function that returns one. Callers about to use the pointer can assert on it
    // themselves.
    auto* list = Active<TBrowseTypes>();
    EXPECT_NE(list, nullptr);
    return list;
  }
  // Joins type and extension as in "Perl/PL". With no highlighted row it gives an empty string, so
  // a comparison fails with a readable message instead of dereferencing an empty optional.
  static std::string HighlightedType(const TBrowseTypes* list) {
    const std::optional<TTypesRecord> row = list->Highlighted();
    return row ? std::string(ClipText(row->Script_Type)) + "/" +
                     std::string(ClipText(row->Extension))
               : "";
  }
  static void Type(QLineEdit* field, const char* text) {
    field->setFocus();
    // Selecting everything makes the first key replace the old text. Without it, typing CMD into a
    // field holding BAT would add to the old value.
    field->selectAll();
    QTest::keyClicks(field, QString::fromUtf8(text));
  }
  // Compares the whole caption, mnemonic ampersand included, so "&Delete" is found but "Delete" is
  // not. A caption that matches no button gives null.
  static QPushButton* Button(QWidget* window, const char* text) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
      if (b->text() == QString::fromUtf8(text)) return b;
    return nullptr;
  }
  // Reads the script again by Id, because the record handed back by AddScript is a copy in memory
  // and would not show what the window later wrote to the store.
  TScriptsRecord ReadScript(const TScriptsRecord& script) {
    TScriptsRecord now;
    EXPECT_TRUE(Store().FetchScript(script.Id, now).Ok());
    return now;
  }
};

TEST_F(BrowseTypesTest, OpensWithItsCaptionTabAndButtons) {
  TBrowseTypes* list = OpenList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->windowTitle(), QStringLiteral("Browse Script Types"));
  for (const char* text : {"&Insert", "&Change", "&Delete", "Close", "Help"})
    EXPECT_NE(Button(list, text), nullptr) << text;
  EXPECT_EQ(list->HelpTopic(), QStringLiteral("~The_Browse_Boxes"));
  Button(list, "Help")->click();
  QTest::keyClick(list->List()->View(), Qt::Key_F1);
  // One entry is expected from the Help button and one from F1. The fatal assertion keeps the two
  // index accesses below within the vector.
  ASSERT_EQ(helpShown_.size(), 2u);
  EXPECT_EQ(helpShown_[0].second, QStringLiteral("~The_Browse_Boxes"));
  EXPECT_EQ(helpShown_[1].second, QStringLiteral("~The_Browse_Boxes"));
}

TEST_F(BrowseTypesTest, TabGoesThroughTheControlsInTheirVisibleOrder) {
  // A row is needed here: on an empty list Change and Delete are disabled, and Tab skips disabled
  // widgets.
  AddType("Batch", "BAT");
  TBrowseTypes* list = OpenList();
  ASSERT_NE(list, nullptr);
  list->List()->View()->setFocus();
  std::vector<std::string> visited;
  for (int i = 0; i < 5; ++i) {
    // The key goes to whichever widget has the focus now, since each Tab moves it on. A stop that
    // isn't a button is recorded as "?", so the final comparison shows where the order broke.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    const auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    visited.push_back(button != nullptr ? button->text().toStdString() : "?");
  }
  // The buttons below the list, left to right, then those at the bottom of the window.
  EXPECT_EQ(visited, (std::vector<std::string>{"&Insert", "&Change", "&Delete", "Close", "Help"}));
}

TEST_F(BrowseTypesTest, InsertChangeAndDeleteRefillTheList) {
  AddType("Awk", "AWK");
  AddType("Batch", "BAT");
  TBrowseTypes* list = OpenList();
  ASSERT_NE(list, nullptr);

  Button(list, "&Insert")->click();
  Settle();
  auto* form = Active<TUpdateTypes>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Adding a Types Record"));
  EXPECT_FALSE(list->isEnabled()) << "the list waits for its form";
  Type(form->TypeField(), "Perl");
  Type(form->ExtensionField(), "PL");
  QTest::keyClick(form->ExtensionField(), Qt::Key_Return);  // Enter is OK
  Settle();
  EXPECT_EQ(Active<TBrowseTypes>(), list);
  EXPECT_TRUE(list->isEnabled());
  // Awk and Batch were there first, so this proves the refill moved the highlight to the new
  // record instead of leaving it on the old row.
  EXPECT_EQ(HighlightedType(list), "Perl/PL");
  EXPECT_EQ(Globals().LastResponse, RequestCompleted);

  // Enter on the list is the default button, Change.
  QTest::keyClick(list->List()->View(), Qt::Key_Return);
  Settle();
  form = Active<TUpdateTypes>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Changing a Types Record"));
  EXPECT_EQ(form->TypeField()->text(), QStringLiteral("Perl"));
  // The new name changes the sort position as well as the text: Perl was at index 2, after Awk and
  // Batch, while Awk2 belongs at index 1. The highlight has to follow the record, not the row
  // number.
  Type(form->TypeField(), "Awk2");
  form->OkButton()->click();
  Settle();
  EXPECT_EQ(HighlightedType(list), "Awk2/PL");
  EXPECT_EQ(list->Model()->Highlight(), 1) << "Awk, Awk2, Batch in key order";

  Answer({mbYes});
  Button(list, "&Delete")->click();
  Settle();
  EXPECT_EQ(MessageTitles(), (std::vector<std::string>{"Confirm Delete"}));
  // Three rows less one. The list's rows and the stored count are checked separately, so a list
  // that drops the row without deleting the record fails too.
  EXPECT_EQ(list->Model()->Rows().size(), 2u);
  EXPECT_EQ(HighlightedType(list), "Batch/BAT") << "the row after the deleted one";
  EXPECT_EQ(TypeCount(), 2);
}

TEST_F(BrowseTypesTest, DeleteAnsweredNoKeepsTheType) {
  AddType("Batch", "BAT");
  TBrowseTypes* list = OpenList();
  Answer({mbNo});
  // Calls the method directly, without the button; the confirmation is still expected, so it
  // belongs to the delete itself.
  list->DeleteType();
  Settle();
  EXPECT_EQ(MessageTitles(), (std::vector<std::string>{"Confirm Delete"}));
  EXPECT_EQ(TypeCount(), 1);
  EXPECT_EQ(Globals().LastResponse, RequestCancelled);
}

TEST_F(BrowseTypesTest, CancelWritesNothing) {
  AddType("Batch", "BAT");
  TBrowseTypes* list = OpenList();
  list->InsertType();
  Settle();
  auto* form = Active<TUpdateTypes>();
  ASSERT_NE(form, nullptr);
  // Nothing typed: Escape cancels without a question.
  QTest::keyClick(form->TypeField(), Qt::Key_Escape);
  Settle();
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(Active<TBrowseTypes>(), list);
  EXPECT_EQ(TypeCount(), 1);
  EXPECT_EQ(Globals().LastResponse, RequestCancelled);
}

TEST_F(BrowseTypesTest, EscapeInAChangedFormAsksBeforeDiscarding) {
  AddType("Batch", "BAT");
  TBrowseTypes* list = OpenList();
  list->InsertType();
  Settle();
  auto* form = Active<TUpdateTypes>();
  ASSERT_NE(form, nullptr);
  // One edited field is enough to make the form count as changed, unlike the untouched form that
  // Escape closes silently.
  Type(form->TypeField(), "Perl");

  Answer({mbNo});
  QTest::keyClick(form->TypeField(), Qt::Key_Escape);
  Settle();
  // Fatal, because calling back() on an empty vector below would be undefined.
  ASSERT_EQ(MessageTitles(), std::vector<std::string>{"Discard Changes"});
  EXPECT_EQ(messages_.back().defaultButton, mbNo);
  ASSERT_EQ(Active<TUpdateTypes>(), form) << "No keeps the form open";
  EXPECT_EQ(form->TypeField()->text(), QStringLiteral("Perl"));

  Answer({mbYes});
  QTest::mouseClick(form->CancelButton(), Qt::LeftButton);
  Settle();
  // The count runs over the whole test: one question from Escape and one from the Cancel button,
  // so both ways out ask first.
  EXPECT_EQ(messages_.size(), 2u);
  EXPECT_EQ(Active<TBrowseTypes>(), list);
  EXPECT_EQ(TypeCount(), 1);
  EXPECT_EQ(Globals().LastResponse, RequestCancelled);
}

TEST_F(BrowseTypesTest, TheWindowHoldsEveryControlWhole) {
  TBrowseTypes* list = OpenList();
  ASSERT_NE(list, nullptr);
  auto* sub = qobject_cast<QMdiSubWindow*>(list->parentWidget());
  ASSERT_NE(sub, nullptr);
  // This rectangle is in the subwindow's own coordinates, so each button's origin is mapped into
  // the same system before the two are compared.
  const QRect inside = sub->contentsRect();
  for (const char* text : {"&Insert", "&Change", "&Delete", "Close", "Help"}) {
    SCOPED_TRACE(text);
    QPushButton* button = Button(list, text);
    ASSERT_NE(button, nullptr);
    const QRect placed(button->mapTo(sub, QPoint(0, 0)), button->size());
    EXPECT_TRUE(inside.contains(placed)) << placed.bottom() << " below " << inside.bottom();
    // A button squeezed flat would still lie inside the window, so its height is also held against
    // what its caption needs.
    EXPECT_GE(button->height(), button->sizeHint().height());
  }
}

TEST_F(BrowseTypesTest, AnEmptyListOffersNothingToChangeOrDelete) {
  TBrowseTypes* list = OpenList();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->InsertButton()->isEnabled());
  EXPECT_FALSE(list->ChangeButton()->isEnabled());
  EXPECT_FALSE(list->DeleteButton()->isEnabled());
  EXPECT_FALSE(Frame().ToolbarAction(cmdChange)->isEnabled());
  EXPECT_FALSE(Frame().ToolbarAction(cmdDelete)->isEnabled());
}

TEST_F(BrowseTypesTest, ATypesFileOpenForReadingOnlyIsToldOnceAndTakesNoWrites) {
  AddType("Batch", "BAT");
  // Permissions are checked when a file is opened, so a handle opened earlier would stay writable.
  // Closing first makes the list's own open meet the new mode.
  Store().Close(fiTypes);
  Store().Close(fiScripts);
  ASSERT_EQ(::chmod("TYPES.sqlite", 0444), 0);
  // A process running as root can bypass the mode bits, and 0444 would then refuse nothing. The
  // object stays in force until the test ends.
  TWithoutDacOverride unprivileged;
  TBrowseTypes* first = OpenList();
  TBrowseTypes* second = OpenList();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(MessageTitles(), std::vector<std::string>{"Access Denied"}) << "said once a run";
  for (TBrowseTypes* list : {first, second}) {
    // The row is still readable. An absent current row falls back to an empty record and fails the
    // comparison, and the first five characters are enough for "Batch" whatever padding follows.
    EXPECT_EQ(list->Model()->Current().value_or(TTypesRecord{}).Script_Type.substr(0, 5), "Batch");
    EXPECT_FALSE(list->InsertButton()->isEnabled());
    EXPECT_FALSE(list->ChangeButton()->isEnabled());
    EXPECT_FALSE(list->DeleteButton()->isEnabled());
  }
  EXPECT_FALSE(Frame().ToolbarAction(cmdInsert)->isEnabled());
  EXPECT_FALSE(Frame().ToolbarAction(cmdDelete)->isEnabled());
  // Restores owner write access, which the file's owner may do even while the file is read-only.
  ASSERT_EQ(::chmod("TYPES.sqlite", 0644), 0);
}

TEST_F(BrowseTypesTest, LocatorMovesToFirstTypeNotLess) {
  // The lower-case "cobol" matters: the C key sends a small c, and a case-sensitive search would
  // pass Cmd and stop at cobol.
  for (const char* name : {"Awk", "Batch", "Cmd", "cobol", "Perl"}) AddType(name, "X");
  TBrowseTypes* list = OpenList();
  struct Case {
    Qt::Key key;
    const char* type;
  };
  // B after P checks that a key can move the highlight back up. Nothing sorts at or after Z, so
  // that key ends on the last row, Perl.
  const Case cases[] = {
      {Qt::Key_C, "Cmd/X"}, {Qt::Key_P, "Perl/X"}, {Qt::Key_B, "Batch/X"}, {Qt::Key_Z, "Perl/X"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    QTest::keyClick(list->List()->View(), c.key);
    EXPECT_EQ(HighlightedType(list), c.type);
  }
}

TEST_F(BrowseTypesTest, ChangingOrDeletingATypeClearsItsScripts) {
  AddType("Batch", "BAT");
  AddType("Perl", "PL");
  // The second script spells its type "batch" and must be cleared with the others, so scripts are
  // matched to their type without regard to case.
  const std::vector<TScriptsRecord> batch = {AddScript("one", "Batch", "BAT"),
                                             AddScript("two", "batch", "BAT"),
                                             AddScript("three", "Batch", "BAT")};
  const TScriptsRecord perl = AddScript("four", "Perl", "PL");
  TBrowseTypes* list = OpenList();

  // Only the extension changes, from BAT to CMD: the scripts are cleared, not moved along.
  list->ChangeType();
  Settle();
  auto* form = Active<TUpdateTypes>();
  ASSERT_NE(form, nullptr);
  Type(form->ExtensionField(), "CMD");
  form->Accept();
  Settle();
  EXPECT_EQ(HighlightedType(list), "Batch/CMD");
  for (const TScriptsRecord& s : batch) {
    const TScriptsRecord now = ReadScript(s);
    EXPECT_EQ(ClipText(now.Script_Type), "");
    EXPECT_EQ(ClipText(now.Extension), "");
  }
  // The control: a script of another type keeps its value when Batch changes.
  EXPECT_EQ(ClipText(ReadScript(perl).Script_Type), "Perl");

  // DeleteType works on the highlighted row, which is still Batch/CMD, so the locator moves to
  // Perl first.
  QTest::keyClick(list->List()->View(), Qt::Key_P);
  Answer({mbYes});
  list->DeleteType();
  Settle();
  EXPECT_EQ(TypeCount(), 1);
  EXPECT_EQ(ClipText(ReadScript(perl).Script_Type), "");
  EXPECT_EQ(ClipText(ReadScript(perl).Extension), "");
  EXPECT_EQ(ScriptCount(), 4) << "scripts are never deleted with their type";
}

TEST_F(BrowseTypesTest, ToolbarMoveInTheFormSavesAndGoesOn) {
  for (const char* name : {"A", "B", "C"}) AddType(name, "X");
  TBrowseTypes* list = OpenList();
  list->ChangeType();
  Settle();
  auto* form = Active<TUpdateTypes>();
  ASSERT_NE(form, nullptr);
  Type(form->ExtensionField(), "Y");
  // A QPointer turns null when its object is destroyed. The plain form pointer would dangle after
  // the move and could not be tested.
  const QPointer<TUpdateTypes> first = form;
  Frame().ToolbarAction(cmdNextRecord)->trigger();
  Settle();
  EXPECT_TRUE(first.isNull()) << "the first form has closed";
  auto* next = Active<TUpdateTypes>();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->TypeField()->text(), QStringLiteral("B"));
  // Looks the record up with the edited extension, A with Y instead of the seeded X, so finding it
  // shows the edit reached the store.
  TTypesRecord a;
  a.Script_Type = "A";
  a.Extension = "Y";
  EXPECT_TRUE(Store().FetchType(a).Ok()) << "the first form saved before moving on";
  next->CancelButton()->click();
  Settle();
  // The list opened the form on A but ends on B, the record the form had moved to, even though
  // that second form was cancelled.
  EXPECT_EQ(HighlightedType(list), "B/X");
}

TEST_F(BrowseTypesTest, RecordGoneBeforeChangeIsReported) {
  const TTypesRecord batch = AddType("Batch", "BAT");
  TBrowseTypes* list = OpenList();
  // Deletes the record behind the open list, which still shows the row it loaded earlier.
  // ChangeType must notice when it fetches the record, report it and open no form.
  ASSERT_TRUE(Store().DeleteType(batch).Ok());
  list->ChangeType();
  Settle();
  EXPECT_EQ(MessageTitles(), (std::vector<std::string>{"Record Retrieval Error"}));
  EXPECT_EQ(Active<TBrowseTypes>(), list);
  EXPECT_EQ(Globals().LastResponse, RequestCancelled);
}

}  // namespace

}  // namespace zyn::test
