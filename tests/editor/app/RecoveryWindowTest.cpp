// The journal and the recovery offer through the main window: typed text reaches its
// recovery file, a save, a close and the option remove it, and a start offers what an
// ended run left, to recover, recover as a new document, discard or keep.
#include "editor/app/RecoveryJournal.h"
#include "editor/app/RecoveryOffer.h"
#include "editor/app/RecoverySnapshot.h"

#include "tests/editor/app/MainFormFixture.h"
#include "tests/support/FileBytes.h"

#include <QPushButton>

#include <filesystem>

namespace zyn::test {
namespace {

namespace fs = std::filesystem;

// Lets the journal look now, as a focus change does, and waits for its writer, so that a
// loaded machine cannot make a test miss the look.
void LetJournalWrite(TRecoveryJournal& journal) {
  // A closed window goes as the event loop would let it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  journal.JournalNow();
  journal.Flush();
}

// Answers the recovery question with the button of that text.
std::function<int(QDialog&)> Click(const char* buttonText) {
  return [buttonText](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (!box) return 0;
    for (QAbstractButton* b : box->buttons())
      if (b->text() == QObject::tr(buttonText)) b->click();
    return 0;
  };
}

class RecoveryWindow : public MainFormTest {
protected:
  [[nodiscard]] std::string Folder() const { return dir / "state/zyn"; }

  TRecoveryJournal& Start() {
    Make();
    form->UseStateFolder(Folder());
    EXPECT_NE(form->Recovery(), nullptr);
    Settle();
    return *form->Recovery();
  }

  // What an ended run left: the text of a document, after its file as it is now.
  std::string LeaveRecovery(const std::string& fileName, const std::string& text) {
    TFileSystem files;
    TRecoveryFolder ended(files, Folder());
    EXPECT_EQ(ended.Open(), 0);
    const std::string path = ended.NewFileName();
    TRecoveryRecord record;
    record.FileName = fileName;
    record.Caption = fileName.empty() ? "NONAME1" : fs::path(fileName).filename().string();
    record.Stamp = TFileStamp::Of(fileName);
    record.ChangedMs = 1'700'000'000'000;
    record.Text = text;
    EXPECT_EQ(WriteRecoveryFile(files, path, record), 0);
    return path;
  }

  [[nodiscard]] std::vector<std::string> RecoveryFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder()))
      if (entry.path().extension() == ".zrec") names.push_back(entry.path().string());
    return names;
  }
};

TEST_F(RecoveryWindow, TypedTextReachesItsFileAndASaveRemovesIt) {
  TRecoveryJournal& journal = Start();
  TQtTextFileEditor& editor = NewDocument("hello\nworld");
  // The journal's own look, a moment after the typing.
  TFileSystem files;
  TRecoveryRead read;
  const auto written = [&] {
    journal.Flush();
    read = ReadRecoveryFile(files, journal.FileOf(Active()));
    return read.State == rcReadable;
  };
  ASSERT_TRUE(QTest::qWaitFor(written, 10000));
  const std::string path = journal.FileOf(Active());
  EXPECT_EQ(fs::path(path).parent_path(), fs::path(Folder()));
  ASSERT_EQ(read.State, rcReadable) << read.Problem;
  EXPECT_EQ(read.Record.Text, "hello\nworld");
  EXPECT_EQ(read.Record.Caption, "NONAME1");
  EXPECT_EQ(read.Record.FileName, "");
  EXPECT_EQ(fs::status(Folder()).permissions() & fs::perms::all, fs::perms::owner_all);

  QTest::keyClicks(&editor, "more ");
  LetJournalWrite(journal);
  read = ReadRecoveryFile(files, path);
  EXPECT_EQ(read.Record.Text, "more hello\nworld");

  answer = ChooseFiles({dir / "saved.txt"});
  form->FileSave();
  LetJournalWrite(journal);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(FileBytes(dir / "saved.txt").substr(0, 10), "more hello");

  // A change of the saved document is journalled in the state folder, never beside its file.
  QTest::keyClicks(&editor, "x");
  LetJournalWrite(journal);
  EXPECT_EQ(ReadRecoveryFile(files, path).Record.FileName, dir / "saved.txt");
  std::vector<std::string> beside;
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    beside.push_back(entry.path().filename().string());
  std::sort(beside.begin(), beside.end());
  EXPECT_EQ(beside, (std::vector<std::string>{"saved.txt", "state"}));
}

TEST_F(RecoveryWindow, ALargeTextIsCopiedInSlicesWhole) {
  TRecoveryJournal& journal = Start();
  form->FileNew();
  TZynTextFileEditor& editor = Active().Editor1().FileEditor();
  std::string text;
  for (int n = 0; text.size() < 3 * TRecoveryJournal::SliceBytes; ++n)
    text += "line " + std::to_string(n) + " of a large text\n";
  ASSERT_EQ(SetRecoveredText(editor, text), 0);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        journal.Flush();
        TFileSystem files;
        return ReadRecoveryFile(files, journal.FileOf(Active())).State == rcReadable;
      },
      10000));
  TFileSystem files;
  EXPECT_EQ(ReadRecoveryFile(files, journal.FileOf(Active())).Record.Text, text);
}

TEST_F(RecoveryWindow, AFocusChangeWritesAtOnce) {
  TRecoveryJournal& journal = Start();
  NewDocument("first");
  TQtTextFileEditor& first = Active().Editor1();
  QTest::keyClicks(&first, "x");
  // The second document takes the focus before the journal's next look.
  NewDocument("second");
  journal.Flush();
  TFileSystem files;
  EXPECT_EQ(ReadRecoveryFile(files, journal.FileOf(*form->Documents()[0])).Record.Text, "xfirst");
}

TEST_F(RecoveryWindow, ClosingWithoutSavingTheOptionAndTheEndRemoveTheFiles) {
  TRecoveryJournal& journal = Start();
  NewDocument("one");
  LetJournalWrite(journal);
  ASSERT_EQ(RecoveryFiles().size(), 1u);
  answer = Answer(QMessageBox::No);
  Active().close();
  LetJournalWrite(journal);
  EXPECT_TRUE(RecoveryFiles().empty());

  NewDocument("two");
  LetJournalWrite(journal);
  ASSERT_EQ(RecoveryFiles().size(), 1u);
  ASSERT_TRUE(Choose("Keep Changes for Recovery"));
  EXPECT_FALSE(form->RecoveryChecked());
  journal.Flush();
  EXPECT_TRUE(RecoveryFiles().empty());
  QTest::keyClicks(&Active().Editor1(), "y");
  LetJournalWrite(journal);
  EXPECT_TRUE(RecoveryFiles().empty());
  ASSERT_TRUE(Choose("Keep Changes for Recovery"));
  LetJournalWrite(journal);
  EXPECT_EQ(RecoveryFiles().size(), 1u);

  answer = Answer(QMessageBox::No);
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(RecoveryFiles().empty());
}

TEST_F(RecoveryWindow, AStartOffersEachDocumentAndDoesWhatTheUserSays) {
  struct Case {
    const char* name;
    const char* button;
    bool fileChangesSince;
    // What then shows: the documents' captions ("@" for the file's name) and the active
    // one's text.
    std::vector<std::string> captions;
    const char* text;
    bool recoveryFileStays;
  };
  const Case cases[] = {
      {"recover into the file's document", RecoverButton, false, {"@"}, "new\ntext", false},
      {"discard", DiscardButton, false, {}, "", false},
      {"later", LaterButton, false, {}, "", true},
      {"file changed since: a new document",
       RecoverAsNewButton,
       true,
       {"NONAME1"},
       "new\ntext",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Folder());
    dialogs.clear();
    const std::string notes = dir / "notes.txt";
    WriteFile(notes, "old\ntext\n");
    const std::string left = LeaveRecovery(notes, "new\ntext");
    if (c.fileChangesSince) WriteFile(notes, "another program's\n");
    const std::string onDisk = ReadFile(notes);
    answer = Click(c.button);
    TRecoveryJournal& journal = Start();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, RecoveryTitle);
    EXPECT_NE(dialogs[0].text.find("notes.txt"), std::string::npos) << dialogs[0].text;
    EXPECT_EQ(dialogs[0].text.find("changed or removed since") != std::string::npos,
              c.fileChangesSince);
    std::vector<std::string> captions = c.captions;
    for (std::string& caption : captions)
      if (caption == "@") caption = notes;
    EXPECT_EQ(Captions(), captions);
    if (!c.captions.empty()) {
      EXPECT_EQ(TextOf(Active().Editor1()), c.text);
      EXPECT_TRUE(Active().Editor1().Editor().Modified());
    }
    LetJournalWrite(journal);
    EXPECT_EQ(fs::exists(left), c.recoveryFileStays);
    // The recovered text is journalled under this run before the old file goes.
    EXPECT_EQ(RecoveryFiles().size(), c.captions.size() + (c.recoveryFileStays ? 1 : 0));
    EXPECT_EQ(ReadFile(notes), onDisk);
    answer = Answer(QMessageBox::No);
    form.reset();
  }
}

TEST_F(RecoveryWindow, ADamagedFileIsSaidSoAndNeverApplied) {
  const std::string left = LeaveRecovery("", "typed text");
  const std::string bytes = ReadFile(left);
  WriteFile(left, bytes.substr(0, bytes.size() - 2));
  answer = [](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    for (QAbstractButton* b : box->buttons())
      EXPECT_NE(b->text(), QObject::tr(RecoverButton)) << "a damaged file offers no recovery";
    return Click(LaterButton)(dialog);
  };
  Start();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_NE(dialogs[0].text.find("cannot be used: its text is cut short"), std::string::npos)
      << dialogs[0].text;
  EXPECT_TRUE(form->Documents().empty());
  EXPECT_TRUE(fs::exists(left));
}

}  // namespace
}  // namespace zyn::test
