// The main window driven as a user drives it, offscreen: the command line, untitled
// numbers, Open and Save, the menu's shortcuts ahead of the editor, the buttons and items
// with and without a document, the status bar and its hints, drops and the end.
#include "tests/editor/app/MainFormFixture.h"

#include "editor/engine/CommandCodes.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolButton>

#include <filesystem>

using namespace zyn;
using namespace zyn::test;

namespace {

// Select All, from its key or its menu item, offers the whole text as the desktop's primary
// selection, as a drag does, so that a middle click elsewhere pastes it.
TEST_F(MainFormTest, SelectAllOffersThePrimarySelection) {
  Make();
  TQtTextFileEditor& editor = NewDocument("one\ntwo");
  QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(editor.PrimarySelectionText(), "one\ntwo");
  QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(&editor, "!");
  ASSERT_TRUE(Choose("Select All"));
  EXPECT_EQ(editor.PrimarySelectionText(), "one\ntwo!");
}

// The arguments are relative names while the expected captions are full ones, so this also shows
// that "./two.txt" loses its "./" on the way to the caption.
TEST_F(MainFormTest, TwoCommandLineFilesOpenMaximizedUnderTheirFullNamesAndCascade) {
  WriteFile(dir / "one.txt", "one\n");
  WriteFile(dir / "two.txt", "two\n");
  // Must come before Make, which hands the relative names to the form. The fixture's destructor
  // returns to the start directory before the scratch folder member is destroyed.
  std::filesystem::current_path(dir.Path());
  Make({"one.txt", "./two.txt"});
  Settle();
  EXPECT_EQ(Captions(), (std::vector<std::string>{dir / "one.txt", dir / "two.txt"}));
  // Cascaded: neither window is maximized any more, and each sits below the one before.
  const QList<QMdiSubWindow*> frames = form->MdiArea()->subWindowList(QMdiArea::CreationOrder);
  // An ASSERT rather than an EXPECT, because the lines below index both frames.
  ASSERT_EQ(frames.size(), 2);
  EXPECT_FALSE(frames[0]->isMaximized());
  EXPECT_FALSE(frames[1]->isMaximized());
  EXPECT_GT(frames[1]->y(), frames[0]->y());
  // TextOf puts "\n" between paragraphs, so the file "two\n" reads as two paragraphs, "two" and an
  // empty one, and comes back as "two\n".
  EXPECT_EQ(TextOf(form->Documents()[1]->Editor1()), "two\n");
  EXPECT_TRUE(errors.empty());
}

// A missing name gives neither a window nor an error dialog to wait for; it stays in its slot of
// PendingFiles until the file appears. With one window open there is nothing to cascade, so that
// window keeps its maximized state.
TEST_F(MainFormTest, AMissingFirstFileLeavesTheSecondMaximizedAndOpensOnceItExists) {
  WriteFile(dir / "two.txt", "two\n");
  Make({dir / "missing.txt", dir / "two.txt"});
  Settle();
  EXPECT_EQ(Captions(), (std::vector<std::string>{dir / "two.txt"}));
  EXPECT_TRUE(form->MdiArea()->subWindowList().front()->isMaximized()) << "nothing cascaded";
  EXPECT_EQ(form->PendingFiles()[0], dir / "missing.txt");
  // The name stays pending and opens as soon as such a file exists.
  WriteFile(dir / "missing.txt", "late\n");
  // Nothing here asks the form to look again. qWaitFor keeps the event loop running for up to
  // three seconds, in which the form must notice the file by itself.
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->Documents().size() == 2; }, 3000));
  // The first argument ends up last, because Documents lists the windows in the order they were
  // opened.
  EXPECT_EQ(Captions().back(), dir / "missing.txt");
  EXPECT_TRUE(form->PendingFiles()[0].empty());
}

TEST_F(MainFormTest, EveryArgumentOpensAndADoubleDashIsNoName) {
  // Seven, as a desktop's launch of seven selected files gives them.
  std::vector<std::string> args{"--"};
  for (int i = 1; i <= 7; ++i) {
    const std::string name = dir / ("-f" + std::to_string(i));
    WriteFile(name, "x\n");
    args.push_back(name);
  }
  Make(args);
  Settle();
  const std::vector<std::string> captions = Captions();
  ASSERT_EQ(captions.size(), 7u);
  EXPECT_EQ(captions.front(), dir / "-f1");
  EXPECT_EQ(captions.back(), dir / "-f7");
  EXPECT_TRUE(errors.empty());
}

// Documents keeps opening order, not number order, so an index has to be worked out again after
// each close and New.
TEST_F(MainFormTest, UntitledNumbersAreTakenSmallestFirstAndFreedOnClose) {
  Make();
  form->FileNew();
  form->FileNew();
  form->FileNew();
  EXPECT_EQ(Captions(), (std::vector<std::string>{"NONAME1", "NONAME2", "NONAME3"}));
  // Closing NONAME2 frees its number for the next New, then NONAME3's.
  form->FrameOf(*form->Documents()[1])->close();
  // Runs the queued events so that the close has taken full effect before the next New picks a
  // number.
  Settle();
  form->FileNew();
  EXPECT_EQ(Captions().back(), "NONAME2");
  // The order is now NONAME1, NONAME3, NONAME2, so index 1 is NONAME3 this time.
  form->FrameOf(*form->Documents()[1])->close();
  Settle();
  // Checked before the next New, which takes 3 again at once: 1 and 2 are in use, so 3 is the
  // smallest free number.
  EXPECT_FALSE(form->UntitledInUse().InUse(3));
  form->FileNew();
  EXPECT_EQ(Captions().back(), "NONAME3");
}

TEST_F(MainFormTest, With255UntitledDocumentsNewGivesAnotherNoname1) {
  Make();
  // Takes the numbers straight from the pool instead of opening that many windows. Take must hand
  // them out in rising order, from 1 up to Highest.
  for (int i = 1; i <= TUntitledNumbers::Highest; ++i) EXPECT_EQ(form->UntitledInUse().Take(), i);
  form->FileNew();
  // The pool is empty, so New falls back to number 1. The caption appears once here only because
  // the loop took the numbers without making documents.
  EXPECT_EQ(Captions(), (std::vector<std::string>{"NONAME1"}));
}

TEST_F(MainFormTest, SaveOnAnUntitledDocumentAsksForANameAndCancelSavesNothing) {
  Make();
  // A file written under a bare name such as NONAME1 would land in the current directory, so the
  // is_empty check below would see it.
  std::filesystem::current_path(dir.Path());
  form->FileNew();
  QTest::keyClicks(&Active().Editor1(), "abc");
  // No answer is set yet, so the fixture rejects the dialog. Choose returns true because the item
  // was enabled and triggered, which says nothing about whether a file was saved.
  EXPECT_TRUE(Choose("Save"));
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].title, "Save NONAME1 As");
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
  EXPECT_EQ(Active().Caption(), "NONAME1");
  // A cancelled Save must leave the modified mark, or the typed text could later be closed without
  // a question.
  EXPECT_TRUE(Active().Editor1().Editor().Modified());

  // Confirmed, the text goes to the chosen name, which becomes the caption, and 1 is free.
  answer = ChooseFiles({dir / "saved.txt"});
  EXPECT_TRUE(Choose("Save"));
  // Only "abc" was typed; the line end is added when the file is written.
  EXPECT_EQ(ReadFile(dir / "saved.txt"), "abc\n");
  EXPECT_EQ(Active().Caption().toStdString(), dir / "saved.txt");
  EXPECT_FALSE(form->UntitledInUse().InUse(1));
  EXPECT_FALSE(Active().Editor1().Editor().Modified());
  // A later Save writes to that file without asking.
  QTest::keyClicks(&Active().Editor1(), "d");
  form->FileSave();
  // Still two: the cancelled dialog and the confirmed one. The third Save added none.
  EXPECT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(ReadFile(dir / "saved.txt"), "abcd\n");
}

// a.txt is opened first and then covered by NONAME1, so that choosing it again has to find the
// existing window and not make a second one.
TEST_F(MainFormTest, OpenOfThreeFilesBringsTheOpenOneToTheFrontAndOpensTheOthers) {
  for (const char* n : {"a.txt", "b.txt", "c.txt"}) WriteFile(dir / n, std::string(n) + "\n");
  Make();
  form->OpenOrShow({QString::fromStdString(dir / "a.txt")});
  form->FileNew();
  ASSERT_EQ(Active().Caption(), "NONAME1");
  answer = ChooseFiles({dir / "a.txt", dir / "b.txt", dir / "c.txt"});
  EXPECT_TRUE(Choose("Open"));
  ASSERT_EQ(dialogs.size(), 1u);
  // a.txt keeps its first place and appears once; the two new files are added after NONAME1 in the
  // order chosen.
  EXPECT_EQ(Captions(),
            (std::vector<std::string>{dir / "a.txt", "NONAME1", dir / "b.txt", dir / "c.txt"}));
  // The names are handled in turn, so the last one ends up active, although a.txt was brought to
  // the front on the way.
  EXPECT_EQ(Active().Caption().toStdString(), dir / "c.txt");
  // The dialog is offered with its filters and several files selectable.
  QFileDialog& open = form->OpenDialog();
  EXPECT_EQ(open.fileMode(), QFileDialog::ExistingFiles);
  EXPECT_EQ(open.nameFilters(), TMainForm::FileFilters);
}

TEST_F(MainFormTest, AFileThatCannotBeReadOpensNoWindowAndTheRestAreNotOpened) {
  WriteFile(dir / "b.txt", "b\n");
  std::filesystem::create_directory(dir / "folder");
  Make();
  form->OpenOrShow({});
  try {
    form->OpenOrShow(
        {QString::fromStdString(dir / "folder"), QString::fromStdString(dir / "b.txt")});
    ADD_FAILURE() << "a folder was read";
  } catch (const std::exception&) {}
  EXPECT_TRUE(Captions().empty()) << "nothing is bound to the name that could not be read";
  EXPECT_EQ(form->ActiveDocument(), nullptr);
}

// Keys that are menu shortcuts reach the menu even while an editor has the focus.
TEST_F(MainFormTest, MenuShortcutsComeBeforeTheEditor) {
  Make();
  form->FileNew();
  TQtTextFileEditor& editor = Active().Editor1();
  editor.setFocus();
  QTest::keyClicks(&editor, "hello");
  Settle();
  TZynCustomEditor& e = editor.Editor();

  // Ctrl+X without a selection does nothing.
  QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
  QTest::keyClick(&editor, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(TextOf(editor), "hello");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "clip");

  // Select "hello" from the end with Shift+Home; Ctrl+C copies, Ctrl+X cuts.
  QTest::keyClick(&editor, Qt::Key_Home, Qt::ShiftModifier);
  ASSERT_TRUE(e.HasSelection());
  QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "hello");
  QTest::keyClick(&editor, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(TextOf(editor), "");
  // Ctrl+V and Shift+Insert paste.
  QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(&editor, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(TextOf(editor), "hellohello");
  // Ctrl+Z undoes, Ctrl+Shift+Z restores.
  QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(TextOf(editor), "hello");
  QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(TextOf(editor), "hellohello");
  // Delete goes through the menu to the editor's own delete command.
  QTest::keyClick(&editor, Qt::Key_Home);
  QTest::keyClick(&editor, Qt::Key_Delete);
  EXPECT_EQ(TextOf(editor), "ellohello");
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainFormTest, WithoutADocumentButtonsAndItemsAreDisabled) {
  Make();
  Settle();
  for (TSpeedButton b : {sbSave, sbPrint, sbCascade, sbSplit, sbCut, sbCopy, sbPaste}) {
    SCOPED_TRACE(b);
    EXPECT_FALSE(form->SpeedButton(b)->isEnabled());
  }
  for (TSpeedButton b : {sbOpen, sbExit, sbKeyHelp}) EXPECT_TRUE(form->SpeedButton(b)->isEnabled());
  // The rules are applied when a menu opens.
  for (const char* menu : {"Edit", "Search", "Window"}) {
    // Emitting the signal runs the enabling rules without putting a menu on the screen, which
    // would wait for input.
    emit form->Menu(menu)->aboutToShow();
    for (QAction* item : form->Menu(menu)->actions()) {
      // Separators and hidden items cannot be chosen, so their enabled state does not matter.
      if (item->isSeparator() || !item->isVisible()) continue;
      const QString text = MenuPlainText(item->text());
      if (text == "Delete") continue;  // always enabled
      SCOPED_TRACE(text.toStdString());
      EXPECT_FALSE(item->isEnabled());
    }
  }
  // With a document they follow it.
  QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
  form->FileNew();
  Settle();
  for (TSpeedButton b : {sbSave, sbPrint, sbCascade, sbSplit, sbPaste})
    EXPECT_TRUE(form->SpeedButton(b)->isEnabled());
  // Paste is enabled by the text on the clipboard, but Cut needs a selection and the new document
  // has none.
  EXPECT_FALSE(form->SpeedButton(sbCut)->isEnabled());
  emit form->Menu("File")->aboutToShow();
  // The item and the button differ on purpose in this check: for the same empty document the Save
  // button above is enabled while the menu's Save is not.
  EXPECT_FALSE(form->MenuAction("Save")->isEnabled()) << "an empty text";
  QTest::keyClicks(&Active().Editor1(), "x");
  // The signal is sent again because typing alone does not refresh the item; its state is worked
  // out when the menu opens.
  emit form->Menu("File")->aboutToShow();
  EXPECT_TRUE(form->MenuAction("Save")->isEnabled());
}

TEST_F(MainFormTest, LinesInTheStatusBarAreTheFilesLinesNotItsWrappedRows) {
  // Two lines of 200 characters each, wrapped at the default column into several rows.
  std::string line;
  while (line.size() < 200) line += "words and more ";
  line.resize(200);
  WriteFile(dir / "long.txt", line + "\n" + line + "\n");
  Make();
  form->OpenOrShow({QString::fromStdString(dir / "long.txt")});
  Settle();
  ASSERT_TRUE(Active().Editor1().Editor().WordWrap());
  ASSERT_GT(Active().Editor1().Editor().LineCount(), 4);
  EXPECT_EQ(Panel(spLines), "Lines: 2");
  // A line typed after the last line's break is a third line.
  QTest::keyClick(&Active().Editor1(), Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(&Active().Editor1(), "x");
  Settle();
  EXPECT_EQ(Panel(spLines), "Lines: 3");
}

TEST_F(MainFormTest, StatusBarFollowsTheCurrentEditor) {
  WriteFile(dir / "crlf.txt", "ab\r\ncd\r\n");
  WriteFile(dir / "latin1.txt", "caf\xe9\n");
  Make();
  form->OpenOrShow({QString::fromStdString(dir / "crlf.txt")});
  Settle();
  EXPECT_EQ(Panel(spLines), "Lines: 2");
  EXPECT_EQ(Panel(spPosition), "Pos: 1:1");
  EXPECT_EQ(Panel(spChanged), "Original");
  EXPECT_EQ(Panel(spSize), "Size: 8");
  EXPECT_EQ(Panel(spMode), "Insert");
  EXPECT_EQ(Panel(spLineEnd), "CR LF");
  EXPECT_EQ(Panel(spDecoding), "UTF-8");
  QTest::keyClick(&Active().Editor1(), Qt::Key_End);
  QTest::keyClicks(&Active().Editor1(), "x");
  QTest::keyClick(&Active().Editor1(), Qt::Key_Insert);
  Settle();
  EXPECT_EQ(Panel(spPosition), "Pos: 1:4");
  EXPECT_EQ(Panel(spChanged), "Changed");
  EXPECT_EQ(Panel(spMode), "Overwrite");
  form->OpenOrShow({QString::fromStdString(dir / "latin1.txt")});
  Settle();
  EXPECT_EQ(Panel(spLineEnd), "LF");
  EXPECT_EQ(Panel(spDecoding), "Windows-1252");
  // The size of the LF file as it would be written: "caf", the Latin-1 byte and one LF.
  EXPECT_EQ(Panel(spSize), "Size: 5");
  // Back in insert mode (shared by all editors), a line break adds one byte to the file.
  QTest::keyClick(&Active().Editor1(), Qt::Key_Insert);
  QTest::keyClick(&Active().Editor1(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(Panel(spSize), "Size: 6");
  for (TChildWindow* d : form->Documents()) d->Editor1().Editor().SetModified(false);
  for (QMdiSubWindow* w : form->MdiArea()->subWindowList()) w->close();
  Settle();
  EXPECT_EQ(Panel(spLines), "");
  EXPECT_EQ(Panel(spPosition), "");
}

TEST_F(MainFormTest, AHintHidesThePanelsWhileTheClockRuns) {
  Make();
  form->FileNew();
  Settle();
  QLabel* lines = form->StatusPanel(spLines);
  QLabel* clock = form->StatusPanel(spClock);
  ASSERT_TRUE(lines->isVisible());
  // The pointer resting on the Save button: its long hint replaces the panels.
  QToolButton* save = form->SpeedButton(sbSave);
  // The hint is split at "|": the part before it is the tooltip, the part after it the status text
  // checked below.
  EXPECT_EQ(save->toolTip(), "Save");
  QStatusTipEvent tip(save->statusTip());
  // The event goes to the button, as Qt sends it for a resting pointer, and travels up through the
  // parents to the main window, which puts the text in the status bar.
  QCoreApplication::sendEvent(save, &tip);
  EXPECT_EQ(form->statusBar()->currentMessage(), "Save current file");
  // Runs over the panels before spClock and stops short of it, since the clock stays visible. This
  // relies on the enum listing spClock after them.
  for (int p = spLines; p < spClock; ++p)
    EXPECT_FALSE(form->StatusPanel(TStatusPanel(p))->isVisible());
  EXPECT_TRUE(clock->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !clock->text().isEmpty(); }, 3000)) << "the clock runs";
  // The hint gone, the panels are back.
  QStatusTipEvent none{QString()};
  // An empty status tip is how Qt tells that the pointer has left, and it clears the message.
  QCoreApplication::sendEvent(save, &none);
  EXPECT_TRUE(lines->isVisible());
  // A hint without "|" is tooltip and status text alike.
  EXPECT_EQ(form->SpeedButton(sbPrint)->toolTip(), "Print File");
  EXPECT_EQ(form->SpeedButton(sbPrint)->statusTip(), "Print File");
}

TEST_F(MainFormTest, ADropOpensNewNamesAndBringsOpenOnesToTheFront) {
  for (const char* n : {"a.txt", "b.txt"}) WriteFile(dir / n, "x\n");
  Make();
  form->OpenOrShow({QString::fromStdString(dir / "a.txt")});
  form->FileNew();
  form->FilesDropped({QString::fromStdString(dir / "a.txt")});
  // Still two windows: the dropped name was already open, so its window was only activated.
  EXPECT_EQ(Captions().size(), 2u);
  EXPECT_EQ(Active().Caption().toStdString(), dir / "a.txt");
  // Another name in other letters is another file here: it opens a window of its own when
  // it exists.
  WriteFile(dir / "A.txt", "y\n");
  form->FilesDropped(
      {QString::fromStdString(dir / "A.txt"), QString::fromStdString(dir / "b.txt")});
  EXPECT_EQ(Captions(),
            (std::vector<std::string>{dir / "a.txt", "NONAME1", dir / "A.txt", dir / "b.txt"}));
  // By default subWindowList gives creation order, so the front entry is a.txt's frame and not the
  // window on top.
  EXPECT_FALSE(form->MdiArea()->subWindowList().front()->isMaximized()) << "cascaded";
}

// Closing the form sends the question through the fixture's answer function, and that result
// decides both whether the form hides and what the file holds.
TEST_F(MainFormTest, TheCloseQuestionDecidesOverTheEnd) {
  WriteFile(dir / "a.txt", "a\n");
  Make();
  form->OpenOrShow({QString::fromStdString(dir / "a.txt")});
  QTest::keyClicks(&Active().Editor1(), "z");
  struct Case {
    const char* name;
    QMessageBox::StandardButton button;
    bool closed;
    const char* onDisk;
  };
  // The order matters: Cancel leaves the form open with its change intact, which the Yes case then
  // needs.
  const Case cases[] = {
      {"Cancel keeps the window", QMessageBox::Cancel, false, "a\n"},
      {"Yes saves and closes", QMessageBox::Yes, true, "za\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so the count below covers one close only.
    dialogs.clear();
    answer = Answer(c.button);
    form->close();
    Settle();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, dir / "a.txt" + " has changed, do you wish to save?");
    // A closed form is only hidden; the fixture's unique_ptr still owns it, so it can be asked
    // safely here.
    EXPECT_EQ(form->isVisible(), !c.closed);
    EXPECT_EQ(ReadFile(dir / "a.txt"), c.onDisk);
  }
}

TEST_F(MainFormTest, NoClosesTheDocumentWithoutSaving) {
  WriteFile(dir / "a.txt", "a\n");
  Make();
  form->OpenOrShow({QString::fromStdString(dir / "a.txt")});
  QTest::keyClicks(&Active().Editor1(), "z");
  answer = Answer(QMessageBox::No);
  form->FrameOf(Active())->close();
  Settle();
  EXPECT_TRUE(form->Documents().empty());
  EXPECT_EQ(ReadFile(dir / "a.txt"), "a\n");
  // Yes on an untitled document asks for its name; cancelling that keeps the window.
  form->FileNew();
  QTest::keyClicks(&Active().Editor1(), "q");
  dialogs.clear();
  answer = [](QDialog& d) {
    // Two dialogs come up in a row, and the type tells them apart: the message box gets Yes, the
    // file dialog for the name is rejected.
    return qobject_cast<QMessageBox*>(&d) ? int(QMessageBox::Yes) : int(QDialog::Rejected);
  };
  form->FrameOf(Active())->close();
  Settle();
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[1].title, "Save NONAME1 As");
  // The rejected name dialog cancels the close as well, so the typed text is not lost.
  EXPECT_EQ(Captions(), (std::vector<std::string>{"NONAME1"}));
}

TEST_F(MainFormTest, AFileChangedOnDiskIsNotOverwrittenWithoutAsking) {
  WriteFile(dir / "a.txt", "mine\n");
  Make();
  form->OpenOrShow({QString::fromStdString(dir / "a.txt")});
  QTest::keyClicks(&Active().Editor1(), "x");
  // Another program writes the file (a new file under the same name, as editors save).
  WriteFile(dir / "other.tmp", "theirs\n");
  // The rename replaces a.txt by a different file instead of changing its contents in place.
  std::filesystem::rename(dir / "other.tmp", dir / "a.txt");
  answer = Answer(QMessageBox::No);
  form->FileSave();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_NE(dialogs[0].text.find("changed by another program"), std::string::npos);
  EXPECT_EQ(ReadFile(dir / "a.txt"), "theirs\n");
  // After No, neither side is lost: the disk keeps "theirs" and the editor keeps its text, still
  // marked as modified.
  EXPECT_TRUE(Active().Editor1().Editor().Modified());
  answer = Answer(QMessageBox::Yes);
  form->FileSave();
  // The "x" was typed at the start of "mine", and the other program's text is replaced.
  EXPECT_EQ(ReadFile(dir / "a.txt"), "xmine\n");
  // Once saved, the file is ours again: no question.
  dialogs.clear();
  QTest::keyClicks(&Active().Editor1(), "y");
  form->FileSave();
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(MainFormTest, AFileDeletedOnDiskIsNotMadeAgainWithoutAsking) {
  WriteFile(dir / "a.txt", "mine\n");
  Make();
  form->OpenOrShow({QString::fromStdString(dir / "a.txt")});
  TQtTextFileEditor& editor = Active().Editor1();
  QTest::keyClicks(&editor, "x");
  // Another program deletes the file; Ctrl+S asks, and No leaves it deleted.
  std::filesystem::remove(dir / "a.txt");
  answer = Answer(QMessageBox::No);
  QTest::keyClick(&editor, Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].text, dir / "a.txt" +
                                 " has been deleted by another program since it was read or "
                                 "saved.\nDo you wish to save it again with this text?");
  EXPECT_FALSE(std::filesystem::exists(dir / "a.txt"));
  EXPECT_TRUE(editor.Editor().Modified());
  // Yes makes it again; from then on it is ours and no question comes.
  answer = Answer(QMessageBox::Yes);
  QTest::keyClick(&editor, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(ReadFile(dir / "a.txt"), "xmine\n");
  dialogs.clear();
  QTest::keyClicks(&editor, "y");
  QTest::keyClick(&editor, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(dialogs.empty());
  EXPECT_EQ(ReadFile(dir / "a.txt"), "xymine\n");
}

TEST_F(MainFormTest, AnUnmodifiedDocumentReadsItsChangedFileAgainWhenActivated) {
  WriteFile(dir / "a.txt", "old\n");
  WriteFile(dir / "b.txt", "b\n");
  Make();
  // b.txt is opened last and is therefore active, so the change below happens to a document in the
  // background.
  form->OpenOrShow({QString::fromStdString(dir / "a.txt"), QString::fromStdString(dir / "b.txt")});
  WriteFile(dir / "other.tmp", "new text\n");
  std::filesystem::rename(dir / "other.tmp", dir / "a.txt");
  // The name is already open, so this only activates its window, and that activation makes the
  // form compare the file with what it read.
  form->OpenOrShow({QString::fromStdString(dir / "a.txt")});
  Settle();
  EXPECT_TRUE(dialogs.empty());
  EXPECT_EQ(TextOf(form->Documents()[0]->Editor1()), "new text\n");
  // A modified one asks; No keeps the text and does not ask again for the same change.
  QTest::keyClicks(&form->Documents()[0]->Editor1(), "m");
  WriteFile(dir / "other.tmp", "newer\n");
  std::filesystem::rename(dir / "other.tmp", dir / "a.txt");
  answer = Answer(QMessageBox::No);
  form->OpenOrShow({QString::fromStdString(dir / "b.txt")});
  // Activation is the trigger, so a.txt has to be left for b.txt first; calling this with a.txt
  // already in front would activate nothing.
  form->OpenOrShow({QString::fromStdString(dir / "a.txt")});
  Settle();
  EXPECT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(TextOf(form->Documents()[0]->Editor1()), "mnew text\n");
  form->OpenOrShow({QString::fromStdString(dir / "b.txt")});
  form->OpenOrShow({QString::fromStdString(dir / "a.txt")});
  Settle();
  // The second round trip finds the same change on disk, already answered with No, so the count
  // stays at one.
  EXPECT_EQ(dialogs.size(), 1u);
}

TEST_F(MainFormTest, LongLinesAndZeroBytesAreToldWhenTheFileOpens) {
  WriteFile(dir / "long.txt", std::string(40000, 'a') + "\n");
  WriteFile(dir / "zero.txt", std::string("a\0b\n", 4));
  Make();
  form->OpenOrShow({QString::fromStdString(dir / "long.txt")});
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].text, LoadNoticeText(lnLinesSplit));
  form->OpenOrShow({QString::fromStdString(dir / "zero.txt")});
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[1].text, LoadNoticeText(lnZeroBytes));
  // Saving over the file is refused with the file's name and the reason, and another name
  // is offered; nothing is lost.
  QTest::keyClicks(&Active().Editor1(), "x");
  form->FileSave();
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[2].text, "Could not save " + dir / "zero.txt" + ": " + ZeroBytesSaveMessage);
  EXPECT_EQ(ReadFile(dir / "zero.txt"), std::string("a\0b\n", 4));
}

TEST_F(MainFormTest, OptionsReachEveryDocument) {
  Make();
  form->FileNew();
  form->FileNew();
  Settle();
  for (TChildWindow* d : form->Documents()) {
    const TZynCustomEditor& e = d->Editor1().Editor();
    EXPECT_EQ(e.TabSize(), 3);
    EXPECT_EQ(e.WrapColumn(), e.VisibleColumns()) << "lines break at the window's width";
    EXPECT_TRUE(e.WordWrap());
    EXPECT_EQ(e.TabType(), ttFixed);
    EXPECT_TRUE(d->Editor1().FileEditor().MakeBackup());
    EXPECT_FALSE(e.AutoIndent());
  }
  form->MenuAction("Automatic Indent")->trigger();
  form->MenuAction("Smart tabs")->trigger();
  form->MenuAction("Wordwrap")->trigger();
  form->MenuAction("Auto Backup")->trigger();
  for (TChildWindow* d : form->Documents()) {
    const TZynCustomEditor& e = d->Editor1().Editor();
    EXPECT_TRUE(e.AutoIndent());
    EXPECT_EQ(e.TabType(), ttSmart);
    EXPECT_FALSE(e.WordWrap());
    EXPECT_FALSE(d->Editor1().FileEditor().MakeBackup());
  }
  EXPECT_FALSE(form->MenuAction("Fixed tabs")->isChecked());
  EXPECT_TRUE(form->MenuAction("Smart tabs")->isChecked());
  // Wrap to Window is on, with Wrap at Column disabled; off, the editors wrap at the column.
  form->MenuAction("Wordwrap")->trigger();
  EXPECT_FALSE(form->MenuAction("Wrap at Column")->isEnabled());
  form->MenuAction("Wrap to Window")->trigger();
  EXPECT_TRUE(form->MenuAction("Wrap at Column")->isEnabled());
  const TZynCustomEditor& e = Active().Editor1().Editor();
  EXPECT_EQ(e.WrapColumn(), 75);
}

TEST_F(MainFormTest, TableOfContentsStartsTheHelpViewerInTheStartDirectory) {
  Make();
  const std::string before = std::filesystem::current_path().string();
  // Changed after Make, so the current directory differs from the one the form noted at its start,
  // and a directory left unrestored would show.
  std::filesystem::current_path(dir.Path());
  form->MenuAction("Table of Contents")->trigger();
  // The fixture's StartProgram only records the command line and reports success, so no program
  // runs.
  EXPECT_EQ(started, (std::vector<std::string>{"WINHLP32.EXE ZYNED.HLP"}));
  EXPECT_EQ(std::filesystem::current_path(), dir.Path()) << "the directory is set back";
  EXPECT_EQ(form->StartDirectory(), before + "/");
}

}  // namespace

namespace {

TEST_F(MainFormTest, MenuItemsCarryTheirKeysAndHints) {
  Make();
  // The classic keys; the desktop's are the key sets' test.
  form->ChooseKeyScheme(ksClassic);
  struct Case {
    const char* item;
    const char* key;
    const char* hint;
  };
  const Case cases[] = {
      {"New", "", "Create a new file"},
      {"Save as", "", "Save current file under a different name"},
      {"Exit", "Alt+F4", "Exit Zyn Edit"},
      {"Undo", "Ctrl+U", "Undo last edit operation"},
      {"Restore", "Ctrl+R", "Cancel last undo operation"},
      {"Cut", "Ctrl+X", "Cut selected text to clipboard"},
      {"Paste", "Ctrl+V", "Paste from clipboard to insert position"},
      {"Delete", "Del", "Delete selected text"},
      {"Find next", "F3", "Repeat find operation"},
      {"Go to line", "F4", "Go to specified line in current file"},
      {"Wrap to Window", "", "Toggle wrap to window mode"},
      {"Tab Size", "", "Set tab size"},
      {"Minimize All", "", "Minimize all windows"},
      {"About", "", "Display Program Info"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    QAction* item = form->MenuAction(QString::fromUtf8(c.item));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut().toString().toStdString(), c.key);
    EXPECT_EQ(item->statusTip().toStdString(), c.hint);
  }
  EXPECT_EQ(form->Menu("Search")->menuAction()->statusTip(), "Search related commands");
  // The speed buttons stand where the bar puts them, 25 pixels square.
  const int lefts[sbCount] = {7, 31, 55, 104, 128, 152, 208, 234, 288, 336};
  for (int b = 0; b < sbCount; ++b) {
    EXPECT_EQ(form->SpeedButton(TSpeedButton(b))->geometry(), QRect(lefts[b], 2, 25, 25));
  }
}

TEST_F(MainFormTest, TheWindowMenuListsTheDocumentsAndArrangesThem) {
  Make();
  form->FileNew();
  form->FileNew();
  QMenu* window = form->Menu("Window");
  emit window->aboutToShow();
  QStringList listed;
  for (QAction* item : window->actions())
    if (item->text().startsWith('&') && item->text().contains("NONAME"))
      listed.push_back(item->text());
  // The digit after "&" is the document's place in the list and also its access key in the menu.
  EXPECT_EQ(listed, (QStringList{"&1 NONAME1", "&2 NONAME2"}));
  // Choosing the first brings it to the front.
  for (QAction* item : window->actions())
    if (item->text() == "&1 NONAME1") item->trigger();
  EXPECT_EQ(Active().Caption(), "NONAME1");
  EXPECT_TRUE(Choose("Minimize All"));
  for (QMdiSubWindow* w : form->MdiArea()->subWindowList()) EXPECT_TRUE(w->isMinimized());
  EXPECT_TRUE(Choose("Arrange Icons"));
  const QList<QMdiSubWindow*> windows = form->MdiArea()->subWindowList();
  const int bottom = form->MdiArea()->viewport()->height();
  // QRect::bottom() is the last row inside the rectangle, so one is added to get the edge: a frame
  // at y 80 with height 20 has bottom() 99 and ends at 100.
  for (QMdiSubWindow* w : windows) EXPECT_EQ(w->geometry().bottom() + 1, bottom);
  EXPECT_LT(windows[0]->x(), windows[1]->x());
}

TEST_F(MainFormTest, ExitStopsAtTheFirstCancelAndKeepsWhatWasSaved) {
  WriteFile(dir / "a.txt", "a\n");
  WriteFile(dir / "b.txt", "b\n");
  Make();
  form->OpenOrShow({QString::fromStdString(dir / "a.txt"), QString::fromStdString(dir / "b.txt")});
  for (TChildWindow* d : form->Documents()) QTest::keyClicks(&d->Editor1(), "x");
  int asked = 0;
  // Answers Yes to the first question and Cancel to the second, and counts them, so a third
  // question or a missing second one would show.
  answer = [&](QDialog&) { return int(++asked == 1 ? QMessageBox::Yes : QMessageBox::Cancel); };
  EXPECT_TRUE(Choose("Exit"));
  Settle();
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(form->isVisible());
  // The questions are all asked before any window closes, so the Cancel for b.txt also keeps the
  // already saved a.txt open.
  EXPECT_EQ(Captions().size(), 2u) << "nothing closed";
  EXPECT_EQ(ReadFile(dir / "a.txt"), "xa\n") << "saved by the first answer";
  EXPECT_EQ(ReadFile(dir / "b.txt"), "b\n");
  // Unmodified documents end without a question.
  dialogs.clear();
  for (TChildWindow* d : form->Documents()) d->Editor1().Editor().SetModified(false);
  form->close();
  EXPECT_TRUE(dialogs.empty());
  EXPECT_FALSE(form->isVisible());
}

}  // namespace

namespace {

// The encoding is the file's own from the moment it opens, decided as it is read by its first
// byte beyond ASCII however far into a large file that lies: typing at once already puts
// characters in it.
TEST_F(MainFormTest, ALargeFilesEncodingIsKnownWhenItOpens) {
  std::string text;
  while (text.size() <= 5'000'000)
    text += "a line of plain text that is long enough to fill the file quickly\n";
  WriteFile(dir / "utf8.txt", text + "caf\xc3\xa9\n");
  WriteFile(dir / "latin1.txt", text + "caf\xe9\n");
  Make();
  struct Case {
    const char* file;
    const char* decoding;
  };
  const Case cases[] = {{"utf8.txt", "UTF-8"}, {"latin1.txt", "Windows-1252"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    form->OpenOrShow({QString::fromStdString(dir / c.file)});
    // A file this large may be read in slices while the window answers; its encoding is
    // known as soon as the text is whole, with no look through it afterwards.
    ASSERT_TRUE(Active().FinishLoad());
    EXPECT_EQ(Active().Decoding().toStdString(), c.decoding);
    Settle();
    EXPECT_EQ(Panel(spDecoding), c.decoding);
  }
}

}  // namespace

namespace {

TEST_F(MainFormTest, PanelsKeepTheirWidthsAndGrowForLongerTexts) {
  Make();
  // Wide enough that the panels need not be squeezed, so their own widths are what is measured.
  form->resize(1200, 500);
  form->FileNew();
  Settle();
  const int widths[] = {95, 95, 65, 105, 65};
  // The panel's enum value is also the index into widths, so the order of the five numbers must
  // match the enum from spLines to spMode.
  for (int p = spLines; p <= spMode; ++p)
    EXPECT_GE(form->StatusPanel(TStatusPanel(p))->width(), widths[p]);
  // The largest size a text can have does not fit in 105 pixels: the panel shows all of it.
  QLabel* size = form->StatusPanel(spSize);
  size->setText(QStringLiteral("Size: 2147483647"));
  const int needed = size->fontMetrics().horizontalAdvance(size->text());
  // Makes sure the test means something: with this font the text must really be wider than 105
  // pixels less the frame on both sides and the indent, or the panel would have no need to grow.
  ASSERT_GT(needed, 105 - 2 * size->frameWidth() - size->indent());
  Settle();
  // Measured inside the frame and without the indent, which is the room the text really has.
  EXPECT_GE(size->contentsRect().width() - size->indent(), needed);
}

}  // namespace
