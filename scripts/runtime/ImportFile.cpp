// Copying an imported file to IMPORT and reading it into a source.
#include "scripts/runtime/ImportFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "scripts/store/TextLineFile.h"

namespace zyn {

namespace {

// Moves file contents in two ways: ReplaceByCopy streams bytes into a TReplaceFile and commits at
// the end, and LoadImportFile feeds lines into a TImportText. Both call TImportProgress::Continue
// after each piece or line and stop with isCancelled when it returns false. Errors come back as
// isFailed with a text. This constant is the piece size of the byte copy and so bounds its memory.
constexpr std::size_t kCopyPiece = 1 << 20;

// Owns the descriptor so that each early return in ReplaceByCopy closes it. errno is saved right
// after open, before another call can overwrite it.
class TReadFd {
public:
  explicit TReadFd(const std::string& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)), error_(fd_ < 0 ? errno : 0) {}
  ~TReadFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  TReadFd(const TReadFd&) = delete;
  TReadFd& operator=(const TReadFd&) = delete;
  TReadFd(TReadFd&&) = delete;
  TReadFd& operator=(TReadFd&&) = delete;

  [[nodiscard]] int Fd() const { return fd_; }
  [[nodiscard]] int Error() const { return error_; }

private:
  int fd_;
  int error_;
};

TImportStepResult Failed(int error) {
  return {isFailed, ErrorText(error)};
}

}  // namespace

TImportStepResult ReplaceByCopy(const std::string& from, const std::string& folder,
                                const std::string& name, TImportProgress& progress,
                                TFileWriteOps& ops) {
  TReadFd in(from);
  if (in.Fd() < 0) return Failed(in.Error());
  struct stat info {};
  if (::fstat(in.Fd(), &info) != 0) return Failed(errno);
  // Opening a folder read-only succeeds, so it has to be caught here, before the replacement is
  // begun.
  if (S_ISDIR(info.st_mode)) return Failed(EISDIR);
  (void)::posix_fadvise(in.Fd(), 0, 0, POSIX_FADV_SEQUENTIAL);
  // A size of 0 is kept as "unknown": the loop then reports 1.0 and does not divide by zero.
  const double total = info.st_size > 0 ? static_cast<double>(info.st_size) : 0.0;

  TReplaceFile out(folder, name, ops);
  if (const int error = out.Begin(); error != 0) return Failed(error);
  const auto buffer = std::make_unique<char[]>(kCopyPiece);
  double copied = 0;
  for (;;) {
    const ssize_t n = ::read(in.Fd(), buffer.get(), kCopyPiece);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failed(errno);
    }
    if (n == 0) break;
    if (const int error = out.Write(std::string_view(buffer.get(), static_cast<std::size_t>(n)));
        error != 0)
      return Failed(error);
    copied += static_cast<double>(n);
    // A file of 2.5 MiB read in full pieces reports 0.4, 0.8 and 1.0. Returning here skips Commit,
    // so the target is not replaced.
    if (!progress.Continue(total > 0 ? copied / total : 1.0)) return {isCancelled, {}};
  }
  if (const int error = out.Commit(); error != 0) return Failed(error);
  return {};
}

TLoadResult LoadImportFile(TTextLineFile& file, TImportProgress& progress) {
  TLoadResult result;
  file.SetReadAhead(true);
  file.Rewind();
  std::string line;
  bool dropped = false;
  while (file.ReadNext(line, kImportLineBytes, dropped)) {
    // Tested after a further line was read and before it is added: only that line proves that the
    // file goes on. A file that ends just as the text fills up leaves the loop without being
    // marked.
    if (result.text.IsFull()) {
      // The file goes on past the last character the source can take.
      result.text.MarkMoreAfterFull();
      break;
    }
    result.text.AddLine(line, dropped);
    if (!progress.Continue(file.ReadFraction())) {
      result.step.status = isCancelled;
      return result;
    }
  }
  // ReadNext returns false both at the end of the file and on an error, so LastFailure has to be
  // asked before the load counts as complete.
  if (const TStoreResult& failed = file.LastFailure(); !failed) {
    // A read error ends the file early: the caller is told, with what was read so far.
    result.step = {isFailed, failed.errorText};
    return result;
  }
  (void)progress.Continue(1.0);
  return result;
}

}  // namespace zyn
