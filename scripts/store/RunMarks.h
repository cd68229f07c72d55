// Marks in the data folder of the processes that have the record files open, so that an open
// can tell that an earlier run ended without closing them (killed, crashed, power lost).
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace zyn {

class TRunMarkFile;

// This process's mark for one library: while any holder lives, a file named
// "<base>-running-<pid>-<n>" stands in the folder, locked by this process. The kernel drops
// the lock when the process dies however it ends, so a mark that nobody holds locked was
// left by a run that did not end cleanly. The last holder removes the file.
class TRunMark {
public:
  // Puts up the mark (or shares the one this process has up already). A folder where no file
  // can be made gives an empty mark: such a run cannot leave one behind either.
  static TRunMark Hold(const std::string& directory, const std::string& base);
  TRunMark() = default;
  [[nodiscard]] bool Held() const noexcept { return file_ != nullptr; }

private:
  std::shared_ptr<TRunMarkFile> file_;
};

// The marks in the folder that no living process holds: those of runs that ended uncleanly.
[[nodiscard]] std::vector<std::string> FindLeftRunMarks(const std::string& directory,
                                                        const std::string& base);
// Leaves a mark that no process holds, as a run that did not end cleanly does, so that the
// next start checks the files whole: for damage found that this run could not mend.
void LeaveCheckMark(const std::string& directory, const std::string& base);
// Removes those marks (after the files were checked); one that is held again meanwhile (its
// name taken by a new process) is left alone.
void RemoveLeftRunMarks(const std::vector<std::string>& paths);

}  // namespace zyn
