// The temporary file, backup, rename and folder flush of a file replaced whole.
#include "common/FileReplacement.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <random>
#include <vector>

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

// True for a name SiblingName gives (whatever the stem).
bool IsSiblingName(const std::string& leaf) {
  constexpr std::size_t TagSize = 8;
  if (leaf.size() < TagSize + 4 || leaf.front() != '.' || leaf.back() != '~') return false;
  const std::size_t dot = leaf.size() - TagSize - 2;
  if (leaf[dot] != '.') return false;
  for (std::size_t k = dot + 1; k < leaf.size() - 1; ++k)
    if (!std::isdigit(static_cast<unsigned char>(leaf[k])) &&
        !std::islower(static_cast<unsigned char>(leaf[k])))
      return false;
  return true;
}

}  // namespace

TFileReplacement::TFileReplacement(TFileSystem& fs, std::string name, TReplaceLinkRule links)
    : fs_(fs), name_(std::move(name)), links_(links) {}

TFileReplacement::~TFileReplacement() {
  Abandon();
}

int TFileReplacement::Begin() {
  Abandon();
  committed_ = backupMade_ = backupFailed_ = false;
  flushError_ = backupError_ = 0;
  keptCopy_.clear();
  if (const int error = ResolveTarget(); error != 0) return Fail(error);
  folder_ = FolderPrefix(target_);
  if (folder_.empty()) folder_ = ".";
  // A link that is itself replaced counts as no file: nothing of its target is looked at.
  const bool replacesLink = existed_ && S_ISLNK(info_.st_mode);
  if (existed_ && !replacesLink) {
    if (S_ISDIR(info_.st_mode)) return Fail(EISDIR);
    if (!S_ISREG(info_.st_mode)) return Fail(NotRegularFileError);
    // The rename below would replace a file that may not be written; refuse as writing would.
    if (const int error = fs_.ProbeWrite(target_); error != 0) return Fail(error);
  }
  if (replacesLink) existed_ = false;
  // A new file gets the usual permissions; the copy of an existing one stays private until it
  // has that file's own.
  if (const int error = CreateTemporary(existed_ ? S_IRUSR | S_IWUSR : 0666); error != 0)
    return Fail(error);
  if (existed_) {
    if (info_.st_uid != ::geteuid() || info_.st_gid != ::getegid())
      (void)fs_.SetOwner(fd_, info_.st_uid, info_.st_gid);
    if (const int error = fs_.SetMode(fd_, info_.st_mode & 07777); error != 0) return Fail(error);
  }
  return 0;
}

int TFileReplacement::ResolveTarget() {
  target_ = name_;
  for (int hop = 0; hop <= MaxLinkHops; ++hop) {
    const int error = fs_.LinkStat(target_, info_);
    if (error == ENOENT) {
      existed_ = false;
      return 0;
    }
    if (error != 0) return error;
    existed_ = true;
    if (!S_ISLNK(info_.st_mode) || links_ == rlReplaceLink) return 0;
    std::string link;
    if (const int readError = fs_.ReadLink(target_, link); readError != 0) return readError;
    target_ = !link.empty() && link.front() == '/' ? link : FolderPrefix(target_) + link;
  }
  return ELOOP;
}

int TFileReplacement::CreateTemporary(mode_t mode) {
  int error = fs_.CreateUnnamed(folder_, mode, fd_);
  if (error == 0) {
    unnamed_ = true;
    return 0;
  }
  unnamed_ = false;
  if (error != EOPNOTSUPP) return error;
  error = EEXIST;
  for (int tries = 0; tries < MaxNameTries && error == EEXIST; ++tries) {
    tempPath_ = SiblingName(target_);
    error = fs_.CreateNew(tempPath_, mode, fd_);
  }
  if (error != 0) tempPath_.clear();
  return error;
}

// The unnamed temporary file gets the name the rename takes it from.
int TFileReplacement::NameTemporary() {
  int error = EEXIST;
  for (int tries = 0; tries < MaxNameTries && error == EEXIST; ++tries) {
    tempPath_ = SiblingName(target_);
    error = fs_.NameUnnamed(fd_, tempPath_);
  }
  if (error != 0) tempPath_.clear();
  return error;
}

void TFileReplacement::Abandon() noexcept {
  if (fd_ >= 0) (void)fs_.Close(fd_);
  fd_ = -1;
  if (!committed_ && !tempPath_.empty()) (void)fs_.Remove(tempPath_);
  tempPath_.clear();
}

int TFileReplacement::Fail(int error) noexcept {
  Abandon();
  return error;
}

int TFileReplacement::Write(const char* data, std::size_t size) {
  if (fd_ < 0) return EBADF;
  if (const int error = fs_.Write(fd_, data, size); error != 0) return Fail(error);
  return 0;
}

int TFileReplacement::Commit(const std::string& backupName) {
  if (fd_ < 0) return EBADF;
  if (const int error = fs_.Sync(fd_); error != 0) return Fail(error);
  if (HasOtherNames(backupName)) return CommitInPlace(backupName);
  // An unnamed file gets its name only now, just before the rename.
  if (unnamed_) {
    if (const int error = NameTemporary(); error != 0) return Fail(error);
  }
  const int fd = fd_;
  fd_ = -1;
  if (const int error = fs_.Close(fd); error != 0) return Fail(error);
  bool backup = existed_ && !backupName.empty() && backupName != target_;
  if (backup) {
    if (const int error = BackupIsTheFile(backupName, backup); error != 0) return Fail(error);
  }
  // The new version and the old one swap names in one step; the old one then takes the
  // backup's name. So the backup is always older than the file, and the file is never
  // missing.
  if (backup) {
    const int error = fs_.Exchange(tempPath_, target_);
    if (error == 0) {
      committed_ = true;
      PlaceBackup(tempPath_, backupName);
      tempPath_.clear();
      flushError_ = SyncFolder();
      return 0;
    }
    // A file removed meanwhile has nothing to swap with; the other way finds that out too.
    if (error != EINVAL && error != ENOENT) return Fail(error);
  }
  // Where names cannot be swapped, the old version gets its second name before the file
  // changes, so that a backup that cannot be made stops the commit with the file untouched,
  // and takes the backup's name once the new version is in place.
  std::string backupTemp;
  if (backup) {
    if (const int error = PrepareBackup(backupName, backupTemp); error != 0) return Fail(error);
  }
  if (const int error = fs_.Rename(tempPath_, target_); error != 0) {
    if (!backupTemp.empty()) (void)fs_.Remove(backupTemp);
    return Fail(error);
  }
  committed_ = true;
  tempPath_.clear();
  if (backup) PlaceBackup(backupTemp, backupName);
  flushError_ = SyncFolder();
  return 0;
}

int TFileReplacement::BackupIsTheFile(const std::string& backupName, bool& backup) {
  struct stat old {};
  if (fs_.Stat(backupName, old) != 0 || old.st_dev != info_.st_dev || old.st_ino != info_.st_ino)
    return 0;
  // A second link to the file (left by an interrupted save of another program) keeps the old
  // version once the new one takes the file's name; one entry under both names (a folder
  // that ignores letter case) can keep nothing.
  if (info_.st_nlink < 2) {
    backupFailed_ = true;
    return EEXIST;
  }
  backup = false;
  backupMade_ = true;
  return 0;
}

void TFileReplacement::PlaceBackup(const std::string& from, const std::string& backupName) {
  backupError_ = fs_.Rename(from, backupName);
  if (backupError_ != 0) (void)fs_.Remove(from);
  backupMade_ = backupError_ == 0;
}

// The old version is linked (or, where links are refused, copied) under a temporary name
// beside the backup, from which one rename replaces an older backup; no backup stands half
// written.
int TFileReplacement::PrepareBackup(const std::string& backupName, std::string& temp) {
  int error = EEXIST;
  for (int tries = 0; tries < MaxNameTries && error == EEXIST; ++tries) {
    temp = SiblingName(backupName);
    error = fs_.Link(target_, temp);
  }
  if (error != 0 && error != EEXIST) error = CopyTo(temp);
  if (error != 0) {
    temp.clear();
    backupFailed_ = true;
  }
  return error;
}

int TFileReplacement::CopyTo(const std::string& path) {
  int in = -1;
  if (const int error = fs_.OpenRead(target_, in); error != 0) return error;
  int out = -1;
  if (const int error = fs_.CreateNew(path, S_IRUSR | S_IWUSR, out); error != 0) {
    (void)fs_.Close(in);
    return error;
  }
  int error = fs_.SetMode(out, info_.st_mode & 07777);
  if (error == 0) error = CopyOver(in, out);
  if (const int closeError = fs_.Close(out); error == 0) error = closeError;
  (void)fs_.Close(in);
  if (error != 0) (void)fs_.Remove(path);
  return error;
}

bool TFileReplacement::HasOtherNames(const std::string& backupName) {
  if (!existed_ || links_ != rlFollowLink || info_.st_nlink < 2) return false;
  nlink_t others = info_.st_nlink - 1;
  // A backup name that is one of the links takes the old version anyway.
  struct stat old {};
  if (!backupName.empty() && backupName != target_ && fs_.Stat(backupName, old) == 0 &&
      old.st_dev == info_.st_dev && old.st_ino == info_.st_ino)
    --others;
  if (others > 0) others -= RemoveLeftLinks();
  return others > 0;
}

nlink_t TFileReplacement::RemoveLeftLinks() {
  std::vector<std::string> names;
  if (fs_.ListFolder(folder_, names) != 0) return 0;
  nlink_t removed = 0;
  for (const std::string& leaf : names) {
    if (!IsSiblingName(leaf)) continue;
    const std::string path = FolderPrefix(target_) + leaf;
    struct stat other {};
    if (fs_.LinkStat(path, other) == 0 && other.st_dev == info_.st_dev &&
        other.st_ino == info_.st_ino && fs_.Remove(path) == 0)
      ++removed;
  }
  return removed;
}

int TFileReplacement::CommitInPlace(const std::string& backupName) {
  const bool backup = !backupName.empty() && backupName != target_;
  // The file is opened before anything changes, and must still be the one looked at when the
  // replacement began.
  int out = -1;
  if (const int error = fs_.OpenWrite(target_, out); error != 0) return Fail(error);
  struct stat now {};
  int error = fs_.FileStat(out, now);
  if (error == 0 && (now.st_dev != info_.st_dev || now.st_ino != info_.st_ino)) error = ESTALE;
  // The old version is kept whole, under its own name, before a byte of the file changes.
  std::string keep;
  if (error == 0) {
    error = CopyOldVersion(backup ? backupName : target_, keep);
    if (error != 0) backupFailed_ = backup;
  }
  if (error == 0 && backup) {
    error = fs_.Rename(keep, backupName);
    if (error != 0) {
      (void)fs_.Remove(keep);
      backupFailed_ = true;
    } else {
      keep = backupName;
      backupMade_ = true;
    }
  }
  // The copy's name lasts before the file is written over; the folder's flush is told below.
  if (error == 0) (void)SyncFolder();
  struct stat written {};
  if (error == 0) error = fs_.FileStat(fd_, written);
  if (error == 0) {
    error = fs_.Reserve(out, written.st_size);
    if (error == EOPNOTSUPP) error = 0;
  }
  // Up to here the file is untouched.
  const bool touched = error == 0;
  if (error == 0) error = CopyOver(fd_, out);
  if (const int closeError = fs_.Close(out); error == 0) error = closeError;
  if (error != 0) {
    if (touched && RestoreFrom(keep) != 0) keptCopy_ = keep;
    if (!backup && keptCopy_.empty() && !keep.empty()) (void)fs_.Remove(keep);
    return Fail(error);
  }
  Abandon();
  committed_ = true;
  if (!backup) (void)fs_.Remove(keep);
  flushError_ = SyncFolder();
  return 0;
}

int TFileReplacement::CopyOldVersion(const std::string& keepFor, std::string& keep) {
  int error = EEXIST;
  for (int tries = 0; tries < MaxNameTries && error == EEXIST; ++tries) {
    keep = SiblingName(keepFor);
    error = CopyTo(keep);
  }
  if (error != 0) keep.clear();
  return error;
}

int TFileReplacement::CopyOver(int from, int to) {
  if (const int error = fs_.Rewind(from); error != 0) return error;
  std::string buffer(1 << 16, '\0');
  off_t length = 0;
  for (std::size_t got = 1; got > 0;) {
    if (const int error = fs_.Read(from, buffer.data(), buffer.size(), got); error != 0)
      return error;
    if (const int error = fs_.Write(to, buffer.data(), got); error != 0) return error;
    length += static_cast<off_t>(got);
  }
  if (const int error = fs_.Truncate(to, length); error != 0) return error;
  return fs_.Sync(to);
}

int TFileReplacement::RestoreFrom(const std::string& keep) {
  int in = -1;
  if (const int error = fs_.OpenRead(keep, in); error != 0) return error;
  int out = -1;
  int error = fs_.OpenWrite(target_, out);
  if (error == 0) {
    error = CopyOver(in, out);
    if (const int closeError = fs_.Close(out); error == 0) error = closeError;
  }
  (void)fs_.Close(in);
  return error;
}

// The renames are only lasting once the folder itself is on the disk.
int TFileReplacement::SyncFolder() {
  int fd = -1;
  if (const int error = fs_.OpenDirectory(folder_, fd); error != 0) return error;
  const int error = fs_.Sync(fd);
  (void)fs_.Close(fd);
  // Some file systems cannot flush a folder at all and say so: there is nothing to wait for.
  return error == EINVAL || error == ENOTSUP ? 0 : error;
}

}  // namespace zyn
