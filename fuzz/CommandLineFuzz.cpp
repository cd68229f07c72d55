// Command lines: the split agrees with a plain model of the rule, character by character.
#include <vector>

#include "common/CommandLine.h"
#include "fuzz/FuzzCheck.h"

using namespace zyn;
using zyn::fuzz::Check;

namespace {

// The rule read literally: characters up to " " separate arguments outside quotes, a '"'
// opens or closes a quoted run and is dropped, a NUL ends the line, and an argument that
// stays empty (a lone "" pair) is no argument.
std::vector<std::string> ModelSplit(std::string_view line) {
  std::vector<std::string> args;
  std::string arg;
  bool quoted = false;
  for (const char c : line) {
    if (c == '\0') break;
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && static_cast<unsigned char>(c) <= ' ') {
      if (!arg.empty()) args.push_back(arg);
      arg.clear();
    } else {
      arg += c;
    }
  }
  if (!arg.empty()) args.push_back(arg);
  return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view line = zyn::fuzz::AsText(data, size);
  const std::vector<std::string> args = SplitCommandLine(line);
  for (const std::string& a : args) Check(!a.empty(), "no argument is empty", line);
  const std::vector<std::string> model = ModelSplit(line);
  std::string detail;
  for (const auto& a : args) detail += "[" + a + "]";
  detail += " where the model gives ";
  for (const auto& a : model) detail += "[" + a + "]";
  Check(args == model, "the split agrees with the model", line, detail);
  return 0;
}
