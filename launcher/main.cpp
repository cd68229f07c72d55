// URLGO: opens one address (a web address, "mailto:") with the desktop's open action.
#include "common/Launcher.h"
#include "common/ProgramMap.h"
#include "common/ProgramOptions.h"
#include "launcher/OpenAddress.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
  zyn::TProgramUsage usage;
  usage.name = "URLGO";
  usage.operands = "ADDRESS";
  usage.summary =
      "Opens a web address, or \"mailto:\" for a new mail message, with the desktop's open\n"
      "action (xdg-open) and ends at once. Only the first argument counts.";
  usage.firstArgumentOnly = true;
  if (const auto code = zyn::HandleProgramOptions(argc, argv, usage, std::cout, std::cerr))
    return *code;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  const char* path = std::getenv("PATH");
  // The open action is the desktop's own: it is taken from the search path only.
  const zyn::TProgramLauncher launcher(zyn::TProgramMap(), std::string(), path ? path : "");
  (void)zyn::OpenFirstArgument(arguments, launcher);
  return 0;
}
