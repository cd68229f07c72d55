// What a file on disk looked like when the editor last read or wrote it, so that a change
// by another program since then is noticed before it is overwritten.
#pragma once

#include <cstdint>
#include <string>

namespace zyn {

struct TFileStamp {
  bool Exists = false;
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::int64_t Size = 0;
  std::int64_t ModifiedNs = 0;

  // The file as it is now (a symbolic link is followed); Exists is false when there is none.
  [[nodiscard]] static TFileStamp Of(const std::string& path);
  friend bool operator==(const TFileStamp&, const TFileStamp&) = default;
};

}  // namespace zyn
