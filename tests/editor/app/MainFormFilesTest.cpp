// The main window's file names driven as a user drives them, offscreen: names that are not
// valid UTF-8 from the command line and from a drop, relative names after the current
// folder has changed, the messages of failed opens and saves, and the help without the
// folder the program started in.
#include "tests/editor/app/MainFormFixture.h"

#include "tests/support/FaultyFileSystem.h"
#include "tests/support/WithoutDacOverride.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>

#include <sys/stat.h>

#include <filesystem>

using namespace zyn;
using namespace zyn::test;

namespace {

// A local file's address as a desktop puts it into a drop: its bytes percent-encoded.
QUrl FileUrl(const std::string& fileName) {
  return QUrl::fromEncoded("file://" + QByteArray::fromStdString(fileName).toPercentEncoding("/"));
}

class MainFormFilesTest : public MainFormTest {
protected:
  // A drop of these files on the main window, as the desktop delivers it.
  void Drop(const std::vector<std::string>& fileNames) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& n : fileNames) urls.push_back(FileUrl(n));
    data.setUrls(urls);
    const QPoint at(form->width() / 2, form->height() / 2);
    // The drop goes to the widget that took the drag when it entered.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &drop);
  }
  [[nodiscard]] std::vector<std::string> FileNames() const {
    std::vector<std::string> names;
    for (TChildWindow* d : form->Documents()) names.push_back(d->Editor1().FileEditor().FileName());
    return names;
  }
};

TEST_F(MainFormFilesTest, ANameThatIsNotUtf8OpensFromTheCommandLineAndSavesUnderItsBytes) {
  const std::string name = dir / "caf\xe9.txt";
  WriteFile(name, "caf\xe9\n");
  std::filesystem::current_path(dir.Path());
  Make({"--", "caf\xe9.txt"});
  Settle();
  ASSERT_EQ(FileNames(), (std::vector<std::string>{name}));
  EXPECT_EQ(Active().Caption(), QFile::decodeName(QByteArray::fromStdString(name)));
  EXPECT_TRUE(Active().Caption().contains(QChar::ReplacementCharacter));
  EXPECT_EQ(TextOf(Active().Editor1()), "caf\xe9\n");
  EXPECT_TRUE(errors.empty());
  for (const std::string& pending : form->PendingFiles())
    EXPECT_TRUE(pending.empty()) << "no name is waited for";
  QTest::keyClicks(&Active().Editor1(), "x");
  EXPECT_TRUE(Choose("Save"));
  EXPECT_EQ(ReadFile(name), "xcaf\xe9\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "caf\xef\xbf\xbd.txt")) << "no decoded name written";
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainFormFilesTest, DroppedNamesThatAreNotUtf8OpenEachItsOwnFile) {
  // Both names read alike on the screen; they are two files.
  const std::string e9 = dir / "caf\xe9.txt";
  const std::string e8 = dir / "caf\xe8.txt";
  WriteFile(e9, "e9\n");
  WriteFile(e8, "e8\n");
  Make();
  Drop({e9, e8});
  ASSERT_EQ(FileNames(), (std::vector<std::string>{e9, e8}));
  EXPECT_EQ(TextOf(form->Documents()[0]->Editor1()), "e9\n");
  EXPECT_EQ(TextOf(form->Documents()[1]->Editor1()), "e8\n");
  // Dropped again, the first comes to the front instead of opening twice.
  Drop({e9});
  EXPECT_EQ(FileNames().size(), 2u);
  EXPECT_EQ(Active().Editor1().FileEditor().FileName(), e9);
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainFormFilesTest, ARelativeNameMeansTheStartFolderAfterTheCurrentFolderChanged) {
  std::filesystem::create_directory(dir / "other");
  std::filesystem::current_path(dir.Path());
  Make({"late.txt"});
  Settle();
  EXPECT_TRUE(form->Documents().empty());
  // A file of the same name in the folder that is current now is not the one meant.
  std::filesystem::current_path(dir / "other");
  WriteFile(dir / "other/late.txt", "other\n");
  WriteFile(dir / "late.txt", "late\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Documents().empty(); }, 3000));
  Settle();
  EXPECT_EQ(Captions(), (std::vector<std::string>{dir / "late.txt"}));
  EXPECT_EQ(TextOf(Active().Editor1()), "late\n");
}

TEST_F(MainFormFilesTest, ANameNotThereIsToldOnceAndOpensWhenItComes) {
  Make({dir / "caf\xe9.txt"});
  Settle();
  const QString told = QStringLiteral("Not found yet, opened as soon as it exists: ") +
                       QFile::decodeName(QByteArray::fromStdString(dir / "caf\xe9.txt"));
  EXPECT_EQ(form->statusBar()->currentMessage(), told);
  form->statusBar()->clearMessage();
  form->ApplicationMessage();
  EXPECT_TRUE(form->statusBar()->currentMessage().isEmpty()) << "told once";
  WriteFile(dir / "caf\xe9.txt", "here\n");
  form->ApplicationMessage();
  ASSERT_EQ(FileNames(), (std::vector<std::string>{dir / "caf\xe9.txt"}));
  EXPECT_EQ(TextOf(Active().Editor1()), "here\n");
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainFormFilesTest, AFolderOnTheCommandLineIsToldAndNotWaitedFor) {
  std::filesystem::create_directory(dir / "folder");
  WriteFile(dir / "a.txt", "a\n");
  Make({dir / "folder", dir / "a.txt"});
  Settle();
  EXPECT_EQ(errors,
            (std::vector<std::string>{dir / "folder" + " is a folder: only files can be opened."}));
  EXPECT_EQ(FileNames(), (std::vector<std::string>{dir / "a.txt"}));
  EXPECT_TRUE(form->statusBar()->currentMessage().isEmpty()) << "not waited for as a missing name";
  for (const std::string& pending : form->PendingFiles()) EXPECT_TRUE(pending.empty());
  // Told once.
  form->ApplicationMessage();
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(MainFormFilesTest, AFailedSaveNamesTheFileAndItsReasonAndOffersSaveAs) {
  std::filesystem::create_directory(dir / "ro");
  WriteFile(dir / "ro/notes.txt", "old\n");
  Make();
  form->OpenOrShow({QString::fromStdString(dir / "ro/notes.txt")});
  QTest::keyClicks(&Active().Editor1(), "x");
  ::chmod((dir / "ro").c_str(), 0555);
  const std::string message = "Could not save " + dir / "ro/notes.txt" + ": File access denied.";
  {
    const TWithoutDacOverride unprivileged;
    // Cancel: nothing is written and the text stays changed.
    answer = Answer(QMessageBox::Cancel);
    EXPECT_TRUE(Choose("Save"));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, message);
    EXPECT_TRUE(Active().Editor1().Editor().Modified());
    // Save As: the text goes where the user chooses.
    const auto choose = ChooseFiles({dir / "elsewhere.txt"});
    answer = [&](QDialog& dialog) {
      if (qobject_cast<QMessageBox*>(&dialog)) return static_cast<int>(QMessageBox::Save);
      return choose(dialog);
    };
    EXPECT_TRUE(Choose("Save"));
  }
  ::chmod((dir / "ro").c_str(), 0755);
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[1].text, message);
  EXPECT_EQ(dialogs[2].title, "Save notes.txt As");
  EXPECT_EQ(ReadFile(dir / "elsewhere.txt"), "xold\n");
  EXPECT_EQ(ReadFile(dir / "ro/notes.txt"), "old\n");
  EXPECT_EQ(Captions(), (std::vector<std::string>{dir / "elsewhere.txt"}));
  EXPECT_FALSE(Active().Editor1().Editor().Modified());
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainFormFilesTest, AFailedOpenNamesTheFileAndItsReason) {
  std::filesystem::create_directory(dir / "folder");
  Make();
  Drop({dir / "folder"});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Could not open " + dir / "folder" + ": File access denied.");
}

TEST_F(MainFormFilesTest, AFileThatCannotBeReadLeavesNoDocumentBoundToIt) {
  // A file the user may write but not read (mode 200): the tests run as root, so the file
  // system refuses the read.
  WriteFile(dir / "secret.txt", "never shown\n");
  TFaultyFileSystem files;
  files.Fail(TFaultyFileSystem::fcOpenRead, EACCES, 1, "secret.txt");
  Make();
  form->Seams().FileSystem = &files;
  answer = ChooseFiles({dir / "secret.txt"});
  EXPECT_TRUE(Choose("Open"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Could not open " + dir / "secret.txt" + ": File access denied.");
  EXPECT_TRUE(form->Documents().empty()) << "no window stays under the file's name";
  // What the user types next and saves reaches no file.
  QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
  QTest::keyClicks(focus, "typed");
  EXPECT_FALSE(Choose("Save")) << "nothing to save";
  EXPECT_EQ(ReadFile(dir / "secret.txt"), "never shown\n");
  // A file that can be read opens after it, through the same file system.
  WriteFile(dir / "plain.txt", "plain\n");
  answer = ChooseFiles({dir / "plain.txt"});
  EXPECT_TRUE(Choose("Open"));
  ASSERT_EQ(form->Documents().size(), 1u);
  EXPECT_EQ(TextOf(Active().Editor1()), "plain\n");
}

TEST_F(MainFormFilesTest, AFileThatCannotBeReadAgainIsNamedWithItsReason) {
  WriteFile(dir / "a.txt", "old\n");
  WriteFile(dir / "b.txt", "b\n");
  Make();
  form->OpenOrShow({QString::fromStdString(dir / "a.txt"), QString::fromStdString(dir / "b.txt")});
  // Another program puts a folder in its place.
  std::filesystem::remove(dir / "a.txt");
  std::filesystem::create_directory(dir / "a.txt");
  form->OpenOrShow({QString::fromStdString(dir / "a.txt")});
  Settle();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Could not read " + dir / "a.txt" + ": File access denied.");
  // Told once, not at every activation.
  form->OpenOrShow({QString::fromStdString(dir / "b.txt")});
  form->OpenOrShow({QString::fromStdString(dir / "a.txt")});
  Settle();
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(MainFormFilesTest, TableOfContentsNeedsNotTheFolderTheProgramStartedIn) {
  std::filesystem::create_directory(dir / "start");
  std::filesystem::current_path(dir / "start");
  Make();
  std::filesystem::remove(dir / "start");
  EXPECT_TRUE(Choose("Table of Contents"));
  EXPECT_EQ(started, (std::vector<std::string>{"WINHLP32.EXE ZYNED.HLP"}));
  EXPECT_TRUE(errors.empty());
}

}  // namespace
