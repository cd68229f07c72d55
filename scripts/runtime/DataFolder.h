// The folder the Script Manager keeps its record files and settings file in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zyn {

// $ZYN_DATA_DIR when it is set and not empty, else the folder ZynScripts in the home folder
// ($HOME, or the user's entry in the password database). Empty when no home is known.
[[nodiscard]] std::filesystem::path ScriptsDataFolder(const char* dataDir, const char* home);
[[nodiscard]] std::filesystem::path ScriptsDataFolder();

// Creates the folder when it is missing and makes it the working directory, where the
// record and settings files are opened. Returns the reason when that fails.
[[nodiscard]] std::optional<std::string> EnterDataFolder(const std::filesystem::path& folder);

}  // namespace zyn
