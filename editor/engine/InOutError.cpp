// Messages for the system's file errors.
#include "editor/engine/InOutError.h"

#include "common/Translate.h"

#include <cerrno>

namespace zyn {

// Groups the system's errno values into a few translated messages by switch, so that several
// causes share one wording; EInOutError's shorter constructor takes its text from here.
std::string InOutErrorMessage(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
    case ENOTDIR: return Translate("InOutError", "File not found");
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return Translate("InOutError", "File access denied");
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
    case ELOOP: return Translate("InOutError", "Invalid filename");
    case EMFILE:
    case ENFILE: return Translate("InOutError", "Too many open files");
    case ENOSPC:
    // A used-up quota or a file over the size limit also reads as a full disk, even when the disk
    // has room.
    case EDQUOT:
    case EFBIG: return Translate("InOutError", "Disk full");
    default:
      // The number goes in after translation, so one catalogue entry serves every code: 5 gives
      // "I/O error 5" untranslated.
      return FillNumbered(Translate("InOutError", "I/O error %1"), {std::to_string(errorNumber)});
  }
}

}  // namespace zyn
