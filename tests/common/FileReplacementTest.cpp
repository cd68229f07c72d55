// The one way both programs replace a file whole: the link rules of its callers, and the rule
// that a replacement whose rename succeeded has succeeded, flushed to the disk or not.
#include "common/FileReplacement.h"

#include "tests/support/FaultyFileSystem.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace zyn;
using namespace zyn::test;
namespace fs = std::filesystem;

// Replaces small files in scratch folders and checks the returned error, the bytes left behind and
// the exact names in the folder. Replace drives one replacement through Begin, Write and Commit,
// while the backup test makes these calls itself to name a backup. The names are sorted because a
// directory is read in no fixed order, and a forgotten temporary file then shows up as an extra
// entry. Where a chosen call must fail or an ability must be absent, TFaultyFileSystem takes the
// place of the ordinary file system.
std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The first error stops the later steps and is returned. The replacement object is destroyed on
// return, so callers look at the folder after its cleanup. The flag is filled in after a failure
// too.
int Replace(TFileSystem& files, const std::string& name, TReplaceLinkRule links,
            const std::string& bytes, bool* mayNotBeOnDisk = nullptr) {
  TFileReplacement out(files, name, links);
  int error = out.Begin();
  if (error == 0) error = out.Write(bytes.data(), bytes.size());
  if (error == 0) error = out.Commit();
  if (mayNotBeOnDisk) *mayNotBeOnDisk = out.MayNotBeOnDisk();
  return error;
}

TEST(TFileReplacement, ALinkIsFollowedOrReplacedAsTheCallerSays) {
  struct Case {
    const char* name;
    TReplaceLinkRule links;
    const char* targetAfter;
    bool linkStays;
  };
  const Case cases[] = {
      {"follow: the target is written, the link stays", rlFollowLink, "new\n", true},
      {"replace: the link goes, the target is untouched", rlReplaceLink, "target\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchDir dir("replace");
    WriteFileBytes(dir / "target", "target\n");
    // The link text is relative and resolves against the link's own folder, so the test does not
    // depend on the working directory.
    fs::create_symlink("target", dir / "name");
    TFileSystem files;
    ASSERT_EQ(Replace(files, dir / "name", c.links, "new\n"), 0);
    EXPECT_EQ(FileBytes(dir / "target"), c.targetAfter);
    // Reading through the name gives the new bytes under both rules, so this alone cannot tell
    // them apart. The target's bytes and the link check do.
    EXPECT_EQ(FileBytes(dir / "name"), "new\n");
    EXPECT_EQ(fs::is_symlink(dir / "name"), c.linkStays);
    EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"name", "target"}));
  }
}

TEST(TFileReplacement, ARenameThatCannotBeFlushedIsASuccessThatSaysSo) {
  struct Case {
    const char* name;
    TFaultyFileSystem::TCall call;
    int error;
    // Counts calls of the same kind. The new file's own flush is the first fcSync, so 2 strikes
    // the folder's flush after the rename; 1 strikes the first opening of the folder.
    int nth;
    // EINVAL means that this file system does not flush folders at all, so no doubt is reported.
    // EIO and EACCES leave it open whether the rename reached the disk.
    bool mayNotBeOnDisk;
  };
  const Case cases[] = {
      {"the folder's flush fails", TFaultyFileSystem::fcSync, EIO, 2, true},
      {"the folder cannot be opened to flush", TFaultyFileSystem::fcOpenDirectory, EACCES, 1, true},
      {"folders cannot be flushed on this file system", TFaultyFileSystem::fcSync, EINVAL, 2,
       false},
  };
  // The file is no link here, so both rules must give the same results.
  for (const TReplaceLinkRule links : {rlFollowLink, rlReplaceLink})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const ScratchDir dir("replace");
      WriteFileBytes(dir / "file", "old\n");
      TFaultyFileSystem files;
      files.Fail(c.call, c.error, c.nth);
      bool mayNotBeOnDisk = false;
      EXPECT_EQ(Replace(files, dir / "file", links, "new\n", &mayNotBeOnDisk), 0);
      EXPECT_EQ(mayNotBeOnDisk, c.mayNotBeOnDisk);
      EXPECT_EQ(FileBytes(dir / "file"), "new\n");
      EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"file"});
    }
}

// The old version becomes the backup by a swap of names where the file system can swap them,
// else by a second link or a copy: the same files either way.
TEST(TFileReplacement, TheOldVersionBecomesTheBackupWhetherNamesSwapOrNot) {
  struct Case {
    const char* name;
    bool exchanges;
    bool links;
  };
  const Case cases[] = {
      {"names swap", true, true},
      {"a second link", false, true},
      {"a copy", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchDir dir("replace");
    WriteFileBytes(dir / "file", "old\n");
    // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so a backup
    // copied without its permissions would be noticed.
    fs::permissions(dir / "file",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A backup is already there, and a plain link call fails on an existing name. Each way must
    // therefore put \"old\" in place of \"older\".
    WriteFileBytes(dir / "file.BAK", "older\n");
    TFaultyFileSystem files;
    files.SetExchanges(c.exchanges);
    // EPERM is how link reports a file system without hard links. With swapping off as well, only
    // the copy is left.
    if (!c.links) files.Fail(TFaultyFileSystem::fcLink, EPERM);
    TFileReplacement out(files, dir / "file", rlFollowLink);
    ASSERT_EQ(out.Begin(), 0);
    ASSERT_EQ(out.Write("new\n", 4), 0);
    ASSERT_EQ(out.Commit(dir / "file.BAK"), 0);
    // The backup has its own result apart from Commit's, so a return of 0 is not taken as proof
    // that one was made.
    EXPECT_TRUE(out.BackupMade());
    EXPECT_EQ(out.BackupError(), 0);
    EXPECT_EQ(FileBytes(dir / "file"), "new\n");
    EXPECT_EQ(FileBytes(dir / "file.BAK"), "old\n");
    EXPECT_EQ(fs::status(dir / "file.BAK").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"file", "file.BAK"}));
  }
}

TEST(TFileReplacement, AFailureBeforeTheRenameLeavesTheFileAndNoTemporaryFile) {
  struct Case {
    const char* name;
    TFaultyFileSystem::TCall call;
    // An unnamed file has no entry in the folder while it is written; a named one has, and must be
    // removed when a step fails.
    bool unnamed;
  };
  const Case cases[] = {
      {"write, unnamed", TFaultyFileSystem::fcWrite, true},
      {"write, named", TFaultyFileSystem::fcWrite, false},
      {"the file's flush", TFaultyFileSystem::fcSync, false},
      {"rename", TFaultyFileSystem::fcRename, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchDir dir("replace");
    WriteFileBytes(dir / "file", "old\n");
    TFaultyFileSystem files;
    files.SetUnnamedFiles(c.unnamed);
    // No count is given, so the fcSync case meets the file's own flush, which comes before the
    // rename, and not the folder's.
    files.Fail(c.call, EIO);
    EXPECT_EQ(Replace(files, dir / "file", rlReplaceLink, "new\n"), EIO);
    EXPECT_EQ(FileBytes(dir / "file"), "old\n");
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"file"});
  }
}

}  // namespace
