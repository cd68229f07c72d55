// Checking a chosen file, telling what it holds, and copying it into IMPORT.
#include "scripts/runtime/ImportSource.h"

#include "common/Translate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "common/TextCodec.h"
#include "scripts/runtime/ScratchFolder.h"

namespace zyn {

namespace {

// Turns a chosen file into a copy the line reader can take. Open checks the path, keeps the
// descriptor and stores the rights, size and kind; CopyTo depends on these, so Open must succeed
// first. CopyTo then reads the same descriptor from the start, drops the byte order mark, decodes
// UTF-16 and writes the rest through in pieces of this size. The descriptor stays open until the
// destructor, so a name that changes meanwhile does not change what is copied.
constexpr std::size_t kCopyPiece = 1 << 20;

TImportStepResult Failed(int error) {
  return {isFailed, ErrorText(error)};
}

// What a path that is no regular file is, in the words of a message.
TImportStepResult Refused(mode_t mode) {
  // A mode has just one file type, so at most one test below replaces this default. The words are
  // only marked for translation here; ImportRefusedMessage translates them.
  const char* what = ZYN_TRANSLATE_NOOP("ImportSource", "not a regular file");
  if (S_ISFIFO(mode)) what = ZYN_TRANSLATE_NOOP("ImportSource", "a named pipe");
  if (S_ISCHR(mode)) what = ZYN_TRANSLATE_NOOP("ImportSource", "a character device");
  if (S_ISBLK(mode)) what = ZYN_TRANSLATE_NOOP("ImportSource", "a block device");
  if (S_ISSOCK(mode)) what = ZYN_TRANSLATE_NOOP("ImportSource", "a socket");
  if (S_ISDIR(mode)) what = ZYN_TRANSLATE_NOOP("ImportSource", "a folder");
  return {isRefused, what};
}

bool StartsWith(std::string_view text, std::string_view head) {
  return text.substr(0, head.size()) == head;
}

}  // namespace

// The byte order marks must be tested before the NUL search: in UTF-16 a plain "A" is the bytes 41
// and 00, so such text would otherwise count as binary. An empty head gives ikText.
TImportKind ImportKindOf(std::string_view head, std::string* reason) {
  auto binary = [reason](const char* why) {
    if (reason != nullptr) *reason = why;
    return ikBinary;
  };
  head = head.substr(0, kImportSniffBytes);
  if (StartsWith(head, "\xEF\xBB\xBF")) return ikUtf8Bom;
  if (StartsWith(head, "\xFF\xFE")) return ikUtf16Le;
  if (StartsWith(head, "\xFE\xFF")) return ikUtf16Be;
  // The literal is split because a hex escape takes every hex digit that follows: joined, the E of
  // "ELF" would become part of the escape.
  if (StartsWith(head,
                 "\x7F"
                 "ELF"))
    return binary(ZYN_TRANSLATE_NOOP("ImportSource", "it is a program (an ELF file)"));
  if (head.find('\0') != std::string_view::npos)
    return binary(ZYN_TRANSLATE_NOOP("ImportSource", "it holds NUL bytes"));
  return ikText;
}

TImportSource::~TImportSource() {
  if (fd_ >= 0) ::close(fd_);
}

TImportStepResult TImportSource::Open(const std::string& path) {
  struct stat info {};
  // Looked at before it is opened: opening a named pipe waits for a writer that never comes.
  if (::stat(path.c_str(), &info) != 0) return Failed(errno);
  if (!S_ISREG(info.st_mode)) return Refused(info.st_mode);
  // Not blocking in case the name was given to a pipe meanwhile; looked at again once open.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) return Failed(errno);
  if (::fstat(fd_, &info) != 0) return Failed(errno);
  if (!S_ISREG(info.st_mode)) return Refused(info.st_mode);
  // O_NONBLOCK was needed only for the open. It alone is cleared, and the other status flags are
  // written back as they were.
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) return Failed(errno);
  // Keeps the nine permission bits and drops the file type and the set-user-ID, set-group-ID and
  // sticky bits: 0100644 becomes 0644.
  mode_ = info.st_mode & 0777;
  size_ = static_cast<double>(info.st_size);

  char head[kImportSniffBytes];
  ssize_t n = 0;
  // A signal may interrupt the read, so it is repeated on EINTR. A file shorter than the buffer
  // gives a smaller n, and only those n bytes are inspected.
  do {
    n = ::pread(fd_, head, sizeof head, 0);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return Failed(errno);
  kind_ = ImportKindOf(std::string_view(head, static_cast<std::size_t>(n)), &reason_);
  return {};
}

TImportStepResult TImportSource::CopyTo(TScratchFile& import, TImportProgress& progress) {
  if (fd_ < 0) return Failed(EBADF);
  // Created for the owner alone; the source's own rights are set only after the whole content is
  // written.
  if (const int error = import.Create(0600); error != 0) return Failed(error);
  if (::lseek(fd_, 0, SEEK_SET) != 0) return Failed(errno);
  (void)::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
  const bool utf16 = kind_ == ikUtf16Le || kind_ == ikUtf16Be;
  // Counts the bytes of the byte order mark still to be dropped: 3 for UTF-8, 2 for UTF-16.
  std::size_t skip = kind_ == ikUtf8Bom ? 3 : utf16 ? 2 : 0;
  TUtf16ToUtf8 decoder(kind_ == ikUtf16Be);
  std::string decoded;
  // One decoder serves the whole file because a read may end in the middle of a UTF-16 unit.
  // Finish is called once, after the last piece.
  auto write = [&](std::string_view bytes) {
    if (!utf16) return import.Write(bytes.data(), bytes.size());
    decoded.clear();
    decoder.Feed(bytes, decoded);
    return import.Write(decoded.data(), decoded.size());
  };
  const auto buffer = std::make_unique<char[]>(kCopyPiece);
  double copied = 0;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer.get(), kCopyPiece);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failed(errno);
    }
    if (n == 0) break;
    std::string_view piece(buffer.get(), static_cast<std::size_t>(n));
    // A short first read may hold only part of the mark: with 1 byte of a UTF-8 mark read, 1 is
    // dropped and skip stays at 2 for the next piece.
    const std::size_t skipped = std::min(skip, piece.size());
    piece.remove_prefix(skipped);
    skip -= skipped;
    if (const int error = write(piece); error != 0) return Failed(error);
    // Counts bytes read, including a dropped mark, and not bytes written: decoding changes the
    // length, and size_ is the length of the source.
    copied += static_cast<double>(n);
    if (!progress.Continue(size_ > 0 ? copied / size_ : 1.0)) return {isCancelled, {}};
  }
  if (utf16) {
    decoded.clear();
    decoder.Finish(decoded);
    if (const int error = import.Write(decoded.data(), decoded.size()); error != 0)
      return Failed(error);
  }
  // The owner reads the copy back, even from a file that others may read but its owner not.
  if (const int error = import.SetMode(mode_ | S_IRUSR); error != 0) return Failed(error);
  if (const int error = import.Close(); error != 0) return Failed(error);
  return {};
}

}  // namespace zyn
