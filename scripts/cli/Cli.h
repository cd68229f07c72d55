// The Script Manager's commands for the shell ("scripts list", "scripts add FILE ..."): run
// without a display and without any window.
#pragma once

#include <istream>
#include <ostream>

namespace zyn {

// Whether the command line names a command rather than starting the windows.
[[nodiscard]] bool IsCliCommandLine(int argc, const char* const* argv);

// Runs the command of the command line; returns the exit code: 0 done, 1 not found or refused
// (a message on err says why), 2 a fault in the command line.
[[nodiscard]] int RunCliCommand(int argc, const char* const* argv, std::istream& in,
                                std::ostream& out, std::ostream& err);

}  // namespace zyn
