// The editor's way of replacing a file: the shared replacement, with its failures raised.
#pragma once

#include "common/FileReplacement.h"
#include "common/FileSystem.h"
#include "editor/engine/TextFileFormat.h"

#include <cstddef>
#include <string>

namespace zyn {

// A replacement of the file name (a symbolic link is followed: its final target is written
// and the link stays a link; a file with other hard links is written in place, after a whole
// copy of its old version) that raises EInOutError naming the file as the caller gave it,
// and EBackupError when the backup asked for cannot be made.
class TSafeFileWriter : public TByteSink {
public:
  TSafeFileWriter(TFileSystem& fs, const std::string& name);
  TSafeFileWriter(const TSafeFileWriter&) = delete;
  TSafeFileWriter& operator=(const TSafeFileWriter&) = delete;
  TSafeFileWriter(TSafeFileWriter&&) = delete;
  TSafeFileWriter& operator=(TSafeFileWriter&&) = delete;

  void Write(const char* data, std::size_t size) override;
  // Puts the new contents in place, first keeping the old version under backupName when
  // that is not empty (see TFileReplacement::Commit).
  void Commit(const std::string& backupName);

  [[nodiscard]] const std::string& Target() const noexcept { return replacement_.Target(); }
  [[nodiscard]] bool TargetExisted() const noexcept { return replacement_.TargetExisted(); }
  [[nodiscard]] bool BackupMade() const noexcept { return replacement_.BackupMade(); }
  // After Commit: the error of flushing the folder, 0 when the new contents are known to last.
  [[nodiscard]] int FlushError() const noexcept { return replacement_.FlushError(); }
  // After Commit: the error that kept the backup, made, from taking its name; 0 when none.
  [[nodiscard]] int BackupError() const noexcept { return replacement_.BackupError(); }

private:
  // Raises the error of a failed step.
  void Check(int error, const std::string& backupName = {}) const;

  std::string name_;
  TFileReplacement replacement_;
};

}  // namespace zyn
