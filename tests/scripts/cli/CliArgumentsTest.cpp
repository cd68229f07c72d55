// The command line of a command: which lines run a command, their options and the faults.
#include "scripts/cli/CliArguments.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace zyn;

// A command line "scripts WORDS...", its words kept as long as it lives.
class TArgv {
public:
  // The pointers are taken from the member words_ and not from the parameter, whose strings have
  // been moved away. They stay valid only while words_ is left unchanged, so an object should be
  // used in place and not copied. The words {"list"} give a Count() of 2, as the program name
  // comes first.
  explicit TArgv(std::vector<std::string> words) : words_(std::move(words)) {
    argv_.push_back("scripts");
    for (const std::string& w : words_) argv_.push_back(w.c_str());
  }
  [[nodiscard]] int Count() const { return static_cast<int>(argv_.size()); }
  // No null pointer closes the array, so it must be read together with Count().
  [[nodiscard]] const char* const* Words() const { return argv_.data(); }

private:
  std::vector<std::string> words_;
  std::vector<const char*> argv_;
};

TEST(CliArguments, ACommandIsTheFirstWordThatIsNoOption) {
  struct Case {
    const char* picture;
    std::vector<std::string> words;
    const char* command;  // nullptr: the windows start
  };
  // In the --data-dir row the first "list" is the option's value and only the second is the
  // command. "lists" shows that a command has to match as a whole word, not by its beginning.
  const Case cases[] = {
      {"nothing", {}, nullptr},
      {"list", {"list"}, "list"},
      {"--data-dir D list", {"--data-dir", "list", "list"}, "list"},
      {"--format=json show x", {"--format=json", "show", "x"}, "show"},
      {"-style fusion", {"-style", "fusion"}, nullptr},
      {"-- list", {"--", "list"}, nullptr},
      {"lists", {"lists"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    const TArgv argv(c.words);
    const std::optional<std::string> command = CliCommandOf(argv.Count(), argv.Words());
    if (c.command == nullptr) {
      EXPECT_FALSE(command.has_value());
    } else {
      // With value_or a command that was not found shows up as a failed comparison with the empty
      // string, instead of an empty optional being read.
      EXPECT_EQ(command.value_or(""), c.command);
    }
  }
}

TEST(CliArguments, OptionsTakeTheirValuesInEveryForm) {
  const TArgv argv({"--data-dir", "/lib", "export", "-oout.sh", "first", "--revision=1.2",
                    "--format", "tsv", "--", "-dash"});
  std::ostringstream err;
  const std::optional<TCliArguments> args = ParseCliArguments(argv.Count(), argv.Words(), err);
  // "--" ends the options: "-dash" is a second operand, one too many for export.
  EXPECT_FALSE(args.has_value());
  EXPECT_NE(err.str().find("too many arguments: '-dash'"), std::string::npos) << err.str();

  // The same words without the last two, so the extra operand alone accounts for the refusal
  // above. They cover a value in the next word, one joined to a short option and one after an
  // equals sign, with options on both sides of the command.
  const TArgv fine(
      {"--data-dir", "/lib", "export", "-oout.sh", "first", "--revision=1.2", "--format", "tsv"});
  std::ostringstream quiet;
  const std::optional<TCliArguments> parsed = ParseCliArguments(fine.Count(), fine.Words(), quiet);
  ASSERT_TRUE(parsed.has_value()) << quiet.str();
  EXPECT_STREQ(parsed->command->name, "export");
  EXPECT_EQ(parsed->operands, std::vector<std::string>{"first"});
  // The value was given as -oout.sh but is looked up under the option's long name.
  EXPECT_EQ(parsed->Value("output"), "out.sh");
  EXPECT_EQ(parsed->Value("revision"), "1.2");
  EXPECT_EQ(parsed->Value("data-dir"), "/lib");
  EXPECT_EQ(parsed->format, cfTsv);
  EXPECT_TRUE(quiet.str().empty());
}

TEST(CliArguments, FaultsAreToldAndGiveNoArguments) {
  struct Case {
    const char* picture;
    std::vector<std::string> words;
    const char* told;
  };
  // Whether an option is known depends on the command: --yes is refused for list, while delete
  // knows it and objects only to the value.
  const Case cases[] = {
      {"an unknown command", {"--format=json", "frob"}, "unknown command 'frob'"},
      {"an option of another command", {"list", "--yes"}, "unknown option '--yes'"},
      {"a missing value", {"show", "x", "--revision"}, "option '--revision' needs a value"},
      {"a value for a flag", {"delete", "x", "--yes=no"}, "option '--yes' takes no value"},
      {"a missing operand", {"copy", "from"}, "copy needs FROM TO"},
      {"an unknown format", {"types", "--format=xml"}, "unknown format 'xml'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    const TArgv argv(c.words);
    std::ostringstream err;
    // Each fault must give no result, its own message and the pointer to --help, all from a single
    // parse.
    EXPECT_FALSE(ParseCliArguments(argv.Count(), argv.Words(), err).has_value());
    EXPECT_NE(err.str().find(c.told), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("--help' for more information"), std::string::npos) << err.str();
  }
}

// Without --help, copy with no operands would be refused for lacking FROM and TO, so the help
// option has to lift that check.
TEST(CliArguments, HelpNeedsNoOperands) {
  const TArgv argv({"copy", "--help"});
  std::ostringstream err;
  const std::optional<TCliArguments> args = ParseCliArguments(argv.Count(), argv.Words(), err);
  ASSERT_TRUE(args.has_value()) << err.str();
  EXPECT_TRUE(args->help);
  std::ostringstream out;
  PrintCliHelp(args->command, out);
  // Searching backwards from position 0 can match only at the very start, so this tests that the
  // output begins with the usage line.
  EXPECT_EQ(out.str().rfind("Usage: scripts copy [OPTION]... FROM TO\n", 0), 0u) << out.str();
  EXPECT_NE(out.str().find("--append"), std::string::npos);
}

}  // namespace
