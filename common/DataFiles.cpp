// Search for the shipped data files beside the program, in its installed tree and in the
// configured installation folder.
#include "common/DataFiles.h"

#include "common/Launcher.h"

#include <algorithm>
#include <cassert>
#include <system_error>

namespace zyn {

// Builds an ordered list of candidate folders and probes them one by one for a relative name, the
// first hit winning. The forms without a folder argument all go through one list made for the
// running program, while the others work on what the caller passes.
std::vector<std::filesystem::path> DataFolders(const std::filesystem::path& programDir,
                                               const std::filesystem::path& installedDataDir) {
  std::vector<std::filesystem::path> folders;
  const auto add = [&folders](const std::filesystem::path& folder) {
    if (folder.empty()) return;
    // Normalized by text alone, without touching the disk: /opt/bin/../share/zyn becomes
    // /opt/share/zyn and so matches an equal configured folder.
    const std::filesystem::path normal = folder.lexically_normal();
    if (std::find(folders.begin(), folders.end(), normal) == folders.end())
      folders.push_back(normal);
  };
  if (!programDir.empty()) {
    add(programDir);
    add(programDir / ".." / "share" / "zyn");
  }
  add(installedDataDir);
  return folders;
}

const std::vector<std::filesystem::path>& DataFolders() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::filesystem::path> folders =
      DataFolders(RunningProgramDir(), ZYN_INSTALL_DATADIR);
  return folders;
}

std::filesystem::path FindDataFile(std::string_view relativeName,
                                   const std::vector<std::filesystem::path>& folders) {
  const std::filesystem::path relative(relativeName);
  // Joining an absolute path would discard the folder in front of it.
  assert(relative.is_relative() && "data files are named relative to a data folder");
  if (relative.empty()) return {};
  for (const std::filesystem::path& folder : folders) {
    const std::filesystem::path candidate = folder / relative;
    std::error_code error;
    // With the error code, a folder that cannot be examined counts as a miss instead of throwing.
    if (std::filesystem::exists(candidate, error)) return candidate;
  }
  return {};
}

std::filesystem::path FindDataFile(std::string_view relativeName) {
  return FindDataFile(relativeName, DataFolders());
}

std::string DataFileLocation(std::string_view relativeName) {
  const std::filesystem::path found = FindDataFile(relativeName);
  return found.empty() ? std::string("(not found)") : found.string();
}

}  // namespace zyn
