// What URLGO does with its command line, apart from main so that it can be tested.
#pragma once

#include <string>
#include <vector>

namespace zyn {

class TProgramLauncher;

// Hands the first argument to the desktop's open action ("xdg-open") and returns at once,
// without waiting for the program that opens it. Nothing is started for no argument, an
// empty one, or one that begins with "-" (xdg-open would read it as an option of its own).
// Addresses of any length are handed over whole: there is no buffer to overflow here, and a
// cut address would open something the user never asked for.
// Returns whether the open action was started; the caller's exit code does not depend on it.
bool OpenFirstArgument(const std::vector<std::string>& arguments, const TProgramLauncher& launcher);

}  // namespace zyn
