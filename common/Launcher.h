// Starting the programs that the suite's command lines name ("ZYNEDIT.EXE", "URLGO.EXE mailto:").
#pragma once

#include "ProgramMap.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zyn {

// Finds and starts programs the way the suite's Windows command lines expect: the program
// name is matched without ".EXE" and without regard to case, first in the folder of the
// running program (where the suite's programs sit side by side), then along the search
// path; Windows programs are replaced by their substitutes from the program map.
class TProgramLauncher {
public:
  TProgramLauncher(TProgramMap map, std::string besideDir, std::string searchPath);

  // A launcher for this process: the folder of its executable, $PATH, the default map
  // with the user's overrides.
  [[nodiscard]] static TProgramLauncher ForThisProcess();

  // Splits the command line and starts it without waiting. False when the line is empty,
  // no program is found or it cannot be started; nothing is thrown.
  [[nodiscard]] bool StartCommandLine(std::string_view commandLine) const;

  // The same for an argument vector whose first element names the program.
  [[nodiscard]] bool Start(const std::vector<std::string>& args) const;

  // The executable a program name stands for, without the program map.
  [[nodiscard]] std::optional<std::string> Resolve(std::string_view programName) const;

private:
  [[nodiscard]] bool StartResolved(std::string_view programName,
                                   const std::vector<std::string>& args) const;

  TProgramMap map_;
  std::vector<std::string> searchDirs_;
};

// The folder that holds the running executable, or an empty string when it cannot be told.
[[nodiscard]] std::string RunningProgramDir();

}  // namespace zyn
