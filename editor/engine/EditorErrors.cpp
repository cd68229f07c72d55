// Messages of the text store's error codes.
#include "editor/engine/EditorErrors.h"

#include "common/Translate.h"

namespace zyn {

// Turns an error code of the text store into a message for the user. Each known code has its own
// case, and every text passes through Translate with the context "EditorErrors". The parameter is
// wider than the store's 16-bit codes, so any of them fits unchanged.
std::string EditorErrorMessage(std::uint32_t code) {
  switch (code) {
    case oeOutOfMemory:
      return Translate("EditorErrors", "insufficient memory for requested operation");
    case oeRegionTooBig: return Translate("EditorErrors", "Region is too large (> 64K)");
    case oeTooManyParas:
      return Translate("EditorErrors",
                       "Current operation will exceed the maximum number of allowed paragraphs");
    case oeCantJoin:
      return Translate("EditorErrors",
                       "Cannot join paragraphs. New paragraph size exceeds maximum paragraph size");
    case oeTooManyBytes:
      return Translate("EditorErrors",
                       "Current operation will exceed the maximum editor text size");
    case oeParaTooLong:
      return Translate("EditorErrors", "Current operation will exceed the maximum paragraph size");
    case oeNotInEncoding:
      return Translate("EditorErrors",
                       "The document's encoding (shown in the status bar) has no form for a "
                       "character of this text, so the text was not put in. A document saved as "
                       "UTF-8 takes every character.");
    case oeBadPattern:
      return Translate("EditorErrors",
                       "The search pattern or a group named in the replacement is not valid.");
    // Success (0) has no case of its own and would also end here, so test for an error before
    // asking for its message.
    default: return Translate("EditorErrors", "Unknown Error condition");
  }
}

}  // namespace zyn
