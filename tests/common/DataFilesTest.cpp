// The shipped data files are found beside the program, in its installed tree and in the
// configured installation folder, in that order.
#include "common/DataFiles.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using zyn::DataFolders;
using zyn::FindDataFile;
using zyn::test::ScratchDir;

// Checks how the path of a data file is found: first the list of folders, then the search of that
// list for a name, then both on the built programs. The first test uses made-up paths, the second
// fills a scratch tree, and the last calls both functions with their defaults, so it needs the
// build to have put the files in place.
TEST(DataFiles, FoldersInSearchOrder) {
  struct Case {
    const char* name;
    const char* programDir;
    const char* installedDataDir;
    std::vector<fs::path> folders;
  };
  // The middle folder is derived by replacing the last part of the program folder with share/zyn:
  // /opt/zyn/bin gives /opt/zyn/share/zyn. For /usr/bin that equals the configured folder, which
  // is then listed once. An empty folder is left out.
  const Case cases[] = {
      {"moved installation",
       "/opt/zyn/bin",
       "/usr/share/zyn",
       {"/opt/zyn/bin", "/opt/zyn/share/zyn", "/usr/share/zyn"}},
      {"installed where configured", "/usr/bin", "/usr/share/zyn", {"/usr/bin", "/usr/share/zyn"}},
      {"staged installation",
       "/tmp/stage/usr/bin/",
       "/usr/share/zyn",
       {"/tmp/stage/usr/bin/", "/tmp/stage/usr/share/zyn", "/usr/share/zyn"}},
      {"program folder unknown", "", "/usr/share/zyn", {"/usr/share/zyn"}},
      {"no installation folder", "/b/bin", "", {"/b/bin", "/b/share/zyn"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DataFolders(c.programDir, c.installedDataDir), c.folders);
  }
}

TEST(DataFiles, FirstFolderThatHoldsTheNameWins) {
  const ScratchDir top("datafiles");
  const fs::path bin = top.Path() / "bin";
  const fs::path share = top.Path() / "share" / "zyn";
  const fs::path installed = top.Path() / "installed";
  const auto put = [](const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << file.string() << "\n";
  };
  // Two names exist in two folders each, so the result shows which folder was searched first:
  // BOTH.TXT must come from bin and SHARE.TXT from share.
  put(bin / "BOTH.TXT");
  put(share / "BOTH.TXT");
  put(share / "SHARE.TXT");
  put(installed / "SHARE.TXT");
  put(installed / "INSTALLED.TXT");
  put(share / "help" / "pages" / "contents.html");

  struct Case {
    const char* name;
    fs::path expected;
  };
  // A name may have several parts and may stand for a folder as well as a file. A name found
  // nowhere gives an empty path.
  const Case cases[] = {
      {"BOTH.TXT", bin / "BOTH.TXT"},
      {"SHARE.TXT", share / "SHARE.TXT"},
      {"INSTALLED.TXT", installed / "INSTALLED.TXT"},
      {"help/pages", share / "help" / "pages"},
      {"help/pages/contents.html", share / "help" / "pages" / "contents.html"},
      {"MISSING.TXT", fs::path()},
      {"help/other", fs::path()},
  };
  // Only bin and installed are passed in; the share folder has to come from the parent of bin.
  const std::vector<fs::path> folders = DataFolders(bin, installed);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindDataFile(c.name, folders).lexically_normal(), c.expected.lexically_normal());
  }
}

TEST(DataFiles, BuildTreeKeepsTheShippedFilesBesideThePrograms) {
  // This test program is built into the same folder as the suite's programs.
  const fs::path bin = fs::canonical(ZYN_BIN_DIR);
  // This check must end the test when it fails, since front() on an empty list is undefined.
  ASSERT_FALSE(DataFolders().empty());
  EXPECT_EQ(fs::canonical(DataFolders().front()), bin);
  for (const char* name :
       {"SCRIPT.LIC", "KeyTables.txt", "help/zynhelp/contents.html", "help/zyned/contents.html"}) {
    SCOPED_TRACE(name);
    const fs::path found = FindDataFile(name);
    ASSERT_FALSE(found.empty());
    // The found path is resolved through links but the expected one is only joined, so the shipped
    // files must really lie in bin and not be links to another place.
    EXPECT_EQ(fs::canonical(found), bin / name);
  }
}

}  // namespace
