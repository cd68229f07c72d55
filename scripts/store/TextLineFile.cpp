// Text-line files: sequential reads, appends, emptying and whole-file copies.
#include "scripts/store/TextLineFile.h"

#include "common/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "scripts/store/Records.h"

namespace zyn {

namespace {
std::string ErrnoText() {
  return std::strerror(errno);
}
constexpr std::size_t kReadAheadBuffer = 1 << 20;
}  // namespace

TTextLineFile::TTextLineFile(std::string path, std::string label, TLineFileLinks links)
    : path_(std::move(path)), label_(std::move(label)), links_(links) {}

TTextLineFile::~TTextLineFile() {
  Close();
}

// Any earlier stream is closed first, so a failed call leaves the object closed. Reading starts at
// the beginning, and size_ is measured here once; afterwards only Append and Empty adjust it.
TStoreResult TTextLineFile::Open(TLineFileAccess access) {
  Close();
  lastFailure_ = TStoreResult::Success();
  access_ = access;
  const int linkFlag = links_ == lfRefuseLinks ? O_NOFOLLOW : 0;
  int fd = ::open(path_.c_str(), (access == laReadOnly ? O_RDONLY : O_RDWR) | linkFlag | O_CLOEXEC);
  // Only a missing file opened for writing is created here. For reading only, ENOENT stays a
  // failure.
  if (fd < 0 && errno == ENOENT && access == laReadWrite)
    fd = ::open(path_.c_str(), O_RDWR | O_CREAT | linkFlag | O_CLOEXEC, 0666);
  if (fd >= 0) {
    file_ = ::fdopen(fd, access == laReadOnly ? "rb" : "r+b");
    if (!file_) {
      // The descriptor still belongs to this function when fdopen fails, so it is closed here, and
      // errno is kept across that call for the message below.
      const int err = errno;
      ::close(fd);
      errno = err;
    }
  }
  if (!file_) {
    // Building the message may change errno, and OpenReporting looks at errno after a failed call
    // to choose its fallback, so it is put back.
    const int err = errno;
    lastFailure_ = TStoreResult::Failure(err == EACCES ? scReadOnly : scError, ErrnoText());
    errno = err;
    return lastFailure_;
  }
  if (readAhead_) std::setvbuf(file_, nullptr, _IOFBF, kReadAheadBuffer);
  struct stat st {};
  size_ = fstat(fileno(file_), &st) == 0 ? st.st_size : 0;
  readPos_ = 0;
  return TStoreResult::Success();
}

// Goes from creating a missing file, even for reading only, to opening it as asked and then to
// opening it for reading only. A true result therefore does not promise that Append will work:
// after the fallback access_ is laReadOnly.
bool TTextLineFile::OpenReporting(TOpenListener& listener, TLineFileAccess access) {
  auto fail = [&](TOpenStep step) {
    listener.OpenStep({step, label_, lastFailure_.errorText});
    return false;
  };
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) {
    // Without O_TRUNC, a file that another process created since the check above keeps its
    // content.
    const int created = ::open(
        path_.c_str(),
        O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (links_ == lfRefuseLinks ? O_NOFOLLOW : 0),
        0666);
    if (created < 0) {
      lastFailure_ = TStoreResult::Failure(scError, ErrnoText());
      return fail(osCreateFailed);
    }
    ::close(created);
  }
  if (Open(access)) return true;
  // Only refusals of write access lead to the fallback; other errors go straight to osOpenFailed.
  // If the second open fails too, its error is the one reported.
  if (access == laReadWrite && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    listener.OpenStep({osWriteDenied, label_, {}});
    if (Open(laReadOnly)) return true;
  }
  return fail(osOpenFailed);
}

void TTextLineFile::Close() noexcept {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

void TTextLineFile::SetReadAhead(bool on) {
  readAhead_ = on;
  if (file_) {
    // A stream's buffer can only change before its first read: reopen at the same place.
    const long at = std::ftell(file_);
    // Open sets readPos_ back to 0, so the count is saved along with the stream position. When the
    // reopening fails, the file stays closed.
    const std::int64_t pos = readPos_;
    if (Open(access_)) {
      std::fseek(file_, at, SEEK_SET);
      readPos_ = pos;
    }
  }
}

// Lines end at LF, and one CR before it is dropped; a CR elsewhere stays in the text. A last line
// without LF is still returned. False means the end or a read error, and only the error sets
// lastFailure_.
bool TTextLineFile::ReadNext(std::string& line) {
  line.clear();
  if (!file_) return false;
  int c;
  bool any = false;
  while ((c = std::getc(file_)) != EOF) {
    any = true;
    ++readPos_;
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
  if (std::ferror(file_)) {
    lastFailure_ = TStoreResult::Failure(scError, ErrnoText());
    return false;
  }
  if (any && !line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

// Reads the whole line but keeps at most maxBytes of it, so the next call starts at the next line.
// With maxBytes 3, "abcd" gives "abc" and sets droppedText, while "abc" followed by blanks leaves
// it false. getc_unlocked takes no stream lock, so no other thread may use the stream meanwhile.
bool TTextLineFile::ReadNext(std::string& line, std::size_t maxBytes, bool& droppedText) {
  line.clear();
  droppedText = false;
  if (!file_) return false;
  bool any = false;
  int c;
  while ((c = getc_unlocked(file_)) != EOF) {
    any = true;
    ++readPos_;
    if (c == '\n') break;
    if (c == '\r') {
      // CR LF is one line end; a CR alone (the old Macintosh files) is one too.
      const int next = getc_unlocked(file_);
      if (next == '\n') {
        ++readPos_;
      } else if (next != EOF) {
        // The byte belongs to the next line and is not counted in readPos_ until it is read again.
        // "a", CR, "b" thus gives the lines "a" and "b".
        std::ungetc(next, file_);
      }
      break;
    }
    if (line.size() < maxBytes) {
      line.push_back(static_cast<char>(c));
    } else if (c != ' ') {
      droppedText = true;
    }
  }
  if (c == EOF && std::ferror(file_)) {
    lastFailure_ = TStoreResult::Failure(scError, ErrnoText());
    return false;
  }
  return any;
}

void TTextLineFile::Rewind() {
  if (file_) std::rewind(file_);
  readPos_ = 0;
}

// An empty file counts as fully read, which also avoids dividing by zero. 50 bytes of 200 give
// 0.25; the cap covers a file that grew after size_ was measured.
double TTextLineFile::ReadFraction() const {
  if (size_ <= 0) return 1.0;
  const double f = static_cast<double>(readPos_) / static_cast<double>(size_);
  return f > 1.0 ? 1.0 : f;
}

TStoreResult TTextLineFile::Append(std::string_view text) {
  if (!file_) return TStoreResult::Failure(scNotOpen, "the file is not open");
  if (access_ == laReadOnly)
    return TStoreResult::Failure(scReadOnly, "the file is open for reading only");
  const std::string_view clipped = ClipText(text);
  // The seek puts the text at the end wherever reading had got to, and C requires one between
  // reading and writing a stream. Reading does not resume at the old place: call Rewind first. The
  // flush makes a write error show up here rather than at a later call.
  if (std::fseek(file_, 0, SEEK_END) != 0 ||
      std::fwrite(clipped.data(), 1, clipped.size(), file_) != clipped.size() ||
      std::fwrite("\r\n", 1, 2, file_) != 2 || std::fflush(file_) != 0) {
    lastFailure_ = TStoreResult::Failure(scError, ErrnoText());
    return lastFailure_;
  }
  // Counts the text as clipped plus CR LF: "abc" adds 5.
  size_ += static_cast<std::int64_t>(clipped.size() + 2);
  return TStoreResult::Success();
}

TStoreResult TTextLineFile::Empty() {
  if (file_) {
    if (access_ == laReadOnly)
      return TStoreResult::Failure(scReadOnly, "the file is open for reading only");
    // Buffered output has to go out before the cut, or it could be written into the emptied file
    // later.
    std::fflush(file_);
    if (ftruncate(fileno(file_), 0) != 0) {
      lastFailure_ = TStoreResult::Failure(scError, ErrnoText());
      return lastFailure_;
    }
    // ftruncate leaves the file position where it was, so the stream is moved back to the start.
    std::rewind(file_);
  } else {
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (!f) {
      lastFailure_ = TStoreResult::Failure(scError, ErrnoText());
      return lastFailure_;
    }
    std::fclose(f);
  }
  size_ = 0;
  readPos_ = 0;
  return TStoreResult::Success();
}

TStoreResult TTextLineFile::CopyFile(const std::string& from, const std::string& to) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return TStoreResult::Failure(scNotFound, ErrnoText());
  // A link at `to` is replaced itself: the copy is never written through it.
  TFileReplacement out(DefaultFileSystem(), to, rlReplaceLink);
  int error = out.Begin();
  char buf[1 << 16];
  while (error == 0) {
    // A short read is still written in full; only zero bytes end the loop, and ferror then tells a
    // failed read from the end of the source.
    const std::size_t n = std::fread(buf, 1, sizeof buf, in);
    if (n == 0) {
      if (std::ferror(in)) error = EIO;
      break;
    }
    error = out.Write(buf, n);
  }
  std::fclose(in);
  // Reached with error 0 only after the whole source was read and written, so a partial copy is
  // never committed. A failed commit goes to Abandon like any earlier error.
  if (error == 0) error = out.Commit();
  if (error != 0) {
    out.Abandon();
    return TStoreResult::Failure(scError, error > 0 ? std::strerror(error) : "Not a regular file");
  }
  // In place, but perhaps not yet on the disk: a success that says so.
  if (out.MayNotBeOnDisk())
    return {scOk, std::string("may not be on the disk yet: ") + std::strerror(out.FlushError())};
  return TStoreResult::Success();
}

}  // namespace zyn
