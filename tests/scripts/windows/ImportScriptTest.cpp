// The import of a script: the file dialog, the copy to IMPORT, LoadFile with its progress
// window and Cancel, the clipboard hand-over to FillScript and the notice of what was cut.
#include "ImportChooser.h"
#include "WindowTestFixture.h"

#include "tests/support/FileBytes.h"
#include "tests/support/Utf16Bytes.h"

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

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <future>
#include <thread>

namespace zyn::test {

namespace {

namespace fs = std::filesystem;

// Calls onStep at every step of the import's progress window, from when the window shows.
class TProgressHook {
public:
  explicit TProgressHook(std::function<void(TLoadFileWindow&)> onStep) {
    finder_.setInterval(0);
    QObject::connect(&finder_, &QTimer::timeout, [this, onStep = std::move(onStep)] {
      auto* window = qobject_cast<TLoadFileWindow*>(QApplication::activeModalWidget());
      if (window == nullptr || hook_) return;
      hook_ = QObject::connect(window, &TLoadFileWindow::Stepped,
                               [onStep, window] { onStep(*window); });
    });
    finder_.start();
  }
  void Stop() { finder_.stop(); }

private:
  QTimer finder_;
  QMetaObject::Connection hook_;
};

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
  EXPECT_EQ(Clipboard(), QStringLiteral("something from before")) << "the clipboard is the user's";
  EXPECT_EQ(ScriptCount(), 0);
  EXPECT_TRUE(messages_.empty()) << "no message";
  EXPECT_EQ(Globals().LastResponse, RequestCancelled);
}

TEST_F(ImportScriptTest, TheImportedTextArrivesInTheFormAndTheClipboardStaysTheUsers) {
  File("\n@echo off   \r\ncopy a b\r\n");
  TFillScript* form = Import();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Clipboard(), QStringLiteral("something from before"));
  EXPECT_EQ(Globals().ImportText, "@echo off\r\ncopy a b");
  EXPECT_EQ(form->SourceBox()->toPlainText(), QStringLiteral("@echo off\ncopy a b"));
  EXPECT_FALSE(form->ImportNotice()->isVisible()) << "nothing was cut";
  EXPECT_FALSE(fs::exists("IMPORT")) << "no scratch file among the user's files";
  EXPECT_TRUE(fs::is_empty(ScratchRunFolder())) << "IMPORT is gone once the import ended";
  EXPECT_EQ(Globals().SavedPath, QDir::currentPath().toStdString());
  form->NameField()->setFocus();
  QTest::keyClicks(form->NameField(), QStringLiteral("Backup"));
  form->OkButton()->click();
  Settle();
  ASSERT_EQ(ScriptCount(), 1);
  TScriptsRecord saved;
  ASSERT_TRUE(Store().FetchScript(Globals().SCR.Id, saved).Ok());
  EXPECT_EQ(saved.Source, "@echo off\r\ncopy a b");
}

TEST_F(ImportScriptTest, BlankFilesEndTheFormSayingThereIsNothingToImport) {
  for (const char* bytes : {"", "   \r\n\r\n  \n"}) {
    SCOPED_TRACE(bytes);
    messages_.clear();
    File(bytes);
    EXPECT_EQ(Import(), nullptr);
    EXPECT_EQ(MessageTitles(), std::vector<std::string>{"Nothing to Import"});
    ASSERT_FALSE(messages_.empty());
    EXPECT_NE(messages_[0].text.find("chosen.txt"), std::string::npos) << messages_[0].text;
    EXPECT_EQ(ScriptCount(), 0);
  }
}

TEST_F(ImportScriptTest, TheFilesNameAndItsExtensionsTypeAreProposed) {
  AddType("Batch", "BAT");
  AddType("Shell", "SH");
  struct Case {
    const char* file;
    const char* name;
    const char* type;
    const char* extension;
  };
  const Case cases[] = {
      {"nightly.bat", "nightly", "Batch", "BAT"},
      {"deploy.SH", "deploy", "Shell", "SH"},
      {"notes", "notes", "", ""},
      {"report.xyz", "report", "", ""},
      {"archive.tar.sh", "archive.tar", "Shell", "SH"},
      {"a name of more than thirty-two characters.sh", "a name of more than thirty-two ch", "Shell",
       "SH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    chooser_->chosen = files_.filePath(QString::fromUtf8(c.file));
    WriteFileBytes(chooser_->chosen.toStdString(), "echo hello\n");
    TFillScript* form = Import();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->NameField()->text(), QString::fromUtf8(c.name).left(32));
    EXPECT_EQ(form->TypeField()->text(), QString::fromUtf8(c.type));
    EXPECT_EQ(form->ExtensionField()->text(), QString::fromUtf8(c.extension));
    form->CancelButton()->click();
    Settle();
  }
}

TEST_F(ImportScriptTest, AccentsArriveAsTheirCharactersFromEitherEncoding) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"Windows-1252", "caf\xE9 na\xEFve \x80 10\r\n"},
      {"UTF-8", "caf\xC3\xA9 na\xC3\xAFve \xE2\x82\xAC 10\n"},
      {"UTF-16 with its byte order mark", Utf16Bytes(u"caf\u00E9 na\u00EFve \u20AC 10\r\n", false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    File(c.bytes);
    TFillScript* form = Import();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->SourceBox()->toPlainText(), QStringLiteral("caf\u00E9 na\u00EFve \u20AC 10"));
    EXPECT_EQ(Clipboard(), QStringLiteral("something from before"));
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
  for (int i = 1; i <= 1000; ++i) lines += "line " + std::to_string(i) + "\n";
  File(lines);
  // Cancel is clicked at the third line read.
  int steps = 0;
  TProgressHook hook([&](TLoadFileWindow& window) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Processing Records"));
    if (window.StepLine()->text().isEmpty() && ++steps == 3)
      QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
  });
  Frame();
  Globals().PendingRequest = InsertRecord;
  auto* form = new TFillScript([&](TProcedureWindow& f) {
    // The window opens with the copy: let the finder see it at its first events.
    return SelectImportFile(f);
  });
  const bool started = form->Start();
  hook.Stop();
  ASSERT_TRUE(started);
  Frame().Present(form);
  Settle();
  EXPECT_EQ(form->SourceBox()->toPlainText(), QStringLiteral("line 1\nline 2\nline 3"));
  EXPECT_EQ(Globals().ImportText, "line 1\r\nline 2\r\nline 3");
  EXPECT_EQ(Clipboard(), QStringLiteral("something from before"));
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
  // The dialog starts in the home folder the first time, never in the data folder, and in the
  // folder of the last import after that.
  const QByteArray home = qgetenv("HOME");
  const QTemporaryDir firstHome;
  const QTemporaryDir laterHome;
  qputenv("HOME", firstHome.path().toLocal8Bit());
  WriteFileBytes((fs::path(firstHome.path().toStdString()) / "chosen.txt").string(),
                 "from the dialog\n");
  // Typed into the dialog, as the name of a file in the folder it shows.
  chooser_->chosen = QStringLiteral("chosen.txt");
  ImportFileChooser() = ChooseImportFile;
  QString title;
  QStringList filters;
  QStringList folders;
  // Polls until the dialog shows, then types the name and Enter into it.
  QTimer finder;
  finder.setInterval(10);
  QObject::connect(&finder, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    finder.stop();
    title = dialog->windowTitle();
    filters = dialog->nameFilters();
    folders << QDir(dialog->directory()).absolutePath();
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
  form->CancelButton()->click();
  Settle();
  // The home folder moved: the dialog opens where the last import was made.
  qputenv("HOME", laterHome.path().toLocal8Bit());
  finder.start();
  form = Import();
  qputenv("HOME", home);
  ASSERT_NE(form, nullptr);
  const QString first = QDir(firstHome.path()).absolutePath();
  EXPECT_EQ(folders, (QStringList{first, first}));
  EXPECT_NE(first, QDir::currentPath()) << "never the data folder";
}

TEST_F(ImportScriptTest, TextCopiedElsewhereWhileTheDialogIsOpenNeverBecomesASource) {
  QString whileOpen;
  ImportFileChooser() = [&whileOpen](QWidget*) {
    whileOpen = Clipboard();
    QGuiApplication::clipboard()->setText(QStringLiteral("copied in another program"));
    return QString();
  };
  EXPECT_EQ(Import(), nullptr) << "a cancelled dialog opens no form";
  EXPECT_EQ(whileOpen, QStringLiteral("something from before"))
      << "what the user copied can be pasted into the dialog";
  EXPECT_EQ(ScriptCount(), 0);
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(Clipboard(), QStringLiteral("copied in another program"));
}

TEST_F(ImportScriptTest, OnlyRegularFilesAreImported) {
  const std::string fifo = files_.filePath(QStringLiteral("pipe")).toStdString();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A writer holds the pipe open with a line in it, so that a reader that opened the pipe
  // would read that line and then wait: it lets go after a while, so that such a reader ends
  // (with a script made of the line) instead of waiting for ever.
  const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "text\n", 5), 5);
  struct TLetGo {
    std::promise<void> importsEnded;
    std::thread closer;
    ~TLetGo() {
      importsEnded.set_value();
      closer.join();
    }
  } letGo;
  letGo.closer = std::thread([writer, ended = letGo.importsEnded.get_future()] {
    (void)ended.wait_for(std::chrono::seconds(3));
    ::close(writer);
  });
  struct Case {
    const char* name;
    std::string path;
    const char* what;
  };
  const Case cases[] = {
      {"a named pipe", fifo, "a named pipe"},
      {"a folder", files_.path().toStdString(), "a folder"},
      {"a device", "/dev/null", "a character device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages_.clear();
    chooser_->chosen = QString::fromStdString(c.path);
    EXPECT_EQ(Import(), nullptr);
    ASSERT_EQ(MessageTitles(), std::vector<std::string>{"Import Not Possible"});
    EXPECT_EQ(messages_[0].text, "The file \"" + c.path + "\" is " + c.what +
                                     ", not a regular file: only regular files can be imported. "
                                     "Nothing was imported.");
    EXPECT_EQ(ScriptCount(), 0);
    EXPECT_EQ(Clipboard(), QStringLiteral("something from before"));
  }
}

TEST_F(ImportScriptTest, AFileThatIsPlainlyNoTextAsksFirst) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
    TMessageButton answer;
    bool imported;
  };
  using namespace std::string_literals;
  const std::string elf = "\x7F"s + "ELF\x02\x01\x01"s + std::string(9, '\0') + "code\n";
  const std::string nul = "name\0value\nmore\n"s;
  const Case cases[] = {
      {"an ELF program, No", elf, "it is a program (an ELF file)", mbNo, false},
      {"NUL bytes, No", nul, "it holds NUL bytes", mbNo, false},
      {"NUL bytes, Yes", nul, "it holds NUL bytes", mbYes, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages_.clear();
    const QString file = File(c.bytes);
    Answer({c.answer});
    TFillScript* form = Import();
    ASSERT_EQ(MessageTitles(), std::vector<std::string>{"Import Binary File?"});
    EXPECT_EQ(messages_[0].text, "The file \"" + file.toStdString() +
                                     "\" does not look like text: " + c.why +
                                     ". Import it as a script all the same?");
    EXPECT_EQ(messages_[0].buttons, mbYes | mbNo);
    EXPECT_EQ(messages_[0].defaultButton, mbNo);
    EXPECT_EQ(form != nullptr, c.imported);
    if (form != nullptr) {
      EXPECT_EQ(form->SourceBox()->toPlainText(), QString::fromUtf8("name\0value\nmore", 15));
      form->CancelButton()->click();
      Settle();
    }
    EXPECT_EQ(ScriptCount(), 0);
  }
}

TEST_F(ImportScriptTest, IMPORTLivesInThePrivateScratchFolderForTheImportOnly) {
  const QString chosen = File("one\ntwo\n");
  fs::permissions(chosen.toStdString(), fs::perms::owner_read | fs::perms::owner_write);
  const fs::path import = fs::path(ScratchRunFolder()) / "IMPORT";
  // What the folders hold is looked at while the file is read.
  bool seen = false;
  bool inDataFolder = true;
  fs::perms rights{};
  TProgressHook hook([&](TLoadFileWindow&) {
    seen = fs::is_regular_file(fs::symlink_status(import));
    inDataFolder = fs::exists(fs::symlink_status("IMPORT"));
    if (seen) rights = fs::status(import).permissions();
  });
  TFillScript* form = Import();
  hook.Stop();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->SourceBox()->toPlainText(), QStringLiteral("one\ntwo"));
  EXPECT_TRUE(seen) << "IMPORT is in the scratch folder while the file is read";
  EXPECT_FALSE(inDataFolder);
  EXPECT_EQ(rights, fs::perms::owner_read | fs::perms::owner_write)
      << "the copy of a file of 0600 is 0600";
  EXPECT_EQ(fs::status(fs::path(ScratchRunFolder()).parent_path()).permissions(),
            fs::perms::owner_all);
  EXPECT_FALSE(fs::exists(import)) << "removed once the import ended";
  EXPECT_FALSE(fs::exists("IMPORT"));
}

}  // namespace

}  // namespace zyn::test
