// Where the suite's shipped data files (help pages, key tables, the licence text) are found,
// both in a build tree and in an installed tree.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zyn {

// The folders that may hold the data files, in the order they are searched:
// 1. the program's own folder: a build tree keeps the data beside the programs;
// 2. <program folder>/../share/zyn: an installed tree under any prefix, also one unpacked
//    into a staging folder (DESTDIR) or moved after installation;
// 3. the data folder the build was configured to install into.
// Empty entries are left out and a folder that appears twice is kept once.
[[nodiscard]] std::vector<std::filesystem::path> DataFolders(
    const std::filesystem::path& programDir, const std::filesystem::path& installedDataDir);

// DataFolders() of the running program and of this build's installation folder.
[[nodiscard]] const std::vector<std::filesystem::path>& DataFolders();

// The first folder's entry for a relative name such as "SCRIPT.LIC" or "help/zyned" (a file
// or a folder); an empty path when no folder has it.
[[nodiscard]] std::filesystem::path FindDataFile(std::string_view relativeName,
                                                 const std::vector<std::filesystem::path>& folders);
[[nodiscard]] std::filesystem::path FindDataFile(std::string_view relativeName);

// Where FindDataFile finds the name, for the programs' --help; "(not found)" when nowhere.
[[nodiscard]] std::string DataFileLocation(std::string_view relativeName);

}  // namespace zyn
