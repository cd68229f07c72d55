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

TEST(DataFolder, ChosenFromTheEnvironment) {
  struct Case {
    const char* name;
    const char* dataDir;
    const char* home;
    fs::path folder;
  };
  // A value in the first argument is taken as it stands, even a relative one, and nothing is
  // appended to it. An empty value counts as unset, and the folder then becomes ZynScripts below
  // the home folder.
  const Case cases[] = {
      {"ZYN_DATA_DIR set", "/srv/scripts", "/home/ann", "/srv/scripts"},
      {"ZYN_DATA_DIR relative", "here", "/home/ann", "here"},
      {"ZYN_DATA_DIR empty", "", "/home/ann", "/home/ann/ZynScripts"},
      {"ZYN_DATA_DIR unset", nullptr, "/home/ann", "/home/ann/ZynScripts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScriptsDataFolder(c.dataDir, c.home), c.folder);
  }
  // Without HOME the password database names the home folder.
  const fs::path fallback = ScriptsDataFolder(nullptr, nullptr);
  // Both answers are allowed, since whether a home folder can be found depends on the account the
  // test runs under.
  EXPECT_TRUE(fallback.empty() || fallback.filename() == "ZynScripts") << fallback;
}

class EnterDataFolderTest : public ::testing::Test {
protected:
  // The working directory belongs to the whole process, so each test has to give it back. This
  // runs before top is destroyed.
  void TearDown() override { fs::current_path(start); }
  const fs::path start = fs::current_path();
  ScratchDir top{"datafolder"};
};

TEST_F(EnterDataFolderTest, MissingFoldersAreMadeAndEntered) {
  const fs::path folder = top.Path() / "a" / "ZynScripts";
  EXPECT_EQ(EnterDataFolder(folder), std::nullopt);
  EXPECT_TRUE(fs::is_directory(folder));
  // The system reports the working directory with links resolved, so the expected path is resolved
  // as well.
  EXPECT_EQ(fs::current_path(), fs::canonical(folder));
  // An existing folder keeps what it holds.
  std::ofstream("SCRIPTS.INI") << "[Sectors]\n";
  // Leaving the folder first makes the second call prove something: the relative name below is
  // found only if the folder was entered again.
  fs::current_path(start);
  EXPECT_EQ(EnterDataFolder(folder), std::nullopt);
  EXPECT_TRUE(fs::exists("SCRIPTS.INI"));
}

TEST_F(EnterDataFolderTest, FailureIsReportedAndLeavesTheWorkingDirectory) {
  // A plain file in the place of a folder fails whatever rights the user has.
  std::ofstream(top / "plain") << "a file, not a folder\n";
  struct Case {
    const char* name;
    fs::path folder;
    const char* reason;
  };
  const Case cases[] = {
      {"a file", top.Path() / "plain", "cannot use the data folder"},
      {"below a file", top.Path() / "plain" / "ZynScripts", "cannot use the data folder"},
      {"none known", fs::path(), "no data folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> reason = EnterDataFolder(c.folder);
    ASSERT_TRUE(reason.has_value());
    // Only the fixed part of the message is compared, so the rest may vary.
    EXPECT_NE(reason->find(c.reason), std::string::npos) << *reason;
    EXPECT_EQ(fs::current_path(), start);
  }
}

}  // namespace
