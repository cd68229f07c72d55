// What an imported file proposes for the new script it becomes.
#include "scripts/windows/ImportProposal.h"

#include "scripts/store/Collation.h"
#include "scripts/store/RecordViews.h"
#include "scripts/store/StoreSession.h"

#include <filesystem>

namespace zyn {

TImportProposal ProposeForImport(TStoreSession& session, const std::string& fileName) {
  TImportProposal proposal;
  const std::filesystem::path path(fileName);
  proposal.name = FitField(path.stem().string(), kNameWidth);
  std::string extension = path.extension().string();
  if (extension.size() <= 1) return proposal;
  const std::string wanted = UpperText(extension.substr(1));
  // The types are few: a walk through them in pages costs nothing worth an index.
  TTypeView types(session);
  constexpr std::size_t kPage = 64;
  for (TPage<TTypesRecord> page = types.FirstPage(kPage); !page.rows.empty();
       page = types.PageAfter(page.rows.back(), kPage)) {
    for (const TTypesRecord& type : page.rows) {
      if (UpperText(ClipText(type.Extension)) == wanted) {
        proposal.type = type;
        return proposal;
      }
    }
    if (page.atEnd || !page.result) break;
  }
  return proposal;
}

}  // namespace zyn
