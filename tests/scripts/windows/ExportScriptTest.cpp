// The export of the highlighted script from a script list: what the user is told, and the
// file written in the working directory.
#include "WindowTestFixture.h"

#include "tests/support/FileBytes.h"

#include "scripts/kit/BrowseList.h"
#include "scripts/runtime/ImportExportSlot.h"
#include "scripts/runtime/ListLayout.h"
#include "scripts/windows/ExportScript.h"
#include "scripts/windows/ScriptList.h"

#include <QApplication>
#include <QDir>
#include <QVBoxLayout>

#include <filesystem>

namespace zyn::test {

namespace {

namespace fs = std::filesystem;

// The smallest window with a script list, as the export windows hold it.
class TExportHost final : public TProcedureWindow {
public:
  TExportHost() : TProcedureWindow(QStringLiteral("ExportHost"), rzResizable) {
    scripts_ = new TScriptList(kImpExportLayout, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scripts_->List());
  }
  // The body runs before Qt deletes the child widgets, so the list can still be closed through
  // scripts_ here. Inside a destructor the call goes to this class's own CloseViews.
  ~TExportHost() override { CloseViews(); }
  TExportHost(const TExportHost&) = delete;
  TExportHost& operator=(const TExportHost&) = delete;
  TExportHost(TExportHost&&) = delete;
  TExportHost& operator=(TExportHost&&) = delete;

  TScriptList& Scripts() { return *scripts_; }
  void Export() { ExportHighlighted(*this, *scripts_); }

protected:
  bool OpenFiles() override {
    if (!OpenFile(fiScripts)) return false;
    scripts_->Open(Session(), soScriptName);
    scripts_->Model()->FirstPage();
    return true;
  }
  void CloseViews() override { scripts_->Close(); }

private:
  TScriptList* scripts_ = nullptr;
};

class ExportScriptTest : public WindowTest {
protected:
  // Add the scripts before calling this, because the list reads its first page while the window
  // starts. The check is an EXPECT because a function that returns a value cannot use ASSERT.
  TExportHost* Host() {
    TExportHost* host = StartInFrame(new TExportHost(), NoRequest);
    EXPECT_NE(host, nullptr);
    return host;
  }
  void Add(const std::string& name, const std::string& extension, const std::string& source) {
    TScriptsRecord r;
    r.Name = name;
    r.Extension = extension;
    r.Source = source;
    ASSERT_TRUE(Store().AddScript(r).Ok());
  }
};

TEST_F(ExportScriptTest, WritesTheHighlightedSourceThenSaysExportComplete) {
  // The list carries only the head of each source; the export writes the whole one.
  Add("Backup", "BAT", "@echo off\r\n" + std::string(20000, 'x'));
  TExportHost* host = Host();
  ASSERT_TRUE(host->Scripts().Highlighted());
  std::string whenTold;
  TWindowServices::Current().ShowMessage = [&](QWidget*, const TMessage& m) {
    messages_.push_back(m);
    whenTold = FileBytes("Backup.BAT");
    return mbOk;
  };
  host->Export();
  ASSERT_EQ(MessageTitles(), std::vector<std::string>{"Export Complete"});
  EXPECT_EQ(messages_[0].text,
            " The Selected Source Script\n Has been Exported.\n\n File: Backup.BAT\n Folder: " +
                fs::absolute(ProgramStoreConfig().directory).string())
      << "names the file and the folder written";
  EXPECT_EQ(whenTold, "@echo off\n" + std::string(20000, 'x') + "\n")
      << "the file is whole when the message shows";
  EXPECT_FALSE(fs::exists("EXPORT")) << "no scratch file among the user's files";
  EXPECT_TRUE(fs::is_empty(ScratchRunFolder())) << "EXPORT is gone once the export ended";
  EXPECT_EQ(QApplication::focusWidget(), host->Scripts().List()->View()) << "focus on the list";

  host->Export();
  EXPECT_EQ(FileBytes("Backup.BAT"), "@echo off\n" + std::string(20000, 'x') + "\n")
      << "written again, not appended to";
}

TEST_F(ExportScriptTest, ARefusedNameIsToldWithTheScriptAndNothingWritten) {
  Add("../outside", "SH", "rm -rf ~");
  TExportHost* host = Host();
  std::size_t entries = 0;
  // The count is taken after Host(), since opening the window may itself create files such as
  // EXPORT. Comparing counts also catches a file written under an unexpected name, while the check
  // on ../outside.SH covers the parent folder.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(".")) ++entries;
  host->Export();
  ASSERT_EQ(MessageTitles(), std::vector<std::string>{"Export Not Possible"});
  EXPECT_NE(messages_[0].text.find("\"../outside\""), std::string::npos) << messages_[0].text;
  EXPECT_NE(messages_[0].text.find("Nothing was written"), std::string::npos);
  EXPECT_FALSE(fs::exists("../outside.SH"));
  std::size_t after = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(".")) ++after;
  EXPECT_EQ(after, entries);
}

TEST_F(ExportScriptTest, AFailedWriteIsToldAndTheEarlierFileStays) {
  Add("Backup", "BAT", "new");
  // A folder that already has the target's name makes the write fail with a predictable system
  // error.
  fs::create_directory("Backup.BAT");
  TExportHost* host = Host();
  host->Export();
  ASSERT_EQ(MessageTitles(), std::vector<std::string>{"Export Error"});
  EXPECT_NE(messages_[0].text.find("\"Backup.BAT\" could not be written (Is a directory)"),
            std::string::npos)
      << messages_[0].text;
  EXPECT_TRUE(fs::is_directory("Backup.BAT"));
}

TEST_F(ExportScriptTest, WaitsForNoOtherImportOrExport) {
  Add("Backup", "BAT", "new");
  TExportHost* host = Host();
  {
    // The slot is held until the closing brace. Its release there is what lets the second export
    // below go through.
    const TImportExportSlot other;
    host->Export();
  }
  // Checked before the second export, which adds a message of its own.
  EXPECT_EQ(MessageTitles(), std::vector<std::string>{"Import/Export Busy"});
  EXPECT_FALSE(fs::exists("Backup.BAT"));
  host->Export();
  EXPECT_TRUE(fs::exists("Backup.BAT")) << "the slot is free again";
}

}  // namespace

}  // namespace zyn::test
