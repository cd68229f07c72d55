// The terminal side of every program of the suite: --help, --version and the answer to an
// option it does not know, decided before any window or display is needed.
#pragma once

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>

namespace zyn {

// What a program says about itself and which arguments it takes.
struct TProgramUsage {
  std::string name;      // as typed on the terminal, e.g. "ZynEdit"
  std::string operands;  // the operands in the usage line, e.g. "[FILE]..."; empty for none
  std::string summary;   // one line: what the program does
  std::string details;   // further lines of --help (each ending in a newline), or empty
  // How many operands the program takes; more is an error. Negative: any number.
  int maxOperands = -1;
  // Only the first argument is looked at; the rest are the program's own business and are
  // never taken for options.
  bool firstArgumentOnly = false;
  // Qt's own options (-style NAME, -platform NAME, -reverse, ...) are let through to the
  // application object, which takes them off the command line itself.
  bool toolkitOptions = false;
};

// One line of --help's details for each file a program uses: its label (with the blanks
// that line the names up) and its name, each line ending in a newline.
struct TFileLine {
  const char* label;  // "Help pages: "
  std::string name;
};
[[nodiscard]] std::string FileLines(std::initializer_list<TFileLine> lines);

// The suite's version, the same for every program.
[[nodiscard]] const char* SuiteVersion();

// Looks at the command line before the program starts. --help and --version (also -h) are
// answered on out and give exit code 0; an unknown option or too many operands are reported
// on err with a short usage line and give exit code 2. Empty when the program should run.
// "--" ends the options: every later argument is an operand.
[[nodiscard]] std::optional<int> HandleProgramOptions(int argc, const char* const* argv,
                                                      const TProgramUsage& usage, std::ostream& out,
                                                      std::ostream& err);

}  // namespace zyn
