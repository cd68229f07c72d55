// The state folder, the runs' locks and the search for the files of ended runs.
#include "editor/app/RecoveryFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <random>

namespace zyn {

namespace {

constexpr std::string_view kRecoveryExt = ".zrec";
constexpr std::string_view kLockExt = ".lock";

// The run a recovery file belongs to: its name up to the last "-".
std::string RunOf(std::string_view leaf) {
  const std::size_t dash = leaf.rfind('-');
  return std::string(leaf.substr(0, dash == std::string_view::npos ? 0 : dash));
}

std::string NewRunName() {
  std::random_device device;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::to_string(::getpid()) + "_" +
         std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) + "_" +
         std::to_string(device() & 0xFFFFFF);
}

int MakeOne(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) return 0;
  return errno;
}

}  // namespace

std::string ZynStateFolderPath() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
    return std::string(state) + "/zyn";
  if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    return std::string(home) + "/.local/state/zyn";
  return {};
}

int MakePrivateFolder(const std::string& path) {
  if (path.empty() || path[0] != '/') return EINVAL;
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1))
    if (const int error = MakeOne(path.substr(0, slash))) return error;
  if (const int error = MakeOne(path)) return error;
  // Opened without following a link, so that the checks and the mode apply to the folder itself.
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ELOOP ? ENOTDIR : errno;
  struct stat info {};
  int error = ::fstat(fd, &info) == 0 ? 0 : errno;
  if (error == 0 && info.st_uid != ::geteuid()) error = EACCES;
  if (error == 0 && (info.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) error = errno;
  ::close(fd);
  return error;
}

TRecoveryFolder::TRecoveryFolder(TFileSystem& fs, std::string folder)
    : fs_(fs), folder_(std::move(folder)), run_(NewRunName()) {}

TRecoveryFolder::~TRecoveryFolder() {
  ReleaseClaims();
  if (lockFd_ < 0) return;
  // The name goes first: a run that opens it after this finds no lock and takes the files over.
  (void)fs_.Remove(LockName(run_));
  ::close(lockFd_);
}

std::string TRecoveryFolder::LockName(const std::string& run) const {
  return folder_ + "/" + run + std::string(kLockExt);
}

int TRecoveryFolder::Open() {
  if (lockFd_ >= 0) return 0;
  if (const int error = MakePrivateFolder(folder_)) return error;
  const int fd =
      ::open(LockName(run_).c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    (void)fs_.Remove(LockName(run_));
    return error;
  }
  lockFd_ = fd;
  return 0;
}

std::string TRecoveryFolder::NewFileName() {
  return folder_ + "/" + run_ + "-" + std::to_string(++nextFile_) + std::string(kRecoveryExt);
}

bool TRecoveryFolder::ClaimRun(const std::string& run) {
  if (run == run_) return false;
  if (claimed_.contains(run)) return true;
  const std::string name = LockName(run);
  // A run that ended as it should has removed its lock: this run makes one in its place, so
  // that a run starting meanwhile sees the files as claimed.
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = ::open(name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
      fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return false;
    }
    claimed_[run] = fd;
    return true;
  }
  return false;
}

std::vector<TOrphanRecovery> TRecoveryFolder::FindOrphans() {
  std::vector<TOrphanRecovery> orphans;
  if (lockFd_ < 0) return orphans;
  std::vector<std::string> names;
  if (fs_.ListFolder(folder_, names) != 0) return orphans;
  for (const std::string& leaf : names) {
    if (!leaf.ends_with(kRecoveryExt)) continue;
    const std::string run = RunOf(leaf);
    if (run.empty() || !ClaimRun(run)) continue;
    const std::string path = folder_ + "/" + leaf;
    orphans.push_back({path, ReadRecoveryFile(fs_, path)});
  }
  // The locks of runs that ended without files to offer (killed before any change was
  // written) go now, once no run holds them; a lock made moments ago may belong to a run
  // that has not taken it yet.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto nowSeconds = std::chrono::duration_cast<std::chrono::seconds>(now).count();
  for (const std::string& leaf : names) {
    if (!leaf.ends_with(kLockExt)) continue;
    const std::string run = leaf.substr(0, leaf.size() - kLockExt.size());
    if (run == run_ || claimed_.contains(run)) continue;
    const int fd = ::open((folder_ + "/" + leaf).c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && nowSeconds - info.st_mtim.tv_sec > 60 &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      (void)fs_.Remove(folder_ + "/" + leaf);
    ::close(fd);
  }
  std::stable_sort(orphans.begin(), orphans.end(), [](const auto& a, const auto& b) {
    return a.Read.Record.ChangedMs < b.Read.Record.ChangedMs;
  });
  return orphans;
}

int TRecoveryFolder::Discard(const std::string& path) {
  const int error = fs_.Remove(path);
  return error == ENOENT ? 0 : error;
}

void TRecoveryFolder::ReleaseClaims() {
  std::vector<std::string> names;
  (void)fs_.ListFolder(folder_, names);
  for (const auto& [run, fd] : claimed_) {
    // A run whose files are all gone leaves nothing behind; one with files left is offered again.
    const bool filesLeft = std::any_of(names.begin(), names.end(), [&run](const std::string& n) {
      return n.ends_with(kRecoveryExt) && RunOf(n) == run;
    });
    if (!filesLeft) (void)fs_.Remove(LockName(run));
    ::close(fd);
  }
  claimed_.clear();
}

}  // namespace zyn
