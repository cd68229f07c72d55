// Export names stay in the working directory.
#include "scripts/runtime/ExportName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scripts/runtime/Settings.h"

namespace {

using namespace zyn;

TEST(ExportName, JoinsNameAndExtension) {
  struct Case {
    const char* name;
    // A view rather than a C string, because the NUL case needs its length: "a\0b" as a C string
    // would end after the "a".
    std::string_view script;
    std::string_view ext;
    std::optional<std::string> file;
  };
  using namespace std::string_view_literals;
  // Trailing blanks are cut from both parts and the dot is added even without an extension, so
  // "Notes" becomes "Notes.". That is why "." is refused, since it would become "..", while "..x"
  // gives the ordinary name "..x.". The byte E9 is not valid UTF-8 there, so it is read as
  // Windows-1252 and written as C3 A9.
  const Case cases[] = {
      {"plain", "Backup   ", "BAT ", "Backup.BAT"},
      {"blank extension", "Notes", "", "Notes."},
      {"leading blanks kept", "  x", "TXT", "  x.TXT"},
      {"quotes and percent are fine", "it's 100%", "SQL", "it's 100%.SQL"},
      {"a slash would leave the directory", "../../etc/passwd", "", std::nullopt},
      {"a slash in the extension too", "x", "a/b", std::nullopt},
      {"NUL", "a\0b"sv, "T", std::nullopt},
      {"nothing but dots", "", "", std::nullopt},
      {"dot dot", ".", "", std::nullopt},
      {"dots with more are names", "..x", "", "..x."},
      {"a dash inside is fine", "my-script", "SH", "my-script.SH"},
      {"a leading dash reads as an option", "-n", "SH", std::nullopt},
      {"a control character", "a\x1b[2J", "T", std::nullopt},
      {"a line break in the extension", "a", "T\n", std::nullopt},
      {"Windows-1252 bytes read as their characters", "caf\xE9", "TXT", "caf\xC3\xA9.TXT"},
      {"UTF-8 stays",
       "Stra\xC3\x9F"
       "e",
       "TXT",
       "Stra\xC3\x9F"
       "e.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExportFileName(c.script, c.ext), c.file);
  }
}

TEST(ExportName, NeverNamesAFileOfTheProgram) {
  struct Case {
    const char* script;
    const char* ext;
    TExportNameFault fault;
  };
  // Letter case is ignored, and the settings and record files are protected together with names
  // that carry a further suffix, such as sqlite-wal. Stems must match whole: SCRIPTSX.INI and
  // TYPES2.sqlite are free. IMPORT and EXPORT are refused only without an extension, so IMPORT.TXT
  // passes. A blank name has a fault of its own.
  const Case cases[] = {
      {"SCRIPTS", "INI", nfProgramFile},
      {"scripts", "Ini", nfProgramFile},
      {"SCRIPTS", "INI.new-4242", nfProgramFile},
      {"SCRIPTS", "sqlite", nfProgramFile},
      {"Scripts", "SQLITE", nfProgramFile},
      {"TYPES", "sqlite", nfProgramFile},
      {"SCRIPTS", "sqlite-journal", nfProgramFile},
      {"SCRIPTS", "sqlite-wal", nfProgramFile},
      {"TYPES", "sqlite-shm", nfProgramFile},
      {"SCRIPTS", "sqlite-mj5F3A2B1C", nfProgramFile},
      {"SCRIPTS", "sqlite-running-123-0", nfProgramFile},
      {"SCRIPTS", "sqlite.damaged-1", nfProgramFile},
      {"SCRIPT", "LIC", nfProgramFile},
      {"script", "lic", nfProgramFile},
      {"IMPORT", "", nfProgramFile},
      {"Export", "", nfProgramFile},
      {"SCRIPTS.INI", "", nfProgramFile},
      {"", "BAT", nfNoName},
      {"   ", "SH", nfNoName},
      {"SCRIPTS", "BAT", nfNone},
      {"SCRIPTSX", "INI", nfNone},
      {"TYPES2", "sqlite", nfNone},
      {"IMPORT", "TXT", nfNone},
      {"SCRIPT", "LICENCE", nfNone},
  };
  for (const Case& c : cases) {
    const TExportNameCheck check = CheckExportName(c.script, c.ext);
    SCOPED_TRACE(std::string(c.script) + "." + c.ext);
    EXPECT_EQ(check.fault, c.fault);
    if (c.fault == nfProgramFile) {
      // The check gives the joined name even when it refuses it, in the user's own spelling:
      // "scripts" and "Ini" give "scripts.Ini".
      EXPECT_EQ(check.file, std::string(c.script) + "." + c.ext) << "named for the message";
    }
    // Both functions must agree: a file name comes back exactly when the check finds no fault.
    EXPECT_EQ(ExportFileName(c.script, c.ext).has_value(), c.fault == nfNone);
  }
}

TEST(Settings, FindsTheFileInAnyCase) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::current_path() / "find-settings";
  // Clears what an earlier run may have left, since the first lookup needs a folder without a
  // settings file.
  fs::remove_all(dir);
  fs::create_directories(dir);
  // With no file there, the default name is returned for a file still to be made.
  EXPECT_EQ(fs::path(FindSettingsFile(dir.string())).filename(), "SCRIPTS.INI");
  std::ofstream(dir / "scripts.INI") << "[Main]\nMaximize=Yes\n";
  // The spelling found on the disk is returned; the default one would name a second file where
  // names regard case.
  EXPECT_EQ(fs::path(FindSettingsFile(dir.string())).filename(), "scripts.INI");
  EXPECT_TRUE(
      TSettings(FindSettingsFile(dir.string())).LoadPlacement("Main", wkResizable)->maximized);
}

}  // namespace
