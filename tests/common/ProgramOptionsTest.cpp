// --help, --version, unknown options and operands on the command line of the suite's programs.
#include "common/ProgramOptions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

using zyn::HandleProgramOptions;
using zyn::TProgramUsage;

// Checks what HandleProgramOptions decides for a command line and what it prints. Four functions
// build usage records that differ in operands and toolkit options, and Handle runs one of them
// against string streams and gathers the result. The three tests match the three outcomes: no code
// means that the program goes on, 0 that help or version was printed, and 2 that a mistake was
// reported.
TProgramUsage Manager() {
  TProgramUsage usage;
  usage.name = "scripts";
  usage.summary = "Keeps a library of scripts.";
  usage.details = "Data folder: somewhere.\n";
  usage.maxOperands = 0;
  usage.toolkitOptions = true;
  return usage;
}

// Leaves maxOperands at its default, under which the tests pass two files without a complaint.
TProgramUsage Editor() {
  TProgramUsage usage;
  usage.name = "ZynEdit";
  usage.operands = "[FILE]...";
  usage.summary = "Edits text.";
  usage.toolkitOptions = true;
  return usage;
}

TProgramUsage Viewer() {
  // Starting from Editor keeps its summary and toolkit setting, so a change there also reaches
  // this record.
  TProgramUsage usage = Editor();
  usage.name = "ZynHelp";
  usage.operands = "[HELPFILE [TOPIC]]";
  usage.maxOperands = 2;
  return usage;
}

TProgramUsage Opener() {
  TProgramUsage usage;
  usage.name = "URLGO";
  usage.operands = "ADDRESS";
  usage.summary = "Opens an address.";
  // Only the first argument can be an option. After an address, words such as --help and -x are
  // let through, while -x in first place is refused.
  usage.firstArgumentOnly = true;
  return usage;
}

// The code is empty when the program should carry on and otherwise holds its exit code.
struct Outcome {
  std::optional<int> code;
  std::string out;
  std::string err;
};

Outcome Handle(const TProgramUsage& usage, std::vector<const char*> args) {
  // The name takes the place of argv[0], as in a real main. The pointer is borrowed from usage,
  // which must outlive the call; args is a copy, so the tables of the tests stay unchanged.
  args.insert(args.begin(), usage.name.c_str());
  std::ostringstream out;
  std::ostringstream err;
  Outcome outcome;
  outcome.code = HandleProgramOptions(static_cast<int>(args.size()), args.data(), usage, out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

TEST(ProgramOptions, ProgramsRunWithTheirOperandsAndToolkitOptions) {
  struct Case {
    const char* name;
    TProgramUsage usage;
    std::vector<const char*> args;
  };
  // A toolkit option takes its value with it: if offscreen counted as an operand, Manager, which
  // allows none, would refuse it. A lone - is an operand, and after -- even --help is one.
  const Case cases[] = {
      {"scripts", Manager(), {}},
      {"scripts -platform offscreen", Manager(), {"-platform", "offscreen"}},
      {"ZynEdit a.txt b.txt", Editor(), {"a.txt", "b.txt"}},
      {"ZynEdit -style fusion a.txt", Editor(), {"-style", "fusion", "a.txt"}},
      {"ZynEdit -style=fusion", Editor(), {"-style=fusion"}},
      {"ZynEdit --platform offscreen", Editor(), {"--platform", "offscreen"}},
      {"ZynEdit -reverse a.txt", Editor(), {"-reverse", "a.txt"}},
      {"ZynEdit -", Editor(), {"-"}},
      {"ZynEdit -- -odd.txt --help", Editor(), {"--", "-odd.txt", "--help"}},
      {"ZynHelp ZYNHELP.HLP ~Update_Forms", Viewer(), {"ZYNHELP.HLP", "~Update_Forms"}},
      {"URLGO address --help -x", Opener(), {"https://example.org/", "--help", "-x"}},
      {"URLGO", Opener(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = Handle(c.usage, c.args);
    // The message reads the code only when the check fails, and then there is a code to read.
    EXPECT_FALSE(outcome.code.has_value()) << *outcome.code;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
  }
}

TEST(ProgramOptions, HelpAndVersionAnswerOnStandardOutput) {
  struct Case {
    const char* name;
    TProgramUsage usage;
    std::vector<const char*> args;
    std::vector<std::string> lines;
  };
  const std::string version = std::string(" (Zyn suite) ") + zyn::SuiteVersion() + "\n";
  // The first option that asks for an answer wins, so --version --help prints the version. An
  // operand in front does not hide --help.
  const Case cases[] = {
      {"scripts --help",
       Manager(),
       {"--help"},
       {"Usage: scripts [OPTION]...\nKeeps a library of scripts.\n", "\nData folder: somewhere.\n",
        "  -h, --help ", "      --version ", "Qt's own options"}},
      {"scripts -h", Manager(), {"-h"}, {"Usage: scripts [OPTION]...\n"}},
      {"ZynEdit a.txt --help",
       Editor(),
       {"a.txt", "--help"},
       {"Usage: ZynEdit [OPTION]... [FILE]...\n"}},
      {"URLGO --help",
       Opener(),
       {"--help"},
       {"Usage: URLGO [OPTION]... ADDRESS\nOpens an address.\n"}},
      {"scripts --version", Manager(), {"--version"}, {"scripts" + version}},
      {"ZynEdit --version --help", Editor(), {"--version", "--help"}, {"ZynEdit" + version}},
      {"URLGO --version", Opener(), {"--version"}, {"URLGO" + version}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = Handle(c.usage, c.args);
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.err, "");
    // Each text is looked for anywhere in the output, so the order of the pieces is not checked.
    for (const std::string& line : c.lines)
      EXPECT_NE(outcome.out.find(line), std::string::npos) << line << "\nin:\n" << outcome.out;
  }
  // The version is all --version prints; the toolkit line only appears where Qt is used.
  EXPECT_EQ(Handle(Manager(), {"--version"}).out, "scripts" + version);
  // Opener leaves toolkitOptions at its default, so its help must not mention Qt.
  EXPECT_EQ(Handle(Opener(), {"--help"}).out.find("Qt"), std::string::npos);
  EXPECT_FALSE(std::string(zyn::SuiteVersion()).empty());
}

TEST(ProgramOptions, MistakesGiveUsageOnStandardErrorAndCodeTwo) {
  struct Case {
    const char* name;
    TProgramUsage usage;
    std::vector<const char*> args;
    const char* complaint;
  };
  // Toolkit options must match as a whole, so -styles is unknown although -style is not. As the
  // last word, -style has no value to take and gets its own complaint, while Opener does not know
  // it at all. Viewer allows two operands, so the third is the one named; a limit of 0 is worded
  // differently.
  const Case cases[] = {
      {"scripts --bogus", Manager(), {"--bogus"}, "scripts: unknown option '--bogus'\n"},
      {"scripts -x", Manager(), {"-x"}, "scripts: unknown option '-x'\n"},
      {"scripts file", Manager(), {"file.txt"}, "scripts: takes no arguments: 'file.txt'\n"},
      {"ZynEdit a.txt --helpme",
       Editor(),
       {"a.txt", "--helpme"},
       "ZynEdit: unknown option '--helpme'\n"},
      {"ZynEdit -style", Editor(), {"-style"}, "ZynEdit: option '-style' needs a value\n"},
      {"ZynEdit -styles fusion",
       Editor(),
       {"-styles", "fusion"},
       "ZynEdit: unknown option '-styles'\n"},
      {"ZynHelp three operands",
       Viewer(),
       {"A.HLP", "topic", "more"},
       "ZynHelp: too many arguments: 'more'\n"},
      {"URLGO -x", Opener(), {"-x"}, "URLGO: unknown option '-x'\n"},
      {"URLGO -style fusion", Opener(), {"-style", "fusion"}, "URLGO: unknown option '-style'\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = Handle(c.usage, c.args);
    EXPECT_EQ(outcome.code, 2);
    EXPECT_EQ(outcome.out, "");
    // Stops before the operands, so that one check serves all four programs.
    const std::string usageLine = "Usage: " + c.usage.name + " [OPTION]...";
    // Searching backwards from position 0 can match only at the very start, so the complaint must
    // be the first thing printed.
    EXPECT_EQ(outcome.err.rfind(c.complaint, 0), 0u) << outcome.err;
    EXPECT_NE(outcome.err.find(usageLine), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("Try '" + c.usage.name + " --help'"), std::string::npos);
  }
}

}  // namespace
