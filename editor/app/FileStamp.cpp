// What a file on disk looks like now.
#include "editor/app/FileStamp.h"

#include <sys/stat.h>

namespace zyn {

// Takes the identity, size and modification time of a file in one stat call, for comparison with a
// later stamp; an empty path or a failed stat leaves the default stamp, so two such stamps compare
// equal.
TFileStamp TFileStamp::Of(const std::string& path) {
  TFileStamp stamp;
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return stamp;
  stamp.Exists = true;
  stamp.Device = static_cast<std::uint64_t>(st.st_dev);
  stamp.Inode = static_cast<std::uint64_t>(st.st_ino);
  stamp.Size = static_cast<std::int64_t>(st.st_size);
  // Widened before multiplying, so the product is 64-bit: 2 s and 5 ns give 2000000005.
  stamp.ModifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 +
                     static_cast<std::int64_t>(st.st_mtim.tv_nsec);
  return stamp;
}

}  // namespace zyn
