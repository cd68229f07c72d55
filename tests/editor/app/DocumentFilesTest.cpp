// ZynEdit and the files it opens and saves, through the real windows: a file is read and
// written byte for byte unless the user asks otherwise, a text that could not be read whole
// is never saved over its file, and backups never take another file's backup's place.
#include "tests/editor/app/MainFormFixture.h"
#include "tests/support/TextCorpus.h"

namespace {

using namespace zyn;
using namespace zyn::test;

using DocumentFilesTest = MainFormTest;

// Markdown's line break, a diff's blank context line and a tab-indented fixture line all end
// in blanks that are part of the file.
const std::string TrailingBlanks = "line one  \nline two\t\n \n- a\t \nend\n";

TEST_F(DocumentFilesTest, AFileOpenedAndSavedUnchangedKeepsItsTrailingBlanks) {
  WriteFile(dir / "blanks.md", TrailingBlanks);
  Make();
  EXPECT_FALSE(form->MenuAction("Remove trailing blanks")->isChecked());
  form->OpenOrShow({QString::fromStdString(dir / "blanks.md")});
  EXPECT_TRUE(dialogs.empty()) << "nothing to tell about a file read whole";
  form->FileSave();
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(ReadFile(dir / "blanks.md"), TrailingBlanks);
}

TEST_F(DocumentFilesTest, RemoveTrailingBlanksTrimsTheFilesOpenedAfterIt) {
  WriteFile(dir / "before.md", TrailingBlanks);
  WriteFile(dir / "after.md", TrailingBlanks);
  Make();
  form->OpenOrShow({QString::fromStdString(dir / "before.md")});
  ASSERT_TRUE(Choose("Remove trailing blanks"));
  EXPECT_TRUE(form->MenuAction("Remove trailing blanks")->isChecked());
  form->OpenOrShow({QString::fromStdString(dir / "after.md")});
  for (TChildWindow* d : form->Documents()) {
    form->MdiArea()->setActiveSubWindow(form->FrameOf(*d));
    form->FileSave();
  }
  EXPECT_TRUE(errors.empty());
  // The file open before the option was read untrimmed and stays so.
  EXPECT_EQ(ReadFile(dir / "before.md"), TrailingBlanks);
  EXPECT_EQ(ReadFile(dir / "after.md"), "line one\nline two\n\n- a\nend\n");
}

}  // namespace

namespace {

// A CR LF file with an end-of-file mark in its middle, as old editors left them: the bytes
// after the mark cannot be shown and would be lost by a save.
const std::string EndMarkInTheMiddle = "first line\r\nsecond\x1A line\r\nthird line, after it\r\n";

TEST_F(DocumentFilesTest, AFileReadOnlyInPartOpensReadOnlyAndIsNeverSavedOver) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"Ctrl-Z in mid-file", EndMarkInTheMiddle},
      {"a line of 40,000 bytes", std::string(40000, 'a') + "\nshort\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchDir sub("partly");
    const std::string file = sub / "old.txt";
    WriteFile(file, c.bytes);
    Make();
    form->OpenOrShow({QString::fromStdString(file)});
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_NE(dialogs[0].text.find("read-only"), std::string::npos) << dialogs[0].text;
    TChildWindow& d = Active();
    EXPECT_TRUE(d.IsReadOnly());
    EXPECT_EQ(d.Caption().toStdString(), file);
    EXPECT_EQ(d.windowTitle().toStdString(), file + " (read-only)");
    const std::string before = TextOf(d.Editor1());
    QTest::keyClicks(&d.Editor1(), "typed");
    EXPECT_EQ(TextOf(d.Editor1()), before) << "a read-only document takes no typing";
    // Save says why it cannot, naming the file, and offers Save As, here declined.
    form->FileSave();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_NE(dialogs[1].text.find(PartlyReadSaveMessage), std::string::npos) << dialogs[1].text;
    EXPECT_NE(dialogs[1].text.find(file), std::string::npos) << dialogs[1].text;
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(ReadFile(file), c.bytes);
    // Save As writes the text as it stands under another name, which may then be edited.
    answer = ChooseFiles({sub / "copy.txt"});
    form->FileSaveAs();
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(d.IsReadOnly());
    EXPECT_EQ(d.windowTitle().toStdString(), sub / "copy.txt");
    QTest::keyClick(&d.Editor1(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&d.Editor1(), "x");
    form->FileSave();
    EXPECT_TRUE(errors.empty());
    EXPECT_NE(ReadFile(sub / "copy.txt").find('x'), std::string::npos);
    EXPECT_EQ(ReadFile(file), c.bytes);
    form.reset();
    answer = nullptr;
    dialogs.clear();
    errors.clear();
  }
}

}  // namespace

namespace {

// The corpus as ZynEdit itself opens and saves a file, with its own options: each file is
// copied, opened in a document window, saved and closed.
TEST_F(DocumentFilesTest, RealFilesOpenedAndSavedComeBackByteForByte) {
  const TTextCorpus corpus = TextCorpus(dir.Path());
  ASSERT_GE(corpus.Licences, 10u) << "the licence texts of base-files are missing";
  ASSERT_GE(corpus.Files.size() - corpus.Licences, 300u);
  Make();
  std::size_t bytesChecked = 0;
  int withoutLastLineEnd = 0;
  for (const std::string& file : corpus.Files) {
    SCOPED_TRACE(file);
    const std::string original = CorpusBytes(file);
    const ScratchDir sub("copy");
    const std::string copy = sub / std::filesystem::path(file).filename().string();
    WriteFile(copy, original);
    form->OpenOrShow({QString::fromStdString(copy)});
    ASSERT_EQ(form->Documents().size(), 1u);
    EXPECT_FALSE(Active().IsReadOnly());
    form->FileSave();
    EXPECT_TRUE(ReadFile(copy) == original) << "the saved file differs";
    if (!original.empty() && original.back() != '\n') ++withoutLastLineEnd;
    form->MdiArea()->closeAllSubWindows();
    bytesChecked += original.size();
  }
  EXPECT_TRUE(dialogs.empty());
  EXPECT_TRUE(errors.empty());
  std::printf("corpus through ZynEdit: %zu files (%d without a last line end), %zu bytes\n",
              corpus.Files.size(), withoutLastLineEnd, bytesChecked);
}

}  // namespace

namespace {

// Both names the backup may take are folders: ZynEdit asks before anything is written, and
// saves without a backup only when told to.
TEST_F(DocumentFilesTest, ABackupThatCannotBeMadeIsAskedAboutBeforeTheSave) {
  WriteFile(dir / "notes.txt", "old\n");
  std::filesystem::create_directory(dir / "notes.BAK");
  std::filesystem::create_directory(dir / "notes.txt.BAK");
  Make();
  ASSERT_TRUE(form->MenuAction("Auto Backup")->isChecked());
  form->OpenOrShow({QString::fromStdString(dir / "notes.txt")});
  QTest::keyClicks(&Active().Editor1(), "new ");
  struct Case {
    const char* name;
    QMessageBox::StandardButton answer;
    const char* file;
  };
  const Case cases[] = {
      {"No: nothing is written", QMessageBox::No, "old\n"},
      {"Yes: saved without a backup", QMessageBox::Yes, "new old\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.clear();
    answer = Answer(c.answer);
    form->FileSave();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_NE(dialogs[0].text.find("without a backup"), std::string::npos) << dialogs[0].text;
    EXPECT_NE(dialogs[0].text.find(BackupsTakenMessage), std::string::npos) << dialogs[0].text;
    EXPECT_EQ(ReadFile(dir / "notes.txt"), c.file);
    EXPECT_EQ(Active().Editor1().Editor().Modified(), c.answer == QMessageBox::No);
  }
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir / "notes.BAK"));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "notes.txt.BAK"));
  // The option is still on for the next save.
  EXPECT_TRUE(Active().Editor1().FileEditor().MakeBackup());
}

}  // namespace

namespace {

TEST_F(DocumentFilesTest, AFileWithASecondNameIsSavedInPlaceAndBothNamesSeeTheNewText) {
  WriteFile(dir / "notes.txt", "old text\n");
  ASSERT_EQ(::link((dir / "notes.txt").c_str(), (dir / "linked.txt").c_str()), 0);
  Make();
  // Auto Backup is on from the start.
  ASSERT_TRUE(form->AutoBackupChecked());
  form->OpenOrShow({QString::fromStdString(dir / "notes.txt")});
  TQtTextFileEditor& editor = Active().Editor1();
  QTest::keyClicks(&editor, "new ");
  QTest::keyClick(&editor, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(ReadFile(dir / "notes.txt"), "new old text\n");
  EXPECT_EQ(ReadFile(dir / "linked.txt"), "new old text\n");
  EXPECT_EQ(ReadFile(dir / "notes.BAK"), "old text\n");
  EXPECT_FALSE(editor.Editor().Modified());
}

}  // namespace
