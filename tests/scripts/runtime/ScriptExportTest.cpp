// Exporting a source: the file named after the script, replaced whole, never anywhere else.
#include "scripts/runtime/ScriptExport.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "scripts/runtime/ImportExportMessages.h"
#include "scripts/runtime/ScratchFolder.h"
#include "scripts/store/Records.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/WithoutDacOverride.h"

namespace {

using namespace zyn;
namespace fs = std::filesystem;
using test::FileBytes;
using test::WriteFileBytes;

// Sets only the three fields the tests vary, and the others keep their defaults. The arguments are
// std::string, so a name may hold a NUL byte.
TScriptsRecord Script(std::string name, std::string extension, std::string source) {
  TScriptsRecord r;
  r.Name = std::move(name);
  r.Extension = std::move(extension);
  r.Source = std::move(source);
  return r;
}

// Every entry below root, as paths relative to it.
std::set<std::string> Tree(const fs::path& root) {
  std::set<std::string> names;
  // Folders are listed as well as files, so a bare working directory already shows as "work". The
  // iterator does not descend into links to folders, but a link itself still counts as an entry.
  for (const auto& e : fs::recursive_directory_iterator(root))
    names.insert(fs::relative(e.path(), root).string());
  return names;
}

// A folder "work" (the working directory) inside a folder of its own, so that a file written
// beside or above it would show; the scratch folder, where EXPORT goes, is elsewhere.
class ScriptExport : public ::testing::Test {
protected:
  // Only work_ is made here, so Tree(root_.Path()) is {"work"} until something is written.
  void SetUp() override { fs::create_directories(work_); }
  TExportResult Export(const TScriptsRecord& script, TFileWriteOps& ops = DefaultFileWriteOps(),
                       TLineEnds ends = leLf) {
    // The place is asked for again at each export. A missing scratch folder is reported with
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    const TScratchPlace place = scratch_.Place();
    EXPECT_FALSE(place.folder.empty()) << place.error;
    return ExportScriptSource(script, {place.folder, place.error, work_.string()}, ends, ops);
  }
  // The files left in the scratch folder of the run.
  std::set<std::string> ScratchFiles() { return Tree(scratch_.Place().folder); }

  // Members are initialised in the order they are declared: root_ must stand before work_, and
  // scratchBase_ before scratch_, since the later ones are built from their paths.
  test::ScratchDir root_{"export"};
  fs::path work_ = root_.Path() / "work";
  test::ScratchDir scratchBase_{"export-scratch"};
  TScratchFolder scratch_{scratchBase_.Path() / "zyn-scripts"};
};

TEST_F(ScriptExport, WritesTheSourceWithOneLineEndAndReplacesIt) {
  // Blanks at the end of the name, the extension and the source are dropped: "Backup  " and "BAT "
  // give Backup.BAT, and "copy a b   " ends directly in its CR LF.
  TExportResult result =
      Export(Script("Backup  ", "BAT ", "@echo off\r\ncopy a b   "), DefaultFileWriteOps(), leCrLf);
  EXPECT_EQ(result.status, esExported);
  EXPECT_EQ(result.fileName, "Backup.BAT");
  EXPECT_EQ(FileBytes(work_ / "Backup.BAT"), "@echo off\r\ncopy a b\r\n");
  EXPECT_TRUE(ScratchFiles().empty()) << "EXPORT is gone after an export";

  // The second source is shorter than the first (12 bytes against 21 as written), so writing over
  // the old file without cutting it would leave a tail of the first export.
  result = Export(Script("Backup", "BAT", "rem second"), DefaultFileWriteOps(), leCrLf);
  EXPECT_EQ(result.status, esExported);
  EXPECT_EQ(FileBytes(work_ / "Backup.BAT"), "rem second\r\n") << "replaced, not appended to";
  EXPECT_TRUE(ScratchFiles().empty());
  EXPECT_EQ(Tree(root_.Path()), (std::set<std::string>{"work", "work/Backup.BAT"}))
      << "no temporary file is left behind";
}

TEST_F(ScriptExport, WritesUtf8WhateverTheStoredBytes) {
  // A source stored from an old Windows file holds Windows-1252 bytes; the export is UTF-8.
  EXPECT_EQ(Export(Script("caf\xE9", "TXT", "na\xEFve \x80")).status, esExported);
  // The name is converted as well as the text: E9 becomes C3 A9 in the file name, and in the
  // source EF becomes C3 AF and 80, the euro sign, becomes E2 82 AC.
  EXPECT_EQ(FileBytes(work_ / "caf\xC3\xA9.TXT"), "na\xC3\xAFve \xE2\x82\xAC\n");
}

TEST_F(ScriptExport, RefusesNamesThatLeaveTheFolderAndWritesNothing) {
  struct Case {
    const char* name;
    // A std::string and not a const char*, because the NUL case needs the length: "a\0b"s holds
    // three characters, where a plain literal would end after the first.
    std::string script;
    std::string extension;
    TExportNameFault fault;
  };
  using namespace std::string_literals;
  // The check has to see the joined name. An empty name and extension meet at the dot as ".", and
  // "." with no extension becomes "..", though neither field alone is "..". An empty name with
  // "BAT" would give ".BAT", which counts as having no name.
  const Case cases[] = {
      {"up and out", "../../escaped", "BAT", nfSlash},
      {"an absolute path", "/tmp/escaped", "SH", nfSlash},
      {"a slash in the extension", "x", "a/b", nfSlash},
      {"NUL", "a\0b"s, "T", nfControl},
      {"a line break", "a\nb", "T", nfControl},
      {"a tab", "a\tb", "T", nfControl},
      {"DEL", "a\x7F", "T", nfControl},
      {"a C1 control of Windows-1252's gaps", "a\x81", "T", nfControl},
      {"dot", "", "", nfDots},
      {"dot dot", ".", "", nfDots},
      {"dot dot with blanks", ".   ", "   ", nfDots},
      {"an option", "-rf", "SH", nfDash},
      {"an option without extension", "--help", "", nfDash},
      {"no name: a hidden file", "", "BAT", nfNoName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TExportResult result = Export(Script(c.script, c.extension, "rm -rf /"));
    EXPECT_EQ(result.status, esBadName);
    EXPECT_EQ(result.fault, c.fault);
    // These faults give no file name back, unlike nfProgramFile, where the name is kept for the
    // message.
    EXPECT_TRUE(result.fileName.empty());
    EXPECT_EQ(Tree(root_.Path()), (std::set<std::string>{"work"}));
    EXPECT_TRUE(ScratchFiles().empty());
  }
}

TEST_F(ScriptExport, ReplacesASymbolicLinkInsteadOfWritingThroughIt) {
  const fs::path outside = root_.Path() / "outside.txt";
  WriteFileBytes(outside, "precious");
  fs::create_symlink(outside, work_ / "Backup.BAT");
  // The target of this link does not exist. Opening the link for writing would create "nowhere",
  // so its absence afterwards shows that the link was not followed.
  fs::create_symlink(root_.Path() / "nowhere", work_ / "Dangling.BAT");
  EXPECT_EQ(Export(Script("Backup", "BAT", "exported")).status, esExported);
  EXPECT_EQ(Export(Script("Dangling", "BAT", "exported too")).status, esExported);
  EXPECT_EQ(FileBytes(outside), "precious");
  EXPECT_FALSE(fs::exists(root_.Path() / "nowhere"));
  // is_symlink looks at the entry itself and exists follows it, so this line proves that the link
  // was replaced by a regular entry.
  EXPECT_FALSE(fs::is_symlink(work_ / "Backup.BAT"));
  EXPECT_EQ(FileBytes(work_ / "Backup.BAT"), "exported\n");
  EXPECT_EQ(FileBytes(work_ / "Dangling.BAT"), "exported too\n");
}

TEST_F(ScriptExport, KeepsThePermissionsOfTheFileItReplaces) {
  WriteFileBytes(work_ / "run.SH", "old");
  // Mode 0740 is not one a new file gets from a common umask, so finding it again means it was
  // carried over from the old file.
  fs::permissions(work_ / "run.SH", fs::perms::owner_all | fs::perms::group_read);
  EXPECT_EQ(Export(Script("run", "SH", "echo new")).status, esExported);
  EXPECT_EQ(fs::status(work_ / "run.SH").permissions(),
            fs::perms::owner_all | fs::perms::group_read);
}

// Fails the n-th write with a full disk, or a rename.
class TFailingOps final : public TFileWriteOps {
public:
  // Counted from zero: 0 fails the first write, and -1 lets every write through.
  int failWrite = -1;
  bool failRename = false;
  int Write(int fd, const char* data, std::size_t size) override {
    // The error number is the return value, errno is not set. The counter moves only while
    // failWrite is set, and writes after the failed one go through to the real operation.
    if (failWrite >= 0 && writes_++ == failWrite) return ENOSPC;
    return TFileWriteOps::Write(fd, data, size);
  }
  int Rename(int dirFd, const std::string& from, const std::string& to) override {
    // The real rename is not called, so whatever was written before it is still there and the
    // export has to remove it.
    if (failRename) return EIO;
    return TFileWriteOps::Rename(dirFd, from, to);
  }

private:
  // Runs on for the life of the object, so each case needs an object of its own.
  int writes_ = 0;
};

TEST_F(ScriptExport, AFailedWriteLeavesTheEarlierFileIntact) {
  struct Case {
    const char* name;
    int failWrite;
    bool failRename;
    // The system's text for the error number: ENOSPC in the first case, EIO in the second.
    const char* error;
  };
  const Case cases[] = {
      {"disk full", 0, false, "No space left on device"},
      {"the rename fails", -1, true, "Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for each case, so the second does not depend on what the first left behind.
    WriteFileBytes(work_ / "Backup.BAT", "earlier export\r\n");
    TFailingOps ops;
    ops.failWrite = c.failWrite;
    ops.failRename = c.failRename;
    const TExportResult result = Export(Script("Backup", "BAT", "new"), ops);
    EXPECT_EQ(result.status, esWriteFailed);
    EXPECT_EQ(result.errorText, c.error);
    EXPECT_EQ(result.fileName, "Backup.BAT");
    EXPECT_EQ(FileBytes(work_ / "Backup.BAT"), "earlier export\r\n");
    EXPECT_TRUE(ScratchFiles().empty());
    // The rename case reaches this point with its data already written, so a temporary file left
    // in the working directory would show here.
    EXPECT_EQ(Tree(root_.Path()), (std::set<std::string>{"work", "work/Backup.BAT"}));
  }
}

TEST_F(ScriptExport, ANameTakenByAFolderIsAFailedWrite) {
  // The folder holds another one, so it could not be taken away as an empty folder to make room
  // for the file.
  fs::create_directories(work_ / "Backup.BAT" / "inside");
  const TExportResult result = Export(Script("Backup", "BAT", "new"));
  EXPECT_EQ(result.status, esWriteFailed);
  // The text of EISDIR, the error rename gives when a file is to take the name of a folder.
  EXPECT_EQ(result.errorText, "Is a directory");
  EXPECT_TRUE(fs::is_directory(work_ / "Backup.BAT" / "inside"));
}

TEST_F(ScriptExport, AReadOnlyFolderIsAFailedWrite) {
  WriteFileBytes(work_ / "Backup.BAT", "earlier export\r\n");
  // Without write permission no entry can be made or renamed in the folder, while the earlier file
  // can still be read for the check below.
  fs::permissions(work_, fs::perms::owner_read | fs::perms::owner_exec);
  TExportResult result;
  {
    // Root passes over permission bits, so without this the export would succeed when the tests
    // run as root. It covers the export alone, and result is declared outside the block to outlive
    // it.
    const test::TWithoutDacOverride asAnyUser;
    result = Export(Script("Backup", "BAT", "new"));
  }
  // Given back before the checks, since removing anything from the folder later needs write
  // permission.
  fs::permissions(work_, fs::perms::owner_all);
  EXPECT_EQ(result.status, esWriteFailed);
  EXPECT_EQ(result.errorText, "Permission denied");
  EXPECT_EQ(FileBytes(work_ / "Backup.BAT"), "earlier export\r\n");
}

TEST_F(ScriptExport, NeverReplacesAFileOfTheProgram) {
  for (const char* file : {"SCRIPTS.INI", "SCRIPTS.sqlite", "SCRIPT.LIC"})
    WriteFileBytes(work_ / file, std::string("the program's ") + file);
  struct Case {
    const char* name;
    const char* extension;
  };
  // Letter case does not matter: "scripts.SQLite" is refused because of SCRIPTS.sqlite, even where
  // the file system would keep the two apart.
  const Case cases[] = {{"SCRIPTS", "INI"}, {"scripts", "SQLite"}, {"SCRIPT", "LIC"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    const TExportResult result = Export(Script(c.name, c.extension, "overwritten"));
    EXPECT_EQ(result.status, esBadName);
    EXPECT_EQ(result.fault, nfProgramFile);
    // The name comes back as the script spells it, "scripts.SQLite", and not as the file on the
    // disk is spelled.
    EXPECT_EQ(result.fileName, std::string(c.name) + "." + c.extension);
  }
  for (const char* file : {"SCRIPTS.INI", "SCRIPTS.sqlite", "SCRIPT.LIC"})
    EXPECT_EQ(FileBytes(work_ / file), std::string("the program's ") + file);
  // On a file system that tells cases apart, a wrongly allowed export would leave the program's
  // files whole and add "scripts.SQLite", which only this list would show.
  EXPECT_EQ(Tree(root_.Path()), (std::set<std::string>{"work", "work/SCRIPTS.INI",
                                                       "work/SCRIPTS.sqlite", "work/SCRIPT.LIC"}));
  EXPECT_TRUE(ScratchFiles().empty());
}

TEST_F(ScriptExport, WritesTheChosenLineEnds) {
  struct Case {
    const char* name;
    std::string source;
    TLineEnds ends;
    std::string bytes;
  };
  // One line end is added after the trailing blanks are dropped, even where the source already
  // ends in one: "a\nb\n" as CR LF becomes "a\r\nb\r\n\r\n". An empty source therefore gives a
  // single line end. CR LF and LF both count as line ends, a CR alone does not.
  const Case cases[] = {
      {"CR LF lines as LF", "#!/bin/sh\r\necho hi\r\n\r\nexit 0  ", leLf,
       "#!/bin/sh\necho hi\n\nexit 0\n"},
      {"CR LF lines as CR LF", "@echo off\r\ncopy a b", leCrLf, "@echo off\r\ncopy a b\r\n"},
      {"LF lines of another tool as CR LF", "a\nb\n", leCrLf, "a\r\nb\r\n\r\n"},
      {"LF lines as LF", "a\nb", leLf, "a\nb\n"},
      {"a CR alone is kept", "a\rb", leLf, "a\rb\n"},
      {"an empty source", "", leLf, "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The conversion is checked by itself first and then through the file, so a failure shows
    // which of the two steps changed the bytes.
    EXPECT_EQ(ExportBytes(c.source, c.ends), c.bytes);
    EXPECT_EQ(Export(Script("run", "SH", c.source), DefaultFileWriteOps(), c.ends).status,
              esExported);
    EXPECT_EQ(FileBytes(work_ / "run.SH"), c.bytes);
  }
}

TEST(ExportLineEnds, LFUnlessTheSettingSaysCRLF) {
  struct Case {
    std::optional<std::string> setting;
    TLineEnds ends;
  };
  // Blanks around the value and letter case are ignored, but the whole value must match: " crlf "
  // gives CR LF, "CR LF please" does not. A missing setting and an empty one both give LF.
  const Case cases[] = {
      {std::nullopt, leLf}, {"CRLF", leCrLf}, {" crlf ", leCrLf},
      {"LF", leLf},         {"", leLf},       {"CR LF please", leLf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting.value_or("(none)"));
    EXPECT_EQ(ExportLineEndsFrom(c.setting), c.ends);
  }
}

TEST_F(ScriptExport, EXPORTIsNeverWrittenThroughALinkPlantedInTheScratchFolder) {
  const fs::path victim = root_.Path() / "victim.txt";
  WriteFileBytes(victim, "precious");
  // Place() makes the folder known before the export asks for it again, so the link already stands
  // where EXPORT is to be written.
  fs::create_symlink(victim, fs::path(scratch_.Place().folder) / "EXPORT");
  EXPECT_EQ(Export(Script("Backup", "BAT", "exported")).status, esExported);
  EXPECT_EQ(FileBytes(victim), "precious");
  EXPECT_EQ(FileBytes(work_ / "Backup.BAT"), "exported\n");
  EXPECT_TRUE(ScratchFiles().empty());
}

TEST_F(ScriptExport, NoScratchFolderIsAFailedEXPORTAndWritesNothing) {
  // Calls the function directly, because the fixture's Export expects a scratch folder. The error
  // text of the place is handed on unchanged as the error of the result.
  const TExportResult result = ExportScriptSource(
      Script("Backup", "BAT", "x"), {{}, "no folder for scratch files", work_.string()}, leLf);
  EXPECT_EQ(result.status, esScratchFailed);
  EXPECT_EQ(result.errorText, "no folder for scratch files");
  EXPECT_EQ(Tree(root_.Path()), (std::set<std::string>{"work"}));
}

}  // namespace

// An export to a file the user names: written under that name in any folder, but refused where
// it would name no file or a file of the program in the data folder.
TEST_F(ScriptExport, ToANamedFileWritesItAndRefusesTheProgramsFiles) {
  const fs::path data = root_.Path() / "data";
  fs::create_directories(data);
  WriteFileBytes(data / "SCRIPTS.sqlite", "the program's records");
  const TScriptsRecord script = Script("Backup", "BAT", "copy a b");
  // Folder and file name are passed apart, and the data folder is the same for each case, so only
  // the first two decide whether a program file is meant.
  const auto exportAs = [&](const fs::path& folder, const std::string& name) {
    const TScratchPlace place = scratch_.Place();
    return ExportScriptSourceAs(script, {place.folder, place.error, folder.string()}, name,
                                data.string(), leLf);
  };
  struct Case {
    const char* picture;
    fs::path folder;
    std::string name;
    TExportStatus status;
    TExportNameFault fault;
  };
  // The same name is allowed in work_ and refused in the data folder, again without regard to
  // case. SCRIPTS.INI does not exist there, so the refusal rests on the name and not on a file
  // being found.
  const Case cases[] = {
      {"work/out.cmd", work_, "out.cmd", esExported, nfNone},
      {"work/SCRIPTS.sqlite (not the data folder)", work_, "SCRIPTS.sqlite", esExported, nfNone},
      {"data/scripts.SQLITE", data, "scripts.SQLITE", esBadName, nfProgramFile},
      {"data/SCRIPTS.INI", data, "SCRIPTS.INI", esBadName, nfProgramFile},
      {"data/", data, "", esBadName, nfNoName},
      {"data/..", data, "..", esBadName, nfDots},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    const TExportResult result = exportAs(c.folder, c.name);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.fault, c.fault);
    if (c.status == esExported) {
      EXPECT_EQ(FileBytes(c.folder / c.name), "copy a b\n");
    }
  }
  EXPECT_EQ(FileBytes(data / "SCRIPTS.sqlite"), "the program's records");
  // The refused names have added nothing to the data folder, not even a new SCRIPTS.INI.
  EXPECT_EQ(Tree(data), (std::set<std::string>{"SCRIPTS.sqlite"}));
  EXPECT_TRUE(ScratchFiles().empty());
}

TEST(ExportMessages, ARefusedProgramFileIsASentence) {
  // The result is filled in by hand, so the wording is tested without running an export.
  TExportResult refused;
  refused.status = esBadName;
  refused.fault = nfProgramFile;
  refused.fileName = "SCRIPTS.INI";
  // The blanks that pad the stored name are dropped before it is quoted: "SCRIPTS  " appears as
  // "SCRIPTS".
  const TMessage message = ExportFailedMessage("SCRIPTS  ", refused);
  EXPECT_EQ(message.title, "Export Not Possible");
  EXPECT_EQ(message.text,
            "The script \"SCRIPTS\" cannot be exported: its file \"SCRIPTS.INI\" would replace a "
            "file of the program's own: the Script Manager keeps its own data in a file of that "
            "name. Nothing was written.");
  EXPECT_EQ(message.icon, miWarning);
}
