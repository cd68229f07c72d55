// Replacing a file's contents so that the file is at every moment either wholly the old or
// wholly the new version, with an optional backup of the old one.
#pragma once

#include "editor/engine/FileSystem.h"
#include "editor/engine/TextFileFormat.h"

#include <sys/stat.h>

#include <cstddef>
#include <string>

namespace zyn {

// The new contents go to a temporary file in the same folder as the file; Commit flushes it,
// makes the backup, renames it over the file and flushes the folder. Until Commit has renamed
// it, the file and any old backup are untouched; an object destroyed before that removes its
// temporary file. Where the file system allows, the temporary file has no name until just
// before the rename, so that a process killed while saving leaves nothing behind. A symbolic link is followed: its final target is the file written, and the
// link stays a link. The file keeps its permissions (and its owner where the system allows).
//
// Every failure raises EInOutError naming the file as the caller gave it.
class TSafeFileWriter : public TByteSink {
public:
  TSafeFileWriter(TFileSystem& fs, const std::string& name);
  ~TSafeFileWriter() override;
  TSafeFileWriter(const TSafeFileWriter&) = delete;
  TSafeFileWriter& operator=(const TSafeFileWriter&) = delete;
  TSafeFileWriter(TSafeFileWriter&&) = delete;
  TSafeFileWriter& operator=(TSafeFileWriter&&) = delete;

  void Write(const char* data, std::size_t size) override;

  // Puts the new contents in place. When backupName is not empty, differs from the target and
  // the file existed, the old version is kept under backupName first, replacing an older
  // backup in one step; a backup that cannot be made is skipped and the save goes on.
  void Commit(const std::string& backupName);

  // The file really written: the name given, or the final target of the link it names.
  [[nodiscard]] const std::string& Target() const noexcept { return target_; }
  [[nodiscard]] bool TargetExisted() const noexcept { return existed_; }
  [[nodiscard]] bool BackupMade() const noexcept { return backupMade_; }

private:
  void ResolveTarget();
  void CreateTemporary(mode_t mode);
  void NameTemporary();
  // Closes and removes the temporary file unless it has been put in place.
  void Abandon() noexcept;
  bool MakeBackup(const std::string& backupName);
  bool CopyTo(const std::string& path);
  void SyncFolder();
  [[noreturn]] void Fail(int error) const;

  TFileSystem& fs_;
  std::string name_;
  std::string target_;
  std::string folder_;
  struct stat info_ {};
  bool existed_ = false;
  std::string tempPath_;
  int fd_ = -1;
  bool unnamed_ = false;
  bool committed_ = false;
  bool backupMade_ = false;
};

}  // namespace zyn
