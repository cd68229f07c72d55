// The file-system calls of TFileSystem on POSIX.
#include "common/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace zyn {

namespace {

// The call's result as 0 or errno; interrupted calls are repeated.
template <typename F>
int Retry(F&& call) {
  // Each caller's lambda stores the raw result in a captured variable and also returns it, so the
  // descriptor or byte count reaches the caller that way while this returns only the error. A read
  // that a signal stops before any byte arrives gives -1 with EINTR and runs again; the caller
  // sees just the later result.
  for (;;) {
    if (call() >= 0) return 0;
    if (errno != EINTR) return errno;
  }
}

}  // namespace

int TFileSystem::OpenRead(const std::string& path, int& fd) {
  // O_NONBLOCK: opening a named pipe must not wait for a writer; reading refuses it later.
  return Retry([&] { return fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); });
}

int TFileSystem::ProbeWrite(const std::string& path) {
  int fd = -1;
  // O_NONBLOCK: a named pipe must not stall the probe.
  const int error =
      Retry([&] { return fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK); });
  // Nothing was written through this descriptor, so the result of closing it says nothing of use;
  // the answer is the open's alone.
  if (error == 0) ::close(fd);
  return error;
}

int TFileSystem::OpenWrite(const std::string& path, int& fd) {
  // The target's links were resolved when the replacement began, so a link found here now was put
  // there since, and must not be followed.
  return Retry([&] { return fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC); });
}

int TFileSystem::CreateNew(const std::string& path, mode_t mode, int& fd) {
  return Retry([&] {
    // O_CREAT with O_EXCL makes the check and the creation one step; its EEXIST is what sends the
    // callers' loops on to another name. O_RDWR is needed because a commit in place reads the
    // temporary file back.
    return fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  });
}

namespace {

// An unnamed file is named through its entry under /proc, which any process may use for its
// own descriptors; naming it by descriptor alone needs a privilege.
constexpr const char* OwnDescriptors = "/proc/self/fd/";

}  // namespace

int TFileSystem::CreateUnnamed(const std::string& folder, mode_t mode, int& fd) {
  // Asked before anything is created: otherwise the lack of /proc would show only in NameUnnamed,
  // after all the contents had been written.
  if (::access(OwnDescriptors, X_OK) != 0) return EOPNOTSUPP;
  const int error =
      Retry([&] { return fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode); });
  // A kernel without unnamed files takes the flags for a folder opened for writing.
  return error == EISDIR ? EOPNOTSUPP : error;
}

int TFileSystem::NameUnnamed(int fd, const std::string& path) {
  const std::string entry = OwnDescriptors + std::to_string(fd);
  // The entry is itself a symbolic link, so without AT_SYMLINK_FOLLOW the call would try to link
  // that entry instead of the open file.
  return ::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0
                                                                                           : errno;
}

int TFileSystem::OpenDirectory(const std::string& path, int& fd) {
  return Retry([&] { return fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
}

int TFileSystem::Read(int fd, char* buffer, std::size_t size, std::size_t& got) {
  ssize_t n = 0;
  const int error = Retry([&] { return n = ::read(fd, buffer, size); });
  // A failed read leaves n at -1, which would become a huge count if converted.
  got = error == 0 ? static_cast<std::size_t>(n) : 0;
  return error;
}

int TFileSystem::Rewind(int fd) {
  // After writing, the descriptor stands at the end of the file; a copy started there would read
  // nothing.
  return ::lseek(fd, 0, SEEK_SET) < 0 ? errno : 0;
}

int TFileSystem::Write(int fd, const char* data, std::size_t size) {
  // The system may take fewer bytes than asked: of 65536, a first call that takes 40000 leaves
  // 25536 for the next. A size of 0 makes no call at all.
  while (size > 0) {
    ssize_t n = 0;
    if (const int error = Retry([&] { return n = ::write(fd, data, size); }); error != 0)
      return error;
    // No progress and no error would otherwise repeat forever.
    if (n == 0) return EIO;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

int TFileSystem::Sync(int fd) {
  return Retry([&] { return ::fsync(fd); });
}

int TFileSystem::Truncate(int fd, off_t size) {
  return Retry([&] { return ::ftruncate(fd, size); });
}

int TFileSystem::Reserve(int fd, off_t size) {
  // fallocate refuses a length of 0 with EINVAL, which would fail the commit of an empty file.
  if (size <= 0) return 0;
  const int error = Retry([&] { return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size); });
  return error == ENOSYS ? EOPNOTSUPP : error;
}

int TFileSystem::Close(int fd) {
  // Linux frees the descriptor even when close reports an error, so it is never repeated.
  return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

int TFileSystem::FileStat(int fd, struct stat& info) {
  return ::fstat(fd, &info) == 0 ? 0 : errno;
}

int TFileSystem::Stat(const std::string& path, struct stat& info) {
  return ::stat(path.c_str(), &info) == 0 ? 0 : errno;
}

int TFileSystem::LinkStat(const std::string& path, struct stat& info) {
  return ::lstat(path.c_str(), &info) == 0 ? 0 : errno;
}

int TFileSystem::ReadLink(const std::string& path, std::string& target) {
  std::vector<char> buffer(PATH_MAX + 1);
  const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
  if (n < 0) return errno;
  // readlink cuts a long target without saying so, hence a full buffer counts as cut. With a
  // PATH_MAX of 4096, 4096 bytes pass and 4097 are refused.
  if (static_cast<std::size_t>(n) >= buffer.size()) return ENAMETOOLONG;
  target.assign(buffer.data(), static_cast<std::size_t>(n));
  return 0;
}

int TFileSystem::SetMode(int fd, mode_t mode) {
  return Retry([&] { return ::fchmod(fd, mode); });
}

int TFileSystem::SetOwner(int fd, uid_t owner, gid_t group) {
  // Changing the owner can clear the set-user-ID and set-group-ID bits, so the mode has to be set
  // after this.
  return Retry([&] { return ::fchown(fd, owner, group); });
}

int TFileSystem::Link(const std::string& from, const std::string& to) {
  return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int TFileSystem::Rename(const std::string& from, const std::string& to) {
  // When both names are already links to one file, rename does nothing and still reports success,
  // so from stays.
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int TFileSystem::Exchange(const std::string& a, const std::string& b) {
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) return 0;
  return errno == ENOSYS || errno == EOPNOTSUPP ? EINVAL : errno;
}

int TFileSystem::Remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int TFileSystem::ListFolder(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return errno;
  // readdir returns null both at the end and on an error; only errno, cleared beforehand, tells
  // them apart.
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  const int error = errno;
  ::closedir(dir);
  return error;
}

int TFileSystem::ReadAttribute(const std::string& path, const std::string& key,
                               std::string& value) {
  char buffer[1024];
  const ssize_t n = ::lgetxattr(path.c_str(), key.c_str(), buffer, sizeof buffer);
  // An attribute longer than the buffer fails with ERANGE, and value is left as it was.
  if (n < 0) return errno == EOPNOTSUPP ? ENOTSUP : errno;
  value.assign(buffer, static_cast<std::size_t>(n));
  return 0;
}

int TFileSystem::WriteAttribute(const std::string& path, const std::string& key,
                                const std::string& value) {
  return ::lsetxattr(path.c_str(), key.c_str(), value.data(), value.size(), 0) == 0 ? 0 : errno;
}

TFileSystem& DefaultFileSystem() {
  static TFileSystem fs;
  return fs;
}

}  // namespace zyn
