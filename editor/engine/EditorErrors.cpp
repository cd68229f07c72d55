// Messages of the text store's error codes.
#include "editor/engine/EditorErrors.h"

namespace zyn {

std::string EditorErrorMessage(std::uint32_t code) {
  switch (code) {
    case oeOutOfMemory: return "insufficient memory for requested operation";
    case oeRegionTooBig: return "Region is too large (> 64K)";
    case oeTooManyParas:
      return "Current operation will exceed the maximum number of allowed paragraphs";
    case oeCantJoin:
      return "Cannot join paragraphs. New paragraph size exceeds maximum paragraph size";
    case oeTooManyBytes: return "Current operation will exceed the maximum editor text size";
    case oeParaTooLong: return "Current operation will exceed the maximum paragraph size";
    case oeNotInEncoding:
      return "The document's encoding (shown in the status bar) has no form for a character of "
             "this text, so the text was not put in. A document saved as UTF-8 takes every "
             "character.";
    default: return "Unknown Error condition";
  }
}

}  // namespace zyn
