// Names around a text file: the backup's name, the trailing full stop rule, and when two
// names stand for the same file.
#pragma once

#include <string>
#include <string_view>

namespace zyn {

class TFileSystem;

// name with its extension replaced by a full stop and ext. The extension is the part from the
// last full stop of the last path component ("/" separates folders); a name without one, or
// whose only full stop starts it (a hidden file such as ".profile"), gets ".ext" appended:
// "text/notes.txt" gives "text/notes.BAK", "text.d/README" gives "text.d/README.BAK".
[[nodiscard]] std::string BackupFileName(std::string_view name, std::string_view ext);

// What follows the last "/" of path (all of it when it has none).
[[nodiscard]] std::string LastPathComponent(std::string_view path);

// The attribute a backup carries that names the file it is the backup of (the file's last
// path component), so that a backup shared by a stem can tell whose it is.
inline constexpr const char* BackupOwnerAttribute = "user.zyn.backup-of";

// Where the backup of file name (the file really written, not a link to it) goes, so that a
// backup never takes the place of another file's backup. The first of these that is free or
// holds this file's own backup: the name with its extension replaced (BackupFileName:
// "notes.txt" gives "notes.BAK"), then the whole name with ext added ("notes.txt.BAK"). A
// backup is this file's own when its attribute names this file; a backup without the
// attribute (made where the file system keeps none, or by an older editor) is taken for this
// file's own only when no other file of the folder could have made it. Name is empty when
// the file needs no backup (its own extension is ext) and when Blocked, none being free.
struct TBackupChoice {
  std::string Name;
  bool Blocked = false;
};
[[nodiscard]] TBackupChoice ChooseBackupName(TFileSystem& fs, const std::string& name,
                                             std::string_view ext);

// name without one trailing full stop when it is at least two characters long and ends in
// one ("NOTES." becomes "NOTES"), the habit of systems where the two name one file. Here they
// are two names, so a name whose file exists with the full stop keeps it.
[[nodiscard]] std::string WithoutTrailingStop(TFileSystem& fs, std::string_view name);

// True when the names are equal, or equal but for ASCII letter case and both stand for one
// existing file (a file system that ignores case, or two links to one file).
[[nodiscard]] bool SameFileName(TFileSystem& fs, std::string_view a, std::string_view b);

}  // namespace zyn
