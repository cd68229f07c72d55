// Error codes of the editor's text store and the messages shown for them.
#pragma once

#include <cstdint>
#include <string>

namespace zyn {

// The text store reports failure with these 16-bit codes; 0 means success.
using TEditorErrorCode = std::uint16_t;

inline constexpr TEditorErrorCode oeOk = 0;
inline constexpr TEditorErrorCode oeOutOfMemory = 263;
// Kept only so that the message table knows it: no operation produces this code.
inline constexpr TEditorErrorCode oeRegionTooBig = 264;
inline constexpr TEditorErrorCode oeTooManyParas = 265;
inline constexpr TEditorErrorCode oeCantJoin = 266;
inline constexpr TEditorErrorCode oeTooManyBytes = 267;
inline constexpr TEditorErrorCode oeParaTooLong = 268;
// Typed, pasted or replacing text holds a character the text's encoding has no byte for.
inline constexpr TEditorErrorCode oeNotInEncoding = 270;
// A find pattern or a replacement's group reference that the pattern search cannot take.
inline constexpr TEditorErrorCode oeBadPattern = 271;

// The message for a code; codes without one of their own read "Unknown Error condition".
[[nodiscard]] std::string EditorErrorMessage(std::uint32_t code);

}  // namespace zyn
