// The Script Manager's data folder: chosen from the environment, created and entered.
#include "scripts/runtime/DataFolder.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using zyn::EnterDataFolder;
using zyn::ScriptsDataFolder;
using zyn::test::ScratchDir;

// Passes the three environment values in directly, so the choice is tested without changing the
// environment of the process. A null pointer stands for a variable that is not set.
TEST(DataFolder, ChosenFromTheEnvironment) {
  ScratchDir homes{"datafolder-homes"};
  // A home with the folder of earlier releases, and one without it.
  const fs::path earlier = homes.Path() / "earlier";
  fs::create_directories(earlier / "ZynScripts");
  const fs::path fresh = homes.Path() / "fresh";
  fs::create_directories(fresh);
  // A plain file of that name is not a data folder.
  const fs::path withFile = homes.Path() / "file";
  fs::create_directories(withFile);
  std::ofstream(withFile / "ZynScripts") << "not a folder\n";
  struct Case {
    const char* name;
    const char* dataDir;
    const char* xdgDataHome;
    fs::path home;
    fs::path folder;
  };
  // The cases fix the order of the choice. A ZYN_DATA_DIR that is not empty wins and is taken as
  // it is, even when relative. Next comes an existing ZynScripts folder in the home, ahead of
  // XDG_DATA_HOME. That variable counts only as an absolute path: "/data" gives /data/zyn-scripts,
  // while "data" falls back to .local/share in the home.
  const Case cases[] = {
      {"ZYN_DATA_DIR set", "/srv/scripts", "/data", earlier, "/srv/scripts"},
      {"ZYN_DATA_DIR relative", "here", nullptr, fresh, "here"},
      {"ZYN_DATA_DIR empty", "", nullptr, fresh, fresh / ".local/share/zyn-scripts"},
      {"nothing set", nullptr, nullptr, fresh, fresh / ".local/share/zyn-scripts"},
      {"XDG_DATA_HOME set", nullptr, "/data", fresh, "/data/zyn-scripts"},
      {"XDG_DATA_HOME empty", nullptr, "", fresh, fresh / ".local/share/zyn-scripts"},
      {"XDG_DATA_HOME relative", nullptr, "data", fresh, fresh / ".local/share/zyn-scripts"},
      {"~/ZynScripts there", nullptr, nullptr, earlier, earlier / "ZynScripts"},
      {"~/ZynScripts there, XDG_DATA_HOME set", nullptr, "/data", earlier, earlier / "ZynScripts"},
      {"~/ZynScripts a file", nullptr, nullptr, withFile, withFile / ".local/share/zyn-scripts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScriptsDataFolder({c.dataDir, c.xdgDataHome, c.home.c_str()}), c.folder);
  }
  // Without HOME the password database names the home folder.
  const fs::path fallback = ScriptsDataFolder({nullptr, nullptr, nullptr});
  // The answer depends on the account that runs the test, so each of the possible outcomes is
  // accepted.
  EXPECT_TRUE(fallback.empty() || fallback.filename() == "zyn-scripts" ||
              fallback.filename() == "ZynScripts")
      << fallback;
  EXPECT_EQ(ScriptsDataFolder({nullptr, "/data", nullptr}).filename(), "zyn-scripts");
}

// Entering a data folder changes the working directory of the whole process, so each test notes
// where it began and goes back at its end, before the scratch folder is removed.
class EnterDataFolderTest : public ::testing::Test {
protected:
  void TearDown() override { fs::current_path(start); }
  const fs::path start = fs::current_path();
  ScratchDir top{"datafolder"};
};

TEST_F(EnterDataFolderTest, MissingFoldersAreMadeAndEntered) {
  // Two levels are missing, so the parent has to be made as well.
  const fs::path folder = top.Path() / "a" / "zyn-scripts";
  EXPECT_EQ(EnterDataFolder(folder), std::nullopt);
  EXPECT_TRUE(fs::is_directory(folder));
  // Compared with the canonical path, since the working directory is reported with symbolic links
  // resolved.
  EXPECT_EQ(fs::current_path(), fs::canonical(folder));
  // The folders made for the user's data are the user's alone.
  for (const fs::path& made : {top.Path() / "a", folder}) {
    SCOPED_TRACE(made.string());
    // Exactly rwx for the owner and nothing for others, on the new parent as well as on the folder
    // itself.
    EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);
  }
  // An existing folder keeps what it holds.
  std::ofstream("SCRIPTS.INI") << "[Sectors]\n";
  // Leaves the folder first, so that the check by relative name below succeeds only if the second
  // call has entered it again.
  fs::current_path(start);
  EXPECT_EQ(EnterDataFolder(folder), std::nullopt);
  EXPECT_TRUE(fs::exists("SCRIPTS.INI"));
}

TEST_F(EnterDataFolderTest, FailureIsReportedAndLeavesTheWorkingDirectory) {
  std::ofstream(top / "plain") << "a file, not a folder\n";
  struct Case {
    const char* name;
    fs::path folder;
    const char* reason;
  };
  // A folder that cannot be made and an empty path give different reasons, so the user can tell a
  // bad folder from an unknown one.
  const Case cases[] = {
      {"a file", top.Path() / "plain", "cannot use the data folder"},
      {"below a file", top.Path() / "plain" / "zyn-scripts", "cannot use the data folder"},
      {"none known", fs::path(), "no data folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> reason = EnterDataFolder(c.folder);
    ASSERT_TRUE(reason.has_value());
    EXPECT_NE(reason->find(c.reason), std::string::npos) << *reason;
    // Failure must not leave the process halfway, in a parent folder for example.
    EXPECT_EQ(fs::current_path(), start);
  }
}

}  // namespace
