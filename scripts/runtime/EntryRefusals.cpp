// The refusals of a revision and a date.
#include "scripts/runtime/EntryRefusals.h"

#include "common/Translate.h"

#include <string>

namespace zyn {

// Builds the warnings for a revision or a date that was not accepted. Both translate the fixed
// sentence first and fill in the entered text afterwards, so the translation lookup never depends
// on what was typed.
TMessage InvalidRevisionMessage(std::string_view entered) {
  return WarningMessage(Translate("zyn::TUpdateScripts", "Invalid Revision"),
                        FillNumbered(Translate("zyn::TUpdateScripts",
                                               "\"%1\" is not a revision. Revisions are entered "
                                               "like this 1.001.001 - Major/Minor/Subminor"),
                                     {entered}));
}

// Shares the translation context of the revision warning; changing the context or the wording here
// loses existing translations of it.
TMessage InvalidDateMessage(std::string_view entered) {
  return WarningMessage(Translate("zyn::TUpdateScripts", "Invalid Date"),
                        FillNumbered(Translate("zyn::TUpdateScripts",
                                               "\"%1\" is not a date. Dates are entered in "
                                               "MM/DD/YYYY.  Optionally as MM/DD/YY."),
                                     {entered}));
}

}  // namespace zyn
