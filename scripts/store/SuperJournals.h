// Super-journal files ("SCRIPTS.sqlite-mj...") that a commit over both record files leaves
// behind when its process dies at the wrong moment, and the rule for removing them.
#pragma once
#include <string>
#include <vector>

namespace zyn {

// The super journal that a rollback journal names in its trailer, or "" when it names none.
[[nodiscard]] std::string SuperJournalOf(const std::string& journalPath);

// Removes each super journal of the given database files (their names plus "-mj...") in
// directory that no journal it lists still needs: a listed journal that exists and names it
// keeps it, as SQLite's own rollback decides. Call it only while holding a write lock on every
// database a commit could span (so that no commit is under way) and after their hot journals
// were rolled back. Returns how many it removed.
int RemoveDeadSuperJournals(const std::string& directory,
                            const std::vector<std::string>& databaseFiles);

}  // namespace zyn
