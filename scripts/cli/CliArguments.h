// The command line of a command: its name, operands and options, checked against what the
// command takes before anything is opened.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zyn {

enum TCliFormat : std::uint8_t { cfText, cfTsv, cfJson };

// One option a command takes: its long name without the dashes, an optional one-letter form,
// and whether a value follows it.
struct TCliOption {
  const char* name;
  char letter;
  bool takesValue;
  const char* help;  // "--type T  only the scripts of type T"
};

// A command: its name, the operands of its usage line, how many operands it takes (at least,
// at most), its options and one line saying what it does.
struct TCliCommand {
  const char* name;
  const char* operands;
  int minOperands;
  int maxOperands;
  std::vector<TCliOption> options;
  const char* summary;
};

// Every command, in the order --help lists them.
[[nodiscard]] const std::vector<TCliCommand>& CliCommands();
[[nodiscard]] const TCliCommand* FindCliCommand(std::string_view name);
// The options every command takes: --data-dir, --library, --format, --help.
[[nodiscard]] const std::vector<TCliOption>& CliCommonOptions();

// The first argument that is not an option (nor the value of a common option), when it names
// a command: the program then runs that command instead of opening its windows.
[[nodiscard]] std::optional<std::string> CliCommandOf(int argc, const char* const* argv);

struct TCliArguments {
  const TCliCommand* command = nullptr;
  std::vector<std::string> operands;
  std::map<std::string, std::string, std::less<>> values;  // options given, by long name
  TCliFormat format = cfText;
  bool help = false;

  [[nodiscard]] bool Has(std::string_view option) const { return values.contains(option); }
  [[nodiscard]] std::optional<std::string> Value(std::string_view option) const;
};

// Parses the command line. std::nullopt after a usage fault, which has been told on err.
// "--" ends the options; "-" alone is an operand (standard input or output).
[[nodiscard]] std::optional<TCliArguments> ParseCliArguments(int argc, const char* const* argv,
                                                             std::ostream& err);

// One line for each command: its name, operands and what it does.
[[nodiscard]] std::string CliCommandsSummary();

// The help of one command, or of them all when command is null.
void PrintCliHelp(const TCliCommand* command, std::ostream& out);

}  // namespace zyn
