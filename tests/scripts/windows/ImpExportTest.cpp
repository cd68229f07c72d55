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

#include <filesystem>

namespace zyn::test {

namespace {

namespace fs = std::filesystem;

class ImpExportTest : public WindowTest {
protected:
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
  static void Click(QPushButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
  }

  TImportChooserScope chooser_;
  QTemporaryDir files_;
};

TEST_F(ImpExportTest, OpensWithItsControlsAndEXPORTOpen) {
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
  EXPECT_TRUE(fs::exists("EXPORT")) << "a missing scratch file is created empty";
  EXPECT_EQ(fs::file_size("EXPORT"), 0u);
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
  form->NameField()->setFocus();
  QTest::keyClicks(form->NameField(), QStringLiteral("Backup"));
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
  EXPECT_EQ(FileBytes("Cleanup.SH"), "rm -f *.tmp\r\n");
  EXPECT_EQ(fs::file_size("EXPORT"), 0u);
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
  EXPECT_TRUE(window->UnderstandsCommand(cmdDelete));
  EXPECT_EQ(Active<TImpExport>(), window);
  EXPECT_EQ(chooser_.dialogs, 0);
}

}  // namespace

}  // namespace zyn::test
