// The undo record bytes of block deletions and text insertions, as the paragraph list's
// edits write them.
#include "editor/engine/UndoCost.h"

#include "editor/engine/TextSegments.h"
#include "editor/engine/UndoBuffer.h"

#include <algorithm>

namespace zyn {

namespace {

constexpr std::int64_t Header = TUndoNode::HeaderSize;
// A paragraph put in or taken out: its record holds a reference to it.
constexpr std::int64_t ParaRecord = Header + sizeof(TParaNode*);
// A record of count characters, none for none.
std::int64_t CharsRecord(std::int64_t count) {
  return count > 0 ? Header + count : 0;
}
// Splitting a paragraph: a position on each side, the new paragraph, and the move of the
// remainder out of the first paragraph with the blanks trimmed before it.
std::int64_t SplitRecords(std::int64_t remainder, std::int64_t blanks) {
  return 2 * Header + ParaRecord + (remainder > 0 ? CharsRecord(remainder + blanks) : 0);
}

std::int64_t TrailingBlanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(" \t");
  return static_cast<std::int64_t>(last == std::string_view::npos ? text.size()
                                                                  : text.size() - last - 1);
}

}  // namespace

std::int64_t DeleteRecordBytes(TParaList& list, TParaPos start, TParaPos end) {
  if (start.Para == end.Para) return CharsRecord(end.Pos - start.Pos);
  if (start.Pos == 1 && end.Pos == 1) return (end.Para - start.Para) * ParaRecord;
  const std::int64_t tail = std::max(0, list.ParaLength(start.Para) - start.Pos + 1);
  const std::int64_t head = end.Pos - 1;
  const std::int64_t rest = std::max<std::int64_t>(0, list.ParaLength(end.Para) - head);
  std::int64_t bytes =
      CharsRecord(tail) + CharsRecord(head) + (end.Para - start.Para - 1) * ParaRecord;
  // The join: an emptied first paragraph goes; else the last one's rest comes in behind the
  // first one's start, its paragraph goes, and a position marks the place.
  if (start.Pos <= 1)
    bytes += ParaRecord;
  else
    bytes += CharsRecord(rest) + ParaRecord + Header;
  return bytes;
}

std::int64_t InsertRecordBytes(std::string_view text, std::string_view before,
                               std::int32_t remainder, std::size_t pieceSize) {
  std::int64_t bytes = 0;
  bool atStart = before.empty();
  const std::int64_t blanksBefore = TrailingBlanks(before);
  std::int64_t blanks = blanksBefore;
  std::int64_t longest = 0;
  ForEachTextLine(text, [&](std::string_view content, bool breaking) {
    const auto length = static_cast<std::int64_t>(content.size());
    longest = std::max(longest, length);
    // A line that begins a paragraph goes in as a new paragraph in front of it.
    if (breaking && atStart) {
      bytes += ParaRecord;
      return;
    }
    bytes += CharsRecord(length);
    if (length > 0) {
      const std::int64_t trailing = TrailingBlanks(content);
      blanks = trailing == length ? blanks + length : trailing;
      atStart = false;
    }
    if (breaking) {
      bytes += SplitRecords(remainder, blanks);
      atStart = true;
      blanks = 0;
    }
  });
  // A further piece may begin inside a line: that line's two parts are inserted apart and
  // the remainder moves once more.
  const std::size_t pieces = (text.size() + pieceSize - 1) / std::max<std::size_t>(pieceSize, 1);
  if (pieces > 1)
    bytes += static_cast<std::int64_t>(pieces - 1) *
             (2 * Header + 2 * longest + SplitRecords(remainder, longest + blanksBefore));
  return bytes;
}

}  // namespace zyn
