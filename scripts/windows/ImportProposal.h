// What an imported file proposes for the new script it becomes.
#pragma once

#include "scripts/store/Records.h"

#include <optional>
#include <string>

namespace zyn {

class TStoreSession;

struct TImportProposal {
  std::string name;                  // the file's name without its extension, cut to the field
  std::optional<TTypesRecord> type;  // the first type, in type order, of the file's extension
};

// fileName is the chosen file's path as UTF-8. A file without an extension proposes no type;
// extensions are compared without regard to letter case, as the system's own are not.
[[nodiscard]] TImportProposal ProposeForImport(TStoreSession& session, const std::string& fileName);

}  // namespace zyn
