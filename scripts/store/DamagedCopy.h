// A damaged record file is kept as it was found before anything repairs it or takes its place:
// a byte copy (or the file itself, moved) beside it, named SCRIPTS.sqlite.damaged-<stamp>.
#pragma once
#include <string>

namespace zyn {

// Copies the file to a new name beside it that no file has yet, with what its write-ahead log
// holds moved into the copy (the copy is one file, with no log beside it, unless the engine
// cannot read the copy's header); the copy gets the file's permissions. The caller keeps
// writers out of the file meanwhile. Returns the copy's path, or an empty
// string with the reason in errorText (and no copy left behind).
[[nodiscard]] std::string KeepDamagedCopy(const std::string& path, std::string& errorText);

// Moves the file (a file that holds no database, or one a salvaged library replaces) to such
// a name, with its journal, or its log and the log's shared memory, when it has them. Returns the new path, or an empty string
// with the reason in errorText (and the file where it was).
[[nodiscard]] std::string SetDamagedFileAside(const std::string& path, std::string& errorText);

}  // namespace zyn
