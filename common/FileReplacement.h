// Replacing a file's contents so that the file is at every moment either wholly the old or
// wholly the new version, with an optional backup of the old one: the one way both programs
// write a file whole.
#pragma once

#include "common/FileSystem.h"

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace zyn {

// What a symbolic link at the name means to a replacement.
enum TReplaceLinkRule : std::uint8_t {
  rlFollowLink,   // the user's own name for a file elsewhere: its final target is written and the
                  // link stays a link (the editor's files)
  rlReplaceLink,  // a name the program writes in its own folder: a link planted there is itself
                  // replaced, and nothing is ever written through it (exports, copies, settings)
};

// Not an error number of the system: the name is a device, a pipe or the like.
inline constexpr int NotRegularFileError = -1;

// The new contents go to a temporary file in the target's folder; Commit flushes it, makes
// the backup, renames it over the file and flushes the folder. Until Commit has renamed it,
// the file and any old backup are untouched; a replacement abandoned or destroyed before that
// removes its temporary file. Where the file system allows, the temporary file has no name
// until just before the rename, so that a process killed while writing leaves nothing
// behind; otherwise it is made under a fresh name that nothing else held (never opened
// through a link or file planted there). Replacing a file keeps its permissions (and its
// owner where the system allows); a file that may not be written is refused as writing it
// would be, and so is a folder at the name. A new file gets the usual permissions.
//
// A file the links rule follows that has other names besides the backup's (hard links) is
// written in place instead, so that every name keeps seeing one file: the whole new contents
// are first written to the temporary file, then the old version is copied (never linked) to
// the backup, or where none is asked to a hidden copy beside the file, and only then are the
// new bytes written over the file's own. Temporary names that an interrupted save left linked
// to the file are removed first and count as no other names. A crash meanwhile leaves that
// copy; a write that fails puts the old bytes back from it, and when even that fails the copy
// stays (KeptCopy).
//
// Every call returns 0 or an error number (errno, or NotRegularFileError); after a failure
// nothing more is written and the temporary file is gone.
class TFileReplacement {
public:
  TFileReplacement(TFileSystem& fs, std::string name, TReplaceLinkRule links);
  ~TFileReplacement();
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;
  TFileReplacement(TFileReplacement&&) = delete;
  TFileReplacement& operator=(TFileReplacement&&) = delete;

  [[nodiscard]] int Begin();
  [[nodiscard]] int Write(const char* data, std::size_t size);
  // Puts the new contents in place. When backupName is not empty, differs from the target and
  // the file existed, the old version is kept under backupName, replacing an older backup in
  // one step just after the new version took the file's place (the backup is never newer
  // than the file). A backup that cannot be made fails the commit before the file is touched
  // (BackupFailed says so). A commit whose rename succeeded succeeds: the new contents are in
  // place; MayNotBeOnDisk tells when the folder could not be flushed after it, and
  // BackupError when the backup, made, could not take its name in the end.
  [[nodiscard]] int Commit(const std::string& backupName = {});
  // Gives up: removes the temporary file, unless the commit already put it in place.
  void Abandon() noexcept;

  // The file really written: the name given, or the final target of the link it names.
  [[nodiscard]] const std::string& Target() const noexcept { return target_; }
  [[nodiscard]] bool TargetExisted() const noexcept { return existed_; }
  [[nodiscard]] bool BackupMade() const noexcept { return backupMade_; }
  [[nodiscard]] bool BackupFailed() const noexcept { return backupFailed_; }
  // After a commit: the error of the backup's last rename, 0 when none failed.
  [[nodiscard]] int BackupError() const noexcept { return backupError_; }
  // After a commit: the error of flushing the folder (0 when the rename is known to last).
  [[nodiscard]] int FlushError() const noexcept { return flushError_; }
  [[nodiscard]] bool MayNotBeOnDisk() const noexcept { return flushError_ != 0; }
  // After a failed commit in place whose file could not be given its old bytes back: the
  // name of the copy that holds them; empty otherwise.
  [[nodiscard]] const std::string& KeptCopy() const noexcept { return keptCopy_; }

private:
  [[nodiscard]] int ResolveTarget();
  [[nodiscard]] int CreateTemporary(mode_t mode);
  [[nodiscard]] int NameTemporary();
  // When the backup name is already another link to the file: no backup step is needed
  // (backup becomes false), or none can be kept (an error).
  [[nodiscard]] int BackupIsTheFile(const std::string& backupName, bool& backup);
  [[nodiscard]] int PrepareBackup(const std::string& backupName, std::string& temp);
  // Gives the old version in from the backup's name; a failure is noted, from removed.
  void PlaceBackup(const std::string& from, const std::string& backupName);
  [[nodiscard]] int CopyTo(const std::string& path);
  // True when the file has names other than the target and the backup, which a rename would
  // leave with the old version.
  [[nodiscard]] bool HasOtherNames(const std::string& backupName);
  // Removes the links to the file that an interrupted save of this kind left beside it (its
  // temporary names); how many went.
  [[nodiscard]] nlink_t RemoveLeftLinks();
  [[nodiscard]] int CommitInPlace(const std::string& backupName);
  // Copies the old version to a fresh name beside keepFor; keep is that name.
  [[nodiscard]] int CopyOldVersion(const std::string& keepFor, std::string& keep);
  // Writes every byte of from over to, from the start of both, cuts to to their length and
  // flushes it.
  [[nodiscard]] int CopyOver(int from, int to);
  // Gives the target back the bytes of the copy keep.
  [[nodiscard]] int RestoreFrom(const std::string& keep);
  [[nodiscard]] int SyncFolder();
  // Abandons and passes the error on.
  [[nodiscard]] int Fail(int error) noexcept;

  TFileSystem& fs_;
  std::string name_;
  TReplaceLinkRule links_;
  std::string target_;
  std::string folder_;
  struct stat info_ {};
  bool existed_ = false;
  std::string tempPath_;
  int fd_ = -1;
  bool unnamed_ = false;
  bool committed_ = false;
  bool backupMade_ = false;
  bool backupFailed_ = false;
  int flushError_ = 0;
  int backupError_ = 0;
  std::string keptCopy_;
};

}  // namespace zyn
