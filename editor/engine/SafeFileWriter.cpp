// The temporary file, backup, rename and folder flush of a safe save.
#include "editor/engine/SafeFileWriter.h"

#include "editor/engine/InOutError.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>

namespace zyn {

namespace {

// Symbolic links followed before giving up, as the system itself does.
constexpr int MaxLinkHops = 40;
constexpr int MaxNameTries = 100;
// Long enough for every name a folder can hold, short enough to leave room for the suffix.
constexpr std::size_t MaxTempStem = 200;

// The folder part of a path with its slash ("" for a bare name).
std::string FolderPrefix(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A name beside path that no other file has yet, hidden as the folder's temporary files are.
std::string SiblingName(const std::string& path) {
  static std::mt19937_64 random(
      std::random_device{}() ^ static_cast<std::uint64_t>(::getpid()) << 32 ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  const std::string prefix = FolderPrefix(path);
  std::string stem = path.substr(prefix.size());
  if (stem.size() > MaxTempStem) stem.resize(MaxTempStem);
  static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::uint64_t r = random() ^ static_cast<std::uint64_t>(::getpid());
  std::string tag;
  for (int k = 0; k < 8; ++k, r /= 36) tag += digits[r % 36];
  return prefix + "." + stem + "." + tag + "~";
}

}  // namespace

TSafeFileWriter::TSafeFileWriter(TFileSystem& fs, const std::string& name) : fs_(fs), name_(name) {
  ResolveTarget();
  folder_ = FolderPrefix(target_);
  if (folder_.empty()) folder_ = ".";
  if (existed_) {
    if (S_ISDIR(info_.st_mode)) Fail(EISDIR);
    if (!S_ISREG(info_.st_mode)) throw EInOutError("Not a regular file", 0, name_);
    // The rename below would replace a file that may not be written; refuse as writing would.
    if (const int error = fs_.ProbeWrite(target_); error != 0) Fail(error);
  }
  // A new file gets the usual permissions; the copy of an existing one stays private until it
  // has that file's own.
  CreateTemporary(existed_ ? S_IRUSR | S_IWUSR : 0666);
  if (existed_) {
    if (info_.st_uid != ::geteuid() || info_.st_gid != ::getegid())
      (void)fs_.SetOwner(fd_, info_.st_uid, info_.st_gid);
    if (const int modeError = fs_.SetMode(fd_, info_.st_mode & 07777); modeError != 0) {
      Abandon();  // no destructor runs for an object whose construction fails
      Fail(modeError);
    }
  }
}

void TSafeFileWriter::CreateTemporary(mode_t mode) {
  int error = fs_.CreateUnnamed(folder_, mode, fd_);
  if (error == 0) {
    unnamed_ = true;
    return;
  }
  if (error != EOPNOTSUPP) Fail(error);
  error = EEXIST;
  for (int tries = 0; tries < MaxNameTries && error == EEXIST; ++tries) {
    tempPath_ = SiblingName(target_);
    error = fs_.CreateNew(tempPath_, mode, fd_);
  }
  if (error != 0) {
    tempPath_.clear();
    Fail(error);
  }
}

// The unnamed temporary file gets the name the rename takes it from.
void TSafeFileWriter::NameTemporary() {
  int error = EEXIST;
  for (int tries = 0; tries < MaxNameTries && error == EEXIST; ++tries) {
    tempPath_ = SiblingName(target_);
    error = fs_.NameUnnamed(fd_, tempPath_);
  }
  if (error != 0) {
    tempPath_.clear();
    Fail(error);
  }
}

TSafeFileWriter::~TSafeFileWriter() {
  Abandon();
}

void TSafeFileWriter::Abandon() noexcept {
  if (fd_ >= 0) (void)fs_.Close(fd_);
  fd_ = -1;
  if (!committed_ && !tempPath_.empty()) (void)fs_.Remove(tempPath_);
  tempPath_.clear();
}

void TSafeFileWriter::ResolveTarget() {
  target_ = name_;
  for (int hop = 0; hop <= MaxLinkHops; ++hop) {
    const int error = fs_.LinkStat(target_, info_);
    if (error == ENOENT) {
      existed_ = false;
      return;
    }
    if (error != 0) Fail(error);
    if (!S_ISLNK(info_.st_mode)) {
      existed_ = true;
      return;
    }
    std::string link;
    if (const int readError = fs_.ReadLink(target_, link); readError != 0) Fail(readError);
    target_ = !link.empty() && link.front() == '/' ? link : FolderPrefix(target_) + link;
  }
  Fail(ELOOP);
}

void TSafeFileWriter::Write(const char* data, std::size_t size) {
  if (const int error = fs_.Write(fd_, data, size); error != 0) Fail(error);
}

void TSafeFileWriter::Commit(const std::string& backupName) {
  if (const int error = fs_.Sync(fd_); error != 0) Fail(error);
  const bool backup = existed_ && !backupName.empty() && backupName != target_;
  // An unnamed file must stay open until it is named; the backup comes first then, so that
  // the name stands only for the moment before the rename.
  if (unnamed_) {
    if (backup) backupMade_ = MakeBackup(backupName);
    NameTemporary();
  }
  const int fd = fd_;
  fd_ = -1;
  if (const int error = fs_.Close(fd); error != 0) Fail(error);
  if (backup && !unnamed_) backupMade_ = MakeBackup(backupName);
  if (const int error = fs_.Rename(tempPath_, target_); error != 0) Fail(error);
  committed_ = true;
  SyncFolder();
}

// The old version is linked (or, where links are refused, copied) under a temporary name and
// then renamed over the backup name, so that an older backup is replaced in one step and
// never stands half written.
bool TSafeFileWriter::MakeBackup(const std::string& backupName) {
  struct stat old {};
  if (fs_.Stat(backupName, old) == 0 && old.st_dev == info_.st_dev && old.st_ino == info_.st_ino)
    return false;  // the backup name is the file itself (a folder that ignores letter case)
  std::string temp;
  int error = EEXIST;
  for (int tries = 0; tries < MaxNameTries && error == EEXIST; ++tries) {
    temp = SiblingName(backupName);
    error = fs_.Link(target_, temp);
  }
  if (error != 0 && (error == EEXIST || !CopyTo(temp))) return false;
  if (fs_.Rename(temp, backupName) != 0) {
    (void)fs_.Remove(temp);
    return false;
  }
  return true;
}

bool TSafeFileWriter::CopyTo(const std::string& path) {
  int in = -1;
  if (fs_.OpenRead(target_, in) != 0) return false;
  int out = -1;
  if (fs_.CreateNew(path, S_IRUSR | S_IWUSR, out) != 0) {
    (void)fs_.Close(in);
    return false;
  }
  std::string buffer(1 << 16, '\0');
  bool ok = fs_.SetMode(out, info_.st_mode & 07777) == 0;
  for (std::size_t got = 1; ok && got > 0;) {
    ok = fs_.Read(in, buffer.data(), buffer.size(), got) == 0 &&
         fs_.Write(out, buffer.data(), got) == 0;
  }
  ok = ok && fs_.Sync(out) == 0;
  ok = fs_.Close(out) == 0 && ok;
  (void)fs_.Close(in);
  if (!ok) (void)fs_.Remove(path);
  return ok;
}

// The renames are only lasting once the folder itself is on the disk.
void TSafeFileWriter::SyncFolder() {
  int fd = -1;
  // A folder that may be written but not read cannot be opened to flush; nothing to do then.
  if (fs_.OpenDirectory(folder_, fd) != 0) return;
  const int error = fs_.Sync(fd);
  (void)fs_.Close(fd);
  // Some file systems cannot flush a folder at all and say so.
  if (error != 0 && error != EINVAL && error != ENOTSUP) Fail(error);
}

void TSafeFileWriter::Fail(int error) const {
  throw EInOutError(error, name_);
}

}  // namespace zyn
