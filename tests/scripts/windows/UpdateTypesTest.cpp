// The type form: captions by request, field history, help, and failures of the store.
#include "WindowTestFixture.h"

#include "scripts/kit/ToolbarCommands.h"
#include "scripts/windows/BrowseTypes.h"
#include "scripts/windows/UpdateTypes.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <sqlite3.h>

namespace zyn::test {

namespace {

// Opens the type form in a live frame over scratch record files and checks what each way of ending
// it leaves in the store, the globals and the recorded messages. A test puts the record to edit in
// Globals().TYP, and queues answers to coming questions, before OpenForm or Save runs the step
// that needs them. OpenForm hands the request over through the globals, as a calling window does,
// and Save fills both fields and accepts. Results are then read back through Store(), a separate
// session on the same files, so they show what was written and not what the form remembers.
class UpdateTypesTest : public WindowTest {
protected:
  // Opens the form in the frame as the type list would.
  TUpdateTypes* OpenForm(TRequest request) {
    // The frame is started before the request is set, so its own start does not run with the
    // request meant for the form.
    Frame();
    Globals().PendingRequest = request;
    auto* form = new TUpdateTypes();
    // A form that ends in its start step was never presented, so no window owns it and it is
    // deleted here. Callers see this as nullptr.
    if (!form->Start()) {
      delete form;
      return nullptr;
    }
    Frame().Present(form);
    Settle();
    return form;
  }
  void Save(TUpdateTypes* form, const char* type, const char* extension) {
    form->TypeField()->setText(QString::fromUtf8(type));
    form->ExtensionField()->setText(QString::fromUtf8(extension));
    form->Accept();
    // A form that saved is deleted while events settle, so a caller that looks at it afterwards
    // must hold it in a QPointer.
    Settle();
  }
};

TEST_F(UpdateTypesTest, CaptionFollowsTheRequest) {
  const TTypesRecord batch = AddType("Batch", "BAT");
  struct Case {
    TRequest request;
    const char* caption;
  };
  const Case cases[] = {{InsertRecord, "Adding a Types Record"},
                        {ChangeRecord, "Changing a Types Record"},
                        {NoRequest, "Add New or Update Type"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // Set again in each round, so that every request starts from the same record whatever the
    // round before left in the globals.
    Globals().TYP = batch;
    TUpdateTypes* form = OpenForm(c.request);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(Globals().PendingRequest, NoRequest) << "the request is taken over";
    form->CancelButton()->click();
    Settle();
    EXPECT_EQ(Globals().LastResponse, RequestCancelled);
  }
}

TEST_F(UpdateTypesTest, PreviousValueRestoresWhatTheFormLastSaved) {
  TUpdateTypes* form = OpenForm(InsertRecord);
  ASSERT_NE(form, nullptr);
  // This ends the first form, so what the second one restores cannot come from its own fields.
  Save(form, "Perl", "PL");
  EXPECT_EQ(Globals().LastResponse, RequestCompleted);

  form = OpenForm(InsertRecord);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->TypeField()->text().isEmpty());
  form->TypeField()->setFocus();
  QTest::keyClick(form->TypeField(), Qt::Key_Apostrophe, Qt::ControlModifier);
  EXPECT_EQ(form->TypeField()->text(), QStringLiteral("Perl"));
  EXPECT_TRUE(form->ExtensionField()->text().isEmpty()) << "only the focused field";
  form->ExtensionField()->setFocus();
  // Lets the queued events of the focus move run before the toolbar button's state is read.
  Settle();
  ASSERT_TRUE(Frame().ToolbarAction(cmdPreviousValue)->isEnabled());
  Frame().ToolbarAction(cmdPreviousValue)->trigger();
  EXPECT_EQ(form->ExtensionField()->text(), QStringLiteral("PL"));
  form->CancelButton()->click();
  Settle();
}

TEST_F(UpdateTypesTest, HelpShowsTopicAndStartsTheHelpProgram) {
  TUpdateTypes* form = OpenForm(InsertRecord);
  ASSERT_NE(form, nullptr);
  form->ShowHelp();
  // Stops the test here when nothing was recorded, because the next lines index the first entry.
  ASSERT_EQ(helpShown_.size(), 1u);
  EXPECT_EQ(helpShown_[0].first, QStringLiteral("ZYNHELP.HLP"));
  EXPECT_EQ(helpShown_[0].second, QStringLiteral("~Update_Forms"));
  EXPECT_EQ(commandLines_, (std::vector<std::string>{"WINHLP32.EXE ZYNHELP.HLP"}));
  form->CancelButton()->click();
}

TEST_F(UpdateTypesTest, FieldsTakeNoMoreThanTheirWidth) {
  TUpdateTypes* form = OpenForm(InsertRecord);
  ASSERT_NE(form, nullptr);
  form->TypeField()->setFocus();
  // 26 letters are typed and the first 20 stay, a to t; below, six are typed for the extension and
  // four stay.
  QTest::keyClicks(form->TypeField(), QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
  form->ExtensionField()->setFocus();
  QTest::keyClicks(form->ExtensionField(), QStringLiteral("abcdef"));
  EXPECT_EQ(form->TypeField()->text(), QStringLiteral("abcdefghijklmnopqrst"));
  // The field is wide enough to show all of its 20 characters, capitals too.
  EXPECT_GE(form->TypeField()->width(), form->TypeField()->fontMetrics().horizontalAdvance(
                                            QStringLiteral("ABCDEFGHIJKLMNOPQRST")));
  EXPECT_GE(form->ExtensionField()->width(),
            form->ExtensionField()->fontMetrics().horizontalAdvance(QStringLiteral("HTML")));
  EXPECT_EQ(form->ExtensionField()->text(), QStringLiteral("abcd"));

  // Widths count characters: 22 snakes pasted keep 20 of them, each whole.
  QString snakes;
  // One snake is a single character but two QString units, so the 22 snakes are 44 units. A limit
  // counted in units would keep 10 snakes in the type field instead of 20.
  for (int i = 0; i < 22; ++i) snakes += QString::fromUtf8("\xF0\x9F\x90\x8D");
  QApplication::clipboard()->setText(snakes);
  form->TypeField()->setFocus();
  // The field is already full, so the paste has to replace its text; added to the end, it would
  // find no room.
  form->TypeField()->selectAll();
  form->TypeField()->paste();
  // 20 whole snakes are 40 units; for the extension below, 4 snakes are 8 units.
  EXPECT_EQ(form->TypeField()->text(), snakes.left(40));
  form->ExtensionField()->selectAll();
  form->ExtensionField()->paste();
  EXPECT_EQ(form->ExtensionField()->text(), snakes.left(8));
  form->Accept();
  Settle();
  TTypesRecord stored;
  // After the insert, Globals().TYP holds the saved record, and its Id finds the row in the store.
  ASSERT_TRUE(Store().FetchTypeById(Globals().TYP.Id, stored).Ok());
  EXPECT_EQ(std::string(ClipText(stored.Script_Type)), snakes.left(40).toStdString());
}

TEST_F(UpdateTypesTest, ChangeWithoutTransactionIsCancelledAndKeepsTheForm) {
  // Short waits let the blocked save give up quickly. They are set before AddType, because Store()
  // passes the configuration on when it makes its session.
  ProgramStoreConfig().transactionWaitMs = 50;
  ProgramStoreConfig().lockRecoveryMs = 50;
  const TTypesRecord batch = AddType("Batch", "BAT");
  // A script of the same type, watched because a changed extension of the type reaches its scripts
  // too.
  const TScriptsRecord script = AddScript("one", "Batch", "BAT");
  Globals().TYP = batch;
  QPointer<TUpdateTypes> form = OpenForm(ChangeRecord);
  ASSERT_FALSE(form.isNull());
  // Another writer holds the files.
  ASSERT_EQ(Store().Db().Exec("BEGIN IMMEDIATE"), 0);
  // The test's session holds SQLite's write lock, so the form cannot begin its transaction and
  // reports that instead of saving.
  Save(form, "Batch", "CMD");
  EXPECT_EQ(MessageTitles(), (std::vector<std::string>{"Transaction cancelled"}));
  EXPECT_FALSE(form->HasEnded());
  // Frees the write lock; without this the second Accept would be blocked like the first.
  ASSERT_EQ(Store().Db().Exec("ROLLBACK"), 0);
  TScriptsRecord now;
  ASSERT_TRUE(Store().FetchScript(script.Id, now).Ok());
  EXPECT_EQ(ClipText(now.Extension), "BAT") << "nothing changed";
  // Nothing is typed again: the form still holds CMD from the failed attempt.
  form->Accept();
  Settle();
  EXPECT_TRUE(form.isNull()) << "saved and closed";
  EXPECT_EQ(Globals().LastResponse, RequestCompleted);
  ASSERT_TRUE(Store().FetchScript(script.Id, now).Ok());
  // The save goes through to the script as well, whose extension goes from BAT to empty, not to
  // CMD.
  EXPECT_EQ(ClipText(now.Extension), "");
}

TEST_F(UpdateTypesTest, TypeWrittenByAnotherWindowMeanwhile) {
  struct Case {
    const char* name;
    bool deleteIt;
    TMessageButton answer;
    std::vector<std::string> titles;
    bool formEnded;
    const char* stored;  // the type's extension in the store afterwards, "" when gone
  };
  const Case cases[] = {
      {"changed, save again", false, mbYes, {"Record Update Error"}, true, "CMD"},
      {"changed, do not save", false, mbNo, {"Record Update Error"}, true, "OTH"},
      {"changed, back to the form", false, mbCancel, {"Record Update Error"}, false, "OTH"},
      {"deleted", true, mbOk, {"Record Retrieval Error"}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture lives through all rounds, so the messages of the round before would otherwise be
    // counted in this one.
    messages_.clear();
    TTypesRecord type = AddType(c.name, "BAT");
    Globals().TYP = type;
    // A form that ends is deleted with its window.
    QPointer<TUpdateTypes> form = OpenForm(ChangeRecord);
    ASSERT_FALSE(form.isNull());
    // The other writer acts only after the form has opened, so the form saves from a record that
    // is out of date.
    if (c.deleteIt) {
      ASSERT_TRUE(Store().DeleteType(type).Ok());
    } else {
      type.Extension = "OTH";
      ASSERT_TRUE(Store().UpdateType(type).Ok());
    }
    // One answer for the one expected question; an unused answer would stay queued and go to the
    // next round.
    Answer({c.answer});
    Save(form, c.name, "CMD");
    EXPECT_EQ(MessageTitles(), c.titles);
    if (!c.deleteIt && !messages_.empty()) {
      // One question whose buttons say what they do, and a hurried Enter goes back to the form.
      EXPECT_EQ(messages_[0].defaultButton, mbCancel);
      // Searching backwards from position 0 can match only at the start, so this checks how the
      // text begins.
      EXPECT_EQ(messages_[0].text.rfind("This record was changed elsewhere", 0), 0u)
          << messages_[0].text;
      EXPECT_EQ(messages_[0].text.find("save again"), std::string::npos) << messages_[0].text;
      EXPECT_EQ(messages_[0].buttonTexts, (std::vector<std::pair<TMessageButton, std::string>>{
                                              {mbYes, "&Overwrite"}, {mbNo, "&Keep Theirs"}}));
    }
    // An ended form counts whether it is already deleted or still waiting for that; the pointer is
    // tested first so that a deleted form is not called.
    EXPECT_EQ(form.isNull() || form->HasEnded(), c.formEnded);
    TTypesRecord stored;
    const bool found = Store().FetchTypeById(type.Id, stored).Ok();
    // A record that is not found becomes the empty string, which is what the deleted case expects.
    EXPECT_EQ(found ? std::string(ClipText(stored.Extension)) : std::string(), c.stored);
    // Only the case that goes back to the form leaves it open; it is cancelled so that the next
    // round starts without it.
    if (!form.isNull() && !form->HasEnded()) form->CancelButton()->click();
    Settle();
  }
}

TEST_F(UpdateTypesTest, DeleteRequestEndsWithoutShowingTheForm) {
  const TTypesRecord batch = AddType("Batch", "BAT");
  Globals().TYP = batch;
  // Queued before OpenForm, because the form asks for the confirmation within its start step.
  Answer({mbYes});
  EXPECT_EQ(OpenForm(DeleteRecord), nullptr);
  EXPECT_EQ(MessageTitles(), (std::vector<std::string>{"Confirm Delete"}));
  EXPECT_EQ(Globals().LastResponse, RequestCompleted);
  EXPECT_EQ(TypeCount(), 0);
}

// A type name another tool wrote wider than the form's field stays whole when the user changes
// only the extension.
TEST_F(UpdateTypesTest, AWideTypeNameTheUserDidNotTouchStaysWhole) {
  const TTypesRecord wide = AddType("Batch", "BAT");
  // Written by SQL, past the form and its limit: printf repeats T 25 times. There is no WHERE, as
  // the file holds just this one record.
  ASSERT_EQ(Store().Db().Exec("UPDATE types.types SET script_type = printf('%.*c', 25, 'T'), "
                              "version = version + 1"),
            SQLITE_OK);
  TTypesRecord stored;
  // Read again because the SQL changed both name and version; the record AddType returned is out
  // of date.
  ASSERT_TRUE(Store().FetchTypeById(wide.Id, stored).Ok());
  Globals().TYP = stored;
  TUpdateTypes* form = OpenForm(ChangeRecord);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->TypeField()->text().size(), 20) << "the field shows what it can";
  // Sets the one field directly, since Save would also write the type field and so count as
  // touching it.
  form->ExtensionField()->setText(QStringLiteral("CMD"));
  form->Accept();
  Settle();
  EXPECT_EQ(Globals().LastResponse, RequestCompleted);
  ASSERT_TRUE(Store().FetchTypeById(wide.Id, stored).Ok());
  // All 25 letters are still there, although the field held only 20 of them.
  EXPECT_EQ(stored.Script_Type, std::string(25, 'T'));
  EXPECT_EQ(stored.Extension, "CMD");
}

}  // namespace

}  // namespace zyn::test
