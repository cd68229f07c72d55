// A script's source imported from a file or from standard input by the import rules of the
// windows: the same refusals, the same cuts, and the same notices, on standard error.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace zyn {

enum TBinaryAnswer : std::uint8_t {
  baAsk,     // a file that is plainly no text is asked about on a terminal, else refused
  baImport,  // imported all the same (--yes)
};

// The source (UTF-8, lines separated by CR LF) read from path, or from in for "-".
// std::nullopt after a message on err: refused, failed, stopped, or nothing but blanks.
[[nodiscard]] std::optional<std::string> ImportSourceText(const std::string& path,
                                                          TBinaryAnswer binary, std::istream& in,
                                                          std::ostream& err);

// Asks a question on the terminal (standard input and error both being one); false, and nothing
// asked, when there is no terminal to ask on.
[[nodiscard]] bool AskOnTerminal(const std::string& question, std::ostream& err);

}  // namespace zyn
