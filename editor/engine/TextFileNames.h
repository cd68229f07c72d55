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

// name without one trailing full stop when it is at least two characters long and ends in
// one ("NOTES." becomes "NOTES"), the habit of systems where the two name one file. Here they
// are two names, so a name whose file exists with the full stop keeps it.
[[nodiscard]] std::string WithoutTrailingStop(TFileSystem& fs, std::string_view name);

// True when the names are equal, or equal but for ASCII letter case and both stand for one
// existing file (a file system that ignores case, or two links to one file).
[[nodiscard]] bool SameFileName(TFileSystem& fs, std::string_view a, std::string_view b);

}  // namespace zyn
