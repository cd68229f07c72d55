// Choosing and entering the Script Manager's data folder.
#include "scripts/runtime/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace zyn {

// Finds the data folder from the environment or the password database, then creates it and makes
// it the working directory; an unknown home travels as an empty path, which EnterDataFolder turns
// into its own message.
std::filesystem::path ScriptsDataFolder(const char* dataDir, const char* home) {
  if (dataDir != nullptr && *dataDir != '\0') return dataDir;
  std::string homeDir = home != nullptr ? home : "";
  if (homeDir.empty()) {
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr)
      homeDir = user->pw_dir;
  }
  if (homeDir.empty()) return {};
  return std::filesystem::path(homeDir) / "ZynScripts";
}

std::filesystem::path ScriptsDataFolder() {
  // getenv gives null for an unset variable, which the other overload treats like an empty one.
  return ScriptsDataFolder(std::getenv("ZYN_DATA_DIR"), std::getenv("HOME"));
}

std::optional<std::string> EnterDataFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return "no data folder: neither ZYN_DATA_DIR nor a home folder is known";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Skipped after a failed creation, so error still holds the first reason.
  if (!error) std::filesystem::current_path(folder, error);
  if (error) return "cannot use the data folder " + folder.string() + ": " + error.message();
  return std::nullopt;
}

}  // namespace zyn
