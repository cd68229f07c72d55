// The folder of recovery files in the user's state folder, shared by every running ZynEdit:
// each run holds a lock of its own there, so that a start offers only the files of runs that
// ended without removing them.
#pragma once

#include "common/FileSystem.h"
#include "editor/app/RecoveryFile.h"

#include <map>
#include <string>
#include <vector>

namespace zyn {

// $XDG_STATE_HOME/zyn, or ~/.local/state/zyn where that is not set (or not an absolute
// name); empty when neither is known.
[[nodiscard]] std::string ZynStateFolderPath();

// Makes the folder (and its missing parents) open to the user alone; an existing one is
// made so. A link, a file or a folder of another user at the name is refused. Returns 0 or
// an error number.
[[nodiscard]] int MakePrivateFolder(const std::string& path);

// A recovery file that no running ZynEdit owns.
struct TOrphanRecovery {
  std::string Path;
  TRecoveryRead Read;
};

class TRecoveryFolder {
public:
  TRecoveryFolder(TFileSystem& fs, std::string folder);
  ~TRecoveryFolder();
  TRecoveryFolder(const TRecoveryFolder&) = delete;
  TRecoveryFolder& operator=(const TRecoveryFolder&) = delete;
  TRecoveryFolder(TRecoveryFolder&&) = delete;
  TRecoveryFolder& operator=(TRecoveryFolder&&) = delete;

  // Makes the folder and takes this run's lock; 0 or an error number. Nothing else works
  // before it succeeded.
  [[nodiscard]] int Open();
  [[nodiscard]] bool IsOpen() const { return lockFd_ >= 0; }
  [[nodiscard]] const std::string& Folder() const { return folder_; }
  // A name for one more document's recovery file, not used before in this run.
  [[nodiscard]] std::string NewFileName();
  // The files of runs that ended, oldest change first, read and checked. The runs found are
  // claimed, so that a ZynEdit starting at the same time does not offer them too.
  [[nodiscard]] std::vector<TOrphanRecovery> FindOrphans();
  // Removes a recovery file that was recovered or discarded; 0 or an error number.
  [[nodiscard]] int Discard(const std::string& path);

private:
  [[nodiscard]] std::string LockName(const std::string& run) const;
  // True when no live run holds the lock of run (which is then held by this one).
  bool ClaimRun(const std::string& run);
  void ReleaseClaims();

  TFileSystem& fs_;
  std::string folder_;
  std::string run_;
  int lockFd_ = -1;
  int nextFile_ = 0;
  // The locks of ended runs this one took over, by run.
  std::map<std::string, int> claimed_;
};

}  // namespace zyn
