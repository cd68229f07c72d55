// The script form: captions, the type lookups through SelectTypes, revision and date entry,
// the source box's limit, the field history, asking before changes are dropped, records
// written or deleted by others meanwhile, and the variant for imported sources.
#include "WindowTestFixture.h"

#include "scripts/kit/BrowseList.h"
#include "scripts/kit/ToolbarCommands.h"
#include "scripts/windows/SelectTypes.h"
#include "scripts/windows/SourceBox.h"
#include "scripts/windows/UpdateScripts.h"
#include "tests/scripts/store/FileDamage.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>

namespace zyn::test {

namespace {

// Holds the steps the tests below share: open a form the way a list does, put records in the
// store, type as a user would. The tests then compare three things: the form's fields, the titles
// of the messages it raised, and the record read back from the store. Answers to message boxes are
// queued with Answer before the click or key that raises the question.
class UpdateScriptsTest : public WindowTest {
protected:
  // Opens the form in the frame as a script list would.
  TUpdateScripts* OpenForm(TRequest request, TUpdateScripts* form = nullptr) {
    Frame();
    // The request has to be in place before Start. A form passed in by the caller was constructed
    // before this line runs, so what depends on the request, such as the caption, cannot come from
    // its constructor. For a change or a delete the caller also fills Globals().SCR first.
    Globals().PendingRequest = request;
    if (form == nullptr) form = new TUpdateScripts();
    // A false Start means there is nothing to show: a delete that has already run or been
    // declined, a record that is gone, or an import without a source. The form was never
    // presented, so it is deleted here and the caller gets null.
    if (!form->Start()) {
      delete form;
      return nullptr;
    }
    // From here on no test deletes the form; it is closed through its buttons or EndWith. After it
    // has closed, the returned pointer must not be used again.
    Frame().Present(form);
    Settle();
    return form;
  }
  TScriptsRecord Script(const std::string& name, const std::string& source = "") {
    TScriptsRecord rec;
    rec.Name = name;
    // Revisions are one number with three digits to each of the lower groups, so this one reads
    // 1.000.000 in the form.
    rec.Revision = 1000000;
    rec.Source = source;
    EXPECT_TRUE(Store().AddScript(rec).Ok());
    // The record is returned after the store has had it, because callers use its Id to read the
    // row back or to open the form on it.
    return rec;
  }
  TScriptsRecord Read(TRowId id) {
    TScriptsRecord rec;
    EXPECT_TRUE(Store().FetchScript(id, rec).Ok());
    return rec;
  }
  static void Tab(int times = 1) {
    // The focused widget is asked for anew on each turn, since every Tab may have moved the focus
    // to another field.
    for (int i = 0; i < times; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Settle();
  }
  static void Retype(QLineEdit* field, const char* text) {
    field->setFocus();
    // Selecting everything makes the first typed character replace the old text. An empty text
    // sends no keys at all, so the field then keeps what it held.
    field->selectAll();
    QTest::keyClicks(field, QString::fromUtf8(text));
  }
};

TEST_F(UpdateScriptsTest, AnExtensionOfNoScriptTypeIsAskedAboutBeforeItIsStored) {
  AddType("Batch", "BAT");
  struct Case {
    const char* name;
    const char* type;
    const char* extension;
    TMessageButton answer;  // to the question, when there is one
    bool asked;
    bool saved;
  };
  // The pair counts, not the name alone: Batch exists with BAT, so Batch with CMD is still asked
  // about. A form with both fields blank is saved without a question.
  const Case cases[] = {
      {"no type at all", "", "", mbNo, false, true},
      {"a script type's", "Batch", "BAT", mbNo, false, true},
      {"blank type, unknown extension, No", "", "XYZ", mbNo, true, false},
      {"blank type, unknown extension, Yes", "", "XYZ", mbYes, true, true},
      {"a type's name with another extension", "Batch", "CMD", mbNo, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages_.clear();
    // Rows that are saved stay in the store for the later rows, so each row compares against its
    // own starting count.
    const std::int64_t before = ScriptCount();
    TUpdateScripts* form = OpenForm(InsertRecord);
    ASSERT_NE(form, nullptr);
    Retype(form->NameField(), c.name);
    // setText fills both fields without giving them the focus. Entering the type field with Tab
    // can open SelectTypes, which would get in the way of the question raised by OK.
    form->TypeField()->setText(QString::fromUtf8(c.type));
    form->ExtensionField()->setText(QString::fromUtf8(c.extension));
    Answer({c.answer});
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    Settle();
    // The titles are compared before the Cancel below, because cancelling a form with typed
    // changes raises a question of its own.
    EXPECT_EQ(MessageTitles(), c.asked ? std::vector<std::string>{"Unknown Script Type"}
                                       : std::vector<std::string>{});
    EXPECT_EQ(ScriptCount(), before + (c.saved ? 1 : 0));
    if (!c.saved) {
      EXPECT_FALSE(form->HasEnded()) << "back to the form";
      form->CancelButton()->click();
      Settle();
    }
    // A row that raises no question leaves its answer in the queue, where the next row's question
    // would take it instead of its own.
    answers_.clear();
  }
}

TEST_F(UpdateScriptsTest, CtrlTabAndCtrlPageKeysSwitchTheTabsFromAnyField) {
  TUpdateScripts* form = OpenForm(InsertRecord);
  ASSERT_NE(form, nullptr);
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int tab;  // shown afterwards
  };
  // The rows run on one form and each starts from the tab the row before left, so their order
  // matters: 0 to 1, round to 0, back round to 1, then 0 and 1 again. Qt reports Tab with Shift
  // held as Key_Backtab, hence that key in the third row.
  const Case cases[] = {
      {"Ctrl+Tab to the next", Qt::Key_Tab, Qt::ControlModifier, 1},
      {"Ctrl+Tab round to the first", Qt::Key_Tab, Qt::ControlModifier, 0},
      {"Ctrl+Shift+Tab back", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
      {"Ctrl+PageUp back", Qt::Key_PageUp, Qt::ControlModifier, 0},
      {"Ctrl+PageDown on", Qt::Key_PageDown, Qt::ControlModifier, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // From a field of the tab shown: the key must not stay in the field.
    QWidget* field = form->Tabs()->currentIndex() == 0 ? static_cast<QWidget*>(form->NameField())
                                                       : form->Tabs()->currentWidget();
    field->setFocus();
    // The key goes to whichever widget really has the focus, as a real key press would, and not to
    // the one that was asked to take it.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, c.key, c.modifiers);
    Settle();
    EXPECT_EQ(form->Tabs()->currentIndex(), c.tab);
  }
}

TEST_F(UpdateScriptsTest, CaptionsFollowTheRequestAndTheKindOfForm) {
  const TScriptsRecord s = Script("one");
  struct Case {
    const char* name;
    TRequest request;
    bool fill;
    const char* caption;
  };
  const Case cases[] = {
      {"script form, insert", InsertRecord, false, "Adding a Scripts Record"},
      {"script form, change", ChangeRecord, false, "Changing a Scripts Record"},
      {"script form, no request", NoRequest, false, "Enter New, or Update Existing Script"},
      {"import form, insert", InsertRecord, true, "Enter New Script"},
      {"import form, change", ChangeRecord, true, "Changing a Scripts Record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The change rows open this record. It is set again for each row so that nothing an earlier
    // form left in the shared buffer carries over.
    Globals().SCR = s;
    // The import form gets its source from the function it is given. A fixed text stands in for a
    // file the user would choose, so that Start succeeds and the form is shown.
    TUpdateScripts* form = OpenForm(c.request, c.fill ? new TFillScript([](TProcedureWindow&) {
                                      return std::optional<std::string>("imported");
                                    })
                                                      : nullptr);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(form->Procedure(),
              c.fill ? QStringLiteral("FillScript") : QStringLiteral("UpdateScripts"));
    EXPECT_EQ(form->Tabs()->count(), c.fill ? 1 : 2) << "the import form has its source on General";
    form->CancelButton()->click();
    Settle();
  }
}

TEST_F(UpdateScriptsTest, TabbingIntoScriptTypeWithNoBlankTypeOpensSelectTypes) {
  AddType("Awk", "AWK");
  AddType("Batch", "BAT");
  TUpdateScripts* form = OpenForm(InsertRecord);
  ASSERT_NE(form, nullptr);
  // The script type is the field after the date, so one Tab from here enters it and starts the
  // lookup.
  form->DateField()->setFocus();
  Tab();
  auto* select = Active<TSelectTypes>();
  ASSERT_NE(select, nullptr) << "no type has a blank name";
  // B moves the list from Awk to Batch and Return chooses it. The choice must fill both the type
  // and the extension, as the pair is what names a type.
  QTest::keyClick(select->List()->View(), Qt::Key_B);
  QTest::keyClick(select->List()->View(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(Active<TUpdateScripts>(), form);
  EXPECT_EQ(form->TypeField()->text(), QStringLiteral("Batch"));
  EXPECT_EQ(form->ExtensionField()->text(), QStringLiteral("BAT"));
  EXPECT_EQ(QApplication::focusWidget(), form->ExtensionField()) << "the focus moves on";
  // Coming back to an existing type looks it up and moves on without asking again.
  form->DateField()->setFocus();
  // The type field now holds Batch, which exists, so the same step that opened the list above
  // passes straight through to the extension.
  Tab();
  EXPECT_EQ(Active<TUpdateScripts>(), form);
  EXPECT_EQ(QApplication::focusWidget(), form->ExtensionField());
  // The name was never typed; a script with a blank name is stored all the same, and SCR then
  // carries the Id of the new row.
  form->OkButton()->click();
  Settle();
  const TScriptsRecord saved = Read(Globals().SCR.Id);
  EXPECT_EQ(saved.Script_Type, "Batch");
  EXPECT_EQ(saved.Extension, "BAT");
}

TEST_F(UpdateScriptsTest, CancellingSelectTypesStillCopiesTheBuffer) {
  AddType("Batch", "BAT");
  // The shared type buffer is filled before the form opens, so that it holds an extension while
  // the form's own type is still blank.
  Globals().TYP.Script_Type = "Batch";  // the last choice of the list, say
  Globals().TYP.Extension = "BAT";
  TUpdateScripts* form = OpenForm(InsertRecord);
  ASSERT_NE(form, nullptr);
  form->DateField()->setFocus();
  Tab();
  // The blank type and BAT are no type: SelectTypes opens; closing it chooses nothing.
  auto* select = Active<TSelectTypes>();
  ASSERT_NE(select, nullptr);
  select->CloseButton()->click();
  Settle();
  // The two fields part here: the type stays blank because nothing was chosen, while the extension
  // is taken from the buffer even though the list was cancelled. The focus moves on as it does
  // after a choice.
  EXPECT_EQ(form->TypeField()->text(), QString());
  EXPECT_EQ(form->ExtensionField()->text(), QStringLiteral("BAT"));
  EXPECT_EQ(QApplication::focusWidget(), form->ExtensionField());
}

TEST_F(UpdateScriptsTest, UnknownExtensionCancelledKeepsTheFocusAndTheTypedValue) {
  AddType("Batch", "BAT");
  // Two types now share the name Batch and differ in their extension. The buffer holds the CMD
  // one, so the blank type is looked up together with CMD.
  Globals().TYP = AddType("Batch", "CMD");
  TUpdateScripts* form = OpenForm(InsertRecord);
  ASSERT_NE(form, nullptr);
  form->DateField()->setFocus();
  Tab();  // blank/CMD is no type
  ASSERT_NE(Active<TSelectTypes>(), nullptr);
  // Either row will do, as both are named Batch; what follows needs only that name in the type
  // field.
  QTest::keyClick(Active<TSelectTypes>()->List()->View(), Qt::Key_Return);
  Settle();
  ASSERT_EQ(QApplication::focusWidget(), form->ExtensionField());
  form->ExtensionField()->selectAll();
  QTest::keyClicks(form->ExtensionField(), QStringLiteral("ZZZ"));
  Tab();
  auto* select = Active<TSelectTypes>();
  ASSERT_NE(select, nullptr) << "Batch/ZZZ is no type";
  select->CloseButton()->click();
  Settle();
  // Leaving the extension differs from leaving the type: here a cancelled list holds the focus in
  // the field and keeps the unknown text, so the user can correct it.
  EXPECT_EQ(QApplication::focusWidget(), form->ExtensionField());
  EXPECT_EQ(form->ExtensionField()->text(), QStringLiteral("ZZZ"));
  // A known pair is taken as it is.
  Retype(form->ExtensionField(), "cmd");
  Tab();
  // The lookup ignores case, so cmd finds the type stored as CMD. The typed text is left as it is
  // and not rewritten in the type's spelling.
  EXPECT_EQ(Active<TUpdateScripts>(), form);
  EXPECT_EQ(form->ExtensionField()->text(), QStringLiteral("cmd"));
}

TEST_F(UpdateScriptsTest, RevisionAndDateAreStoredAsReadOrRefusedWithTheFocusKept) {
  struct Case {
    const char* name;
    const char* revision;
    const char* date;
    const char* refused;  // message title, or nullptr when saved
    std::int32_t storedRevision;
    const char* shownRevision;
    const char* shownDate;
  };
  // Dotted parts are read from the left as millions, thousands and units: 1.2.3 is 1,000,000 +
  // 2,000 + 3 = 1002003, and 0.1 is 1,000 with the last part missing. Digits without dots are the
  // whole number. 9,999,999,999 is past 2,147,483,647, the most the stored 32-bit value can hold.
  // A refused row has no shown values, since nothing is reopened.
  const Case cases[] = {
      {"grouped", "1.002.003", "12/14/1999", nullptr, 1002003, "1.002.003", "12/14/1999"},
      {"plain digits", "1002003", "12/14/99", nullptr, 1002003, "1.002.003", "12/14/1999"},
      {"blank", "", "", nullptr, 0, "0.000.000", ""},
      {"short parts", "1.2.3", "12/14/1999", nullptr, 1002003, "1.002.003", "12/14/1999"},
      {"minor only", "0.1", "12/14/1999", nullptr, 1000, "0.001.000", "12/14/1999"},
      {"letters", "abc", "12/14/1999", "Invalid Revision", 0, nullptr, nullptr},
      {"too large", "9.999.999.999", "12/14/1999", "Invalid Revision", 0, nullptr, nullptr},
      {"no such day", "1", "02/30/2000", "Invalid Date", 0, nullptr, nullptr},
      {"not a date", "1", "tomorrow", "Invalid Date", 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages_.clear();
    const std::int64_t before = ScriptCount();
    TUpdateScripts* form = OpenForm(InsertRecord);
    ASSERT_NE(form, nullptr);
    Retype(form->NameField(), c.name);
    Retype(form->RevisionField(), c.revision);
    Retype(form->DateField(), c.date);
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    Settle();
    if (c.refused != nullptr) {
      EXPECT_EQ(MessageTitles(), (std::vector<std::string>{c.refused}));
      EXPECT_EQ(Active<TUpdateScripts>(), form) << "the form stays";
      // The message title tells which field was at fault, and that field must have the focus back
      // so the user can retype it at once.
      QLineEdit* field =
          std::string(c.refused) == "Invalid Date" ? form->DateField() : form->RevisionField();
      EXPECT_EQ(QApplication::focusWidget(), field);
      EXPECT_EQ(ScriptCount(), before) << "nothing is stored";
      // The refused form still holds typed changes, so Cancel will ask whether to drop them; Yes
      // lets it close before the next row.
      Answer({mbYes});
      form->CancelButton()->click();
      Settle();
      continue;
    }
    EXPECT_TRUE(messages_.empty());
    const TScriptsRecord saved = Read(Globals().SCR.Id);
    EXPECT_EQ(saved.Revision, c.storedRevision);
    // A second form is opened on the saved record, because the text shown there is rebuilt from
    // the stored number and date and not left over from what was typed. This is how 12/14/99 is
    // seen to come back as 12/14/1999.
    Globals().SCR = saved;
    form = OpenForm(ChangeRecord);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->RevisionField()->text(), QString::fromUtf8(c.shownRevision));
    EXPECT_EQ(form->DateField()->text(), QString::fromUtf8(c.shownDate));
    form->CancelButton()->click();
    Settle();
  }
}

TEST_F(UpdateScriptsTest, SourceBeyondItsLimitIsRefusedWhole) {
  TUpdateScripts* form = OpenForm(InsertRecord);
  ASSERT_NE(form, nullptr);
  form->Tabs()->setCurrentIndex(1);
  TSourceBox* box = form->SourceBox();
  box->setFocus();
  struct Case {
    const char* name;
    QString text;
    bool taken;
  };
  // Line ends count as the two characters they are stored as.
  QString lines;
  // Each line is four characters here but five when stored with CR and LF, so 16,000 lines make
  // 80,000. The text itself is just 64,000 long, and a check of its plain length would let it
  // through.
  for (int i = 0; i < 16000; ++i) lines += QStringLiteral("abc\n");  // 80,000 when stored
  // The emoji row is 128,000 UTF-16 units in Qt but 64,000 characters, and it is taken, so the
  // limit counts whole characters. It comes last because the steps after the loop need a full box.
  const Case cases[] = {
      {"64,001 characters", QString(64001, QLatin1Char('a')), false},
      {"lines that are 80,000 stored", lines, false},
      {"64,000 emoji (surrogate pairs)", QString(QStringLiteral("😀")).repeated(64000), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages_.clear();
    // With everything selected the paste replaces the contents, so each row is measured by itself
    // and not added to the one before.
    box->selectAll();
    QApplication::clipboard()->setText(c.text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    if (c.taken) {
      EXPECT_TRUE(messages_.empty());
      EXPECT_EQ(box->StoredLength(), 64000u);
    } else {
      EXPECT_EQ(MessageTitles(), (std::vector<std::string>{"Script Source"}));
      EXPECT_EQ(box->toPlainText(), QString()) << "nothing is cut in";
    }
  }
  // Full: one more typed character is refused too.
  messages_.clear();
  // The cursor goes to the end with nothing selected; a typed character that replaced a selection
  // would not make the text longer.
  QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_A);
  EXPECT_EQ(MessageTitles(), (std::vector<std::string>{"Script Source"}));
  EXPECT_EQ(box->StoredLength(), 64000u);
  Retype(form->NameField(), "full");
  form->OkButton()->click();
  Settle();
  const TScriptsRecord saved = Read(Globals().SCR.Id);
  EXPECT_EQ(saved.Source, QString(QStringLiteral("😀")).repeated(64000).toStdString());
}

TEST_F(UpdateScriptsTest, CancelAsksBeforeDroppingChanges) {
  // The stored CR LF reaches the box as a single line end. The first Cancel below must not take
  // that difference for a change made by the user.
  const TScriptsRecord s = Script("kept", "line 1\r\nline 2");
  Globals().SCR = s;
  TUpdateScripts* form = OpenForm(ChangeRecord);
  ASSERT_NE(form, nullptr);
  form->CancelButton()->click();
  Settle();
  EXPECT_TRUE(messages_.empty()) << "nothing changed: no question";
  EXPECT_EQ(Globals().LastResponse, RequestCancelled);

  form = OpenForm(ChangeRecord);
  ASSERT_NE(form, nullptr);
  Retype(form->DescriptionField(), "changed");
  Answer({mbNo});
  // Escape takes the same way out as the Cancel button, including the question.
  QTest::keyClick(form->DescriptionField(), Qt::Key_Escape);
  Settle();
  EXPECT_EQ(MessageTitles(), (std::vector<std::string>{"Discard Changes"}));
  ASSERT_EQ(Active<TUpdateScripts>(), form) << "No keeps the form with its changes";
  EXPECT_EQ(form->DescriptionField()->text(), QStringLiteral("changed"));
  Answer({mbYes});
  form->CancelButton()->click();
  Settle();
  EXPECT_EQ(Active<TUpdateScripts>(), nullptr);
  EXPECT_EQ(Globals().LastResponse, RequestCancelled);
  EXPECT_EQ(Read(s.Id).Description, "");
}

TEST_F(UpdateScriptsTest, ScriptWrittenOrDeletedByAnotherWindowMeanwhile) {
  TScriptsRecord s = Script("shared", "theirs");
  Globals().SCR = s;
  TUpdateScripts* form = OpenForm(ChangeRecord);
  ASSERT_NE(form, nullptr);
  // The other window is played by writing a fresh copy straight to the store. The open form still
  // holds the record as it was before that write, which is what its save must notice.
  TScriptsRecord theirs = Read(s.Id);
  theirs.Description = "written by the other window";
  ASSERT_TRUE(Store().UpdateScript(theirs).Ok());
  Retype(form->DescriptionField(), "mine");
  // One answer for each of the two OK clicks below: Cancel goes back to the form, and No on the
  // second try gives up the changes and leaves the other window's text in place.
  Answer({mbCancel, mbNo});
  form->OkButton()->click();
  Settle();
  EXPECT_EQ(MessageTitles(), (std::vector<std::string>{"Record Update Error"}));
  ASSERT_EQ(Active<TUpdateScripts>(), form) << "Cancel returns to the form";
  form->OkButton()->click();
  Settle();
  EXPECT_EQ(Active<TUpdateScripts>(), nullptr) << "No closes without saving";
  EXPECT_EQ(Read(s.Id).Description, "written by the other window");
  EXPECT_EQ(Globals().LastResponse, RequestCancelled);

  messages_.clear();
  // The record is read again so that the form starts from the current row; the deletion is then
  // the one thing that can stop its save.
  Globals().SCR = Read(s.Id);
  form = OpenForm(ChangeRecord);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(Store().DeleteScript(Read(s.Id)).Ok());
  Retype(form->DescriptionField(), "too late");
  form->OkButton()->click();
  Settle();
  // With the row gone there is nothing to choose: the message is told and the form closes by
  // itself, without using a queued answer.
  EXPECT_EQ(MessageTitles(), (std::vector<std::string>{"Record Retrieval Error"}));
  EXPECT_EQ(Active<TUpdateScripts>(), nullptr);
  EXPECT_EQ(ScriptCount(), 0) << "a deleted script is not written back";

  messages_.clear();
  // SCR still holds the deleted record, yet Start fails, so the form reads the row from the store
  // and does not rely on the buffer.
  EXPECT_EQ(OpenForm(ChangeRecord), nullptr) << "gone before the form read it";
  EXPECT_EQ(MessageTitles(), (std::vector<std::string>{"Record Retrieval Error"}));
  EXPECT_EQ(Globals().LastResponse, RequestCancelled);
}

TEST_F(UpdateScriptsTest, DamagedFileIsToldWithTheKeyRebuildOffered) {
  const TScriptsRecord s = Script("damaged", "source");
  Globals().SCR = s;
  TUpdateScripts* form = OpenForm(ChangeRecord);
  ASSERT_NE(form, nullptr);
  // The name key's only page turns to zeros while the form is open.
  const std::vector<int> key = TreePages("SCRIPTS.sqlite", "scripts_by_name", false);
  // With one script the key fits on a single page, so overwriting that page destroys the whole key
  // while the table's rows stay readable.
  ASSERT_EQ(key.size(), 1u);
  OverwritePage("SCRIPTS.sqlite", 0, key.front());
  Retype(form->DescriptionField(), "mine");
  // SQLite answers this check with the single row "ok" when it finds nothing wrong, and otherwise
  // with rows describing the damage, so the first row is enough to tell the two apart.
  auto integrity = [&] {
    TSqliteStmt check(Store().Db(), "PRAGMA integrity_check");
    return check.Step() == SQLITE_ROW ? check.ColumnText(0) : std::string("no answer");
  };
  Answer({mbNo});
  form->OkButton()->click();
  Settle();
  EXPECT_EQ(MessageTitles(), (std::vector<std::string>{"Damaged File"}));
  ASSERT_EQ(Active<TUpdateScripts>(), form) << "back to the form, nothing saved";
  EXPECT_NE(integrity(), "ok") << "No leaves the file as it is";

  messages_.clear();
  // Yes repairs the file but does not repeat the save. The form stays open with the typed text,
  // and it takes the third OK below to write it.
  Answer({mbYes});
  form->OkButton()->click();
  Settle();
  EXPECT_EQ(MessageTitles(), (std::vector<std::string>{"Damaged File"}));
  EXPECT_EQ(integrity(), "ok") << "Yes rebuilt the keys";
  ASSERT_EQ(Active<TUpdateScripts>(), form);
  EXPECT_EQ(Read(s.Id).Description, "") << "the failed save wrote nothing";

  messages_.clear();
  form->OkButton()->click();
  Settle();
  EXPECT_TRUE(MessageTitles().empty());
  EXPECT_EQ(Active<TUpdateScripts>(), nullptr) << "saved and closed";
  EXPECT_EQ(Read(s.Id).Description, "mine");
}

TEST_F(UpdateScriptsTest, PreviousValueRestoresWhatTheFormLastSaved) {
  TUpdateScripts* form = OpenForm(InsertRecord);
  ASSERT_NE(form, nullptr);
  Retype(form->NameField(), "first");
  Retype(form->RevisionField(), "2.000.001");
  form->Tabs()->setCurrentIndex(1);
  form->SourceBox()->setFocus();
  QTest::keyClicks(form->SourceBox(), QStringLiteral("echo"));
  form->OkButton()->click();
  Settle();

  form = OpenForm(InsertRecord);
  ASSERT_NE(form, nullptr);
  form->NameField()->setFocus();
  // Ctrl with the apostrophe brings back the focused field's value from the last saved form. The
  // revision below is restored through the frame's command instead, which must reach the same
  // field memory by way of the focus.
  QTest::keyClick(form->NameField(), Qt::Key_Apostrophe, Qt::ControlModifier);
  EXPECT_EQ(form->NameField()->text(), QStringLiteral("first"));
  form->RevisionField()->setFocus();
  ASSERT_TRUE(Frame().ForwardCommand(cmdPreviousValue));
  EXPECT_EQ(form->RevisionField()->text(), QStringLiteral("2.000.001"));
  form->Tabs()->setCurrentIndex(1);
  form->SourceBox()->setFocus();
  QTest::keyClick(form->SourceBox(), Qt::Key_Apostrophe, Qt::ControlModifier);
  EXPECT_EQ(form->SourceBox()->toPlainText(), QStringLiteral("echo"));
  // The import form keeps a memory of its own.
  Answer({mbYes});
  // The restored values differ from those of an empty new record, so closing this form may ask
  // first; the Yes queued above covers that.
  form->CancelButton()->click();
  Settle();
  form =
      OpenForm(InsertRecord,
               new TFillScript([](TProcedureWindow&) { return std::optional<std::string>("x"); }));
  ASSERT_NE(form, nullptr);
  form->NameField()->setFocus();
  QTest::keyClick(form->NameField(), Qt::Key_Apostrophe, Qt::ControlModifier);
  // The script form saved "first" as its name, but none of that is offered here.
  EXPECT_EQ(form->NameField()->text(), QString());
}

TEST_F(UpdateScriptsTest, ImportFormClosesAtOnceWithoutASourceAndSavesTheImportedOne) {
  int imports = 0;
  auto nothing = [&](TProcedureWindow&) {
    // The counter shows that the import is asked for once and not tried again. The function
    // returns an empty optional, which means no source, as opposed to a source that is an empty
    // string.
    ++imports;
    return std::optional<std::string>();
  };
  EXPECT_EQ(OpenForm(InsertRecord, new TFillScript(nothing)), nullptr);
  EXPECT_EQ(imports, 1);
  EXPECT_EQ(Globals().LastResponse, RequestCancelled);

  TUpdateScripts* form = OpenForm(InsertRecord, new TFillScript([](TProcedureWindow&) {
                                    return std::optional<std::string>("@echo off\r\nrem imported");
                                  }));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->SourceBox()->toPlainText(), QStringLiteral("@echo off\nrem imported"));
  Retype(form->NameField(), "imported");
  form->OkButton()->click();
  Settle();
  // The line end was shown as a bare LF in the box and is stored as CR LF again, so an import that
  // is not edited comes back unchanged.
  EXPECT_EQ(Read(Globals().SCR.Id).Source, "@echo off\r\nrem imported");
}

TEST_F(UpdateScriptsTest, DeleteAsksAndEndsWithoutShowingTheForm) {
  const TScriptsRecord s = Script("doomed");
  Globals().SCR = s;
  // Start asks the question and carries out the delete itself, so OpenForm returns null for both
  // answers. What tells them apart is LastResponse and the number of scripts left.
  Answer({mbNo});
  EXPECT_EQ(OpenForm(DeleteRecord), nullptr);
  EXPECT_EQ(Globals().LastResponse, RequestCancelled);
  EXPECT_EQ(ScriptCount(), 1);
  Answer({mbYes});
  EXPECT_EQ(OpenForm(DeleteRecord), nullptr);
  EXPECT_EQ(Globals().LastResponse, RequestCompleted);
  EXPECT_EQ(ScriptCount(), 0);
}

TEST_F(UpdateScriptsTest, AFileOpenForReadingOnlySaysSoInsteadOfOfferingToTryAgain) {
  const TScriptsRecord s = Script("kept", "source");
  // Written by a newer version: the windows open it for reading only.
  {
    TSqliteStmt newer(Store().Db(), "PRAGMA user_version = 7");
    ASSERT_EQ(newer.Step(), SQLITE_DONE);
  }
  Globals().SCR = s;
  TUpdateScripts* form = OpenForm(ChangeRecord);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(MessageTitles(), std::vector<std::string>{"Newer File Version"});
  messages_.clear();
  Retype(form->DescriptionField(), "mine");
  form->OkButton()->click();
  Settle();
  ASSERT_EQ(messages_.size(), 1u) << "told once, not asked to try again";
  EXPECT_EQ(messages_.front().title, "Record Update Error");
  EXPECT_EQ(messages_.front().text,
            "The Scripts file is open for reading only, so this record cannot be changed.");
  EXPECT_EQ(Active<TUpdateScripts>(), form) << "back to the form with what was typed";
  EXPECT_EQ(form->DescriptionField()->text(), "mine");
  // This ends the form directly and not through Cancel, which would ask about the typed
  // description.
  form->EndWith(RequestCancelled);
  Settle();

  messages_.clear();
  Answer({mbYes});
  EXPECT_EQ(OpenForm(DeleteRecord), nullptr);
  EXPECT_EQ(MessageTitles(), (std::vector<std::string>{"Confirm Delete", "Record Delete Error"}))
      << "the newer version was told once this run";
  EXPECT_EQ(messages_.back().text,
            "The Scripts file is open for reading only, so this record cannot be deleted.");
  EXPECT_EQ(ScriptCount(), 1);
}

// Another tool wrote a row wider than the form's fields: a change of another field keeps the
// wide name and source whole; a change of the source asks before it is cut to what a source
// may hold.
TEST_F(UpdateScriptsTest, ARowWiderThanTheFormKeepsWhatTheUserDidNotTouch) {
  const TScriptsRecord s = Script("short", "x");
  // The row is widened by plain SQL, past the limits the form sets. In SQLite's printf the
  // precision of %c repeats the character, giving 41 N's and 70,698 y's. The version goes up as
  // well, as it would for a real write, so the record is read again before the form opens.
  TSqliteStmt widen(Store().Db(),
                    "UPDATE main.scripts SET name = printf('%.*c', 41, 'N'), source = "
                    "printf('%.*c', 70698, 'y'), version = version + 1 WHERE id = ?1");
  widen.BindInt(1, s.Id);
  ASSERT_EQ(widen.Step(), SQLITE_DONE);
  widen.Reset();
  Globals().SCR = Read(s.Id);
  TUpdateScripts* form = OpenForm(ChangeRecord);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->NameField()->text().size(), 32) << "the field shows what it can";
  Retype(form->DescriptionField(), "changed here");
  form->OkButton()->click();
  Settle();
  EXPECT_TRUE(MessageTitles().empty());
  TScriptsRecord saved = Read(s.Id);
  EXPECT_EQ(saved.Description, "changed here");
  // The name field showed 32 of the 41 characters. Saving what it showed would have lost nine, so
  // an untouched field must leave the stored value alone.
  EXPECT_EQ(saved.Name, std::string(41, 'N'));
  EXPECT_EQ(saved.Source.size(), 70698u);

  Globals().SCR = saved;
  form = OpenForm(ChangeRecord);
  ASSERT_NE(form, nullptr);
  form->Tabs()->setCurrentWidget(form->SourceBox());
  form->SourceBox()->setFocus();
  form->SourceBox()->moveCursor(QTextCursor::End);
  // Removing one character makes the source a changed field: 70,697 characters, still over 64,000,
  // so it can no longer be kept as it was and OK has to ask.
  QTest::keyClick(form->SourceBox(), Qt::Key_Backspace);
  Answer({mbNo});
  form->OkButton()->click();
  Settle();
  EXPECT_EQ(MessageTitles(), std::vector<std::string>{"Script Source"});
  EXPECT_NE(messages_.back().text.find("This source holds 70697 characters; a script's source "
                                       "holds at most 64000."),
            std::string::npos)
      << messages_.back().text;
  EXPECT_EQ(Active<TUpdateScripts>(), form) << "No goes back to the form";
  EXPECT_EQ(Read(s.Id).Source.size(), 70698u);
  // The question comes again on this second OK. Yes agrees to the cut, which drops 6,697
  // characters.
  Answer({mbYes});
  form->OkButton()->click();
  Settle();
  EXPECT_EQ(Active<TUpdateScripts>(), nullptr);
  saved = Read(s.Id);
  EXPECT_EQ(saved.Source, std::string(64000, 'y'));
  EXPECT_EQ(saved.Name, std::string(41, 'N')) << "the name was not touched";
}

}  // namespace

}  // namespace zyn::test
