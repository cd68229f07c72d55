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
    // Windows-1252 is the one encoding of a text that does not hold every character.
    case oeNotInEncoding:
      return "The document is written in Windows-1252, which has no byte for a character of "
             "this text, so the text was not put in";
    default: return "Unknown Error condition";
  }
}

}  // namespace zyn
