// The one thing URLGO does.
#include "launcher/OpenAddress.h"

#include "common/Launcher.h"

namespace zyn {

// Passes on only the first argument, as one list element after the program name.
bool OpenFirstArgument(const std::vector<std::string>& arguments,
                       const TProgramLauncher& launcher) {
  if (arguments.empty()) return false;
  const std::string& address = arguments.front();
  // The empty test comes first because front() needs a character.
  if (address.empty() || address.front() == '-') return false;
  return launcher.Start({"xdg-open", address});
}

}  // namespace zyn
