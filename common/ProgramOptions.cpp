// --help, --version and unknown options, the same way for every program of the suite.
#include "common/ProgramOptions.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace zyn {

namespace {

// Qt's own command-line options, without their leading dash; Qt also takes them with two
// dashes. Those of the first list are followed by a value, as the next argument or after "=".
constexpr std::array<std::string_view, 15> kToolkitValueOptions = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "name",          "title",   "visual"};
// These stand alone: the argument after one of them is judged by itself.
constexpr std::array<std::string_view, 7> kToolkitFlagOptions = {
    "reverse", "widgetcount", "nograb", "dograb", "sync", "testability", "qmljsdebugger"};

// The parameter is generic because the two option lists are arrays of different sizes, and so of
// different types.
bool Contains(const auto& list, std::string_view word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

// How many arguments a toolkit option takes up (1 or 2), or 0 when it is not one of Qt's.
int ToolkitOptionLength(std::string_view arg) {
  // Relies on the caller passing an argument of at least two characters that starts with a dash;
  // "-style" and "--style" both become "style".
  std::string_view word = arg.substr(arg.starts_with("--") ? 2 : 1);
  const auto equals = word.find('=');
  if (equals != std::string_view::npos) {
    word = word.substr(0, equals);
    // A value after "=" sits in the same argument, so "-style=fusion" takes up 1 where "-style
    // fusion" takes up 2.
    return Contains(kToolkitValueOptions, word) || Contains(kToolkitFlagOptions, word) ? 1 : 0;
  }
  if (Contains(kToolkitValueOptions, word)) return 2;
  return Contains(kToolkitFlagOptions, word) ? 1 : 0;
}

std::string UsageLine(const TProgramUsage& usage) {
  std::string line = "Usage: " + usage.name + " [OPTION]...";
  if (!usage.operands.empty()) line += " " + usage.operands;
  return line + "\n";
}

// Returns the exit code, so that the caller can report the error and leave in one statement.
int Refuse(const TProgramUsage& usage, const std::string& complaint, std::ostream& err) {
  err << usage.name << ": " << complaint << "\n"
      << UsageLine(usage) << "Try '" << usage.name << " --help' for more information.\n";
  return 2;
}

void PrintHelp(const TProgramUsage& usage, std::ostream& out) {
  out << UsageLine(usage) << usage.summary << "\n";
  // Written without a newline of its own, since each line of details already ends in one.
  if (!usage.details.empty()) out << "\n" << usage.details;
  out << "\nOptions:\n"
         "  -h, --help     show this help and exit\n"
         "      --version  show the version and exit\n";
  if (usage.toolkitOptions)
    out << "Qt's own options, such as -style NAME or -platform NAME, are accepted too.\n";
}

}  // namespace

std::string FileLines(std::initializer_list<TFileLine> lines) {
  std::string text;
  for (const TFileLine& line : lines) text += line.label + line.name + "\n";
  return text;
}

const char* SuiteVersion() {
  return ZYN_VERSION;
}

std::optional<int> HandleProgramOptions(int argc, const char* const* argv,
                                        const TProgramUsage& usage, std::ostream& out,
                                        std::ostream& err) {
  // One past the last index to look at: with firstArgumentOnly only argv[1] is examined, and
  // nothing when argc is below 2.
  const int last = usage.firstArgumentOnly ? std::min(argc, 2) : argc;
  int operands = 0;
  bool optionsEnded = false;
  for (int i = 1; i < last; ++i) {
    const std::string_view arg(argv[i]);
    // A lone "-" counts as an operand, as does everything after "--".
    const bool isOption = !optionsEnded && arg.size() > 1 && arg.front() == '-';
    if (!isOption) {
      // Operands are counted only when there is a limit. With maxOperands 1, the second operand
      // raises the count to 2 and is refused.
      if (usage.maxOperands >= 0 && ++operands > usage.maxOperands) {
        return Refuse(usage,
                      usage.maxOperands == 0 ? "takes no arguments: '" + std::string(arg) + "'"
                                             : "too many arguments: '" + std::string(arg) + "'",
                      err);
      }
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      PrintHelp(usage, out);
      // Arguments are judged from left to right, so the first decisive one wins: "--help --bad"
      // gives 0, "--bad --help" gives 2.
      return 0;
    } else if (arg == "--version") {
      out << usage.name << " (Zyn suite) " << SuiteVersion() << "\n";
      return 0;
    } else if (const int length = usage.toolkitOptions ? ToolkitOptionLength(arg) : 0; length > 0) {
      // With three arguments in argv, "-style" at index 2 is refused because 2 + 2 exceeds 3; at
      // index 1 it fits exactly.
      if (i + length > last)
        return Refuse(usage, "option '" + std::string(arg) + "' needs a value", err);
      // Steps over the option's value, which would otherwise be counted as an operand or refused
      // as an unknown option.
      i += length - 1;
    } else {
      return Refuse(usage, "unknown option '" + std::string(arg) + "'", err);
    }
  }
  return std::nullopt;
}

}  // namespace zyn
