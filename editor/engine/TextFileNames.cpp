// Backup names, the trailing full stop and name comparison.
#include "editor/engine/TextFileNames.h"

#include "common/Ascii.h"
#include "common/FileSystem.h"

namespace zyn {

std::string BackupFileName(std::string_view name, std::string_view ext) {
  const std::size_t slash = name.rfind('/');
  const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = name.rfind('.');
  const bool hasExtension = dot != std::string_view::npos && dot > start;
  std::string out(hasExtension ? name.substr(0, dot) : name);
  out += '.';
  out += ext;
  return out;
}

std::string WithoutTrailingStop(TFileSystem& fs, std::string_view name) {
  std::string out(name);
  if (out.size() < 2 || out.back() != '.') return out;
  struct stat info {};
  if (fs.LinkStat(out, info) == 0) return out;
  out.pop_back();
  return out;
}

bool SameFileName(TFileSystem& fs, std::string_view a, std::string_view b) {
  if (a == b) return true;
  if (!EqualsIgnoringAsciiCase(a, b)) return false;
  struct stat infoA {};
  struct stat infoB {};
  return fs.Stat(std::string(a), infoA) == 0 && fs.Stat(std::string(b), infoB) == 0 &&
         infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

}  // namespace zyn
