// The program's own file names.
#include "scripts/runtime/ProgramFiles.h"

#include <string>

#include "common/Ascii.h"
#include "scripts/runtime/Settings.h"
#include "scripts/store/StoreSession.h"
#include "scripts/store/TextLineFile.h"

namespace zyn {

namespace {

// name begins with head and then "-" or "." (a journal, a mark, a copy), or is head.
bool IsNamedAfter(std::string_view name, std::string_view head) {
  if (name.size() < head.size() || !EqualsIgnoringAsciiCase(name.substr(0, head.size()), head))
    return false;
  return name.size() == head.size() || name[head.size()] == '-' || name[head.size()] == '.';
}

}  // namespace

bool IsProgramFileName(std::string_view name) {
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.remove_suffix(1);
  const TStoreConfig store;
  for (const std::string& head :
       {store.scriptsFile, store.typesFile, std::string(kSettingsFileName)})
    if (IsNamedAfter(name, head)) return true;
  for (const char* exact : {kLicenceFileName, kImportFileName, kExportFileName})
    if (EqualsIgnoringAsciiCase(name, exact)) return true;
  return false;
}

}  // namespace zyn
