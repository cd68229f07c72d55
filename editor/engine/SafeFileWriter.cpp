// The shared replacement's failures as the editor's errors.
#include "editor/engine/SafeFileWriter.h"

#include "editor/engine/InOutError.h"

namespace zyn {

TSafeFileWriter::TSafeFileWriter(TFileSystem& fs, const std::string& name)
    : name_(name), replacement_(fs, name, rlFollowLink) {
  Check(replacement_.Begin());
}

void TSafeFileWriter::Write(const char* data, std::size_t size) {
  Check(replacement_.Write(data, size));
}

void TSafeFileWriter::Commit(const std::string& backupName) {
  Check(replacement_.Commit(backupName), backupName);
}

void TSafeFileWriter::Check(int error, const std::string& backupName) const {
  if (error == 0) return;
  if (error == NotRegularFileError) throw EInOutError("Not a regular file", 0, name_);
  if (replacement_.BackupFailed())
    throw EBackupError(InOutErrorMessage(error), error, name_, backupName);
  // A file written in place that could not be given its old bytes back: where they are now.
  if (!replacement_.KeptCopy().empty())
    throw EInOutError(InOutErrorMessage(error) + "; the file may be damaged and its previous " +
                          "version is kept in " + replacement_.KeptCopy(),
                      error, name_);
  throw EInOutError(error, name_);
}

}  // namespace zyn
