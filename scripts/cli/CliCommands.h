// The commands, each run on its library once the command line has been checked, and what
// several of them share: finding a script by its name, a type by its name.
#pragma once

#include "scripts/cli/CliArguments.h"
#include "scripts/cli/CliLibrary.h"
#include "scripts/store/Records.h"

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zyn {

// What a command is given besides its arguments and library.
struct TCliStreams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  bool outIsTerminal = false;  // people read out: the text format names its columns
};

int RunList(const TCliArguments& args, TCliLibrary& library, const TCliStreams& io);
int RunShow(const TCliArguments& args, TCliLibrary& library, const TCliStreams& io);
int RunSearch(const TCliArguments& args, TCliLibrary& library, const TCliStreams& io);
int RunTypes(const TCliArguments& args, TCliLibrary& library, const TCliStreams& io);
int RunExport(const TCliArguments& args, TCliLibrary& library, const TCliStreams& io);
int RunAdd(const TCliArguments& args, TCliLibrary& library, const TCliStreams& io);
int RunUpdate(const TCliArguments& args, TCliLibrary& library, const TCliStreams& io);
int RunDelete(const TCliArguments& args, TCliLibrary& library, const TCliStreams& io);
int RunCheck(const TCliArguments& args, TCliLibrary& library, const TCliStreams& io);
// copy opens two libraries of its own.
int RunCopy(const TCliArguments& args, const TCliStreams& io);

// The revision an option gives (1.2.3 or a number); std::nullopt after the form's refusal.
[[nodiscard]] std::optional<std::int32_t> RevisionOption(const std::string& text,
                                                         std::ostream& err);

// The script named name (compared as the name key compares: case and trailing blanks do not
// count), read whole: the latest revision, or the one given by --revision. std::nullopt after
// a message on err (not found, a bad revision, a damaged record, a failed read).
[[nodiscard]] std::optional<TScriptsRecord> FindScript(const TCliArguments& args,
                                                       TCliLibrary& library, std::ostream& err);

// The types of that name (compared as the type key does), in key order; std::nullopt after a
// failed read, told on the library's standard error.
[[nodiscard]] std::optional<std::vector<TTypesRecord>> TypesNamed(TCliLibrary& library,
                                                                  const std::string& name);

}  // namespace zyn
