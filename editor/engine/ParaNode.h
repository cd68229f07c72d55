// One paragraph of a text with the table of its wrapped-line starts, and the rules for tabs,
// display columns and word-wrap breaks that the whole editor shares.
//
// Positions, offsets and lengths count bytes. The column functions count characters: a
// valid UTF-8 sequence is one character, any other byte is one, and a character never
// splits, so that a break or a column always lands on a character boundary. For ASCII
// text every character is one byte.
#pragma once

#include "editor/engine/EditorErrors.h"
#include "editor/engine/ParaNodePool.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace zyn {

// A wrap column of NoWrap (or 0) leaves a paragraph unwrapped: it has exactly one line.
inline constexpr std::int32_t NoWrap = 32767;

// The longest paragraph a node can hold. Lengths and line offsets are 16-bit; the bound
// keeps the buffer (text and terminating zero, rounded up) within 16 bits as well. Edits
// that would pass it fail with oeParaTooLong and change nothing.
inline constexpr std::int32_t MaxParaLength = 65519;

// Columns used by the first len bytes of s (stopping early at a zero byte).
[[nodiscard]] std::int32_t DisplayWidth(const char* s, std::int32_t len,
                                        std::int32_t tabSize) noexcept;
// The display column reached after the first len bytes of s when they begin after cols
// columns (so DisplayWidth is ColumnsAfter with cols 0).
[[nodiscard]] std::int32_t ColumnsAfter(const char* s, std::int32_t len, std::int32_t cols,
                                        std::int32_t tabSize) noexcept;
// Bytes of the characters consumed until the columns used reach cols or more (at least one
// character); a tab that jumps across cols counts as fitting. When the zero terminator comes
// first, the text's length + 1.
[[nodiscard]] std::int32_t CharsInColumns(const char* s, std::int32_t cols,
                                          std::int32_t tabSize) noexcept;
// The same on a text of known length (len + 1 when the text ends first).
[[nodiscard]] std::int32_t CharsInColumns(const char* s, std::int32_t len, std::int32_t cols,
                                          std::int32_t tabSize) noexcept;
// Display column of position pos of a line; positions past the end count one column each.
[[nodiscard]] std::int32_t PosToCol(const char* s, std::int32_t len, std::int32_t pos,
                                    std::int32_t tabSize) noexcept;
// Position of the character that covers display column col; columns past the last
// character count one position each.
[[nodiscard]] std::int32_t ColToPos(const char* s, std::int32_t len, std::int32_t col,
                                    std::int32_t tabSize) noexcept;
// Offset from the start of line at which the next wrapped line begins. fit is the number of
// bytes that fit on the line; the byte at offset fit exists.
[[nodiscard]] std::int32_t FindBreak(const char* line, std::int32_t fit) noexcept;

// A paragraph: its bytes (zero-terminated, without any line end) and the offsets at which
// its wrapped lines begin. Invariants: LineStart(0) is 0; the starts ascend strictly; every
// start but the first is on a character that is neither blank nor tab; the table is exactly
// what Wrap builds for the text with the wrap column and tab size last used.
//
// Nodes live in a TParaHeap and are made and freed only through Create and Destroy; the
// operations that may allocate take the heap that holds the node.
class TParaNode {
public:
  TParaNode(const TParaNode&) = delete;
  TParaNode& operator=(const TParaNode&) = delete;
  TParaNode(TParaNode&&) = delete;
  TParaNode& operator=(TParaNode&&) = delete;

  // Copies up to length bytes of source (stopping early at a zero byte) and wraps them.
  // nullptr when memory is out or length exceeds MaxParaLength.
  [[nodiscard]] static TParaNode* Create(TParaHeap& heap, const char* source, std::int32_t length,
                                         std::int32_t wrapCol, std::int32_t tabSize) noexcept;
  static void Destroy(TParaHeap& heap, TParaNode* node) noexcept;

  // The characters; the empty string for a paragraph that never held any.
  [[nodiscard]] const char* Text() const noexcept { return text_ ? text_ : ""; }
  [[nodiscard]] std::int32_t TextLength() const noexcept { return textLength_; }
  // Bytes of the buffer the text begins (0 without one): the text's room and, behind it, the
  // table of line starts of a paragraph of several lines.
  [[nodiscard]] std::int32_t TextCapacity() const noexcept { return BufferBytes(); }
  [[nodiscard]] std::int32_t LineCount() const noexcept { return lineCount_; }
  // Offset at which line k + 1 begins (k from 0); 0 for k at or past LineCount.
  [[nodiscard]] std::int32_t LineStart(std::int32_t k) const noexcept;
  // Entries the line table has room for; a paragraph of one line keeps no table.
  [[nodiscard]] std::int32_t LineStartCapacity() const noexcept {
    return std::max<std::int32_t>(lineStartCapacity_, 1);
  }
  [[nodiscard]] TParaNode* Next() const noexcept { return next_; }
  [[nodiscard]] TParaNode* Prev() const noexcept { return prev_; }

  // Rebuilds the whole line table.
  void Wrap(TParaHeap& heap, std::int32_t wrapCol, std::int32_t tabSize);
  // The first character of line lineInPara and its length; "" and 0 when there is no such line.
  [[nodiscard]] const char* GetLine(std::int32_t lineInPara, std::int32_t& length) const noexcept;
  // The line holding position pos (positions past the end belong to the last line) and the
  // column of pos in it.
  [[nodiscard]] std::int32_t PosToLine(std::int32_t pos, std::int32_t& col) const noexcept;

  // Character edits. firstLine and lastLine come back as the first and last line of the
  // paragraph whose text changed. Inserting beyond the end first fills the gap with blanks.
  // Return 0, oeOutOfMemory or oeParaTooLong; on failure nothing changed.
  [[nodiscard]] TEditorErrorCode InsertChars(TParaHeap& heap, std::int32_t pos, const char* source,
                                             std::int32_t count, std::int32_t wrapCol,
                                             std::int32_t tabSize, std::int32_t& firstLine,
                                             std::int32_t& lastLine);
  // Removes count bytes at pos (cut at the end); nothing when pos lies beyond the end.
  void DeleteChars(TParaHeap& heap, std::int32_t pos, std::int32_t count, std::int32_t wrapCol,
                   std::int32_t tabSize, std::int32_t& firstLine, std::int32_t& lastLine);
  // Replaces the oldCount bytes at pos (which must exist) by newCount bytes of source.
  [[nodiscard]] TEditorErrorCode ReplaceChars(TParaHeap& heap, std::int32_t pos,
                                              std::int32_t oldCount, const char* source,
                                              std::int32_t newCount, std::int32_t wrapCol,
                                              std::int32_t tabSize, std::int32_t& firstLine,
                                              std::int32_t& lastLine);
  // Removes the blanks and tabs at the end; returns their number. The line table stays
  // valid: no line begins inside a run of trailing blanks.
  std::int32_t TrimTrailingBlanks() noexcept;
  // Number of blanks and tabs directly in front of position pos.
  [[nodiscard]] std::int32_t TrailingBlanksBefore(std::int32_t pos) const noexcept;

  // Empty when the invariants hold for the given wrap settings, else what is wrong.
  [[nodiscard]] std::string Check(std::int32_t wrapCol, std::int32_t tabSize) const;

private:
  friend class TParaList;
  TParaNode() = default;
  // Create for a source already known to hold no zero byte in its first length bytes.
  [[nodiscard]] static TParaNode* CreateWithoutZeros(TParaHeap& heap, const char* source,
                                                     std::int32_t length, std::int32_t wrapCol,
                                                     std::int32_t tabSize) noexcept;

  // The line table lies behind the text's room in the same buffer, so that a paragraph costs
  // one record and one buffer. Without a table (one line) it reads as the single start 0.
  std::uint16_t* Starts() noexcept;
  const std::uint16_t* Starts() const noexcept;
  [[nodiscard]] std::int32_t BufferBytes() const noexcept {
    return textCapacity_ + 2 * lineStartCapacity_;
  }
  // Moves the text and the table into a new buffer of textRoom bytes and tableEntries starts.
  [[nodiscard]] bool Reallocate(TParaHeap& heap, std::int32_t textRoom,
                                std::int32_t tableEntries) noexcept;
  void ReserveStarts(TParaHeap& heap, std::int32_t entries);
  void FreeBuffers(TParaHeap& heap) noexcept;
  bool GrowText(TParaHeap& heap, std::int32_t needed) noexcept;
  const char* OutsideBuffer(const char* source, std::int32_t count, std::string& copy) const;
  void Rewrap(TParaHeap& heap, std::int32_t at, std::int32_t delta, std::int32_t extent,
              std::int32_t wrapCol, std::int32_t tabSize, std::int32_t& firstLine,
              std::int32_t& lastLine);
  // After an edit taken back: the text is length bytes again, wrapped from scratch.
  void RestoreLength(TParaHeap& heap, std::int32_t length, std::int32_t wrapCol,
                     std::int32_t tabSize);

  TParaNode* next_ = nullptr;
  TParaNode* prev_ = nullptr;
  char* text_ = nullptr;
  std::uint16_t textLength_ = 0;
  std::uint16_t textCapacity_ = 0;       // the text's room at the start of the buffer
  std::uint16_t lineStartCapacity_ = 0;  // entries of the table behind it; 0 for none
  std::uint16_t lineCount_ = 1;
};

}  // namespace zyn
