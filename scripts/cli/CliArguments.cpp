// The commands, their options and the parsing of a command line.
#include "scripts/cli/CliArguments.h"

#include <algorithm>

namespace zyn {

namespace {

// Options that several commands share, kept here so that their letter and help text stay the same
// in each.
constexpr TCliOption kRevision{"revision", 'r', true, "the revision R (1.2.3 or a number)"};
constexpr TCliOption kYes{"yes", 'y', false, "do not ask"};

// A letter other than 0 is compared by letter alone, otherwise the long name decides. An option
// whose own letter is 0 can therefore be reached only by its long name. The result points into the
// given vector, which must outlive it.
const TCliOption* FindOption(const std::vector<TCliOption>& options, std::string_view name,
                             char letter) {
  for (const TCliOption& o : options) {
    if (letter != 0 ? o.letter == letter : name == o.name) return &o;
  }
  return nullptr;
}

// The hint names the command when one is known, as in "Try 'scripts show --help'", and otherwise
// points to the general help. The parser drops the returned code and reports the fault by
// returning nullopt.
int UsageFault(const std::string& complaint, const TCliCommand* command, std::ostream& err) {
  err << "scripts: " << complaint << "\n"
      << "Try 'scripts " << (command != nullptr ? std::string(command->name) + " " : "")
      << "--help' for more information.\n";
  return 2;
}

void PrintOptions(const std::vector<TCliOption>& options, std::ostream& out) {
  for (const TCliOption& o : options) {
    std::string left = "  ";
    left += o.letter != 0 ? std::string("-") + o.letter + ", " : "    ";
    left += std::string("--") + o.name;
    if (o.takesValue) left += " VALUE";
    // The help text starts at column 26: "  -r, --revision VALUE" is 22 characters long and gets 4
    // blanks. A left part of 26 or more, such as the one for --new-revision, still gets one blank,
    // so the two never run together.
    out << left << std::string(left.size() < 26 ? 26 - left.size() : 1, ' ') << o.help << "\n";
  }
}

}  // namespace

// The table drives parsing, the operand counts and the help, which lists commands in this order.
// It is static because FindCliCommand and the parsed arguments hand out pointers into it, so it
// must not change once built. Each entry gives name, operands as shown in help, least and greatest
// operand count, options and summary.
const std::vector<TCliCommand>& CliCommands() {
  static const std::vector<TCliCommand> commands = {
      {"list",
       "",
       0,
       0,
       {{"type", 't', true, "only the scripts of type T"},
        {"name-prefix", 'p', true, "only the scripts whose name begins with P"},
        {"order", 0, true, "name (the default) or type, as the list windows' keys"}},
       "list the scripts: name, revision, date, type, extension, description"},
      {"show", "NAME", 1, 1, {kRevision}, "write the source of a script to standard output"},
      {"search", "PHRASE", 1, 1, {}, "list the scripts whose source holds PHRASE"},
      {"types", "", 0, 0, {}, "list the script types and their extensions"},
      {"add",
       "FILE|-",
       1,
       1,
       {{"name", 'n', true, "the script's name (needed)"},
        {"type", 't', true, "its script type"},
        {"extension", 'e', true, "the extension, where a type has more than one"},
        kRevision,
        {"date", 'd', true, "its date (mm/dd/yyyy or yyyy-mm-dd; none when not given)"},
        {"description", 0, true, "its description"},
        kYes},
       "add a script, its source imported from FILE or standard input"},
      {"update",
       "NAME",
       1,
       1,
       {kRevision,
        {"new-name", 0, true, "a new name"},
        {"new-revision", 0, true, "a new revision"},
        {"date", 'd', true, "a new date (blank: no date)"},
        {"description", 0, true, "a new description"},
        {"type", 't', true, "a new script type (blank: none)"},
        {"extension", 'e', true, "the extension, where a type has more than one"},
        {"source", 0, true, "a new source imported from a file, or - for standard input"},
        kYes},
       "change any field of a script"},
      {"delete", "NAME", 1, 1, {kRevision, kYes}, "delete a script (asks on a terminal)"},
      {"export",
       "NAME",
       1,
       1,
       {kRevision, {"output", 'o', true, "write to FILE, or - for standard output"}},
       "export a script's source to NAME.EXT in the data folder, or to FILE"},
      {"check", "", 0, 0, {}, "check both record files whole and rebuild damaged keys"},
      {"copy",
       "FROM TO",
       2,
       2,
       {{"append", 0, false, "copy into a library that already holds records"}},
       "copy every script and type of the library in folder FROM into folder TO"},
  };
  return commands;
}

// The parser searches these before a command's own options, so a command option that reused one of
// these names, or the letter h, would never be found.
const std::vector<TCliOption>& CliCommonOptions() {
  static const std::vector<TCliOption> options = {
      {"data-dir", 0, true, "the data folder of the library"},
      {"library", 0, true, "the same (a server's address is not taken yet)"},
      {"format", 0, true, "text (aligned columns, the default), tsv or json"},
      {"help", 'h', false, "show this help and exit"},
  };
  return options;
}

const TCliCommand* FindCliCommand(std::string_view name) {
  for (const TCliCommand& c : CliCommands())
    if (name == c.name) return &c;
  return nullptr;
}

// Nullopt means the option was not given. An option given with an empty value, or one that takes
// no value, yields an empty string, which lets a caller tell "make it blank" from "leave it
// alone".
std::optional<std::string> TCliArguments::Value(std::string_view option) const {
  const auto it = values.find(option);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

// A quiet look ahead that reports no faults: the first word that is not an option decides, and it
// must be a command name. For "--data-dir lib list" it steps over "lib" and returns "list". A line
// with only options, such as "--help", gives nullopt.
std::optional<std::string> CliCommandOf(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (arg == "--") return std::nullopt;
    if (arg.size() > 1 && arg.front() == '-') {
      const TCliOption* common = arg.starts_with("--") && arg.find('=') == std::string_view::npos
                                     ? FindOption(CliCommonOptions(), arg.substr(2), 0)
                                     : nullptr;
      // Only a common option written without '=' has its value in the next word; that word must be
      // skipped or it would be taken for the command. "--data-dir=lib" carries its value itself. A
      // command's own options are not looked up here, so their values are not skipped.
      if (common != nullptr && common->takesValue) ++i;
      continue;
    }
    if (FindCliCommand(arg) != nullptr) return std::string(arg);
    return std::nullopt;
  }
  return std::nullopt;
}

// Reads the words once from left to right, then checks the format and the operand count. On a
// fault it writes one complaint to err and returns nullopt. On success the command is set, unless
// help was asked for, when it may be null.
std::optional<TCliArguments> ParseCliArguments(int argc, const char* const* argv,
                                               std::ostream& err) {
  TCliArguments args;
  bool optionsEnded = false;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    // A lone "-" is too short to be an option and stays a word, which is how add receives standard
    // input as its FILE. After "--" every word is an operand or the command name, even one that
    // begins with '-'.
    const bool isOption = !optionsEnded && arg.size() > 1 && arg.front() == '-';
    if (!isOption) {
      if (args.command == nullptr) {
        args.command = FindCliCommand(arg);
        if (args.command == nullptr) {
          (void)UsageFault("unknown command '" + std::string(arg) + "'", nullptr, err);
          return std::nullopt;
        }
      } else {
        args.operands.emplace_back(arg);
      }
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string_view name;
    char letter = 0;
    std::optional<std::string> inlineValue;
    if (arg.starts_with("--")) {
      name = arg.substr(2);
      // The split is at the first '=', so a value may hold further ones: "--description=a=b" gives
      // "a=b". The value is copied before name is cut, since it is taken from name. "--date="
      // gives an empty value that still counts as given.
      if (const auto eq = name.find('='); eq != std::string_view::npos) {
        inlineValue = std::string(name.substr(eq + 1));
        name = name.substr(0, eq);
      }
    } else if (arg.size() == 2) {
      letter = arg[1];
    } else {
      // -oFILE: a letter with its value joined to it.
      letter = arg[1];
      // Letters cannot be bundled: "-yr" is read as -y with the value "r" and refused, because -y
      // takes no value.
      inlineValue = std::string(arg.substr(2));
    }
    // A command's own options are known only once its name has been read, so "show -r 2 NAME"
    // works while "-r 2 show NAME" is refused as an unknown option. The common options may stand
    // on either side of the command.
    const TCliOption* option = FindOption(CliCommonOptions(), name, letter);
    if (option == nullptr && args.command != nullptr)
      option = FindOption(args.command->options, name, letter);
    if (option == nullptr) {
      (void)UsageFault("unknown option '" + std::string(arg) + "'", args.command, err);
      return std::nullopt;
    }
    std::string value;
    if (option->takesValue) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < argc) {
        // The next word is taken whatever it looks like, which lets "--source -" mean standard
        // input. It also means that "-n --yes" sets the name to "--yes".
        value = argv[++i];
      } else {
        (void)UsageFault("option '" + std::string(arg) + "' needs a value", args.command, err);
        return std::nullopt;
      }
    } else if (inlineValue) {
      (void)UsageFault("option '--" + std::string(option->name) + "' takes no value", args.command,
                       err);
      return std::nullopt;
    }
    // Values are kept under the long name, so -r and --revision fill the same entry, and when an
    // option is repeated the last one wins.
    args.values[option->name] = value;
  }
  args.help = args.Has("help");
  // Help leaves before the checks below, so "scripts show --help" works without a NAME and
  // "scripts --help" without a command.
  if (args.help) return args;
  if (args.command == nullptr) {
    (void)UsageFault("no command given", nullptr, err);
    return std::nullopt;
  }
  // Without --format, args.format keeps the value it was constructed with.
  if (const auto format = args.Value("format")) {
    if (*format == "text") {
      args.format = cfText;
    } else if (*format == "tsv") {
      args.format = cfTsv;
    } else if (*format == "json") {
      args.format = cfJson;
    } else {
      (void)UsageFault("unknown format '" + *format + "' (text, tsv or json)", args.command, err);
      return std::nullopt;
    }
  }
  const int count = static_cast<int>(args.operands.size());
  if (count < args.command->minOperands) {
    (void)UsageFault(std::string(args.command->name) + " needs " + args.command->operands,
                     args.command, err);
    return std::nullopt;
  }
  // The count is above maxOperands here, so that index exists and names the first surplus word:
  // for "show A B" the complaint quotes 'B'.
  if (count > args.command->maxOperands) {
    (void)UsageFault("too many arguments: '" + args.operands[args.command->maxOperands] + "'",
                     args.command, err);
    return std::nullopt;
  }
  return args;
}

std::string CliCommandsSummary() {
  std::string summary;
  for (const TCliCommand& c : CliCommands()) {
    std::string left = std::string("  ") + c.name;
    if (*c.operands != 0) left += std::string(" ") + c.operands;
    // Summaries line up at column 22: "  show NAME" is 11 characters long and gets 11 blanks. A
    // left part of 22 or more gets a single blank.
    summary += left + std::string(left.size() < 22 ? 22 - left.size() : 1, ' ') + c.summary + "\n";
  }
  return summary;
}

// A null command prints the general help with the list of commands. Otherwise the command's own
// options come first, under a heading that is left out when it has none, followed by the common
// ones.
void PrintCliHelp(const TCliCommand* command, std::ostream& out) {
  if (command == nullptr) {
    out << "Usage: scripts [OPTION]... COMMAND [ARGUMENT]...\n"
           "Reads and writes the Script Manager's library from the shell, without a display.\n\n"
           "Commands:\n";
    out << CliCommandsSummary();
    out << "\nOptions of every command:\n";
    PrintOptions(CliCommonOptions(), out);
    out << "\nExit codes: 0 done, 1 not found or refused, 2 a fault in the command line.\n"
           "'scripts COMMAND --help' shows the options of a command.\n";
    return;
  }
  out << "Usage: scripts " << command->name << " [OPTION]...";
  if (*command->operands != 0) out << " " << command->operands;
  out << "\n" << command->summary << ".\n";
  if (!command->options.empty()) {
    out << "\nOptions:\n";
    PrintOptions(command->options, out);
  }
  out << "\nOptions of every command:\n";
  PrintOptions(CliCommonOptions(), out);
}

}  // namespace zyn
