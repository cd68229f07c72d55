// Super-journal files ("SCRIPTS.sqlite-mj...") that a commit over both record files leaves
// behind when its process dies at the wrong moment, and the rule for removing them.
#pragma once
#include <string>
#include <vector>

namespace zyn {

// Whether a rollback journal's header was zeroed (or the file is empty): SQLite never plays such a
// journal back, so it neither needs the super journal it names nor anything else.
[[nodiscard]] bool JournalHeaderZeroed(const std::string& journalPath);

// Removes the rollback journal ("<name>-journal") of each given database file in directory when
// it is a file of its own whose header was zeroed: what a process killed at the end of a commit
// leaves. Call it only while holding a write lock on every one of those databases, so that no
// journal is being written. Returns how many it removed.
int RemoveZeroedJournals(const std::string& directory,
                         const std::vector<std::string>& databaseFiles);

// The super journal that a rollback journal names in its trailer, or "" when it names none.
[[nodiscard]] std::string SuperJournalOf(const std::string& journalPath);

// Removes each super journal of the given database files (their names plus "-mj...") in
// directory that no journal it lists still needs: a listed journal that exists, names it and
// has a header left keeps it, as SQLite's own rollback decides. Call it only while holding a write lock on every
// database a commit could span (so that no commit is under way) and after their hot journals
// were rolled back. Returns how many it removed.
int RemoveDeadSuperJournals(const std::string& directory,
                            const std::vector<std::string>& databaseFiles);

}  // namespace zyn
