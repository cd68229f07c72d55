// The folder the Script Manager keeps its record files and settings file in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zyn {

// Where the data folder's name comes from, as the environment gives it (a null pointer for
// a variable that is not set).
struct TDataFolderEnvironment {
  const char* dataDir = nullptr;      // ZYN_DATA_DIR
  const char* xdgDataHome = nullptr;  // XDG_DATA_HOME
  const char* home = nullptr;         // HOME
};

// $ZYN_DATA_DIR when it is set and not empty; else the folder ZynScripts of the home folder
// where that folder exists, so that a library kept there before keeps working; else
// zyn-scripts in the user's data folder ($XDG_DATA_HOME when it is an absolute path, else
// ~/.local/share). The home folder is $HOME, or the user's entry in the password database.
// Empty when no folder can be named.
[[nodiscard]] std::filesystem::path ScriptsDataFolder(const TDataFolderEnvironment& environment);
[[nodiscard]] std::filesystem::path ScriptsDataFolder();

// Creates the folder when it is missing and makes it the working directory, where the
// record and settings files are opened. Returns the reason when that fails.
[[nodiscard]] std::optional<std::string> EnterDataFolder(const std::filesystem::path& folder);

}  // namespace zyn
