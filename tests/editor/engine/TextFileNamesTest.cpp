// Backup names, the trailing full stop rule and when two names stand for one file.
#include "editor/engine/TextFileNames.h"

#include "common/FileSystem.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace {

using namespace zyn;

// Checks three naming helpers against tables of cases and real files in a scratch directory. The
// backup name is a plain string result, while the trailing stop rule and the comparison of two
// names also ask the file system what exists. So those two tests first create the files their
// answers depend on. In the backup table a dot counts if it stands in the last component and is
// not its first character.
TEST(BackupFileName, ReplacesTheExtensionOfTheLastComponent) {
  struct Case {
    const char* name;
    const char* file;
    const char* ext;
    const char* backup;
  };
  const Case cases[] = {
      {"extension replaced", "/text/NOTES.TXT", "BAK", "/text/NOTES.BAK"},
      {"dot in a folder only", "/text.d/README", "BAK", "/text.d/README.BAK"},
      {"bare name", "README", "BAK", "README.BAK"},
      {"last of two extensions", "a.tar.gz", "BAK", "a.tar.BAK"},
      {"hidden file keeps its name", "/home/u/.profile", "BAK", "/home/u/.profile.BAK"},
      {"hidden file with extension", ".config.ini", "BAK", ".config.BAK"},
      {"trailing dot", "notes.", "BAK", "notes.BAK"},
      {"own extension is the backup's", "NOTES.BAK", "BAK", "NOTES.BAK"},
      {"other case stays distinct", "notes.bak", "BAK", "notes.BAK"},
      {"empty extension", "notes.txt", "", "notes."},
      {"relative folder", "./sub/x.c", "old", "./sub/x.old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BackupFileName(c.file, c.ext), c.backup);
  }
}

// Of these names just "kept." exists on disk, so it alone keeps its stop, though "NOTES." has the
// same shape.
TEST(WithoutTrailingStop, DropsOneStopUnlessTheFileHasIt) {
  zyn::test::ScratchDir dir("stop");
  // The temporary stream is destroyed at the end of the statement, so the file is closed before
  // the cases look for it.
  std::ofstream(dir / "kept.") << "x";
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"NOTES. becomes NOTES", dir / "NOTES.", dir / "NOTES"},
      {"only one stop goes", dir / "a..", dir / "a."},
      {"a file named with the stop keeps it", dir / "kept.", dir / "kept."},
      {"one character stays", ".", "."},
      {"no stop", "abc", "abc"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WithoutTrailingStop(DefaultFileSystem(), c.in), c.out);
  }
}

TEST(SameFileName, OtherCaseIsTheSameOnlyForOneFile) {
  zyn::test::ScratchDir dir("same");
  std::ofstream(dir / "NOTES.TXT") << "x";
  // A hard link gives one file two spellings, which works where case matters in names too.
  ASSERT_EQ(::link((dir / "NOTES.TXT").c_str(), (dir / "notes.txt").c_str()), 0);
  std::ofstream(dir / "Other.txt") << "x";
  std::ofstream(dir / "other.txt") << "y";
  TFileSystem& fs = DefaultFileSystem();
  EXPECT_TRUE(SameFileName(fs, dir / "a.txt", dir / "a.txt"));
  EXPECT_TRUE(SameFileName(fs, dir / "NOTES.TXT", dir / "notes.txt"));
  EXPECT_FALSE(SameFileName(fs, dir / "Other.txt", dir / "other.txt"));
  // Neither file exists, so nothing shows that the two spellings mean one file and the answer is
  // no.
  EXPECT_FALSE(SameFileName(fs, dir / "New.txt", dir / "new.txt"));
  EXPECT_FALSE(SameFileName(fs, dir / "a.txt", dir / "b.txt"));
}

}  // namespace
