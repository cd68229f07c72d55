// Splitting of Windows-style command lines.
#include "CommandLine.h"

namespace zyn {

namespace {

// Walks the line once with a single index: separators and empty quote pairs are skipped, then
// characters are gathered until a separator outside quotes. For example, a "b c"d gives two
// arguments, a and b cd.
inline bool IsSeparator(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  if (const auto nul = commandLine.find('\0'); nul != std::string_view::npos)
    commandLine = commandLine.substr(0, nul);

  std::vector<std::string> args;
  std::size_t p = 0;
  const std::size_t n = commandLine.size();
  for (;;) {
    for (;;) {
      while (p < n && IsSeparator(commandLine[p])) ++p;
      if (p + 1 < n && commandLine[p] == '"' && commandLine[p + 1] == '"')
        p += 2;
      else
        break;
    }
    std::string arg;
    while (p < n && !IsSeparator(commandLine[p])) {
      if (commandLine[p] == '"') {
        ++p;
        while (p < n && commandLine[p] != '"') arg += commandLine[p++];
        if (p < n) ++p;
      } else {
        arg += commandLine[p++];
      }
    }
    // Empty only once the text is used up, at most after a lone quote as its last character.
    if (arg.empty()) break;
    args.push_back(std::move(arg));
  }
  return args;
}

}  // namespace zyn
