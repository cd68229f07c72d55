// Choosing and entering the Script Manager's data folder.
#include "scripts/runtime/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace zyn {

namespace {

// Picks the data folder from environment values, then creates it and makes it the process's
// working directory. Choosing only looks at the disk and changes nothing; EnterDataFolder does the
// changing and reports failure as text instead of throwing a filesystem error. A variable set to
// an empty string counts as not set throughout.
constexpr const char* kEarlierFolderName = "ZynScripts";
constexpr const char* kFolderName = "zyn-scripts";

bool IsSet(const char* value) {
  return value != nullptr && *value != '\0';
}

std::filesystem::path HomeFolder(const char* home) {
  if (IsSet(home)) return home;
  if (const passwd* user = getpwuid(getuid()); user != nullptr && IsSet(user->pw_dir))
    return user->pw_dir;
  return {};
}

// Makes each missing folder of the path readable by its owner only, as the base directory
// rules ask of the folders a program makes for a user's data.
void MakeFolders(const std::filesystem::path& folder, std::error_code& error) {
  std::filesystem::path made;
  for (const std::filesystem::path& part : folder) {
    // Grows the path one part at a time, so parents are made before their children: "/home", then
    // "/home/u", and so on.
    made /= part;
    const bool there = std::filesystem::exists(made, error);
    if (error) return;
    if (there) continue;
    // EEXIST is no failure: another process may have made the folder since the check above.
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      error = std::error_code(errno, std::generic_category());
      return;
    }
  }
  // The loop accepts whatever exists under a name, even a plain file, so the last part is checked
  // to be a folder.
  if (!std::filesystem::is_directory(folder, error) && !error)
    error = std::make_error_code(std::errc::not_a_directory);
}

}  // namespace

std::filesystem::path ScriptsDataFolder(const TDataFolderEnvironment& environment) {
  if (IsSet(environment.dataDir)) return environment.dataDir;
  const std::filesystem::path home = HomeFolder(environment.home);
  if (!home.empty()) {
    // Never reported: a folder that cannot be examined counts as absent, and the choice goes on.
    std::error_code error;
    const std::filesystem::path earlier = home / kEarlierFolderName;
    if (std::filesystem::is_directory(earlier, error)) return earlier;
  }
  // The base directory rules ignore a relative XDG_DATA_HOME.
  if (IsSet(environment.xdgDataHome) &&
      std::filesystem::path(environment.xdgDataHome).is_absolute())
    return std::filesystem::path(environment.xdgDataHome) / kFolderName;
  if (home.empty()) return {};
  return home / ".local" / "share" / kFolderName;
}

std::filesystem::path ScriptsDataFolder() {
  return ScriptsDataFolder(
      {std::getenv("ZYN_DATA_DIR"), std::getenv("XDG_DATA_HOME"), std::getenv("HOME")});
}

std::optional<std::string> EnterDataFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return "no data folder: neither ZYN_DATA_DIR nor a home folder is known";
  std::error_code error;
  MakeFolders(folder, error);
  // Changes the directory for the whole process. A relative folder is resolved against the current
  // one, so entering "data" twice would end in "data/data".
  if (!error) std::filesystem::current_path(folder, error);
  if (error) return "cannot use the data folder " + folder.string() + ": " + error.message();
  return std::nullopt;
}

}  // namespace zyn
