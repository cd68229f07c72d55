// Detached start by double fork: the intermediate child ends at once and is reaped here,
// the grandchild is adopted by init. A close-on-exec pipe tells whether exec succeeded.
#include "Spawn.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

namespace zyn {

namespace {

void WriteAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace

bool SpawnDetached(const std::string& path, const std::vector<std::string>& args) {
  if (path.empty() || args.empty()) return false;

  // Everything the children need is prepared before fork: after it only async-signal-safe
  // calls are allowed, since the caller may have other threads.
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  int status[2];
  if (pipe2(status, O_CLOEXEC) != 0) return false;
  const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);

  const pid_t middle = fork();
  if (middle < 0) {
    close(status[0]);
    close(status[1]);
    if (devNull >= 0) close(devNull);
    return false;
  }
  if (middle == 0) {
    close(status[0]);
    const pid_t grandchild = fork();
    if (grandchild < 0) {
      const int err = errno;
      WriteAll(status[1], &err, sizeof err);
      _exit(1);
    }
    if (grandchild > 0) _exit(0);

    setsid();
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (devNull >= 0) dup2(devNull, STDIN_FILENO);
    execv(path.c_str(), argv.data());
    const int err = errno;
    WriteAll(status[1], &err, sizeof err);
    _exit(127);
  }

  close(status[1]);
  if (devNull >= 0) close(devNull);
  int middleStatus = 0;
  while (waitpid(middle, &middleStatus, 0) < 0 && errno == EINTR) {}

  // The pipe reaches end of file when exec has closed it; an errno arrives when it failed.
  int err = 0;
  ssize_t got;
  do {
    got = read(status[0], &err, sizeof err);
  } while (got < 0 && errno == EINTR);
  close(status[0]);
  return got == 0;
}

}  // namespace zyn
