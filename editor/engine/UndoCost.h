// What the history takes to undo an edit: the bytes of the records that deleting a block or
// inserting a text writes, known before the edit is made, so that an edit larger than the
// history can hold is never made without a word.
#pragma once

#include "editor/engine/ParaList.h"

#include <cstdint>
#include <string_view>

namespace zyn {

// The records that deleting from start up to end (start before end) writes.
[[nodiscard]] std::int64_t DeleteRecordBytes(TParaList& list, TParaPos start, TParaPos end);

// The records that inserting text into a paragraph writes, when the text goes in by pieces
// of pieceSize bytes: before are the paragraph's bytes in front of the place, and remainder
// bytes follow it. At most what the insertion writes: merging into an earlier record only
// lowers it.
[[nodiscard]] std::int64_t InsertRecordBytes(std::string_view text, std::string_view before,
                                             std::int32_t remainder, std::size_t pieceSize);

}  // namespace zyn
