// Starting a program as a separate process that outlives its starter.
#pragma once

#include <string>
#include <vector>

namespace zyn {

// Starts the executable at path with the given argument vector (args[0] is the name the
// program sees) in a session of its own, without a shell and without waiting for it to end.
// Returns true once the program is running, false when it could not be started. The new
// process is not a child of the caller, so it never lingers as a zombie.
[[nodiscard]] bool SpawnDetached(const std::string& path, const std::vector<std::string>& args);

}  // namespace zyn
