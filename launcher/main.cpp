// URLGO: opens one address (a web address, "mailto:") with the desktop's open action.
#include "common/Launcher.h"
#include "common/ProgramMap.h"
#include "launcher/OpenAddress.h"

#include <cstdlib>

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  const char* path = std::getenv("PATH");
  // The open action is the desktop's own: it is taken from the search path only.
  const zyn::TProgramLauncher launcher(zyn::TProgramMap(), std::string(), path ? path : "");
  (void)zyn::OpenFirstArgument(arguments, launcher);
  return 0;
}
