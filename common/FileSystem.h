// The file-system calls that reading, saving and replacing a file need, behind one class, so
// that a test can make any one of them fail the way a full disk or a failing device would.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace zyn {

// Every call returns 0 on success or the system's error number (errno); none throws. The
// class itself carries them out on the real file system; tests derive from it to fail a call.
class TFileSystem {
public:
  TFileSystem() = default;
  virtual ~TFileSystem() = default;
  TFileSystem(const TFileSystem&) = delete;
  TFileSystem& operator=(const TFileSystem&) = delete;
  TFileSystem(TFileSystem&&) = delete;
  TFileSystem& operator=(TFileSystem&&) = delete;

  virtual int OpenRead(const std::string& path, int& fd);
  // Opens an existing file for writing without changing it: the test whether it may be written.
  virtual int ProbeWrite(const std::string& path);
  // Opens an existing file for writing over its bytes from the start, without emptying it;
  // a symbolic link in the last component is refused (ELOOP).
  virtual int OpenWrite(const std::string& path, int& fd);
  // Creates path, which must not exist yet, for writing (and reading back) with the given
  // permissions (the process's umask applies).
  virtual int CreateNew(const std::string& path, mode_t mode, int& fd);
  // Creates a file without a name in folder, for writing and reading back, which vanishes
  // when fd is closed unless NameUnnamed gave it a name first. EOPNOTSUPP when the folder's
  // file system, the kernel or the means of naming it later do not allow that (a named file
  // is the way then).
  virtual int CreateUnnamed(const std::string& folder, mode_t mode, int& fd);
  // Gives the file of CreateUnnamed the name path; EEXIST when path exists.
  virtual int NameUnnamed(int fd, const std::string& path);
  virtual int OpenDirectory(const std::string& path, int& fd);
  // Reads up to size bytes; got is 0 at the end of the file.
  virtual int Read(int fd, char* buffer, std::size_t size, std::size_t& got);
  virtual int Rewind(int fd);
  // Writes all size bytes or fails.
  virtual int Write(int fd, const char* data, std::size_t size);
  virtual int Sync(int fd);
  // Sets the file's length, cutting it or filling with zeros.
  virtual int Truncate(int fd, off_t size);
  // Sets aside room on the disk for the first size bytes without changing the file's length
  // or bytes; EOPNOTSUPP where the file system cannot.
  virtual int Reserve(int fd, off_t size);
  virtual int Close(int fd);
  virtual int FileStat(int fd, struct stat& info);
  // Follows symbolic links.
  virtual int Stat(const std::string& path, struct stat& info);
  // Does not follow a symbolic link in the last component.
  virtual int LinkStat(const std::string& path, struct stat& info);
  virtual int ReadLink(const std::string& path, std::string& target);
  virtual int SetMode(int fd, mode_t mode);
  virtual int SetOwner(int fd, uid_t owner, gid_t group);
  // A hard link; fails with EEXIST when to exists.
  virtual int Link(const std::string& from, const std::string& to);
  // Replaces to atomically when it exists.
  virtual int Rename(const std::string& from, const std::string& to);
  // Swaps the two names' files in one step, both existing; EINVAL where the file system
  // cannot.
  virtual int Exchange(const std::string& a, const std::string& b);
  virtual int Remove(const std::string& path);
  // The names in folder, without "." and "..", in no particular order.
  virtual int ListFolder(const std::string& folder, std::vector<std::string>& names);
  // A named attribute that the file carries beside its bytes (an extended attribute of the
  // user's space; a symbolic link in the last component is not followed). ENODATA when the
  // file has none of that name, ENOTSUP where the file system keeps none.
  virtual int ReadAttribute(const std::string& path, const std::string& key, std::string& value);
  virtual int WriteAttribute(const std::string& path, const std::string& key,
                             const std::string& value);
};

// The real file system, shared by every editor that is given no other.
[[nodiscard]] TFileSystem& DefaultFileSystem();

}  // namespace zyn
