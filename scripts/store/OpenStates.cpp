// The moves the opening of a file may make.
#include "scripts/store/OpenStates.h"

namespace zyn {

namespace {

constexpr unsigned Bit(TOpenState s) {
  return 1u << s;
}

// The states each state may hand on to, besides looking at the file anew.
constexpr unsigned kNext[] = {
    /* stCheckFolder */ Bit(stFailed),
    /* stOpenProbe */ Bit(stReadCutShort) | Bit(stFailed),
    /* stReadCutShort */ Bit(stNoDatabase),
    /* stNoDatabase */ Bit(stRetryLock) | Bit(stFailed),
    /* stRetryLock */ Bit(stStampHeader),
    /* stStampHeader */ Bit(stCreateSchema),
    /* stCreateSchema */ Bit(stRebuildKeys) | Bit(stFailed),
    /* stRebuildKeys */ Bit(stConvertLayout) | Bit(stFailed),
    /* stConvertLayout */ Bit(stReadNewer) | Bit(stFailed),
    /* stReadNewer */ Bit(stRefuseFile),
    /* stRefuseFile */ Bit(stAskWriteAccess) | Bit(stFailed),
    /* stAskWriteAccess */ Bit(stCheckWhole) | Bit(stFailed),
    /* stCheckWhole */ Bit(stNoteOtherTools) | Bit(stFailed),
    /* stNoteOtherTools */ Bit(stOpened) | Bit(stFailed),
    /* stOpened */ 0,
    /* stFailed */ 0,
};
static_assert(sizeof(kNext) / sizeof(kNext[0]) == stFailed + 1, "a row for every state");

// The states that only refuse, or finish, never go back to look at the file anew.
constexpr unsigned kNeverLookAgain =
    Bit(stRefuseFile) | Bit(stNoteOtherTools) | Bit(stOpened) | Bit(stFailed);

}  // namespace

bool OpenTransitionAllowed(TOpenState from, TOpenState to) noexcept {
  if (from > stFailed || to > stFailed) return false;
  if (to == stOpenProbe) return (kNeverLookAgain & Bit(from)) == 0;
  return (kNext[from] & Bit(to)) != 0;
}

}  // namespace zyn
