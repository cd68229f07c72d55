// The dispatch of a command line to its command.
#include "scripts/cli/Cli.h"

#include "scripts/cli/CliArguments.h"
#include "scripts/cli/CliCommands.h"
#include "scripts/cli/CliLibrary.h"

#include <unistd.h>

#include <string_view>

namespace zyn {

namespace {

using TRun = int (*)(const TCliArguments&, TCliLibrary&, const TCliStreams&);

struct TLibraryCommand {
  std::string_view name;
  TRun run;
  TLibraryNeed need;
};

// Pairs each command name with its function and with what Open must be told first: lnCreate for
// add, lnExisting for the others. The name must match the one in CliCommands(), since a command
// known to the parser but missing here falls through to the usage code. "copy" is left out because
// it is dispatched before a library is opened.
constexpr TLibraryCommand kLibraryCommands[] = {
    {"list", RunList, lnExisting},     {"show", RunShow, lnExisting},
    {"search", RunSearch, lnExisting}, {"types", RunTypes, lnExisting},
    {"export", RunExport, lnExisting}, {"add", RunAdd, lnCreate},
    {"update", RunUpdate, lnExisting}, {"delete", RunDelete, lnExisting},
    {"check", RunCheck, lnExisting},
};

}  // namespace

bool IsCliCommandLine(int argc, const char* const* argv) {
  return CliCommandOf(argc, argv).has_value();
}

int RunCliCommand(int argc, const char* const* argv, std::istream& in, std::ostream& out,
                  std::ostream& err) {
  const std::optional<TCliArguments> args = ParseCliArguments(argc, argv, err);
  if (!args) return kCliUsage;
  if (args->help) {
    PrintCliHelp(args->command, out);
    return kCliDone;
  }
  // Help has returned by now, and without help the parser refuses a line that names no command, so
  // args->command is not null from here on.
  CatchCliInterrupts();
  const TCliStreams io{in, out, err, isatty(STDOUT_FILENO) != 0};
  // copy takes its two folders as operands, so it runs before the single data folder is worked
  // out.
  if (std::string_view(args->command->name) == "copy") return RunCopy(*args, io);
  const std::optional<std::string> folder = CliDataFolder(*args, err);
  if (!folder) return kCliRefused;
  for (const TLibraryCommand& command : kLibraryCommands) {
    if (command.name != args->command->name) continue;
    TCliLibrary library(*folder, err);
    if (!library.Open(command.need)) return kCliRefused;
    const int code = command.run(*args, library, io);
    // Flushing first makes a failed write show in the stream state tested below. An interrupt or a
    // failed stream overrides the command's own code.
    out.flush();
    if (CliInterrupted()) {
      err << "scripts: stopped\n";
      return kCliRefused;
    }
    // The reader of the output went away (a pipe into head): the command stopped early, and
    // nobody is left to tell.
    if (!out.good()) return kCliRefused;
    return code;
  }
  return kCliUsage;
}

}  // namespace zyn
