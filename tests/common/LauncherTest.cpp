// Finding and starting the programs that the suite's command lines name.
#include "common/Launcher.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <fstream>

namespace {

using zyn::TProgramLauncher;
using zyn::TProgramMap;
using zyn::test::ScratchDir;
using zyn::test::WaitForFile;

// Each started program writes "started" and its arguments, one a line, to its own record file.
std::string RecordingScript(const std::string& record) {
  // Starts real shell scripts through the launcher and checks which one ran and with what
  // arguments. Each script writes its record under a temporary name and then moves it into place,
  // so a waiting test cannot read half a record. The fixture supplies one folder beside the
  // executable and one on the path, and builds each launcher from these. Other tests cover
  // refusals, child processes left behind and the map from Windows program names to substitutes.
  return "for a in started \"$@\"; do printf '%s\\n' \"$a\"; done > " + record + ".tmp\nmv " +
         record + ".tmp " + record;
}

class LauncherTest : public ::testing::Test {
protected:
  ScratchDir beside{"beside"};
  ScratchDir onPath{"onpath"};
  ScratchDir records{"records"};

  TProgramLauncher Launcher(TProgramMap map = TProgramMap()) const {
    // The path starts with a folder that is not there, so a lookup on the path has to pass over it
    // and go on. The default map is empty, so no substitutes apply unless a test passes its own.
    return TProgramLauncher(std::move(map), beside.Path().string(),
                            "/nonexistent:" + onPath.Path().string());
  }
};

TEST_F(LauncherTest, FindsProgramsBesideAndOnPath) {
  struct Case {
    const char* name;
    const char* folder;  // where the program is placed
    const char* file;    // its file name there
    const char* commandLine;
    const char* expectedRecord;
  };
  // ZYNEDIT.EXE has to find the file ZynEdit, with the ending dropped and letter case ignored. The
  // quoted words arrive as one argument and so fill one line of the record.
  const Case cases[] = {
      {"beside the executable", "beside", "ZynEdit", "ZYNEDIT.EXE", "started\n"},
      {"on the path", "onpath", "tool", "tool one \"two three\"", "started\none\ntwo three\n"},
      {"other letter case with .EXE", "onpath", "MixedCase", "mixedcase.exe x", "started\nx\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchDir& dir = std::string(c.folder) == "beside" ? beside : onPath;
    const std::string record = records / c.file;
    dir.WriteScript(c.file, RecordingScript(record));
    EXPECT_TRUE(Launcher().StartCommandLine(c.commandLine));
    EXPECT_EQ(WaitForFile(record), c.expectedRecord);
  }
}

TEST_F(LauncherTest, BesideTheExecutableComesFirst) {
  beside.WriteScript("twin", RecordingScript(records / "beside"));
  onPath.WriteScript("twin", RecordingScript(records / "path"));
  ASSERT_TRUE(Launcher().StartCommandLine("TWIN"));
  EXPECT_EQ(WaitForFile(records / "beside"), "started\n");
  EXPECT_FALSE(std::ifstream(records / "path").good());
}

TEST_F(LauncherTest, MissingOrUnusableProgramsReturnFalse) {
  // A file made by a stream has no executable bits, so the name exists in a searched folder but
  // must still be refused.
  std::ofstream(beside / "notexecutable") << "data\n";
  const TProgramLauncher launcher = Launcher();
  EXPECT_FALSE(launcher.StartCommandLine("NOSUCHPROGRAM.EXE"));
  EXPECT_FALSE(launcher.StartCommandLine("notexecutable"));
  EXPECT_FALSE(launcher.StartCommandLine(""));
  EXPECT_FALSE(launcher.StartCommandLine("  \"\"  "));
  EXPECT_FALSE(launcher.StartCommandLine("/no/such/path/prog"));
  // A name that is not found is refused before anything is started (how fast that is,
  // bench/launcher shows): no child was made.
  errno = 0;
  // A result of -1 with ECHILD means that this process has no children at all. A child still
  // running would give 0, and a finished one its process id.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(LauncherTest, ExecFailureIsReportedNotThrown) {
  // Executable bits but nothing exec can run.
  std::ofstream(onPath / "broken") << "\x7f"
                                      "ELF garbage";
  // With these bits set the lookup can accept the file, so the failure comes from exec itself. The
  // literal is split after \x7f because the E that follows is a hex digit and would be read as
  // part of the escape.
  std::filesystem::permissions(onPath / "broken", std::filesystem::perms::owner_all);
  EXPECT_FALSE(Launcher().StartCommandLine("broken"));
}

TEST_F(LauncherTest, StartedProgramsLeaveNoChildBehind) {
  onPath.WriteScript("quick", RecordingScript(records / "quick"));
  ASSERT_TRUE(Launcher().StartCommandLine("quick"));
  // Waiting for the record proves that the script did run, so the check for children below is not
  // passed merely because nothing was started.
  ASSERT_FALSE(WaitForFile(records / "quick").empty());
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(LauncherTest, WindowsProgramsGoToTheirSubstitutes) {
  onPath.WriteScript("second", RecordingScript(records / "second"));
  TProgramMap map;
  // Substitutes are tried in order: first-missing is not found, so second is used. Its own words
  // come before the arguments of the command line, which gives --flag and then file.txt.
  map.Set("NOTEPAD", {"first-missing", "second --flag"});
  ASSERT_TRUE(Launcher(map).StartCommandLine("NotePad.exe file.txt"));
  EXPECT_EQ(WaitForFile(records / "second"), "started\n--flag\nfile.txt\n");
  EXPECT_FALSE(Launcher(map).StartCommandLine("WINHLP32.EXE ZYNHELP.HLP"));
}

TEST_F(LauncherTest, UserSettingsOverrideTheDefaults) {
  const std::string ini = records / "programs.ini";
  std::ofstream(ini)
      << "; my programs\n[Programs]\nnotepad = mine --plain\nWINHLP32=\n[Other]\nNOTEPAD=ignored\n";
  TProgramMap map = TProgramMap::Defaults();
  // Proves that there is a default to begin with, so the null result at the end comes from the
  // empty WINHLP32 setting.
  ASSERT_NE(map.Find("WINHLP32.EXE"), nullptr);
  map.LoadOverrides(ini);
  // A missing file must leave the overrides already loaded as they are.
  map.LoadOverrides(records / "missing.ini");
  ASSERT_NE(map.Find("Notepad.EXE"), nullptr);
  EXPECT_EQ(*map.Find("Notepad.EXE"), std::vector<std::string>{"mine --plain"});
  EXPECT_EQ(map.Find("winhlp32"), nullptr);
}

}  // namespace
