// Whole-file replacement through a temporary file and a rename.
#include "scripts/runtime/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace zyn {

namespace {

// Replaces a file by filling a temporary one in the same folder and renaming it over the name.
// Calls go Begin, Write as often as needed, then Commit; without an open file the last two return
// EBADF. Both names are reached through the folder's descriptor, so they stay in that folder even
// if its path changes meanwhile. Abandon tidies up after failure, success and destruction alike.
int Retrying(const auto& call) {
  for (;;) {
    if (call() >= 0) return 0;
    if (errno != EINTR) return errno;
  }
}

std::string TempName(const std::string& name) {
  static std::mt19937_64 random{std::random_device{}()};
  static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string suffix;
  for (std::uint64_t n = random(), i = 0; i < 10; ++i, n /= 36) suffix += digits[n % 36];
  return "." + name + ".tmp-" + suffix;
}

}  // namespace

int TFileWriteOps::Write(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write may take fewer bytes than asked: if 60 of 100 are taken, data moves on by 60 and 40
    // remain.
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

int TFileWriteOps::Sync(int fd) {
  return Retrying([&] { return ::fsync(fd); });
}

int TFileWriteOps::Rename(int dirFd, const std::string& from, const std::string& to) {
  return ::renameat(dirFd, from.c_str(), dirFd, to.c_str()) == 0 ? 0 : errno;
}

TFileWriteOps& DefaultFileWriteOps() {
  static TFileWriteOps ops;
  return ops;
}

std::string ErrorText(int error) {
  return std::strerror(error);
}

TReplaceFile::TReplaceFile(std::string folder, std::string name, TFileWriteOps& ops)
    : folder_(std::move(folder)), name_(std::move(name)), ops_(ops) {}

TReplaceFile::~TReplaceFile() {
  Abandon();
}

int TReplaceFile::Begin() {
  Abandon();
  dirFd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd_ < 0) return errno;
  struct stat existing {};
  const bool replaces = ::fstatat(dirFd_, name_.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
  if (replaces && S_ISDIR(existing.st_mode)) {
    Abandon();
    return EISDIR;
  }
  // O_EXCL refuses a name already in use, and only then is another one tried.
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_ = TempName(name_);
    fd_ =
        ::openat(dirFd_, temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0 || errno != EEXIST) break;
  }
  if (fd_ < 0) {
    // Saved first, since the calls in Abandon may change errno. temp_ is cleared so that Abandon
    // does not remove a file this object did not create.
    const int error = errno;
    temp_.clear();
    Abandon();
    return error;
  }
  // The umask narrows the mode given to openat, so the old permissions are set explicitly.
  if (replaces && S_ISREG(existing.st_mode)) (void)::fchmod(fd_, existing.st_mode & 07777);
  return 0;
}

int TReplaceFile::Write(std::string_view bytes) {
  if (fd_ < 0) return EBADF;
  const int error = ops_.Write(fd_, bytes.data(), bytes.size());
  if (error != 0) Abandon();
  return error;
}

int TReplaceFile::Commit() {
  if (fd_ < 0) return EBADF;
  int error = ops_.Sync(fd_);
  if (::close(fd_) != 0 && error == 0) error = errno;
  // Cleared even if close failed, so that Abandon does not close a number that may already belong
  // to another file.
  fd_ = -1;
  if (error == 0) error = ops_.Rename(dirFd_, temp_, name_);
  if (error != 0) {
    Abandon();
    return error;
  }
  temp_.clear();
  // The rename lasts only once the folder itself is on the disk.
  (void)ops_.Sync(dirFd_);
  Abandon();
  return 0;
}

void TReplaceFile::Abandon() noexcept {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  // Needs dirFd_, so it comes before the folder is closed.
  if (!temp_.empty() && dirFd_ >= 0) ::unlinkat(dirFd_, temp_.c_str(), 0);
  temp_.clear();
  if (dirFd_ >= 0) {
    ::close(dirFd_);
    dirFd_ = -1;
  }
}

}  // namespace zyn
