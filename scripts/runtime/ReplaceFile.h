// Writing a whole file so that it is replaced in one step or not at all, through the shared
// replacement of common/.
#pragma once

#include "common/FileReplacement.h"

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace zyn {

// The calls that change the disk, behind one class, so that a test can make one fail the way
// a full disk or a failing device does. Each returns 0 or the system's error number.
class TFileWriteOps {
public:
  TFileWriteOps() = default;
  virtual ~TFileWriteOps() = default;
  TFileWriteOps(const TFileWriteOps&) = delete;
  TFileWriteOps& operator=(const TFileWriteOps&) = delete;
  TFileWriteOps(TFileWriteOps&&) = delete;
  TFileWriteOps& operator=(TFileWriteOps&&) = delete;

  // Writes all size bytes or fails.
  virtual int Write(int fd, const char* data, std::size_t size);
  virtual int Sync(int fd);
  // Replaces `to` by `from`, both names taken from the folder dirFd (AT_FDCWD: the current
  // folder, or none for full paths).
  virtual int Rename(int dirFd, const std::string& from, const std::string& to);
};

// The real calls.
[[nodiscard]] TFileWriteOps& DefaultFileWriteOps();

// A new file for one name in one folder, by the shared replacement's rules: the bytes go to
// a temporary file beside it that nothing else held; Commit flushes and renames it over the
// name. Until then the file of that name, if any, is untouched; a symbolic link at the name
// is replaced itself, never written through; a folder at the name is refused. A temporary
// file that is not committed is removed. Replacing a file keeps its permissions.
class TReplaceFile {
public:
  // name must be a single name, without "/".
  TReplaceFile(std::string folder, std::string name, TFileWriteOps& ops = DefaultFileWriteOps());
  ~TReplaceFile();
  TReplaceFile(const TReplaceFile&) = delete;
  TReplaceFile& operator=(const TReplaceFile&) = delete;
  TReplaceFile(TReplaceFile&&) = delete;
  TReplaceFile& operator=(TReplaceFile&&) = delete;

  // Each returns 0 or an error number; after a failure nothing more is written and the
  // temporary file is gone.
  [[nodiscard]] int Begin();
  [[nodiscard]] int Write(std::string_view bytes);
  // 0 once the new file is in place, even when the folder could not be flushed after the
  // rename: MayNotBeOnDisk then says that it may not be on the disk yet.
  [[nodiscard]] int Commit();
  [[nodiscard]] bool MayNotBeOnDisk() const noexcept { return replacement_->MayNotBeOnDisk(); }
  [[nodiscard]] int FlushError() const noexcept { return replacement_->FlushError(); }
  // Gives up: removes the temporary file.
  void Abandon() noexcept;

private:
  class TOpsFileSystem;
  std::unique_ptr<TOpsFileSystem> fs_;
  std::unique_ptr<TFileReplacement> replacement_;
};

// The system's words for an error number.
[[nodiscard]] std::string ErrorText(int error);

}  // namespace zyn
