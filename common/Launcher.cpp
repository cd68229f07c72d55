// Program look-up beside the running executable and on the search path.
#include "Launcher.h"

#include "Ascii.h"
#include "CommandLine.h"
#include "Spawn.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace zyn {

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  // The regular-file test is needed because directories usually carry the execute bit too, so
  // access alone would accept them. stat follows symbolic links, so a link to a program counts.
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string StripExe(std::string_view name) {
  // The length test leaves a name that is nothing but ".exe" whole instead of making it empty.
  if (name.size() > 4 && EndsWithIgnoringAsciiCase(name, ".exe")) name.remove_suffix(4);
  return std::string(name);
}

// The entry of dir whose name equals name without regard to case, if it is executable.
std::optional<std::string> FindInDir(const std::string& dir, const std::string& name) {
  // An empty folder would turn the path below into "/name" and look in the root directory.
  if (dir.empty()) return std::nullopt;
  const std::string exact = dir + "/" + name;
  // The exact spelling wins over entries that differ only in case, and a hit saves reading the
  // directory.
  if (IsExecutableFile(exact)) return exact;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* e = readdir(d)) {
    if (EqualsIgnoringAsciiCase(e->d_name, name)) {
      std::string candidate = dir + "/" + e->d_name;
      // A match that cannot be executed does not end the scan: another entry may differ from it
      // only in case.
      if (IsExecutableFile(candidate)) {
        found = std::move(candidate);
        break;
      }
    }
  }
  closedir(d);
  return found;
}

std::vector<std::string> SplitPath(std::string_view searchPath) {
  std::vector<std::string> dirs;
  std::size_t start = 0;
  while (start <= searchPath.size()) {
    // Without a further colon, find gives npos and min turns it into the text's size; start then
    // moves past the size and the loop ends. "/bin::/usr/bin" gives "/bin" and "/usr/bin".
    const std::size_t end = std::min(searchPath.find(':', start), searchPath.size());
    // An empty element means the current directory to a shell; programs are never taken
    // from there implicitly.
    if (end > start) dirs.emplace_back(searchPath.substr(start, end - start));
    start = end + 1;
  }
  return dirs;
}

}  // namespace

std::string RunningProgramDir() {
  std::string buffer(4096, '\0');
  // readlink writes no terminating zero, so the returned count sets the string's length.
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return {};
  buffer.resize(static_cast<std::size_t>(n));
  const auto slash = buffer.rfind('/');
  return slash == std::string::npos ? std::string() : buffer.substr(0, slash);
}

TProgramLauncher::TProgramLauncher(TProgramMap map, std::string besideDir, std::string searchPath)
    : map_(std::move(map)) {
  // Resolve takes the first hit, so this folder has to go in before those of the search path.
  if (!besideDir.empty()) searchDirs_.push_back(std::move(besideDir));
  for (std::string& dir : SplitPath(searchPath)) searchDirs_.push_back(std::move(dir));
}

TProgramLauncher TProgramLauncher::ForThisProcess() {
  TProgramMap map = TProgramMap::Defaults();
  // Loaded after the defaults, so that the user's entries replace or erase them.
  map.LoadOverrides(TProgramMap::UserSettingsPath());
  const char* path = std::getenv("PATH");
  return TProgramLauncher(std::move(map), RunningProgramDir(), path ? path : "");
}

std::optional<std::string> TProgramLauncher::Resolve(std::string_view programName) const {
  if (programName.empty()) return std::nullopt;
  // A name with a slash is a path and is taken as written: no search, no case folding, and ".exe"
  // stays on.
  if (programName.find('/') != std::string_view::npos) {
    std::string path(programName);
    if (IsExecutableFile(path)) return path;
    return std::nullopt;
  }
  const std::string name = StripExe(programName);
  for (const std::string& dir : searchDirs_) {
    if (auto found = FindInDir(dir, name)) return found;
  }
  return std::nullopt;
}

bool TProgramLauncher::StartCommandLine(std::string_view commandLine) const {
  return Start(SplitCommandLine(commandLine));
}

bool TProgramLauncher::Start(const std::vector<std::string>& args) const {
  if (args.empty()) return false;
  const std::vector<std::string>* substitutes = map_.Find(args.front());
  if (substitutes == nullptr) return StartResolved(args.front(), args);

  for (const std::string& substitute : *substitutes) {
    std::vector<std::string> full = SplitCommandLine(substitute);
    if (full.empty()) continue;
    // args.front() is left out because the substitute takes its place: "NOTEPAD.EXE a.txt" with
    // "kate --new" becomes kate, --new, a.txt.
    full.insert(full.end(), args.begin() + 1, args.end());
    // Calling StartResolved rather than Start keeps a substitute from being looked up in the map
    // again, so entries cannot form a loop. The next one is tried both when a program is not found
    // and when it fails to start.
    if (StartResolved(full.front(), full)) return true;
  }
  return false;
}

bool TProgramLauncher::StartResolved(std::string_view programName,
                                     const std::vector<std::string>& args) const {
  const std::optional<std::string> path = Resolve(programName);
  if (!path) return false;
  std::vector<std::string> argv = args;
  // The program sees its short name, not the path found. front() needs a non-empty vector, which
  // Start ensures on both of its calls.
  argv.front() = StripExe(programName);
  return SpawnDetached(*path, argv);
}

}  // namespace zyn
