// Backup names, the trailing full stop and name comparison.
#include "editor/engine/TextFileNames.h"

#include "common/Ascii.h"
#include "common/FileSystem.h"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

namespace zyn {

// With "bak" as ext, "dir/x.txt" gives "dir/x.bak". A dot counts only after the first character of
// the last component, so ".profile" gives ".profile.bak" and "a.b/c" gives "a.b/c.bak".
std::string BackupFileName(std::string_view name, std::string_view ext) {
  const std::size_t slash = name.rfind('/');
  const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = name.rfind('.');
  const bool hasExtension = dot != std::string_view::npos && dot > start;
  std::string out(hasExtension ? name.substr(0, dot) : name);
  out += '.';
  out += ext;
  return out;
}

std::string LastPathComponent(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

namespace {

// The names a file's backup may take, in the order they are tried.
std::vector<std::string> BackupCandidates(const std::string& name, std::string_view ext) {
  std::vector<std::string> names{BackupFileName(name, ext)};
  std::string whole = name + "." + std::string(ext);
  // "x.txt" can take "x.bak" or "x.txt.bak"; a name without an extension gives the same name
  // twice, so it is listed once.
  if (whole != names.front()) names.push_back(std::move(whole));
  return names;
}

// True when a file of the folder other than the one backed up could have backup as its own.
bool AnotherFileMayOwn(TFileSystem& fs, const std::string& folder, const std::string& fileLeaf,
                       const std::string& backupLeaf, std::string_view ext) {
  std::vector<std::string> names;
  // A folder that cannot be listed counts as a conflict, so a backup that may belong to another
  // file is not chosen.
  if (fs.ListFolder(folder.empty() ? "." : folder, names) != 0) return true;
  for (const std::string& other : names) {
    if (other == fileLeaf || other == backupLeaf) continue;
    // With "x.txt" being saved and "x.c" beside it, "x.bak" could belong to either, so the answer
    // is true.
    for (const std::string& candidate : BackupCandidates(other, ext))
      if (candidate == backupLeaf) return true;
  }
  return false;
}

}  // namespace

TBackupChoice ChooseBackupName(TFileSystem& fs, const std::string& name, std::string_view ext) {
  const std::string leaf = LastPathComponent(name);
  const std::string folder = name.substr(0, name.size() - leaf.size());
  const std::vector<std::string> candidates = BackupCandidates(name, ext);
  // A file such as "x.bak" would be its own backup, so no name is returned, and without the flag
  // set on the last line.
  if (candidates.front() == name) return {};
  for (const std::string& candidate : candidates) {
    struct stat info {};
    const int error = fs.LinkStat(candidate, info);
    if (error == ENOENT) return {candidate};
    // LinkStat describes a link itself, so a symbolic link is passed over here like a folder.
    if (error != 0 || !S_ISREG(info.st_mode)) continue;
    std::string owner;
    const int markError = fs.ReadAttribute(candidate, BackupOwnerAttribute, owner);
    // An owner attribute settles the matter by itself. Only where it is absent or unsupported does
    // the folder scan decide; any other error rejects the candidate.
    if (markError == 0
            ? owner == leaf
            : (markError == ENODATA || markError == ENOTSUP) &&
                  !AnotherFileMayOwn(fs, folder, leaf, LastPathComponent(candidate), ext))
      return {candidate};
  }
  return {{}, true};
}

std::string WithoutTrailingStop(TFileSystem& fs, std::string_view name) {
  std::string out(name);
  // The size test keeps "." whole.
  if (out.size() < 2 || out.back() != '.') return out;
  struct stat info {};
  // A file that really has the stop in its name keeps it. Otherwise one stop goes: "notes."
  // becomes "notes".
  if (fs.LinkStat(out, info) == 0) return out;
  out.pop_back();
  return out;
}

// Names that differ only in ASCII case are the same when both lead to one inode, as on a file
// system that ignores case. Hard links with otherwise different names count as different, and so
// does a pair where either Stat fails.
bool SameFileName(TFileSystem& fs, std::string_view a, std::string_view b) {
  if (a == b) return true;
  if (!EqualsIgnoringAsciiCase(a, b)) return false;
  struct stat infoA {};
  struct stat infoB {};
  return fs.Stat(std::string(a), infoA) == 0 && fs.Stat(std::string(b), infoB) == 0 &&
         infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

}  // namespace zyn
