// Run marks: one locked file per process and library in the data folder.
#include "scripts/store/RunMarks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>

namespace zyn {

namespace fs = std::filesystem;

// The mark file of this process, locked while it is open. Only the process that made it
// removes it: a child started with fork shares the lock but not the mark.
class TRunMarkFile {
public:
  TRunMarkFile(std::string path, int fd) : path_(std::move(path)), fd_(fd), pid_(::getpid()) {}
  ~TRunMarkFile() {
    if (::getpid() != pid_) return;
    ::unlink(path_.c_str());
    ::close(fd_);
  }
  TRunMarkFile(const TRunMarkFile&) = delete;
  TRunMarkFile& operator=(const TRunMarkFile&) = delete;
  [[nodiscard]] bool OfThisProcess() const noexcept { return ::getpid() == pid_; }

private:
  std::string path_;
  int fd_;
  pid_t pid_;
};

namespace {

std::mutex registryMutex;

std::map<std::string, std::weak_ptr<TRunMarkFile>>& Registry() {
  static std::map<std::string, std::weak_ptr<TRunMarkFile>> marks;
  return marks;
}

std::string KeyOf(const std::string& directory, const std::string& base) {
  std::error_code ec;
  fs::path dir = fs::absolute(directory, ec);
  if (ec) dir = directory;
  return (dir.lexically_normal() / base).string();
}

// A number no other mark of this process has taken, starting somewhere random so that a new
// process with the pid of a dead one does not take its old names.
unsigned NextNumber() {
  static std::atomic<unsigned> next{std::random_device{}() % 100000};
  return next++;
}

// Whether some process holds the mark locked. A file that cannot be opened is gone.
bool HeldByAnyone(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

bool IsMarkName(const std::string& name, const std::string& base) {
  return name.starts_with(base + "-running-") || name.starts_with(base + "-starting-");
}

}  // namespace

TRunMark TRunMark::Hold(const std::string& directory, const std::string& base) {
  std::lock_guard lock(registryMutex);
  const std::string key = KeyOf(directory, base);
  TRunMark mark;
  if (auto held = Registry()[key].lock(); held && held->OfThisProcess()) {
    mark.file_ = std::move(held);
    return mark;
  }
  // Made under a name no check looks at as a mark of a dead run, locked, then renamed: a mark
  // is never seen unlocked while its process lives.
  const std::string tag = std::to_string(::getpid()) + "-" + std::to_string(NextNumber());
  const fs::path dir(directory);
  const std::string starting = (dir / (base + "-starting-" + tag)).string();
  const std::string running = (dir / (base + "-running-" + tag)).string();
  const int fd = ::open(starting.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return mark;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::rename(starting.c_str(), running.c_str()) != 0) {
    ::unlink(starting.c_str());
    ::close(fd);
    return mark;
  }
  mark.file_ = std::make_shared<TRunMarkFile>(running, fd);
  Registry()[key] = mark.file_;
  return mark;
}

std::vector<std::string> FindLeftRunMarks(const std::string& directory, const std::string& base) {
  std::vector<std::string> left;
  std::error_code ec;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsMarkName(name, base)) continue;
    if (!HeldByAnyone(it->path().string())) left.push_back(it->path().string());
  }
  return left;
}

void LeaveCheckMark(const std::string& directory, const std::string& base) {
  const std::string path = (fs::path(directory) / (base + "-running-damaged")).string();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd >= 0) ::close(fd);
}

void RemoveLeftRunMarks(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    if (!HeldByAnyone(path)) ::unlink(path.c_str());
  }
}

}  // namespace zyn
