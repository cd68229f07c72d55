// A process saving a text in a loop, killed with SIGKILL at random moments: after every kill
// the file is one complete version, never missing and never older than before, and the
// backup is a complete earlier version of it. ZYN_CRASH_KILLS sets the number of kills (200 by
// default); ZYN_CRASH_FLUSH=1 keeps the flushes to the disk, which only a power cut needs and
// which make each save last milliseconds instead of microseconds.
#include "editor/engine/TextFileEditor.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace {

using namespace zyn;
namespace fs = std::filesystem;

// Enough to land kills in every step of a save within a few seconds; a full run takes more.
constexpr int DefaultKills = 200;

int KillCount() {
  const char* value = std::getenv("ZYN_CRASH_KILLS");
  if (!value || !*value) return DefaultKills;
  return std::max(1, std::atoi(value));
}

// Version n: a header, a number of lines that depends on n (so versions differ in size as
// well as in content), and a trailer naming n again.
std::string VersionText(int n) {
  std::string text = "version " + std::to_string(n) + "\n";
  const int lines = 20 + (n * 37) % 400;
  for (int k = 0; k < lines; ++k)
    text += "line " + std::to_string(k) + " of version " + std::to_string(n) + "\n";
  text += "end " + std::to_string(n) + "\n";
  return text;
}

// The version a file holds when it is one complete version; nothing otherwise.
std::optional<int> CompleteVersion(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  const std::string bytes = s.str();
  if (!bytes.starts_with("version ")) return std::nullopt;
  const int n = std::atoi(bytes.c_str() + 8);
  if (bytes != VersionText(n)) return std::nullopt;
  return n;
}

bool KeepFlushes() {
  const char* value = std::getenv("ZYN_CRASH_FLUSH");
  return value && std::string_view(value) == "1";
}

// The real file system without its flushes: a killed process loses nothing that a flush
// would have kept, since the kernel holds what was written.
// How a file written in place gets its new bytes.
enum TOverwrite : std::uint8_t {
  owAtOnce,
  owSlowly,  // in small pieces with a pause after each, so that kills land while it is written
};

class TNoFlushFileSystem : public TFileSystem {
public:
  explicit TNoFlushFileSystem(bool exchanges, TOverwrite overwrite = owAtOnce)
      : exchanges_(exchanges), overwrite_(overwrite) {}
  int Sync(int fd) override { return KeepFlushes() ? TFileSystem::Sync(fd) : 0; }
  // Off: the way of a file system that cannot swap names, where the backup is linked first.
  int Exchange(const std::string& a, const std::string& b) override {
    return exchanges_ ? TFileSystem::Exchange(a, b) : EINVAL;
  }
  int OpenWrite(const std::string& path, int& fd) override {
    const int error = TFileSystem::OpenWrite(path, fd);
    if (error == 0) overwritten_ = fd;
    return error;
  }
  int Write(int fd, const char* data, std::size_t size) override {
    if (fd != overwritten_ || overwrite_ == owAtOnce) return TFileSystem::Write(fd, data, size);
    constexpr std::size_t Piece = 512;
    for (std::size_t at = 0; at < size; at += Piece) {
      if (const int error = TFileSystem::Write(fd, data + at, std::min(Piece, size - at)))
        return error;
      ::usleep(20);
    }
    return 0;
  }

private:
  bool exchanges_;
  TOverwrite overwrite_;
  int overwritten_ = -1;
};

// Whether the folder's file system has unnamed files, as the saves would use them.
bool UnnamedFilesHere(const std::string& folder) {
  TFileSystem files;
  int fd = -1;
  if (files.CreateUnnamed(folder, S_IRUSR | S_IWUSR, fd) != 0) return false;
  (void)files.Close(fd);
  return true;
}

// Fills the editor with version n, one paragraph per line.
void Fill(TZynCustomEditor& editor, int n) {
  editor.Clear(false);
  const std::string text = VersionText(n);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t lf = text.find('\n', at);
    if (editor.AppendPara(std::string_view(text).substr(at, lf - at)) != 0) std::_Exit(3);
    at = lf + 1;
  }
}

// A fresh folder in memory where the system has one, so that the file system's own cost of
// freeing each replaced version (a disk mounted with discard takes milliseconds) does not
// decide how many kills fit in a few seconds; beside the test otherwise.
class TScratchFolder {
public:
  TScratchFolder() {
    std::string base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : fs::current_path().string();
    std::string pattern = base + "/zyn-crash-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;
  [[nodiscard]] const std::string& Path() const { return path_; }
  [[nodiscard]] std::string operator/(const std::string& leaf) const { return path_ + "/" + leaf; }

private:
  std::string path_;
};

// What the saving child tells the parent through shared memory.
struct TProgress {
  std::atomic<int> saving;  // the version being saved, 0 while none is
  std::atomic<int> saved;   // the last version whose save returned
};

[[noreturn]] void SaveForever(const std::string& path, int first, TProgress& progress,
                              bool exchanges, TOverwrite overwrite) {
  TNoEditorWindow window;
  TNoFlushFileSystem files(exchanges, overwrite);
  TZynTextFileEditor editor(&window, &files);
  editor.SetMakeBackup(true);
  for (int n = first;; ++n) {
    Fill(editor, n);
    progress.saving = n;
    try {
      editor.SaveToFile(path);
    } catch (...) {
      std::_Exit(4);
    }
    progress.saved = n;
    progress.saving = 0;
  }
}

// How long a save of the first versions takes on average, over name (whose other names, if
// any, it keeps).
double SaveMicroseconds(const std::string& name, bool exchanges, TOverwrite overwrite) {
  TNoEditorWindow window;
  TNoFlushFileSystem files(exchanges, overwrite);
  TZynTextFileEditor editor(&window, &files);
  editor.SetMakeBackup(true);
  constexpr int Trials = 20;
  const auto start = std::chrono::steady_clock::now();
  for (int n = 1; n <= Trials; ++n) {
    Fill(editor, n);
    editor.SaveToFile(name);
  }
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
             .count() /
         Trials;
}

// Starts a process saving versions from first on to path and kills it delayUs after the start
// of its first save; midSave tells whether the kill came while a save was going on.
void KillWhileSaving(const std::string& path, int first, TProgress& progress, bool exchanges,
                     TOverwrite overwrite, int delayUs, bool& midSave) {
  progress.saving = 0;
  progress.saved = 0;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) SaveForever(path, first, progress, exchanges, overwrite);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (progress.saving == 0 && std::chrono::steady_clock::now() < giveUp) ::sched_yield();
  ::usleep(static_cast<useconds_t>(delayUs));
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
  midSave = progress.saving != 0;
}

// Shared memory for the progress of the saving process, as a fresh TProgress.
TProgress* SharedProgress() {
  void* shared =
      ::mmap(nullptr, sizeof(TProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  return shared == MAP_FAILED ? nullptr : new (shared) TProgress{};
}

// With names swapped in one step, and where they cannot be.
class TextFileCrash : public ::testing::TestWithParam<bool> {};

TEST_P(TextFileCrash, KilledSavesLeaveACompleteFileAndBackup) {
  const bool exchanges = GetParam();
  const TScratchFolder dir;
  ASSERT_FALSE(dir.Path().empty());
  const std::string path = dir / "doc.txt";
  const std::string backup = dir / "doc.BAK";
  std::ofstream(path, std::ios::binary) << VersionText(0);

  TProgress* progress = SharedProgress();
  ASSERT_NE(progress, nullptr);

  // Kills land from the child's start to a few saves into its loop.
  const double saveUs = SaveMicroseconds(dir / "trial.txt", exchanges, owAtOnce);
  const int kills = KillCount();
  std::mt19937 random(20261221);
  std::uniform_int_distribution<int> delayUs(0, static_cast<int>(2 * saveUs));
  int last = 0;
  int lastBackup = 0;
  int killedMidSave = 0;
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    // From the start of the child's first save to about two saves later.
    bool midSave = false;
    ASSERT_NO_FATAL_FAILURE(
        KillWhileSaving(path, last + 1, *progress, exchanges, owAtOnce, delayUs(random), midSave));
    if (midSave) ++killedMidSave;

    const std::optional<int> now = CompleteVersion(path);
    ASSERT_TRUE(now) << "the file is missing or not one complete version";
    ASSERT_GE(*now, last) << "the file went back to an older version";
    ASSERT_GE(*now, progress->saved.load()) << "a save that returned is not in the file";
    // The backup is a whole earlier version of the file, never the file's own version and
    // never older than before; a save that returned left the version before it there. (A
    // kill between the file's rename and the backup's leaves the older backup one save
    // longer.)
    if (last > 0 || fs::exists(backup)) {
      const std::optional<int> old = CompleteVersion(backup);
      ASSERT_TRUE(old) << "the backup is missing or not one complete version";
      ASSERT_LT(*old, *now) << "the backup is not an earlier version";
      ASSERT_GE(*old, lastBackup) << "the backup went back to an older version";
      if (progress->saved > 0) {
        ASSERT_GE(*old, progress->saved - 1);
      }
      lastBackup = *old;
    }
    last = *now;
  }
  ::munmap(progress, sizeof(TProgress));
  // The test means something only when kills hit saves in progress and saves got through.
  EXPECT_GT(killedMidSave, kills / 10);
  EXPECT_GT(last, kills / 2);
  std::size_t strays = 0;
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    if (entry.path().filename().string().starts_with(".doc.")) ++strays;
  std::printf(
      "%d kills, %d during a save, %d versions saved, %zu temporary files left, "
      "%.0f us a save\n",
      kills, killedMidSave, last, strays, saveUs);
  // The temporary file has a name only from just before the swap that puts it in place, and
  // then holds the old version until that takes the backup's name, so a kill leaves one
  // behind only in those moments; with a named temporary file most kills during a save do.
  // (Where names cannot be swapped the backup's second name stands longer; only the file's
  // and its backup's wholeness are asked there.)
  if (exchanges && UnnamedFilesHere(dir.Path())) {
    EXPECT_LT(strays, static_cast<std::size_t>(killedMidSave / 2));
  }
}

// A file with a second name is written in place: a kill while its bytes are written over (slowly
// here, so that many kills land then) leaves it half written, and then its backup holds the
// version it had, whole, from which the user puts it back.
TEST(TextFileCrashInPlace, KilledSavesLeaveTheFileOrItsBackupWholeAndTheNamesTogether) {
  const TScratchFolder dir;
  ASSERT_FALSE(dir.Path().empty());
  const std::string path = dir / "doc.txt";
  const std::string other = dir / "other name.txt";
  const std::string backup = dir / "doc.BAK";
  std::ofstream(path, std::ios::binary) << VersionText(0);
  ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
  std::ofstream(dir / "trial.txt", std::ios::binary) << VersionText(0);
  ASSERT_EQ(::link((dir / "trial.txt").c_str(), (dir / "trial link.txt").c_str()), 0);
  struct stat first {};
  ASSERT_EQ(::stat(path.c_str(), &first), 0);

  TProgress* progress = SharedProgress();
  ASSERT_NE(progress, nullptr);
  const double saveUs = SaveMicroseconds(dir / "trial.txt", true, owSlowly);
  const int kills = std::max(1, KillCount() / 2);
  std::mt19937 random(20270104);
  std::uniform_int_distribution<int> delayUs(0, static_cast<int>(3 * saveUs));
  int last = 0;
  int halfWritten = 0;
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    bool midSave = false;
    ASSERT_NO_FATAL_FAILURE(
        KillWhileSaving(path, last + 1, *progress, true, owSlowly, delayUs(random), midSave));
    struct stat now {};
    ASSERT_EQ(::stat(path.c_str(), &now), 0) << "the file is missing";
    ASSERT_EQ(now.st_ino, first.st_ino) << "the file was replaced, not written in place";
    ASSERT_EQ(now.st_nlink, 2u) << "a name was added or lost";
    const std::optional<int> file = CompleteVersion(path);
    ASSERT_EQ(CompleteVersion(other), file) << "the names show one file";
    if (file) {
      ASSERT_GE(*file, last) << "the file went back to an older version";
      ASSERT_GE(*file, progress->saved.load()) << "a save that returned is not in the file";
      last = *file;
      continue;
    }
    ++halfWritten;
    // Half written: the backup holds the version the file had before this save, whole.
    const std::optional<int> old = CompleteVersion(backup);
    ASSERT_TRUE(old) << "the file is half written and its backup is not one whole version";
    ASSERT_GE(*old, last) << "the backup is older than the file was";
    // The user puts the backup's text back (over the file, which keeps both its names), as
    // the next save would otherwise keep the half-written file as the backup.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << VersionText(*old);
    last = *old;
  }
  ::munmap(progress, sizeof(TProgress));
  // The test means something only when kills hit the writing over and saves got through.
  EXPECT_GT(halfWritten, kills / 10);
  EXPECT_GT(last, kills / 3);
  std::printf("%d kills, %d left the file half written, %d versions saved, %.0f us a save\n", kills,
              halfWritten, last, saveUs);
}

INSTANTIATE_TEST_SUITE_P(Ways, TextFileCrash, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "NamesSwapped" : "BackupLinkedFirst";
                         });

}  // namespace
