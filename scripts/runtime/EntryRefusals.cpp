// The refusals of a revision and a date.
#include "scripts/runtime/EntryRefusals.h"

#include <string>

namespace zyn {

TMessage InvalidRevisionMessage(std::string_view entered) {
  return WarningMessage("Invalid Revision",
                        "\"" + std::string(entered) +
                            "\" is not a revision. Revisions are entered like this 1.001.001 - "
                            "Major/Minor/Subminor");
}

TMessage InvalidDateMessage(std::string_view entered) {
  return WarningMessage("Invalid Date", "\"" + std::string(entered) +
                                            "\" is not a date. Dates are entered in MM/DD/YYYY.  "
                                            "Optionally as MM/DD/YY.");
}

}  // namespace zyn
