// The private scratch folder: where it is, who may enter it, and what is left of killed runs.
#include "scripts/runtime/ScratchFolder.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tests/support/FileBytes.h"
#include "tests/support/ScratchDir.h"

namespace {

using namespace zyn;
namespace fs = std::filesystem;
using test::FileBytes;
using test::WriteFileBytes;

// Follows a scratch folder through its life: where its base lies, how Place makes a private folder
// for the run below it, and how that folder goes when the object does. A run that is killed can't
// clean up, so RemoveLeftScratchFolders is tried on a real child process that dies while a living
// run shares the base. The files inside are checked against links planted at their names. This
// helper lists a folder's entries for those checks, and a folder that is missing makes it throw.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

TEST(ScratchFolder, LivesInTheCacheFolder) {
  struct Case {
    const char* name;
    const char* runtime;
    const char* cache;
    const char* home;
    const char* base;
  };
  // A runtime folder is passed in two of the cases and must not change the result. An empty cache
  // setting counts as none, and so does a relative one; both fall back to .cache in the home.
  const Case cases[] = {
      {"the cache folder", "/run/user/1000", "/home/ann/.cache-elsewhere", "/home/ann",
       "/home/ann/.cache-elsewhere/zyn-scripts"},
      {"the home's cache", "/run/user/1000", "", "/home/ann", "/home/ann/.cache/zyn-scripts"},
      {"a relative cache folder does not count", nullptr, "cache", "/home/ann",
       "/home/ann/.cache/zyn-scripts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScratchFolderBase(c.runtime, c.cache, c.home), fs::path(c.base));
  }
}

TEST(ScratchFolder, IsPrivateAndGoesWithTheRun) {
  const test::ScratchDir dir("scratch-private");
  // The "cache" level doesn't exist yet either, so Place has to make the missing parents too.
  const fs::path base = dir.Path() / "cache" / "zyn-scripts";
  std::string run;
  {
    TScratchFolder folder(base);
    const TScratchPlace place = folder.Place();
    ASSERT_FALSE(place.folder.empty()) << place.error;
    run = place.folder;
    EXPECT_EQ(fs::path(run).parent_path(), base);
    EXPECT_EQ(folder.Place().folder, run) << "one folder for the whole run";
    EXPECT_EQ(fs::status(base).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(run).permissions(), fs::perms::owner_all);
    // Declared after folder and so destroyed before it: the file goes first, then the run's
    // folder.
    TScratchFile file(run, "IMPORT");
    ASSERT_EQ(file.Create(), 0);
    ASSERT_EQ(file.Write("x", 1), 0);
  }
  EXPECT_FALSE(fs::exists(run)) << "removed with what was in it";
  // Only the run's own folder is removed. The base stays for later runs, or Names would throw
  // here.
  EXPECT_TRUE(Names(base).empty());
}

TEST(ScratchFolder, TakesAwayTheRightsOfOthers) {
  const test::ScratchDir dir("scratch-rights");
  const fs::path base = dir.Path() / "zyn-scripts";
  fs::create_directories(base);
  // Set in a step of its own, because create_directories is subject to the umask and might not
  // leave the base open to others.
  fs::permissions(base, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
  TScratchFolder folder(base);
  ASSERT_FALSE(folder.Place().folder.empty());
  EXPECT_EQ(fs::status(base).permissions(), fs::perms::owner_all);
}

TEST(ScratchFolder, RefusesABaseThatIsALinkOrAFile) {
  const test::ScratchDir dir("scratch-link");
  // The link leads to a real folder, so a check that follows links would accept it.
  fs::create_directories(dir.Path() / "elsewhere");
  fs::create_symlink(dir.Path() / "elsewhere", dir.Path() / "linked");
  WriteFileBytes(dir.Path() / "file", "a file of the user's");
  for (const char* name : {"linked", "file"}) {
    SCOPED_TRACE(name);
    TScratchFolder folder(dir.Path() / name);
    const TScratchPlace place = folder.Place();
    EXPECT_TRUE(place.folder.empty());
    EXPECT_NE(place.error.find("not a folder of its own"), std::string::npos) << place.error;
  }
  EXPECT_TRUE(Names(dir.Path() / "elsewhere").empty()) << "nothing made through the link";
  EXPECT_EQ(FileBytes(dir.Path() / "file"), "a file of the user's");
}

TEST(ScratchFolder, WhatAKilledRunLeftIsRemovedAndALivingRunsIsKept) {
  const test::ScratchDir dir("scratch-killed");
  const fs::path base = dir.Path() / "zyn-scripts";
  // Stays alive to the end of the test, so its folder belongs to a running process during each
  // cleanup below.
  TScratchFolder living(base);
  const std::string livingRun = living.Place().folder;
  ASSERT_FALSE(livingRun.empty());
  TScratchFile kept(livingRun, "EXPORT");
  ASSERT_EQ(kept.Create(), 0);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // SIGKILL can't be caught, so no destructor runs in the child and its folder stays. If the
  // preparation fails, _exit(2) ends the child without returning into the test framework, and the
  // parent sees a normal exit instead of a signal.
  if (child == 0) {
    // A run killed in the middle of an import: its folder and IMPORT stay behind.
    TScratchFolder killed(base);
    const TScratchPlace place = killed.Place();
    TScratchFile import(place.folder, "IMPORT");
    if (place.folder.empty() || import.Create() != 0 || import.Write("half", 4) != 0) ::_exit(2);
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  // Waits until the child is gone, so that the count and the cleanup below don't race with it.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
  ASSERT_EQ(Names(base).size(), 2u);

  // The result is the number of folders removed: one for the dead run, then 0 on the second call,
  // when just the living run's is left. A base that doesn't exist also gives 0.
  EXPECT_EQ(RemoveLeftScratchFolders(base), 1);
  EXPECT_EQ(Names(base), std::set<std::string>{fs::path(livingRun).filename().string()});
  EXPECT_EQ(Names(livingRun), std::set<std::string>{"EXPORT"});
  EXPECT_EQ(RemoveLeftScratchFolders(base), 0);
  EXPECT_EQ(RemoveLeftScratchFolders(dir.Path() / "missing"), 0);
}

TEST(ScratchFile, ReplacesWhatStandsAtItsNameAndNeverWritesThroughALink) {
  const test::ScratchDir dir("scratch-file");
  TScratchFolder folder(dir.Path() / "zyn-scripts");
  const std::string run = folder.Place().folder;
  ASSERT_FALSE(run.empty());
  const fs::path victim = dir.Path() / "victim.txt";
  WriteFileBytes(victim, "precious");
  struct Case {
    const char* name;
    bool dangling;
  };
  for (const Case& c : {Case{"a link to a file", false}, Case{"a dangling link", true}}) {
    SCOPED_TRACE(c.name);
    const fs::path target = c.dangling ? dir.Path() / "nowhere" : victim;
    // The link is in place before the file is created. Opening through it would overwrite
    // victim.txt in the first case and bring "nowhere" into being in the second.
    fs::create_symlink(target, fs::path(run) / "EXPORT");
    {
      TScratchFile file(run, "EXPORT");
      ASSERT_EQ(file.Create(), 0);
      ASSERT_EQ(file.Write("new", 3), 0);
      ASSERT_EQ(file.Close(), 0);
      EXPECT_FALSE(fs::is_symlink(file.Path()));
      EXPECT_EQ(FileBytes(file.Path()), "new");
      // Read and write for the owner alone.
      EXPECT_EQ(fs::status(file.Path()).permissions(),
                fs::perms::owner_read | fs::perms::owner_write);
    }
    // Asks about the name itself. A plain exists() follows links and would report a dangling one
    // that was left behind as gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path(run) / "EXPORT"))) << "gone with the step";
  }
  EXPECT_EQ(FileBytes(victim), "precious");
  EXPECT_FALSE(fs::exists(dir.Path() / "nowhere"));
}

}  // namespace
