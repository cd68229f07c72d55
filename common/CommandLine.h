// Windows-style command lines: how the suite's programs split the text of a command line
// into a program name and its arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zyn {

// Splits a command line. Any character below "!" separates arguments; a double-quoted run
// belongs to the argument it stands in, without its quotes (an unclosed quote runs to the
// end); empty quote pairs before an argument are skipped. A NUL character ends the line.
// The result never holds an empty argument.
[[nodiscard]] std::vector<std::string> SplitCommandLine(std::string_view commandLine);

}  // namespace zyn
