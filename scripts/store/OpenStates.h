// The opening of one record file as a machine of states: each state is one step that looks at
// what the last look at the file found and names the step that comes next. Most steps either
// mend something and go back to stOpenProbe to look at the file anew, end the open, or hand
// on to the next step; a debug build checks that every move is one of those below.
#pragma once
#include <cstdint>

namespace zyn {

enum TOpenState : std::uint8_t {
  stCheckFolder,     // the folder and the places of the file and its journals, before any open
  stOpenProbe,       // open the file on a connection of its own (a missing one is created
                     // empty) and look at its layout
  stReadCutShort,    // a file shorter than its header says: read as it stands, salvage offered
  stNoDatabase,      // a file that holds no database: set aside for a new one only when asked
  stRetryLock,       // a lock held through the whole wait: wait once more
  stStampHeader,     // a copy of ours that lost the header's marks gets them back
  stCreateSchema,    // an empty file gets the tables and keys
  stRebuildKeys,     // damaged keys are rebuilt; a file damaged beyond them is read only
  stConvertLayout,   // a file of an earlier layout is converted
  stReadNewer,       // a newer version's file is read, never changed
  stRefuseFile,      // a foreign file, or an empty one that cannot be written, is not opened
  stAskWriteAccess,  // no write access: read only; any other failure ends the open
  stCheckWhole,      // after a run that did not end cleanly: pages, keys and text index checked
  stNoteOtherTools,  // records other tools wrote get their key columns and checksums
  stOpened,          // the file is open (final)
  stFailed,          // the open failed, and the user has been told (final)
};

// Whether the opening may go from one state to the other.
[[nodiscard]] bool OpenTransitionAllowed(TOpenState from, TOpenState to) noexcept;

}  // namespace zyn
