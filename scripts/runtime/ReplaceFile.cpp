// Whole-file replacement: the shared replacement with the Script Manager's own write calls.
#include "scripts/runtime/ReplaceFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zyn {

int TFileWriteOps::Write(int fd, const char* data, std::size_t size) {
  return DefaultFileSystem().Write(fd, data, size);
}

int TFileWriteOps::Sync(int fd) {
  return DefaultFileSystem().Sync(fd);
}

int TFileWriteOps::Rename(int dirFd, const std::string& from, const std::string& to) {
  // Passing dirFd on both sides keeps both names in the same folder. errno is read only after a
  // failure, before another call can change it.
  return ::renameat(dirFd, from.c_str(), dirFd, to.c_str()) == 0 ? 0 : errno;
}

TFileWriteOps& DefaultFileWriteOps() {
  // Built at the first call and shared by every writer that names no other calls.
  static TFileWriteOps ops;
  return ops;
}

std::string ErrorText(int error) {
  // This number is the replacement's own, so strerror is not asked about it.
  if (error == NotRegularFileError) return "Not a regular file";
  return std::strerror(error);
}

// The real file system, with the calls that change the disk taken from the write calls.
class TReplaceFile::TOpsFileSystem final : public TFileSystem {
public:
  // Only a reference is kept: ops must outlive the TReplaceFile.
  explicit TOpsFileSystem(TFileWriteOps& ops) : ops_(ops) {}
  int Write(int fd, const char* data, std::size_t size) override {
    return ops_.Write(fd, data, size);
  }
  int Sync(int fd) override { return ops_.Sync(fd); }
  int Rename(const std::string& from, const std::string& to) override {
    // The names already carry their folder, so a relative one counts from the current folder.
    return ops_.Rename(AT_FDCWD, from, to);
  }

private:
  TFileWriteOps& ops_;
};

// fs_ must stay declared before replacement_, which uses it: it is then built first and destroyed
// last.
TReplaceFile::TReplaceFile(std::string folder, std::string name, TFileWriteOps& ops)
    : fs_(std::make_unique<TOpsFileSystem>(ops)),
      replacement_(std::make_unique<TFileReplacement>(
          *fs_, (folder.empty() ? std::string(".") : folder) + "/" + name, rlReplaceLink)) {}

// Defined here because TOpsFileSystem is complete only in this file.
TReplaceFile::~TReplaceFile() = default;

int TReplaceFile::Begin() {
  return replacement_->Begin();
}

int TReplaceFile::Write(std::string_view bytes) {
  return replacement_->Write(bytes.data(), bytes.size());
}

int TReplaceFile::Commit() {
  return replacement_->Commit();
}

void TReplaceFile::Abandon() noexcept {
  replacement_->Abandon();
}

}  // namespace zyn
