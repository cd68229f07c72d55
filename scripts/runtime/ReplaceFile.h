// Writing a whole file so that it is replaced in one step or not at all.
#pragma once

#include <sys/types.h>

#include <cstddef>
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
  // Replaces `to` by `from`, both names in the folder dirFd.
  virtual int Rename(int dirFd, const std::string& from, const std::string& to);
};

// The real calls.
[[nodiscard]] TFileWriteOps& DefaultFileWriteOps();

// A new file for one name in one folder. The bytes go to a temporary file beside it, made
// anew (never opened through a link planted at its name); Commit flushes and closes it and
// renames it over the name. Until then the file of that name, if any, is untouched; a symbolic
// link at the name is replaced itself, never written through; a folder at the name is refused.
// A temporary file that is not committed is removed. Replacing a file keeps its permissions.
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
  [[nodiscard]] int Commit();
  // Gives up: removes the temporary file.
  void Abandon() noexcept;

private:
  std::string folder_;
  std::string name_;
  std::string temp_;
  TFileWriteOps& ops_;
  int dirFd_ = -1;
  int fd_ = -1;
};

// The system's words for an error number.
[[nodiscard]] std::string ErrorText(int error);

}  // namespace zyn
