// The files named on the command line: which of them the editor opens, how a name is
// found on disk and the full name a document window is captioned with.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zyn {

inline constexpr std::size_t MaxCommandLineFiles = 5;
using TPendingFiles = std::array<std::string, MaxCommandLineFiles>;

// The first five operands; a first "--" (after which names may begin with "-") is no name.
// Later operands are ignored.
[[nodiscard]] TPendingFiles CommandLineFiles(const std::vector<std::string>& operands);

// The file a name stands for, or nothing while there is none. A name without wildcards
// stands for itself when it exists and is no folder. A name with "*" or "?" in its last
// component (one the shell did not expand) stands for the first entry of its folder that
// matches, when that entry is no folder.
[[nodiscard]] std::optional<std::string> FindPendingFile(const std::string& name);

// The name made absolute against currentDir, with "." and ".." taken out. Names are kept
// exactly as given: this file system tells letter case apart, so a name in other letters
// is another file. Raises ENormalizePath when no such file or folder exists.
[[nodiscard]] std::string NormalizePath(const std::string& name, const std::string& currentDir);

class ENormalizePath : public std::runtime_error {
public:
  explicit ENormalizePath(const std::string& path)
      : std::runtime_error("Path " + path + " does not exist!") {}
};

}  // namespace zyn
