// Export file names that stay in the working directory.
#include "scripts/runtime/ExportName.h"

#include "scripts/store/Records.h"

namespace zyn {

std::optional<std::string> ExportFileName(std::string_view name, std::string_view extension) {
  const std::string file = std::string(ClipText(name)) + "." + std::string(ClipText(extension));
  if (file.find('/') != std::string::npos || file.find('\0') != std::string::npos)
    return std::nullopt;
  if (file.find_first_not_of('.') == std::string::npos) return std::nullopt;
  return file;
}

}  // namespace zyn
