// The import of a script: the file dialog, the copy to IMPORT, LoadFile with its progress
// window and Cancel, the clipboard hand-over to FillScript and the notice of what was cut.
#include "ImportChooser.h"
#include "WindowTestFixture.h"

#include "tests/support/FileBytes.h"

#include "scripts/runtime/ImportExportSlot.h"
#include "scripts/windows/LoadFile.h"
#include "scripts/windows/SelectImportFile.h"
#include "scripts/windows/SourceBox.h"
#include "scripts/windows/UpdateScripts.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace zyn::test {

namespace {

class ImportScriptTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Created after the base SetUp and dropped before the base TearDown, so the replaced dialog
    // lives entirely within the fixture's own setup.
    chooser_ = std::make_unique<TImportChooserScope>();
    // A known text lets the tests tell three outcomes apart: a clipboard left alone, one that was
    // emptied, and one holding the imported text.
    QGuiApplication::clipboard()->setText(QStringLiteral("something from before"));
  }
  void TearDown() override {
    chooser_.reset();
    WindowTest::TearDown();
  }
  // Writes a file outside the working directory for the dialog to choose.
  QString File(const std::string& bytes) {
    // Setting chosen here means that one call both writes the file and makes the dialog answer
    // with it.
    chooser_->chosen = files_.filePath(QStringLiteral("chosen.txt"));
    WriteFileBytes(chooser_->chosen.toStdString(), bytes);
    return chooser_->chosen;
  }
  // Opens FillScript for an insert as ImpExport does; nullptr when it ended in its start.
  TFillScript* Import() { return StartInFrame(new TFillScript(SelectImportFile), InsertRecord); }
  static QString Clipboard() { return QGuiApplication::clipboard()->text(); }

  QTemporaryDir files_;
  std::unique_ptr<TImportChooserScope> chooser_;
};

TEST_F(ImportScriptTest, ACancelledDialogAddsNothing) {
  chooser_->chosen.clear();
  EXPECT_EQ(Import(), nullptr);
  EXPECT_EQ(chooser_->dialogs, 1);
  // The import empties the clipboard even when the dialog is cancelled. An import refused because
  // the slot is taken leaves the clipboard as it was, as OneImportOrExportAtATime checks.
  EXPECT_EQ(Clipboard(), QString()) << "the clipboard is left empty";
  EXPECT_EQ(ScriptCount(), 0);
  EXPECT_TRUE(messages_.empty()) << "no message";
  EXPECT_EQ(Globals().LastResponse, RequestCancelled);
}

TEST_F(ImportScriptTest, TheImportedTextArrivesOnTheClipboardAndInTheForm) {
  // The input holds one of each thing the load tidies: an empty first line, a bare \n, trailing
  // spaces and a final line end. All of them are gone from the text, and the inner line end is
  // \r\n.
  File("\n@echo off   \r\ncopy a b\r\n");
  TFillScript* form = Import();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Clipboard(), QStringLiteral("@echo off\r\ncopy a b"));
  EXPECT_EQ(Globals().ImportText, "@echo off\r\ncopy a b");
  EXPECT_EQ(form->SourceBox()->toPlainText(), QStringLiteral("@echo off\ncopy a b"));
  EXPECT_FALSE(form->ImportNotice()->isVisible()) << "nothing was cut";
  // The copy is taken before any tidying, so it matches the chosen file byte for byte.
  EXPECT_EQ(FileBytes("IMPORT"), "\n@echo off   \r\ncopy a b\r\n")
      << "IMPORT keeps a copy of the file";
  EXPECT_EQ(Globals().SavedPath, QDir::currentPath().toStdString());
  form->NameField()->setFocus();
  QTest::keyClicks(form->NameField(), QStringLiteral("Backup"));
  form->OkButton()->click();
  Settle();
  ASSERT_EQ(ScriptCount(), 1);
  TScriptsRecord saved;
  // The insert leaves the new record in Globals().SCR, and its Id leads back to the stored row.
  ASSERT_TRUE(Store().FetchScript(Globals().SCR.Id, saved).Ok());
  EXPECT_EQ(saved.Source, "@echo off\r\ncopy a b");
}

TEST_F(ImportScriptTest, BlankFilesEndTheFormWithoutAMessage) {
  // The first case has no bytes at all, the second has only spaces and line ends. Both leave no
  // text once blank lines are dropped, so the form ends in its start.
  for (const char* bytes : {"", "   \r\n\r\n  \n"}) {
    SCOPED_TRACE(bytes);
    File(bytes);
    EXPECT_EQ(Import(), nullptr);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(ScriptCount(), 0);
  }
}

TEST_F(ImportScriptTest, AccentsArriveAsTheirCharactersFromEitherEncoding) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The byte E9 followed by a space is not valid UTF-8, which lets the two encodings be told
  // apart. A hex escape swallows all hex digits after it, so each one here is followed by a space,
  // a backslash or a letter beyond f.
  const Case cases[] = {
      {"Windows-1252", "caf\xE9 na\xEFve \x80 10\r\n"},
      {"UTF-8", "caf\xC3\xA9 na\xC3\xAFve \xE2\x82\xAC 10\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    File(c.bytes);
    TFillScript* form = Import();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->SourceBox()->toPlainText(), QStringLiteral("caf\u00E9 na\u00EFve \u20AC 10"));
    EXPECT_EQ(Clipboard(), QStringLiteral("caf\u00E9 na\u00EFve \u20AC 10"));
    // Each form is closed before the next case, so the next import starts with no earlier form
    // open.
    form->CancelButton()->click();
    Settle();
  }
}

TEST_F(ImportScriptTest, TheFormSaysWhatWasCut) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* notice;
    std::size_t sourceChars;
  };
  std::string longLines;
  // Each line is cut from 300 to 255 characters. Two \r\n pairs join the three lines and the last
  // line end is dropped, giving 3 * 255 + 4 = 769 stored characters.
  for (int i = 0; i < 3; ++i) longLines += std::string(300, 'x') + "\n";
  std::string big;
  for (int i = 0; i < 400; ++i) big += std::string(100, 'b') + "\n";
  const Case cases[] = {
      {"three lines of 300 characters", longLines,
       "3 lines of the file were longer than 255 characters and were cut there.", 255 * 3 + 4},
      {"40,000 characters", big,
       "The file holds more than a source can take in: only its first 32,000 characters were "
       "imported.",
       32000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    File(c.bytes);
    TFillScript* form = Import();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->ImportNotice()->isVisible());
    EXPECT_EQ(form->ImportNotice()->text(), QString::fromUtf8(c.notice));
    EXPECT_EQ(form->SourceBox()->StoredLength(), c.sourceChars);
    form->CancelButton()->click();
    Settle();
  }
}

TEST_F(ImportScriptTest, CancelInTheProgressWindowHandsOverWhatWasRead) {
  std::string lines;
  // A thousand lines leave plenty unread when Cancel comes at the third, so an ignored click would
  // show in the result.
  for (int i = 1; i <= 1000; ++i) lines += "line " + std::to_string(i) + "\n";
  File(lines);
  // The window is found once it shows; Cancel is clicked at the third line read.
  int steps = 0;
  QMetaObject::Connection hook;
  QTimer finder;
  // An interval of zero fires on each turn of the event loop, including the turns taken while the
  // progress window is modal.
  finder.setInterval(0);
  QObject::connect(&finder, &QTimer::timeout, [&] {
    auto* window = qobject_cast<TLoadFileWindow*>(QApplication::activeModalWidget());
    // hook turns true once connected. Without this test the timer would connect again on each
    // turn, and one step would be counted several times.
    if (window == nullptr || hook) return;
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Processing Records"));
    hook = QObject::connect(window, &TLoadFileWindow::Stepped, [&, window] {
      // Steps that come with a text in StepLine are not counted. The counter equals 3 just once,
      // so Cancel is clicked once.
      if (window->StepLine()->text().isEmpty() && ++steps == 3)
        QTest::mouseClick(window->CancelButton(), Qt::LeftButton);
    });
  });
  finder.start();
  Frame();
  Globals().PendingRequest = InsertRecord;
  auto* form = new TFillScript([&](TProcedureWindow& f) {
    // The window opens with the copy: let the finder see it at its first events.
    return SelectImportFile(f);
  });
  // Start does not return until the load has ended, so the finder has to be running already. It is
  // stopped before the assertion so that it ends on failure too.
  const bool started = form->Start();
  finder.stop();
  ASSERT_TRUE(started);
  Frame().Present(form);
  Settle();
  // The line at which Cancel was clicked is kept: the load stops after it and hands over all
  // three.
  EXPECT_EQ(form->SourceBox()->toPlainText(), QStringLiteral("line 1\nline 2\nline 3"));
  EXPECT_EQ(Clipboard(), QStringLiteral("line 1\r\nline 2\r\nline 3"));
}

TEST_F(ImportScriptTest, OneImportOrExportAtATime) {
  File("text\n");
  const TImportExportSlot other;
  // Without a held slot the refusal below would prove nothing.
  ASSERT_TRUE(other.IsHeld());
  EXPECT_EQ(Import(), nullptr);
  EXPECT_EQ(chooser_->dialogs, 0) << "refused before the dialog";
  EXPECT_EQ(MessageTitles(), std::vector<std::string>{"Import/Export Busy"});
  EXPECT_EQ(Clipboard(), QStringLiteral("something from before"));
}

TEST_F(ImportScriptTest, AFileThatCannotBeReadIsToldAndNothingImported) {
  // The name is chosen but no file is written, so the import fails after the dialog and not in it.
  chooser_->chosen = files_.filePath(QStringLiteral("missing.txt"));
  EXPECT_EQ(Import(), nullptr);
  EXPECT_EQ(MessageTitles(), std::vector<std::string>{"Import Error"});
  EXPECT_EQ(ScriptCount(), 0);
}

TEST_F(ImportScriptTest, TheFileDialogAsksForAnyFile) {
  // The dialog starts in the working directory: the user types the name of a file there.
  WriteFileBytes("chosen.txt", "from the dialog\n");
  chooser_->chosen = QStringLiteral("chosen.txt");
  // Puts the real dialog back in place of the fixture's answer. From here chosen only supplies the
  // text to type, and TearDown restores the chooser as usual.
  ImportFileChooser() = ChooseImportFile;
  QString title;
  QStringList filters;
  // Polls until the dialog shows, then types the name and Enter into it.
  QTimer finder;
  finder.setInterval(10);
  // Import blocks while the dialog is open, so the typing has to come from a timer that runs in
  // the dialog's own event loop.
  QObject::connect(&finder, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    finder.stop();
    // Title and filters are copied now, because the dialog has closed by the time Import returns.
    title = dialog->windowTitle();
    filters = dialog->nameFilters();
    // This is the object name of the name field in Qt's own dialog. A native system dialog has no
    // such child widget.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, chooser_->chosen);
    QTest::keyClick(name, Qt::Key_Return);
  });
  finder.start();
  TFillScript* form = Import();
  EXPECT_EQ(title, QStringLiteral("Please Select a Script to Import"));
  EXPECT_EQ(filters, QStringList{QStringLiteral("Any File (*)")});
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->SourceBox()->toPlainText(), QStringLiteral("from the dialog"));
}

}  // namespace

}  // namespace zyn::test
