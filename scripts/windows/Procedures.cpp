// The windows the frame starts by procedure name.
#include "scripts/windows/Procedures.h"

#include "scripts/windows/BrowseTypes.h"

namespace zyn {

std::map<QString, TProcedureFactory> ProcedureFactories() {
  return {
      {QStringLiteral("BrowseTypes"), [] { return new TBrowseTypes(); }},
  };
}

}  // namespace zyn
