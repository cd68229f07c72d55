// The type write of the "clear" rule, noted in SCRIPTS beside the scripts it clears. With the
// write-ahead log a transaction over both files commits file by file (SCRIPTS first), so a
// process that dies between the two leaves the scripts cleared and the type as it was; the
// note lets the next open finish the type write, so that a script never loses its type while
// that type keeps its name.
#pragma once
#include "scripts/store/Records.h"
#include "scripts/store/Sqlite.h"

namespace zyn {

enum TTypeWrite : unsigned char { twChange, twDelete };

// Notes, inside the caller's transaction over both files, that the type rec.Id of version
// rec.Version becomes rec's type and extension (twChange) or goes (twDelete). Returns an
// SQLite code.
int NotePendingTypeWrite(TSqliteDb& db, const TTypesRecord& rec, TTypeWrite write);
// Takes the note of rec away in a transaction of its own, once the whole write has committed.
int ForgetPendingTypeWrite(TSqliteDb& db, const TTypesRecord& rec);
// Finishes every noted type write whose type is still of the noted version, then takes the
// notes away: the types first, in a transaction of their own, so that a note goes only once its
// write has reached TYPES. Returns an SQLite code.
int FinishPendingTypeWrites(TSqliteDb& db);

}  // namespace zyn
