// The files named on the command line.
#include "editor/app/CommandLineFiles.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace zyn {

namespace {

// Goes by stat, which follows symbolic links: a link to a folder counts as a folder, and a
// dangling link counts as missing.
bool IsFileNotFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool HasWildcard(const std::string& component) {
  return component.find_first_of("*?") != std::string::npos;
}

}  // namespace

std::vector<std::string> CommandLineOperands(int argc, const char* const* argv) {
  std::vector<std::string> operands;
  for (int i = 1; i < argc; ++i) operands.emplace_back(argv[i]);
  return operands;
}

TPendingFiles CommandLineFiles(const std::vector<std::string>& operands) {
  TPendingFiles files;
  bool endOfOptions = false;
  for (const std::string& operand : operands) {
    // Just the first "--" is dropped: the operands a, --, --, -b give a, --, -b.
    if (!endOfOptions && operand == "--") {
      endOfOptions = true;
      continue;
    }
    files.push_back(operand);
  }
  return files;
}

std::string AbsoluteName(const std::string& name, const std::string& folder) {
  // The parts are joined as they stand, so ".." remains in the result until NormalizePath takes it
  // out.
  if (name.empty() || name.front() == '/' || folder.empty()) return name;
  return (std::filesystem::path(folder) / name).string();
}

std::optional<std::string> FindPendingFile(const std::string& name) {
  if (name.empty()) return std::nullopt;
  const std::size_t slash = name.rfind('/');
  const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
  // Tried before the wildcard test, so an existing file whose own name holds "*" or "?" is found
  // as itself.
  if (IsFileNotFolder(name)) return name;
  if (!HasWildcard(last)) return std::nullopt;
  const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()),
                                                &::closedir);
  if (!dir) return std::nullopt;
  // The folder's own order decides, as a directory search hands the entries out.
  while (const dirent* entry = ::readdir(dir.get())) {
    // FNM_PERIOD keeps "*" from matching ".", ".." and other names with a leading dot;
    // FNM_NOESCAPE makes a backslash an ordinary character.
    if (::fnmatch(last.c_str(), entry->d_name, FNM_PERIOD | FNM_NOESCAPE) != 0) continue;
    const std::string found = folder + entry->d_name;
    if (IsFileNotFolder(found)) return found;
    return std::nullopt;
  }
  return std::nullopt;
}

bool NamesAFolder(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (HasWildcard(slash == std::string::npos ? name : name.substr(slash + 1))) return false;
  struct stat st {};
  return !name.empty() && ::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string NormalizePath(const std::string& name, const std::string& currentDir) {
  std::filesystem::path path(name);
  if (path.is_relative()) path = std::filesystem::path(currentDir) / path;
  // Works on the text alone: "../x/./y/" against "/home/u" becomes "/home/x/y/", and the loop
  // below then drops the last slash but spares a lone "/".
  std::string result = path.lexically_normal().string();
  while (result.size() > 1 && result.back() == '/') result.pop_back();
  struct stat st {};
  if (::stat(result.c_str(), &st) != 0) throw ENormalizePath(result);
  return result;
}

}  // namespace zyn
