// The private folder of the scratch files IMPORT and EXPORT: one per user, away from the
// user's own files, with a folder of its own for each run of the program.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace zyn {

// zyn-scripts in the cache folder: $XDG_CACHE_HOME when that is an absolute path, else .cache
// in the home folder; $XDG_RUNTIME_DIR/zyn-scripts only when no home is known. The cache comes
// first because the runtime folder is a small file system in memory, and an import copies a
// file of any size. Empty when neither is known.
[[nodiscard]] std::filesystem::path ScratchFolderBase(const char* runtimeDir, const char* cacheHome,
                                                      const char* home);
[[nodiscard]] std::filesystem::path ScratchFolderBase();

// Where a step's scratch files go, or why there is no such place.
struct TScratchPlace {
  std::string folder;  // empty when error says why
  std::string error;
};

// The scratch folder of this run: "run-XXXXXX" below the base, made on first use. The base is
// made 0700 when it is missing and used only when it is a folder (not a link) of this user,
// which nobody else may enter (rights of others are taken away). The run's folder is locked
// for as long as the process lives, so that a later start can tell the folders of runs that
// were killed; it is removed with everything in it when this object ends.
class TScratchFolder {
public:
  explicit TScratchFolder(std::filesystem::path base);
  ~TScratchFolder();
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;
  TScratchFolder(TScratchFolder&&) = delete;
  TScratchFolder& operator=(TScratchFolder&&) = delete;

  [[nodiscard]] TScratchPlace Place();
  [[nodiscard]] const std::filesystem::path& Base() const noexcept { return base_; }

private:
  std::filesystem::path base_;
  std::string runFolder_;
  int runFd_ = -1;  // holds the run's lock
};

// The program's scratch folder, on ScratchFolderBase() unless UseScratchFolderBase chose another.
[[nodiscard]] TScratchFolder& ProgramScratchFolder();
// Puts the program's scratch folder on another base (tests); the run folder of the one before
// is removed.
void UseScratchFolderBase(std::filesystem::path base);

// Removes the run folders below base that no living process holds: what killed runs left.
// Returns how many it removed.
int RemoveLeftScratchFolders(const std::filesystem::path& base);

// One scratch file of a step, made anew in a scratch folder and removed when the step ends
// (when this object ends). A file or link already at its name is removed first; the new file
// is never opened through a link.
class TScratchFile {
public:
  TScratchFile(std::string folder, std::string name);
  ~TScratchFile();
  TScratchFile(const TScratchFile&) = delete;
  TScratchFile& operator=(const TScratchFile&) = delete;
  TScratchFile(TScratchFile&&) = delete;
  TScratchFile& operator=(TScratchFile&&) = delete;

  // Makes the file, empty and open for writing, with the given rights. 0 or an error number.
  [[nodiscard]] int Create(mode_t mode = 0600);
  // Writes all bytes at the end; 0 or an error number.
  [[nodiscard]] int Write(const char* data, std::size_t size);
  // Sets the rights of the file made.
  [[nodiscard]] int SetMode(mode_t mode);
  // Closes the file for writing (it stays until the object ends); 0 or an error number.
  [[nodiscard]] int Close();

  [[nodiscard]] std::string Path() const;
  [[nodiscard]] const std::string& Name() const noexcept { return name_; }

private:
  void Remove() noexcept;

  std::string folder_;
  std::string name_;
  int dirFd_ = -1;
  int fd_ = -1;
  bool made_ = false;
};

}  // namespace zyn
