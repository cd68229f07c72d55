// Messages for the system's file errors.
#include "editor/engine/InOutError.h"

#include <cerrno>

namespace zyn {

std::string InOutErrorMessage(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
    // ENOTDIR means a folder part of the path is not a directory, so no file can lie there.
    case ENOTDIR: return "File not found";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return "File access denied";
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
    case ELOOP: return "Invalid filename";
    case EMFILE:
    case ENFILE: return "Too many open files";
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "Disk full";
    // Takes every number not listed, 0 included: EIO, which is 5 on Linux, gives "I/O error 5".
    default: return "I/O error " + std::to_string(errorNumber);
  }
}

}  // namespace zyn
