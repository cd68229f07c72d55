// The private scratch folder, its run folders and the scratch files of a step.
#include "scripts/runtime/ScratchFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "scripts/runtime/ReplaceFile.h"

namespace zyn {

namespace {

constexpr const char* kScratchFolderName = "zyn-scripts";
constexpr const char* kRunPrefix = "run-";

std::string Why(const std::string& path, int error) {
  return path + ": " + std::strerror(error);
}

bool IsAbsolute(const char* path) {
  return path != nullptr && path[0] == '/';
}

// An open folder that closes itself.
class TFolderFd {
public:
  explicit TFolderFd(int fd = -1) : fd_(fd) {}
  ~TFolderFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  TFolderFd(const TFolderFd&) = delete;
  TFolderFd& operator=(const TFolderFd&) = delete;
  TFolderFd(TFolderFd&&) = delete;
  TFolderFd& operator=(TFolderFd&&) = delete;

  [[nodiscard]] int Get() const { return fd_; }
  [[nodiscard]] int Release() { return std::exchange(fd_, -1); }

private:
  int fd_;
};

int OpenFolderNoFollow(int at, const char* path) {
  return ::openat(at, path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Opens the base folder, making it (and the folders above it) 0700 when missing. It must be a
// folder of this user, not a link: anyone else who could enter it could plant links at the
// names of the scratch files. Rights of others are taken away. -1 with error set otherwise.
int OpenPrivateFolder(const std::filesystem::path& path, std::string& error) {
  std::filesystem::path made;
  for (const auto& part : path) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      error = Why(made.string(), errno);
      return -1;
    }
  }
  const int fd = OpenFolderNoFollow(AT_FDCWD, path.c_str());
  if (fd < 0) {
    error = errno == ELOOP || errno == ENOTDIR
                ? path.string() + ": not a folder of its own (a link or a file stands there)"
                : Why(path.string(), errno);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error = Why(path.string(), errno);
    ::close(fd);
    return -1;
  }
  if (info.st_uid != ::geteuid()) {
    error = path.string() + ": the folder belongs to another user";
    ::close(fd);
    return -1;
  }
  if ((info.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) {
    error = Why(path.string(), errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

// Removes every entry of the open folder. Scratch folders hold only files of ours; a link is
// removed itself, never followed.
void RemoveEntries(int folderFd) {
  const int listFd = ::dup(folderFd);
  if (listFd < 0) return;
  DIR* list = ::fdopendir(listFd);
  if (list == nullptr) {
    ::close(listFd);
    return;
  }
  ::rewinddir(list);
  while (const dirent* entry = ::readdir(list)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (::unlinkat(folderFd, entry->d_name, 0) != 0 && (errno == EISDIR || errno == EPERM))
      (void)::unlinkat(folderFd, entry->d_name, AT_REMOVEDIR);
  }
  ::closedir(list);
}

std::unique_ptr<TScratchFolder>& ProgramScratchHolder() {
  static std::unique_ptr<TScratchFolder> folder;
  return folder;
}

}  // namespace

std::filesystem::path ScratchFolderBase(const char* runtimeDir, const char* cacheHome,
                                        const char* home) {
  if (IsAbsolute(cacheHome)) return std::filesystem::path(cacheHome) / kScratchFolderName;
  std::string homeDir = home != nullptr ? home : "";
  if (homeDir.empty()) {
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr)
      homeDir = user->pw_dir;
  }
  if (!homeDir.empty()) return std::filesystem::path(homeDir) / ".cache" / kScratchFolderName;
  if (IsAbsolute(runtimeDir)) return std::filesystem::path(runtimeDir) / kScratchFolderName;
  return {};
}

std::filesystem::path ScratchFolderBase() {
  return ScratchFolderBase(std::getenv("XDG_RUNTIME_DIR"), std::getenv("XDG_CACHE_HOME"),
                           std::getenv("HOME"));
}

TScratchFolder::TScratchFolder(std::filesystem::path base) : base_(std::move(base)) {}

TScratchFolder::~TScratchFolder() {
  if (runFd_ < 0) return;
  RemoveEntries(runFd_);
  (void)::rmdir(runFolder_.c_str());
  ::close(runFd_);
}

TScratchPlace TScratchFolder::Place() {
  if (runFd_ >= 0) return {runFolder_, {}};
  if (base_.empty()) return {{}, "no folder for scratch files: no home folder is known"};
  std::string error;
  const TFolderFd base(OpenPrivateFolder(base_, error));
  if (base.Get() < 0) return {{}, error};
  // The cleaning of left run folders holds the same lock: it never sees a run folder between
  // its making and its lock.
  if (::flock(base.Get(), LOCK_EX) != 0) return {{}, Why(base_.string(), errno)};
  std::string name = (base_ / (std::string(kRunPrefix) + "XXXXXX")).string();
  if (::mkdtemp(name.data()) == nullptr) return {{}, Why(base_.string(), errno)};
  TFolderFd run(OpenFolderNoFollow(AT_FDCWD, name.c_str()));
  if (run.Get() < 0 || ::flock(run.Get(), LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    (void)::rmdir(name.c_str());
    return {{}, Why(name, why)};
  }
  runFd_ = run.Release();
  runFolder_ = std::move(name);
  return {runFolder_, {}};
}

TScratchFolder& ProgramScratchFolder() {
  std::unique_ptr<TScratchFolder>& folder = ProgramScratchHolder();
  if (!folder) folder = std::make_unique<TScratchFolder>(ScratchFolderBase());
  return *folder;
}

void UseScratchFolderBase(std::filesystem::path base) {
  ProgramScratchHolder() = std::make_unique<TScratchFolder>(std::move(base));
}

int RemoveLeftScratchFolders(const std::filesystem::path& base) {
  if (base.empty()) return 0;
  const TFolderFd folder(OpenFolderNoFollow(AT_FDCWD, base.c_str()));
  struct stat info {};
  if (folder.Get() < 0 || ::fstat(folder.Get(), &info) != 0 || info.st_uid != ::geteuid()) return 0;
  if (::flock(folder.Get(), LOCK_EX) != 0) return 0;
  const int listFd = ::dup(folder.Get());
  DIR* list = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
  if (list == nullptr) {
    if (listFd >= 0) ::close(listFd);
    return 0;
  }
  int removed = 0;
  while (const dirent* entry = ::readdir(list)) {
    if (std::strncmp(entry->d_name, kRunPrefix, std::strlen(kRunPrefix)) != 0) continue;
    const TFolderFd run(OpenFolderNoFollow(folder.Get(), entry->d_name));
    // A run folder whose lock can be taken belongs to no living process.
    if (run.Get() < 0 || ::flock(run.Get(), LOCK_EX | LOCK_NB) != 0) continue;
    RemoveEntries(run.Get());
    if (::unlinkat(folder.Get(), entry->d_name, AT_REMOVEDIR) == 0) ++removed;
  }
  ::closedir(list);
  return removed;
}

TScratchFile::TScratchFile(std::string folder, std::string name)
    : folder_(std::move(folder)), name_(std::move(name)) {}

TScratchFile::~TScratchFile() {
  Remove();
}

int TScratchFile::Create(mode_t mode) {
  Remove();
  dirFd_ = OpenFolderNoFollow(AT_FDCWD, folder_.c_str());
  if (dirFd_ < 0) return errno;
  // Whatever stands at the name (a file of a failed step, a planted link) goes first, so that
  // the new file is surely ours alone.
  if (::unlinkat(dirFd_, name_.c_str(), 0) != 0 && errno != ENOENT) {
    const int error = errno;
    Remove();
    return error;
  }
  fd_ = ::openat(dirFd_, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                 mode & 0777);
  if (fd_ < 0) {
    const int error = errno;
    Remove();
    return error;
  }
  made_ = true;
  return SetMode(mode);
}

int TScratchFile::Write(const char* data, std::size_t size) {
  if (fd_ < 0) return EBADF;
  return DefaultFileWriteOps().Write(fd_, data, size);
}

int TScratchFile::SetMode(mode_t mode) {
  // The umask does not apply: the file gets exactly these rights.
  if (fd_ < 0) return EBADF;
  return ::fchmod(fd_, mode & 0777) == 0 ? 0 : errno;
}

int TScratchFile::Close() {
  if (fd_ < 0) return 0;
  const int result = ::close(fd_);
  fd_ = -1;
  return result == 0 ? 0 : errno;
}

std::string TScratchFile::Path() const {
  return (std::filesystem::path(folder_) / name_).string();
}

void TScratchFile::Remove() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (made_ && dirFd_ >= 0) (void)::unlinkat(dirFd_, name_.c_str(), 0);
  made_ = false;
  if (dirFd_ >= 0) ::close(dirFd_);
  dirFd_ = -1;
}

}  // namespace zyn
