// The import/export window driven as the user does: its controls, Import through the file
// dialog and the import form, the locator, Export, Delete, and no change.
#include "ImportChooser.h"
#include "ScriptListProbe.h"
#include "WindowTestFixture.h"

#include "scripts/kit/ToolbarCommands.h"
#include "scripts/windows/ImpExport.h"
#include "scripts/windows/NameLocator.h"
#include "scripts/windows/SourceBox.h"
#include "scripts/windows/UpdateScripts.h"
#include "tests/support/FileBytes.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <sqlite3.h>

#include <filesystem>
#include <map>

namespace zyn::test {

namespace {

namespace fs = std::filesystem;

// What another SQLite tool does to a row: a new extension, and the version raised as every
// writer does.
int SetExtensionAsAnotherTool(TRowId id, const char* extension) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open("SCRIPTS.sqlite", &db);
  sqlite3_stmt* update = nullptr;
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(
        db, "UPDATE scripts SET extension = ?1, version = version + 1 WHERE id = ?2", -1, &update,
        nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_bind_text(update, 1, extension, -1, SQLITE_TRANSIENT);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int64(update, 2, id);
  if (rc == SQLITE_OK) rc = sqlite3_step(update) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
  sqlite3_finalize(update);
  sqlite3_close(db);
  return rc;
}

// Drives the window through its menu entry, keys and clicks. The file dialog is the one part
// replaced, by chooser_, so a test sets chosen before it clicks Import.
class ImpExportTest : public WindowTest {
protected:
  // Scripts must be stored before this call to be on the first page. The rows are waited for only
  // when a window came up, so a caller still has to assert the result before using it.
  TImpExport* Open() {
    Choose("Import/Export Scripts");
    auto* window = Active<TImpExport>();
    EXPECT_NE(window, nullptr);
    if (window != nullptr) {
      EXPECT_TRUE(WaitForRows(window->Scripts()));
    }
    return window;
  }
  void AddSource(const std::string& name, const std::string& extension, const std::string& source) {
    TScriptsRecord r;
    r.Name = name;
    r.Extension = extension;
    r.Source = source;
    ASSERT_TRUE(Store().AddScript(r).Ok());
  }
  // A null button, which ButtonOf gives for a text it does not find, becomes a test failure here
  // instead of a crash. Settle lets the work started by the click finish before the test looks at
  // the result.
  static void Click(QPushButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
  }

  TImportChooserScope chooser_;
  // Holds the files to import, apart from the working directory where IMPORT and EXPORT are
  // written. It is deleted with the fixture.
  QTemporaryDir files_;
};

TEST_F(ImpExportTest, OpensWithItsControlsAndNoScratchFileInTheDataFolder) {
  AddScript("beta", "", "");
  AddScript("alpha", "", "");
  TImpExport* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Import/Export Script"));
  EXPECT_EQ(window->Procedure(), QStringLiteral("ImpExport"));
  EXPECT_EQ(PageOf(window->Scripts()), "[alpha] beta");
  EXPECT_EQ(window->Tabs()->tabText(0), QStringLiteral("Locate a Script by Name"));
  EXPECT_EQ(window->Locator().Panel()->title(), QStringLiteral("Locate a Script"));
  for (const char* text : {"&Print Script", "&Import", "&Delete", "E&xport", "Close", "Help"})
    EXPECT_NE(ButtonOf(window, text), nullptr) << text;
  EXPECT_EQ(ButtonOf(window, "&Change"), nullptr) << "no change in this window";
  QStringList labels;
  for (const QLabel* label : window->findChildren<QLabel*>()) labels << label->text();
  EXPECT_TRUE(labels.contains(
      QStringLiteral("Hint: Type text in a name to find a script.  Use backspace to clear.")));
  EXPECT_FALSE(fs::exists("EXPORT")) << "the scratch files are kept away from the user's files";
}

TEST_F(ImpExportTest, ImportAddsTheScriptAndTheListHighlightsIt) {
  AddScript("alpha", "", "");
  AddScript("zulu", "", "");
  chooser_.chosen = files_.filePath(QStringLiteral("Backup.BAT"));
  WriteFileBytes(chooser_.chosen.toStdString(), "@echo off\r\ncopy *.* a:\r\n");
  TImpExport* window = Open();
  ASSERT_NE(window, nullptr);
  Click(window->ImportButton());
  auto* form = Active<TFillScript>();
  ASSERT_NE(form, nullptr) << "the import form opens with the file's text";
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Enter New Script"));
  EXPECT_EQ(form->SourceBox()->toPlainText(), QStringLiteral("@echo off\ncopy *.* a:"));
  EXPECT_EQ(form->NameField()->text(), QStringLiteral("Backup")) << "the file's name is proposed";
  Click(form->OkButton());
  EXPECT_EQ(Active<TImpExport>(), window);
  EXPECT_TRUE(WaitForRows(window->Scripts()));
  EXPECT_EQ(PageOf(window->Scripts()), "alpha [Backup] zulu");
  EXPECT_EQ(ScriptCount(), 3);
}

TEST_F(ImpExportTest, ACancelledDialogOpensNoFormAndAddsNothing) {
  AddScript("alpha", "", "");
  TImpExport* window = Open();
  ASSERT_NE(window, nullptr);
  chooser_.chosen.clear();
  Click(window->ImportButton());
  // One dialog shows that the import got as far as asking. Without this check, a button that did
  // nothing would pass as well.
  EXPECT_EQ(chooser_.dialogs, 1);
  EXPECT_EQ(Active<TImpExport>(), window);
  EXPECT_EQ(ScriptCount(), 1);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ImpExportTest, ExportWritesTheLocatedScriptNamedAfterIt) {
  AddSource("Backup", "BAT", "@echo off\r\ncopy a b");
  AddSource("Cleanup", "SH", "rm -f *.tmp");
  TImpExport* window = Open();
  ASSERT_NE(window, nullptr);
  TypeText(window->List()->View(), QStringLiteral("up"));
  ASSERT_TRUE(WaitForRows(window->Scripts()));
  EXPECT_EQ(PageOf(window->Scripts()), "[Backup] Cleanup");
  QTest::keyClick(window->List()->View(), Qt::Key_Backspace);
  QTest::keyClick(window->List()->View(), Qt::Key_Backspace);
  TypeText(window->List()->View(), QStringLiteral("cl"));
  ASSERT_TRUE(WaitForRows(window->Scripts()));
  EXPECT_EQ(window->Locator().Field()->text(), QStringLiteral("cl"));
  EXPECT_EQ(PageOf(window->Scripts()), "[Cleanup]");
  Click(window->ExportButton());
  EXPECT_EQ(MessageTitles(), std::vector<std::string>{"Export Complete"});
  EXPECT_EQ(FileBytes("Cleanup.SH"), "rm -f *.tmp\n");
  EXPECT_FALSE(fs::exists("EXPORT"));
  EXPECT_FALSE(fs::exists("Backup.BAT"));
  EXPECT_EQ(QApplication::focusWidget(), window->List()->View());
}

TEST_F(ImpExportTest, DeleteAsksAndShowsNoForm) {
  AddScript("alpha", "", "");
  AddScript("doomed", "", "");
  TImpExport* window = Open();
  ASSERT_NE(window, nullptr);
  QTest::keyClick(window->List()->View(), Qt::Key_Down);
  ASSERT_TRUE(WaitForRows(window->Scripts()));
  ASSERT_EQ(PageOf(window->Scripts()), "alpha [doomed]");
  // The answer has to be set up before the click, because the question is asked while the click is
  // being handled.
  Answer({mbYes});
  Click(ButtonOf(window, "&Delete"));
  EXPECT_EQ(chooser_.dialogs, 0) << "a deletion asks for no file";
  EXPECT_EQ(Active<TImpExport>(), window);
  EXPECT_TRUE(WaitForRows(window->Scripts()));
  EXPECT_EQ(ScriptCount(), 1);
  EXPECT_EQ(PageOf(window->Scripts()), "[alpha]");
}

TEST_F(ImpExportTest, NothingChangesAScriptHere) {
  AddScript("alpha", "", "");
  TImpExport* window = Open();
  ASSERT_NE(window, nullptr);
  QTest::keyClick(window->List()->View(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(Active<TImpExport>(), window) << "Enter opens no form";
  EXPECT_FALSE(Frame().ForwardCommand(cmdChange));
  EXPECT_FALSE(window->UnderstandsCommand(cmdChange));
  // Delete is understood, which shows that the refusals above concern the change command and not
  // commands in general.
  EXPECT_TRUE(window->UnderstandsCommand(cmdDelete));
  EXPECT_EQ(Active<TImpExport>(), window);
  EXPECT_EQ(chooser_.dialogs, 0);
}

TEST_F(ImpExportTest, ExportNeverWritesAFileOfTheProgram) {
  struct Case {
    const char* name;
    const char* extension;
    const char* file;
  };
  const Case cases[] = {
      {"SCRIPTS", "INI", "SCRIPTS.INI"},
      {"scripts", "ini", "scripts.ini"},
      {"SCRIPTS", "sqlite", "SCRIPTS.sqlite"},
      {"Types", "SQLITE", "Types.SQLITE"},
      {"SCRIPT", "LIC", "SCRIPT.LIC"},
      {"SCRIPTS", "sqlite-wal", "SCRIPTS.sqlite-wal"},
      {"TYPES", "sqlite-journal", "TYPES.sqlite-journal"},
      {"IMPORT", "", "IMPORT."},
  };
  ASSERT_TRUE(ProgramSettings().Set("Preferences", "WebAddress", "https://www.example.org/"));
  WriteFileBytes("SCRIPT.LIC", "our own licence\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    messages_.clear();
    TScriptsRecord script;
    script.Name = c.name;
    script.Source = "overwritten";
    ASSERT_TRUE(Store().AddScript(script).Ok());
    // The form keeps an extension to four characters; another tool writes any.
    ASSERT_EQ(SetExtensionAsAnotherTool(script.Id, c.extension), SQLITE_OK);
    std::map<std::string, std::string> before;
    for (const auto& entry : fs::directory_iterator("."))
      before[entry.path().filename().string()] = FileBytes(entry.path());
    TImpExport* window = Open();
    ASSERT_NE(window, nullptr);
    Click(window->ExportButton());
    ASSERT_EQ(MessageTitles(), std::vector<std::string>{"Export Not Possible"});
    EXPECT_NE(messages_[0].text.find(std::string("its file \"") + c.file + "\" would replace"),
              std::string::npos)
        << messages_[0].text;
    for (const auto& [name, bytes] : before) {
      if (name.find("sqlite") == std::string::npos) {
        EXPECT_EQ(FileBytes(name), bytes) << name;
      }
    }
    EXPECT_EQ(before.count(c.file) == 0, !fs::exists(c.file)) << "no file of that name made";
    window->close();
    Settle();
    EXPECT_EQ(ScriptCount(), 1) << "the library still opens";
    ASSERT_TRUE(Store().FetchScript(script.Id, script).Ok());
    ASSERT_TRUE(Store().DeleteScript(script).Ok());
  }
}

TEST_F(ImpExportTest, ABlankNameWritesNoHiddenFile) {
  AddSource("", "BAT", "@echo off");
  TImpExport* window = Open();
  ASSERT_NE(window, nullptr);
  Click(window->ExportButton());
  ASSERT_EQ(MessageTitles(), std::vector<std::string>{"Export Not Possible"});
  EXPECT_NE(messages_[0].text.find("the script has no name"), std::string::npos)
      << messages_[0].text;
  EXPECT_FALSE(fs::exists(".BAT"));
}

TEST_F(ImpExportTest, ExportNeverWritesThroughALinkAtEXPORT) {
  struct Case {
    const char* name;
    bool dangling;
  };
  const Case cases[] = {{"a link to a file of the user's", false}, {"a dangling link", true}};
  AddSource("Backup", "BAT", "@echo off");
  const fs::path victim = fs::path(files_.path().toStdString()) / "victim.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages_.clear();
    fs::remove(victim);
    if (!c.dangling) WriteFileBytes(victim, "precious");
    fs::remove("EXPORT");
    fs::create_symlink(victim, "EXPORT");
    TImpExport* window = Open();
    ASSERT_NE(window, nullptr);
    Click(window->ExportButton());
    EXPECT_EQ(MessageTitles(), std::vector<std::string>{"Export Complete"});
    EXPECT_EQ(FileBytes("Backup.BAT"), "@echo off\n");
    if (c.dangling) {
      EXPECT_FALSE(fs::exists(victim)) << "the link's target is not made";
    } else {
      EXPECT_EQ(FileBytes(victim), "precious");
    }
    EXPECT_TRUE(fs::is_symlink("EXPORT")) << "a file of the user's is left alone";
    window->close();
    Settle();
  }
}

TEST_F(ImpExportTest, ExportWritesTheLineEndsOfThisSystemUnlessTheSettingsSayCRLF) {
  AddSource("run", "SH", "#!/bin/sh\r\necho ready\r\n\r\nexit 0");
  struct Case {
    const char* name;
    const char* setting;
    std::string bytes;
  };
  const std::string lf = "#!/bin/sh\necho ready\n\nexit 0\n";
  const Case cases[] = {
      {"no setting", nullptr, lf},
      {"CRLF", "CRLF", "#!/bin/sh\r\necho ready\r\n\r\nexit 0\r\n"},
      {"LF", "LF", lf},
  };
  TImpExport* window = Open();
  ASSERT_NE(window, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.setting != nullptr) {
      ASSERT_TRUE(ProgramSettings().Set("Preferences", "ExportLineEnds", c.setting));
    }
    Click(window->ExportButton());
    EXPECT_EQ(FileBytes("run.SH"), c.bytes);
  }
}

}  // namespace

}  // namespace zyn::test
