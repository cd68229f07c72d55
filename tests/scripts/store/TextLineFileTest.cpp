// Text-line files: lines in file order, appends with CR LF, emptying, whole-file copies.
#include "scripts/store/TextLineFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <unistd.h>

#include "tests/scripts/store/StoreFixture.h"
#include "tests/support/FileBytes.h"

namespace {

using namespace zyn;
using zyn::test::FileBytes;
using zyn::test::WriteFileBytes;
namespace fs = std::filesystem;

// Joins the lines left from the current position, each in brackets, so a blank line shows as "[]"
// while an empty file gives "". The loop stops at the end of the file and at a failing read alike;
// a caller that must tell them apart asks LastFailure(). A second pass needs Rewind() first.
std::string ReadAll(TTextLineFile& f) {
  std::string out, line;
  while (f.ReadNext(line)) out += "[" + line + "]";
  return out;
}

TEST(TTextLineFile, ReadsLinesInFileOrder) {
  const fs::path dir = test::FreshDirectory();
  struct Case {
    const char* name;
    std::string bytes;
    std::string lines;
  };
  // The NUL case gives its lengths by hand, 4 bytes written and 5 expected with the brackets,
  // because a string built from the bare literal would stop at the NUL.
  const Case cases[] = {
      {"CR LF", "a\r\nb\r\n", "[a][b]"},
      {"LF only, no final line end", "a\nb", "[a][b]"},
      {"blank lines kept", "\n\nx\n", "[][][x]"},
      {"lone CR stays in the line", "a\rb\n", "[a\rb]"},
      {"empty file", "", ""},
      {"NUL and odd bytes", std::string("a\0\xe9\n", 4), std::string("[a\0\xe9]", 5)},
      {"a long line whole", std::string(70000, 'x') + "\n", "[" + std::string(70000, 'x') + "]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(dir / "IMPORT", c.bytes);
    TTextLineFile f((dir / "IMPORT").string(), "IMPORT");
    ASSERT_TRUE(f.Open(laReadOnly));
    f.SetReadAhead(true);
    EXPECT_EQ(ReadAll(f), c.lines);
    // The empty file goes through here too, so a size of zero has to count as wholly read.
    EXPECT_DOUBLE_EQ(f.ReadFraction(), 1.0);
    f.Rewind();
    EXPECT_EQ(ReadAll(f), c.lines) << "again from the start";
  }
}

// The bound is 4 bytes. The flag tells of lost text, not of mere length: "abcde" loses the "e" and
// sets it, while "abcd   " loses only blanks and does not. Unlike the unbounded read, which keeps
// a lone CR in the line, this one ends the line there.
TEST(TTextLineFile, BoundedReadsHoldTheHeadOfALine) {
  const fs::path dir = test::FreshDirectory();
  struct Case {
    const char* name;
    std::string bytes;
    std::string line;
    bool dropped;
  };
  const Case cases[] = {
      {"shorter than the bound", "abc\r\n", "abc", false},
      {"exactly the bound", "abcd\n", "abcd", false},
      {"exactly the bound with CR LF", "abcd\r\n", "abcd", false},
      {"one more than the bound", "abcde\n", "abcd", true},
      {"a blank past the bound", "abcd \n", "abcd", false},
      {"blanks and CR LF past the bound", "abcd   \r\n", "abcd", false},
      {"a CR alone ends the line", "abc\r", "abc", false},
      {"a CR alone after blanks past the bound", "abcd  \r", "abcd", false},
      {"a CR alone after text past the bound", "abcdx\r", "abcd", true},
      {"no line end", "abcdef", "abcd", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(dir / "IMPORT", c.bytes + "next\n");
    TTextLineFile file((dir / "IMPORT").string(), "IMPORT");
    ASSERT_TRUE(file.Open(laReadOnly));
    std::string line;
    // Starts as the opposite of the expected value, so a read that never sets the flag fails the
    // case.
    bool dropped = !c.dropped;
    ASSERT_TRUE(file.ReadNext(line, 4, dropped));
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(dropped, c.dropped);
    // With no line end, "abcdef" and the "next" written after it form one line, so no second line
    // is left to read. In the other cases the second read shows that the whole rest of a cut line
    // was skipped, not returned as a line of its own.
    if (std::string(c.name) != "no line end") {
      ASSERT_TRUE(file.ReadNext(line, 4, dropped));
      EXPECT_EQ(line, "next");
    }
  }
}

// The end of the file and a failing read both end the reading; only the failure is one, with
// its code and words, as every failure of the store is told.
TEST(TTextLineFile, AFailingReadIsAFailureAndTheEndIsNot) {
  const fs::path dir = test::FreshDirectory();
  WriteFileBytes(dir / "LINES", "one\ntwo\n");
  TTextLineFile lines((dir / "LINES").string(), "LINES");
  ASSERT_TRUE(lines.Open(laReadOnly));
  EXPECT_EQ(ReadAll(lines), "[one][two]");
  // True means that nothing failed: reaching the end leaves no failure behind.
  EXPECT_TRUE(lines.LastFailure());
  // A folder opens as a stream on Linux, and every read of it fails.
  TTextLineFile folder(dir.string(), "FOLDER");
  ASSERT_TRUE(folder.Open(laReadOnly));
  // The text is the same as for an empty file, so only the checks below tell the two apart.
  EXPECT_EQ(ReadAll(folder), "");
  EXPECT_EQ(folder.LastFailure().code, scError);
  EXPECT_FALSE(folder.LastFailure().errorText.empty());
  EXPECT_EQ(folder.LastError(), folder.LastFailure().errorText);
}

TEST(TTextLineFile, AppendEmptyAndCopy) {
  const fs::path dir = test::FreshDirectory();
  const std::string exportPath = (dir / "EXPORT").string();
  TTextLineFile f(exportPath, "EXPORT");
  ASSERT_TRUE(f.Open()) << "a missing file is created";
  // One call may carry several lines: the inner CR LF is kept, and only the end of the text is
  // trimmed and closed with a line end.
  ASSERT_TRUE(f.Append("line one\r\nline two   "));
  f.Close();
  EXPECT_EQ(FileBytes(exportPath), "line one\r\nline two\r\n")
      << "trailing blanks dropped, one CR LF";
  ASSERT_TRUE(TTextLineFile::CopyFile(exportPath, (dir / "Backup.BAT").string()));
  // These 35 bytes are longer than the 20 copied over them, so a copy that wrote over the old
  // content without cutting it would leave a tail of 15.
  WriteFileBytes(dir / "Backup.BAT", "old and longer content that must go");
  ASSERT_TRUE(TTextLineFile::CopyFile(exportPath, (dir / "Backup.BAT").string()));
  EXPECT_EQ(FileBytes(dir / "Backup.BAT"), "line one\r\nline two\r\n")
      << "replaced, not appended to";
  ASSERT_TRUE(f.Open());
  ASSERT_TRUE(f.Empty());
  f.Close();
  EXPECT_EQ(FileBytes(exportPath), "");
  EXPECT_FALSE(TTextLineFile::CopyFile((dir / "missing").string(), (dir / "x").string()));
  // A failed copy must not leave an empty target behind.
  EXPECT_FALSE(fs::exists(dir / "x"));
  EXPECT_FALSE(TTextLineFile::CopyFile(exportPath, (dir / "no-such-dir" / "x").string()));
  // Links planted at the names a copy beside Backup.BAT can be guessed to take are passed
  // over, their target untouched.
  WriteFileBytes(dir / "victim", "not to be written");
  WriteFileBytes(dir / "fresh", "fresh copy");
  // The copy runs in this same process, so this is the number its temporary names could contain.
  const std::string pid = std::to_string(::getpid());
  const std::vector<fs::path> planted = {dir / ("Backup.BAT.copy-" + pid),
                                         dir / ("Backup.BAT.copy-" + pid + "-0")};
  for (const fs::path& link : planted) fs::create_symlink(dir / "victim", link);
  ASSERT_TRUE(TTextLineFile::CopyFile((dir / "fresh").string(), (dir / "Backup.BAT").string()));
  EXPECT_EQ(FileBytes(dir / "victim"), "not to be written");
  EXPECT_EQ(FileBytes(dir / "Backup.BAT"), "fresh copy");
  // The planted links carry ".copy-" in their own names and would be counted below as leftovers of
  // the copy.
  for (const fs::path& link : planted) fs::remove(link);
  int leftovers = 0;
  for (const auto& e : fs::directory_iterator(dir))
    leftovers += e.path().filename().string().find(".copy-") != std::string::npos;
  EXPECT_EQ(leftovers, 0);
}

TEST(TTextLineFile, OpeningStepsReport) {
  const fs::path dir = test::FreshDirectory();
  struct Case {
    const char* name;
    fs::path path;
    TLineFileAccess access;
    std::vector<TOpenStep> steps;
    bool opened;
  };
  fs::create_directories(dir / "a-directory");
  // The step tells the cases apart: creating fails where nothing exists at the path, opening fails
  // where something does. A directory is refused here because it is opened for writing; a
  // read-only open of one succeeds.
  const Case cases[] = {
      {"missing scratch file created", dir / "IMPORT", laReadWrite, {}, true},
      {"missing licence created empty", dir / "SCRIPT.LIC", laReadOnly, {}, true},
      {"no such directory", dir / "nowhere" / "EXPORT", laReadWrite, {osCreateFailed}, false},
      {"a directory in its place", dir / "a-directory", laReadWrite, {osOpenFailed}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TRecordingListener listener;
    // Every case gets the same label, whatever its path, so the check of the listener's files
    // shows that the label is reported and not the path.
    TTextLineFile f(c.path.string(), "EXPORT");
    EXPECT_EQ(f.OpenReporting(listener, c.access), c.opened);
    EXPECT_EQ(listener.steps, c.steps);
    EXPECT_EQ(listener.Failures(), c.opened ? 0 : 1);
    if (c.opened) {
      EXPECT_TRUE(fs::exists(c.path));
    } else {
      EXPECT_EQ(listener.files.front(), "EXPORT");
    }
  }
}

TEST(TTextLineFile, AFileThatRefusesLinksIsNeverOpenedThroughOne) {
  const fs::path dir = test::FreshDirectory();
  WriteFileBytes(dir / "victim.txt", "precious\n");
  fs::create_symlink(dir / "victim.txt", dir / "IMPORT");
  // Creating a file through this link would make "nowhere" appear, which is checked at the end.
  fs::create_symlink(dir / "nowhere", dir / "EXPORT");
  struct Case {
    const char* name;
    const char* file;
    TLineFileAccess access;
  };
  const Case cases[] = {
      {"a link to a file, read", "IMPORT", laReadOnly},
      {"a link to a file, written", "IMPORT", laReadWrite},
      {"a dangling link, created", "EXPORT", laReadWrite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TRecordingListener listener;
    TTextLineFile f((dir / c.file).string(), c.file, lfRefuseLinks);
    EXPECT_FALSE(f.OpenReporting(listener, c.access));
    EXPECT_EQ(listener.Failures(), 1);
  }
  EXPECT_EQ(FileBytes(dir / "victim.txt"), "precious\n");
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  // Same link as above but without lfRefuseLinks: refusing is a choice made per file, and by
  // default a link is followed.
  TTextLineFile licence((dir / "IMPORT").string(), "SCRIPT.LIC");
  ASSERT_TRUE(licence.Open(laReadOnly)) << "a licence text may be a link";
  EXPECT_EQ(ReadAll(licence), "[precious]");
}

}  // namespace
