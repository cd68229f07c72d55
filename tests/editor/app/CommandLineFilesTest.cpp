// The names of the command line, how they are found on disk and made full, and the
// untitled documents' numbers.
#include "editor/app/CommandLineFiles.h"
#include "editor/app/UntitledNumbers.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace zyn;
using zyn::test::ScratchDir;

namespace {

// Only the first "--" is dropped, wherever it stands, and a later one is kept as a name: {"--",
// "-x", "--"} gives {"-x", "--"}. A leading dash does not turn an operand into an option here, and
// the number of names has no limit of six.
TEST(CommandLineFiles, TakesEveryNameAndSkipsTheFirstDoubleDash) {
  struct Case {
    const char* name;
    std::vector<std::string> operands;
    TPendingFiles expected;
  };
  const Case cases[] = {
      {"none", {}, {}},
      {"two", {"a", "b"}, {"a", "b"}},
      {"seven: none is left out",
       {"1", "2", "3", "4", "5", "6", "7"},
       {"1", "2", "3", "4", "5", "6", "7"}},
      {"-- before names with a dash", {"--", "-x", "--"}, {"-x", "--"}},
      {"-- after a name", {"a", "--", "-b"}, {"a", "-b"}},
      {"-- is no name", {"--", "1", "2", "3", "4", "5", "6"}, {"1", "2", "3", "4", "5", "6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CommandLineFiles(c.operands), c.expected);
  }
}

TEST(CommandLineFiles, OperandsKeepTheirBytes) {
  // What the toolkit left of argv: the program's name, then the operands.
  const char* argv[] = {"ZynEdit", "--", "caf\xe9.txt", "\xff\xfe", "plain"};
  // The count of 5 includes the program's name, so four operands come back. The "--" is still
  // among them, since dropping it is left to CommandLineFiles. The bytes \xe9 and \xff\xfe are not
  // valid UTF-8, so a detour through decoded text could change them.
  EXPECT_EQ(CommandLineOperands(5, argv),
            (std::vector<std::string>{"--", "caf\xe9.txt", "\xff\xfe", "plain"}));
  // The array still holds five entries, so an empty result shows that the count given, not the
  // array's contents, bounds the reading.
  EXPECT_TRUE(CommandLineOperands(1, argv).empty());
}

// The expected names come from the text alone: nothing is created under /start/, and a wildcard
// keeps its star, to be matched later. With an empty folder the name comes back unchanged.
TEST(CommandLineFiles, RelativeNamesAreTakenAgainstTheStartFolder) {
  struct Case {
    const char* name;
    std::string given;
    std::string folder;
    std::string expected;
  };
  const Case cases[] = {
      {"relative", "a.txt", "/start/", "/start/a.txt"},
      {"relative with a folder", "sub/a.txt", "/start/", "/start/sub/a.txt"},
      {"a wildcard", "*.txt", "/start/", "/start/*.txt"},
      {"absolute stays", "/else/a.txt", "/start/", "/else/a.txt"},
      {"no start folder known", "a.txt", "", "a.txt"},
      {"bytes that are not UTF-8", "caf\xe9.txt", "/start/", "/start/caf\xe9.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AbsoluteName(c.given, c.folder), c.expected);
  }
}

TEST(CommandLineFiles, FindsFilesAndTheFirstMatchOfAWildcard) {
  ScratchDir dir("pending");
  std::ofstream(dir / "one.txt") << "1";
  // A folder whose name also fits "*.txt", so that this wildcard has a match that is not a file.
  std::filesystem::create_directory(dir / "sub.txt");
  std::filesystem::create_directory(dir / "folder");
  // The only entry in this folder, so the wildcard cases below have one possible match and do not
  // depend on the order of the directory. The temporary stream closes at the end of the statement,
  // which puts the file on disk before the lookups.
  std::ofstream(dir / "folder" + "/only.log") << "1";
  struct Case {
    const char* name;
    std::string pending;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"a file", dir / "one.txt", dir / "one.txt"},
      {"missing", dir / "two.txt", std::nullopt},
      {"other letter case is another name", dir / "ONE.TXT", std::nullopt},
      {"a folder", dir / "folder", std::nullopt},
      {"empty", "", std::nullopt},
      {"wildcard with one file match", dir / "folder/*.log", dir / "folder/only.log"},
      {"wildcard without a match", dir / "*.none", std::nullopt},
      {"question mark", dir / "folder/onl?.log", dir / "folder/only.log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindPendingFile(c.pending), c.expected);
  }
  // Of "*.txt" (one.txt, and the folder sub.txt) the folder's own first entry decides:
  // a file opens, a folder leaves the name pending.
  const std::optional<std::string> first = FindPendingFile(dir / "*.txt");
  // Directory order is unspecified, so both outcomes pass: no name when sub.txt comes first,
  // one.txt otherwise. Returning the folder's name would fail.
  EXPECT_TRUE(!first || *first == dir / "one.txt");
}

TEST(CommandLineFiles, NamesAFolderOnlyForAFolderNamedAsItStands) {
  ScratchDir dir("folders");
  std::ofstream(dir / "one.txt") << "1";
  std::filesystem::create_directory(dir / "folder");
  struct Case {
    const char* name;
    std::string pending;
    bool folder;
  };
  // "fold*" would match the folder if it were expanded; false shows that the name is taken
  // literally.
  const Case cases[] = {
      {"a folder", dir / "folder", true},
      {"a folder with a slash after it", dir / "folder/", true},
      {"a file", dir / "one.txt", false},
      {"missing", dir / "two", false},
      {"empty", "", false},
      {"a wildcard that a folder matches", dir / "fold*", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NamesAFolder(c.pending), c.folder);
  }
}

TEST(CommandLineFiles, NormalizePathMakesNamesFullAndRefusesMissingOnes) {
  ScratchDir dir("normalize");
  std::filesystem::create_directory(dir / "sub");
  std::ofstream(dir / "sub/a.txt") << "1";
  const std::string cwd = dir.Path().string();
  struct Case {
    const char* name;
    std::string input;
    std::string expected;
  };
  const Case cases[] = {
      {"relative", "sub/a.txt", dir / "sub/a.txt"},
      {"dot and dot-dot", "./sub/../sub/./a.txt", dir / "sub/a.txt"},
      {"absolute", dir / "sub/a.txt", dir / "sub/a.txt"},
      {"folder with a slash", "sub/", dir / "sub"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NormalizePath(c.input, cwd), c.expected);
  }
  // Caught by hand because the message is checked too: it must hold the full path, not the
  // relative name passed in. ADD_FAILURE covers the case where nothing is thrown.
  try {
    (void)NormalizePath("sub/missing.txt", cwd);
    ADD_FAILURE() << "a missing name was accepted";
  } catch (const ENormalizePath& e) {
    EXPECT_EQ(std::string(e.what()), "Path " + (dir / "sub/missing.txt") + " does not exist!");
  }
}

TEST(TUntitledNumbers, SmallestFreeFirstAndOneWhenAllAreTaken) {
  TUntitledNumbers numbers;
  EXPECT_EQ(numbers.Take(), 1);
  EXPECT_EQ(numbers.Take(), 2);
  EXPECT_EQ(numbers.Take(), 3);
  numbers.Release(2);
  EXPECT_EQ(numbers.Take(), 2);
  // 0 and 256 lie just outside the numbers 1 to 255. Releasing them must change nothing, so the
  // loop below still gets 4 to 255 in order.
  numbers.Release(0);
  numbers.Release(256);
  for (int n = 4; n <= 255; ++n) EXPECT_EQ(numbers.Take(), n);
  // With all 255 taken, Take falls back to 1 though it is still in use, so a number is not unique
  // from here on.
  EXPECT_EQ(numbers.Take(), 1);
  EXPECT_TRUE(numbers.InUse(1));
  EXPECT_EQ(TUntitledNumbers::NameOf(7), "NONAME7");
}

TEST(TUntitledNumbers, NamesAndTheirNumbers) {
  struct Case {
    const char* name;
    bool untitled;
    std::optional<int> number;
  };
  // The prefix must open the name in capitals, which rules out "noname3" and a full path. Digits
  // after it give the number even above 255, as 300 shows; "NONAME" and "NONAMEx" are untitled but
  // yield an empty optional, not 0.
  const Case cases[] = {
      {"NONAME3", true, 3},        {"NONAME255", true, 255}, {"NONAME300", true, 300},
      {"NONAME", true, {}},        {"NONAMEx", true, {}},    {"noname3", false, {}},
      {"/tmp/NONAME3", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsUntitledName(c.name), c.untitled);
    EXPECT_EQ(UntitledNumberOf(c.name), c.number);
  }
}

}  // namespace
