// Paragraph storage, the column rules and word wrap with its incremental update.
#include "editor/engine/ParaNode.h"

#include "common/TextCodec.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

namespace zyn {

namespace {

bool IsBlank(char c) noexcept {
  return c == ' ' || c == '\t';
}

// Bytes of the character at s[i] within the first len bytes.
std::int32_t CharBytes(const char* s, std::int32_t i, std::int32_t len) noexcept {
  // Plain ASCII is settled here without building a view; any other byte goes to CharLength, which
  // gets len so that it knows where the text ends.
  if (static_cast<unsigned char>(s[i]) < 0x80) return 1;
  return static_cast<std::int32_t>(zyn::CharLength(
      std::string_view(s, static_cast<std::size_t>(len)), static_cast<std::size_t>(i)));
}

// Moves to the next tab stop strictly behind cols: with a tab size of 8, column count 3 gives 8
// and 8 gives 16. A tab size of zero or less makes the tab one column wide, which also avoids a
// division by zero.
std::int32_t AfterTab(std::int32_t cols, std::int32_t tabSize) noexcept {
  return tabSize > 0 ? (cols / tabSize + 1) * tabSize : cols + 1;
}

// True when the columns of the text cannot be read off its byte offsets: it holds a tab or
// a byte of a multi-byte character.
bool NeedsColumnScan(const char* s, std::int32_t len) noexcept {
  // When this finds nothing, each byte is one column, so NextLineStart can take the wrap column
  // itself as a byte count and skip the character walk for every line.
  for (std::int32_t i = 0; i < len; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == '\t' || c >= 0x80) return true;
  }
  return false;
}

// Tells line by line whether the columns of a text must be counted or can be read off its
// byte offsets. It looks only as far as the lines asked about reach, each byte once, so that
// a line wrapped anew in a long paragraph does not cost a look at the whole rest of it. Once
// a tab or a multi-byte character turned up, every later line is counted: counting gives the
// same breaks as reading the offsets wherever the latter is allowed.
class TColumnScanNeed {
public:
  TColumnScanNeed(const char* text, std::int32_t len, std::int32_t from) noexcept
      : text_(text), len_(len), checked_(from) {}

  // Whether the line beginning at start must be counted: a break of a line reaches at most
  // wrapCol bytes behind its start.
  [[nodiscard]] bool At(std::int32_t start, std::int32_t wrapCol) noexcept {
    const std::int32_t end = std::min(len_, start + std::max(wrapCol, 0));
    if (!needed_ && end > checked_) {
      needed_ = NeedsColumnScan(text_ + checked_, end - checked_);
      checked_ = end;
    }
    return needed_;
  }

private:
  const char* text_;
  std::int32_t len_;
  std::int32_t checked_;
  bool needed_ = false;
};

// The most columns the first len bytes of s can take: a tab takes at most tabSize columns,
// any other byte at most one (a multi-byte character takes one for all its bytes).
std::int32_t MostColumns(const char* s, std::int32_t len, std::int32_t tabSize) noexcept {
  std::int32_t tabs = 0;
  for (std::int32_t i = 0; i < len; ++i) tabs += s[i] == '\t';
  return len + tabs * (std::max(tabSize, 1) - 1);
}

// Zero and negative columns count as no wrapping too. That keeps EstimatedStarts from dividing by
// zero and gives NextLineStart a fit of at least one byte, so each wrapped line makes progress.
bool Unwrapped(std::int32_t wrapCol) noexcept {
  return wrapCol == NoWrap || wrapCol <= 0;
}

// The offset at which the line after the one beginning at start begins, or len when that
// line is the last one.
std::int32_t NextLineStart(const char* text, std::int32_t len, std::int32_t start,
                           std::int32_t wrapCol, std::int32_t tabSize, bool scanColumns) noexcept {
  const std::int32_t remaining = len - start;
  const std::int32_t fit =
      scanColumns ? CharsInColumns(text + start, remaining, wrapCol, tabSize) : wrapCol;
  // A rest that just fills the wrap column still fits. CharsInColumns returns more than remaining
  // when the text runs out before the column is reached, so that case ends here as well, and
  // FindBreak only sees a fit inside the text.
  if (fit >= remaining) return len;
  return start + FindBreak(text + start, fit);
}

std::int32_t RoundUp(std::int32_t value, std::int32_t step) noexcept {
  return (value + step - 1) / step * step;
}

// The table size Wrap plans for: about one line per wrap column plus a fifth, in steps of 8,
// but never more than the most lines a paragraph can have (one per byte), which its 16-bit
// capacity still names.
std::int32_t EstimatedStarts(std::int32_t textLength, std::int32_t wrapCol) noexcept {
  const std::int32_t n = textLength / wrapCol;
  return std::clamp<std::int32_t>(RoundUp(n + n / 5, 4), 4, RoundUp(MaxParaLength, 4));
}

}  // namespace

std::int32_t DisplayWidth(const char* s, std::int32_t len, std::int32_t tabSize) noexcept {
  return ColumnsAfter(s, len, 0, tabSize);
}

// cols is the number of columns already used in front of s, so that tabs in a piece from the
// middle of a line land on the right stops: a tab after 6 columns with tab size 8 gives 8, not 14.
// The count stops at a zero byte even before len.
std::int32_t ColumnsAfter(const char* s, std::int32_t len, std::int32_t cols,
                          std::int32_t tabSize) noexcept {
  for (std::int32_t i = 0; i < len && s[i] != 0;) {
    if (s[i] == '\t') {
      cols = AfterTab(cols, tabSize);
      ++i;
    } else {
      ++cols;
      i += CharBytes(s, i, len);
    }
  }
  return cols;
}

// Gives the bytes up to and including the character that reaches column cols, so a tab that
// overshoots is counted whole: a leading tab of 8 with cols 4 gives 1. Text that ends too early
// gives one more than its length, as "abc" with cols 5 gives 4, which tells callers that
// everything fitted.
std::int32_t CharsInColumns(const char* s, std::int32_t len, std::int32_t cols,
                            std::int32_t tabSize) noexcept {
  std::int32_t used = 0;
  std::int32_t i = 0;
  while (i < len && s[i] != 0) {
    if (s[i] == '\t') {
      used = AfterTab(used, tabSize);
      ++i;
    } else {
      ++used;
      i += CharBytes(s, i, len);
    }
    if (used >= cols) return i;
  }
  return i + 1;
}

std::int32_t CharsInColumns(const char* s, std::int32_t cols, std::int32_t tabSize) noexcept {
  return CharsInColumns(s, static_cast<std::int32_t>(std::strlen(s)), cols, tabSize);
}

// Positions and columns count from 1, and position 0 is taken as column 1. Behind the text each
// position is one column: for "a", tab, "b" with tab size 8, position 3 is column 9 and position 5
// is column 9 + 5 - 3 = 11.
std::int32_t PosToCol(const char* s, std::int32_t len, std::int32_t pos,
                      std::int32_t tabSize) noexcept {
  if (pos <= 1 || len == 0) return pos == 0 ? 1 : pos;
  if (pos <= len) return DisplayWidth(s, pos - 1, tabSize) + 1;
  return DisplayWidth(s, len, tabSize) + pos - len;
}

// The reverse of PosToCol, where a column inside a tab gives the position of the tab. In "a", tab,
// "b" with tab size 8, columns 2 to 8 all give position 2, and column 11 gives 3 + 11 - 9 = 5.
std::int32_t ColToPos(const char* s, std::int32_t len, std::int32_t col,
                      std::int32_t tabSize) noexcept {
  if (col <= 1 || len == 0) return col;
  // One pass: the character covering col, or the display column of the last character.
  std::int32_t used = 0;
  std::int32_t lastStartCol = 1;
  for (std::int32_t i = 0; i < len && s[i] != 0;) {
    lastStartCol = used + 1;
    std::int32_t step = 1;
    if (s[i] == '\t')
      used = AfterTab(used, tabSize);
    else {
      ++used;
      step = CharBytes(s, i, len);
    }
    if (used >= col) {
      // A tab at the very end covers columns that count as lying past the end.
      const bool last = i + step >= len || s[i + step] == 0;
      // For "a" and a closing tab of size 8, column 2 is the tab at position 2, but column 5 gives
      // 2 + 5 - 2 = 5, a position behind the text.
      return last && col > lastStartCol ? len + col - lastStartCol : i + 1;
    }
    i += step;
  }
  return len + col - lastStartCol;
}

// Searches backwards from the byte just behind the fitting ones, so a word that fills the line
// exactly stays on it when a blank follows. With fit 10, "hello world foo" breaks at offset 6. The
// caller must keep fit inside the text, since line[fit] is read.
std::int32_t FindBreak(const char* line, std::int32_t fit) noexcept {
  for (std::int32_t k = fit; k >= 0; --k) {
    const char c = line[k];
    if (IsBlank(c) || c == '-') {
      // Blanks stay at the end of the line they follow, however many there are, and the closing
      // zero stops the run. A result at the end of the text therefore means that no further line
      // begins.
      std::int32_t next = IsBlank(c) ? k : k + 1;
      while (IsBlank(line[next])) ++next;
      return next;
    }
  }
  // A word longer than the line is cut at fit, which lies on a character boundary when it comes
  // from CharsInColumns.
  return fit;
}

// Text is cut at its first zero byte because the column and wrap routines take a zero as the end.
// A null source or a negative length gives an empty paragraph.
TParaNode* TParaNode::Create(TParaHeap& heap, const char* source, std::int32_t length,
                             std::int32_t wrapCol, std::int32_t tabSize) noexcept {
  if (length < 0 || !source) length = 0;
  if (length > 0)
    if (const void* zero = std::memchr(source, 0, static_cast<std::size_t>(length)))
      length = static_cast<std::int32_t>(static_cast<const char*>(zero) - source);
  return CreateWithoutZeros(heap, source, length, wrapCol, tabSize);
}

// The caller vouches that the source holds no zero byte. Null is returned both for text that is
// too long and for lack of memory, and nothing stays allocated then. An empty paragraph gets no
// text buffer at all, so text_ may be null.
TParaNode* TParaNode::CreateWithoutZeros(TParaHeap& heap, const char* source, std::int32_t length,
                                         std::int32_t wrapCol, std::int32_t tabSize) noexcept {
  if (length > MaxParaLength) return nullptr;
  void* place = heap.AllocateNode(sizeof(TParaNode));
  if (!place) return nullptr;
  auto* node = new (place) TParaNode();
  if (length > 0) {
    // A multiple of 8 that leaves room for the closing zero: length 7 takes 8 bytes, length 8
    // takes 16.
    const std::int32_t capacity = (length + 8) / 8 * 8;
    node->text_ = static_cast<char*>(heap.Allocate(static_cast<std::size_t>(capacity)));
    if (!node->text_) {
      heap.FreeNode(place, sizeof(TParaNode));
      return nullptr;
    }
    std::memcpy(node->text_, source, static_cast<std::size_t>(length));
    node->text_[length] = 0;
    node->textCapacity_ = static_cast<std::uint16_t>(capacity);
    node->textLength_ = static_cast<std::uint16_t>(length);
  }
  try {
    node->Wrap(heap, wrapCol, tabSize);
  } catch (const std::bad_alloc&) {
    Destroy(heap, node);
    return nullptr;
  }
  return node;
}

// The buffers go first because releasing them reads the node's own fields, and the heap they came
// from is known only to the caller.
void TParaNode::Destroy(TParaHeap& heap, TParaNode* node) noexcept {
  if (!node) return;
  node->FreeBuffers(heap);
  node->~TParaNode();
  heap.FreeNode(node, sizeof(TParaNode));
}

void TParaNode::FreeBuffers(TParaHeap& heap) noexcept {
  if (text_) heap.Free(text_, static_cast<std::size_t>(BufferBytes()));
  text_ = nullptr;
  textCapacity_ = 0;
  textLength_ = 0;
  lineStartCapacity_ = 0;
  lineCount_ = 1;
}

namespace {

// The table of a paragraph of one line: its only start. Never written, since an edit
// reserves a table before it writes a second start.
constexpr std::uint16_t SingleStart[1] = {0};

}  // namespace

std::uint16_t* TParaNode::Starts() noexcept {
  if (lineStartCapacity_ == 0) return const_cast<std::uint16_t*>(SingleStart);
  return reinterpret_cast<std::uint16_t*>(text_ + textCapacity_);
}

const std::uint16_t* TParaNode::Starts() const noexcept {
  if (lineStartCapacity_ == 0) return SingleStart;
  return reinterpret_cast<const std::uint16_t*>(text_ + textCapacity_);
}

bool TParaNode::Reallocate(TParaHeap& heap, std::int32_t textRoom,
                           std::int32_t tableEntries) noexcept {
  const std::int32_t bytes = textRoom + 2 * tableEntries;
  auto* buffer = static_cast<char*>(heap.Allocate(static_cast<std::size_t>(bytes)));
  if (!buffer) return false;
  auto* table = reinterpret_cast<std::uint16_t*>(buffer + textRoom);
  const std::uint16_t* old = Starts();
  const std::int32_t kept =
      std::min<std::int32_t>(tableEntries, std::max<std::int32_t>(lineStartCapacity_, 1));
  if (tableEntries > 0) {
    std::copy(old, old + kept, table);
    std::fill(table + kept, table + tableEntries, std::uint16_t{0});
  }
  if (text_) {
    std::memcpy(buffer, text_, static_cast<std::size_t>(textLength_) + 1);
    heap.Free(text_, static_cast<std::size_t>(BufferBytes()));
  } else if (textRoom > 0) {
    buffer[0] = 0;
  }
  text_ = buffer;
  textCapacity_ = static_cast<std::uint16_t>(textRoom);
  lineStartCapacity_ = static_cast<std::uint16_t>(tableEntries);
  return true;
}

// k counts from 0 here, whereas GetLine counts lines from 1. A k outside the table gives 0, the
// same as the first line.
std::int32_t TParaNode::LineStart(std::int32_t k) const noexcept {
  return k >= 0 && k < lineCount_ ? Starts()[k] : 0;
}

void TParaNode::ReserveStarts(TParaHeap& heap, std::int32_t entries) {
  if (entries <= LineStartCapacity()) return;
  // Whole groups of four keep the buffer a multiple of 8 bytes.
  if (!Reallocate(heap, textCapacity_, RoundUp(entries, 4))) throw std::bad_alloc();
}

void TParaNode::Wrap(TParaHeap& heap, std::int32_t wrapCol, std::int32_t tabSize) {
  std::uint16_t* starts = Starts();
  std::fill(starts, starts + lineStartCapacity_, std::uint16_t{0});  // none without a table
  lineCount_ = 1;
  if (Unwrapped(wrapCol) || !text_) return;
  const std::int32_t len = textLength_;
  // A paragraph that cannot pass the wrap column is one line, whatever its characters are
  // (most paragraphs of most texts are such).
  if (len <= wrapCol && MostColumns(text_, len, tabSize) <= wrapCol) return;
  const bool scan = NeedsColumnScan(text_, len);
  std::int32_t count = 1;
  for (std::int32_t start = 0;;) {
    const std::int32_t next = NextLineStart(text_, len, start, wrapCol, tabSize, scan);
    if (next >= len) break;
    if (count >= LineStartCapacity()) {
      ReserveStarts(heap, std::max(count + 1, EstimatedStarts(len, wrapCol)));
      starts = Starts();
    }
    starts[count++] = static_cast<std::uint16_t>(next);
    start = next;
  }
  lineCount_ = static_cast<std::uint16_t>(count);
}

// The line is a stretch of the paragraph's buffer including its trailing blanks, with no zero at
// its end unless it is the last line, so callers must use length.
const char* TParaNode::GetLine(std::int32_t lineInPara, std::int32_t& length) const noexcept {
  if (lineInPara < 1 || lineInPara > lineCount_) {
    length = 0;
    return "";
  }
  const std::int32_t start = Starts()[lineInPara - 1];
  const std::int32_t end = lineInPara < lineCount_ ? Starts()[lineInPara] : textLength_;
  length = end - start;
  return Text() + start;
}

std::int32_t TParaNode::PosToLine(std::int32_t pos, std::int32_t& col) const noexcept {
  if (lineCount_ == 1) {
    col = pos;
    return 1;
  }
  const std::uint16_t* starts = Starts();
  const std::int32_t offset = pos - 1;
  // The last line whose start is at most offset (line 1 for offsets before the text).
  const auto* found =
      std::upper_bound(starts + 1, starts + lineCount_, offset,
                       [](std::int32_t value, std::uint16_t start) { return value < start; });
  const auto line = static_cast<std::int32_t>(found - starts);
  col = pos - starts[line - 1];
  return line;
}

// The source may lie in this paragraph's own buffer, which growing frees: then it is copied.
const char* TParaNode::OutsideBuffer(const char* source, std::int32_t count,
                                     std::string& copy) const {
  if (!text_ || source < text_ || source >= text_ + BufferBytes()) return source;
  copy.assign(source, static_cast<std::size_t>(count));
  return copy.data();
}

bool TParaNode::GrowText(TParaHeap& heap, std::int32_t needed) noexcept {
  if (needed <= textCapacity_) return true;
  const std::int32_t capacity = RoundUp(needed, 16);
  if (capacity > 65535) return false;
  return Reallocate(heap, capacity, lineStartCapacity_);
}

// A position behind the end is reached by filling with blanks: "X" at position 6 of "abc" gives
// "abc  X". firstLine and lastLine are set only on success and name the range of lines whose
// wrapping was worked out anew.
TEditorErrorCode TParaNode::InsertChars(TParaHeap& heap, std::int32_t pos, const char* source,
                                        std::int32_t count, std::int32_t wrapCol,
                                        std::int32_t tabSize, std::int32_t& firstLine,
                                        std::int32_t& lastLine) {
  const std::int32_t p0 = std::max(pos, 1) - 1;
  const std::int32_t oldLength = textLength_;
  count = std::max(count, 0);
  const std::int32_t newLength = std::max(p0, oldLength) + count;
  // Tested before anything is touched, so a refused insertion leaves the paragraph as it was.
  if (newLength > MaxParaLength) return oeParaTooLong;
  std::string copy;
  source = OutsideBuffer(source, count, copy);
  if (!GrowText(heap, newLength + 1)) return oeOutOfMemory;
  if (p0 > oldLength) {
    std::memset(text_ + oldLength, ' ', static_cast<std::size_t>(p0 - oldLength));
    text_[p0] = 0;
    textLength_ = static_cast<std::uint16_t>(p0);
  }
  std::memmove(text_ + p0 + count, text_ + p0, static_cast<std::size_t>(textLength_ - p0) + 1);
  if (count > 0) std::memcpy(text_ + p0, source, static_cast<std::size_t>(count));
  textLength_ = static_cast<std::uint16_t>(newLength);
  // To the line table the fill blanks are part of the insertion: in the "abc  X" case it sees
  // three bytes inserted at offset 3, not one at offset 5.
  const std::int32_t at = std::min(p0, oldLength);
  try {
    Rewrap(heap, at, 0, newLength - oldLength, wrapCol, tabSize, firstLine, lastLine);
  } catch (const std::bad_alloc&) {
    // More lines than the table can take: the text goes back as it was (fill blanks too).
    std::memmove(text_ + p0, text_ + p0 + count, static_cast<std::size_t>(newLength - p0 - count));
    RestoreLength(heap, oldLength, wrapCol, tabSize);
    return oeOutOfMemory;
  }
  return oeOk;
}

// Last step of taking a change back. The caller has already moved the bytes into place but not the
// closing zero, which is set here before the lines are rebuilt.
void TParaNode::RestoreLength(TParaHeap& heap, std::int32_t length, std::int32_t wrapCol,
                              std::int32_t tabSize) {
  textLength_ = static_cast<std::uint16_t>(length);
  text_[length] = 0;
  // The table held this text's lines before, and tables never shrink: no memory is needed.
  Wrap(heap, wrapCol, tabSize);
}

void TParaNode::DeleteChars(TParaHeap& heap, std::int32_t pos, std::int32_t count,
                            std::int32_t wrapCol, std::int32_t tabSize, std::int32_t& firstLine,
                            std::int32_t& lastLine) {
  const std::int32_t p0 = pos - 1;
  // Nothing to remove, which covers an empty paragraph too: the line holding pos is reported as
  // the range, and the text stays.
  if (textLength_ < pos || p0 < 0 || count <= 0) {
    int col = 0;
    firstLine = lastLine = PosToLine(std::max(pos, 1), col);
    return;
  }
  count = std::min(count, textLength_ - p0);
  std::memmove(text_ + p0, text_ + p0 + count,
               static_cast<std::size_t>(textLength_ - p0 - count) + 1);
  textLength_ = static_cast<std::uint16_t>(textLength_ - count);
  Rewrap(heap, p0, count, 0, wrapCol, tabSize, firstLine, lastLine);
}

// Exchanges the bytes in one step, so the lines are worked out once. Replacing 2 bytes at position
// 3 of "abcdef" by "XYZ" moves "ef" from offset 4 to 5 and gives "abXYZef".
TEditorErrorCode TParaNode::ReplaceChars(TParaHeap& heap, std::int32_t pos, std::int32_t oldCount,
                                         const char* source, std::int32_t newCount,
                                         std::int32_t wrapCol, std::int32_t tabSize,
                                         std::int32_t& firstLine, std::int32_t& lastLine) {
  const std::int32_t p0 = std::max(pos, 1) - 1;
  assert(p0 <= textLength_ && "replacing starts inside the paragraph or just past it");
  // Relies on the start lying within the text: past it the upper bound would be negative and the
  // clamp meaningless.
  oldCount = std::clamp(oldCount, 0, textLength_ - p0);
  newCount = std::max(newCount, 0);
  const std::int32_t newLength = textLength_ - oldCount + newCount;
  if (newLength > MaxParaLength) return oeParaTooLong;
  std::string copy;
  std::string replaced;
  try {
    source = OutsideBuffer(source, newCount, copy);
    // The old bytes are saved before the tail moves over them, as the handler below needs them to
    // put the text back.
    replaced.assign(text_ + p0, static_cast<std::size_t>(oldCount));
  } catch (const std::bad_alloc&) {
    return oeOutOfMemory;
  }
  if (!GrowText(heap, newLength + 1)) return oeOutOfMemory;
  const std::int32_t oldLength = textLength_;
  std::memmove(text_ + p0 + newCount, text_ + p0 + oldCount,
               static_cast<std::size_t>(textLength_ - p0 - oldCount) + 1);
  if (newCount > 0) std::memcpy(text_ + p0, source, static_cast<std::size_t>(newCount));
  textLength_ = static_cast<std::uint16_t>(newLength);
  try {
    Rewrap(heap, p0, oldCount, newCount, wrapCol, tabSize, firstLine, lastLine);
  } catch (const std::bad_alloc&) {
    std::memmove(text_ + p0 + oldCount, text_ + p0 + newCount,
                 static_cast<std::size_t>(newLength - p0 - newCount));
    std::memcpy(text_ + p0, replaced.data(), replaced.size());
    RestoreLength(heap, oldLength, wrapCol, tabSize);
    return oeOutOfMemory;
  }
  return oeOk;
}

// No new wrap is needed: blanks at the end hang on the last line and begin none, so the line
// starts hold for the shortened text too.
std::int32_t TParaNode::TrimTrailingBlanks() noexcept {
  std::int32_t len = textLength_;
  while (len > 0 && IsBlank(text_[len - 1])) --len;
  const std::int32_t removed = textLength_ - len;
  if (removed > 0) {
    text_[len] = 0;
    textLength_ = static_cast<std::uint16_t>(len);
  }
  return removed;
}

// Counts the blanks directly in front of pos. A position behind the end counts from the end of the
// text: "ab" with two blanks gives 2 for position 9 and 1 for position 4.
std::int32_t TParaNode::TrailingBlanksBefore(std::int32_t pos) const noexcept {
  if (!text_) return 0;
  std::int32_t i = std::min(pos - 1, static_cast<std::int32_t>(textLength_));
  std::int32_t n = 0;
  while (i > 0 && IsBlank(text_[i - 1])) {
    --i;
    ++n;
  }
  return n;
}

// The old table still describes the text before the change: removed bytes at offset at were
// replaced by inserted ones. Lines are recomputed from the one before the change until a new
// line start falls on an old one behind the change; from there the old lines only move.
void TParaNode::Rewrap(TParaHeap& heap, std::int32_t at, std::int32_t removed,
                       std::int32_t inserted, std::int32_t wrapCol, std::int32_t tabSize,
                       std::int32_t& firstLine, std::int32_t& lastLine) {
  int col = 0;
  const std::int32_t l0 = PosToLine(at + 1, col);
  if (Unwrapped(wrapCol) || !text_) {
    firstLine = lastLine = l0;
    return;
  }
  // The bytes in front of the change may now form one character with those behind it
  // (or no longer do): a UTF-8 sequence reaches back at most three bytes.
  const std::int32_t l0Back = PosToLine(std::max(at - 3, 0) + 1, col);
  const std::int32_t oldCount = lineCount_;
  const std::int32_t oldLength = textLength_ - inserted + removed;
  const std::int32_t delta = inserted - removed;
  const std::int32_t oldChangeEnd = at + removed;
  const std::int32_t len = textLength_;
  const std::int32_t i0 = std::max(l0Back - 1, 1);  // lines 1 .. i0 begin where they did
  std::uint16_t* starts = Starts();
  // The old ends of the lines from i0 up to the changed one, to tell which of them moved.
  std::int32_t oldEnds[5];
  const std::int32_t endsKept = std::min(l0 - i0 + 1, 5);
  for (std::int32_t k = 0; k < endsKept; ++k)
    oldEnds[k] = i0 + k < oldCount ? starts[i0 + k] : oldLength;

  TColumnScanNeed scan(text_, len, starts[i0 - 1]);
  std::uint16_t fresh[64];
  std::vector<std::uint16_t> more;
  std::int32_t freshCount = 0;
  std::int32_t j = i0;       // old entry (0-based) that might line up next
  std::int32_t syncAt = -1;  // old entry the lines fell back in step with
  for (std::int32_t start = starts[i0 - 1];;) {
    const std::int32_t next =
        NextLineStart(text_, len, start, wrapCol, tabSize, scan.At(start, wrapCol));
    if (next >= len) break;
    while (j < oldCount && (starts[j] < oldChangeEnd || starts[j] + delta < next)) ++j;
    if (j < oldCount && starts[j] + delta == next) {
      syncAt = j;
      break;
    }
    if (freshCount < 64)
      fresh[freshCount] = static_cast<std::uint16_t>(next);
    else
      more.push_back(static_cast<std::uint16_t>(next));
    ++freshCount;
    start = next;
  }
  const std::int32_t kept = syncAt >= 0 ? oldCount - syncAt : 0;
  const std::int32_t newCount = i0 + freshCount + kept;
  ReserveStarts(heap, newCount);
  starts = Starts();
  if (kept > 0) {
    std::memmove(starts + i0 + freshCount, starts + syncAt, static_cast<std::size_t>(kept) * 2);
    for (std::int32_t k = i0 + freshCount; k < newCount; ++k)
      starts[k] = static_cast<std::uint16_t>(starts[k] + delta);
  }
  for (std::int32_t k = 0; k < freshCount; ++k)
    starts[i0 + k] = k < 64 ? fresh[k] : more[static_cast<std::size_t>(k - 64)];
  for (std::int32_t k = newCount; k < oldCount; ++k) starts[k] = 0;
  lineCount_ = static_cast<std::uint16_t>(newCount);

  firstLine = l0;
  for (std::int32_t k = 0; k < endsKept && i0 + k < l0; ++k) {
    const std::int32_t newEnd = i0 + k < newCount ? starts[i0 + k] : len;
    if (newEnd != oldEnds[k]) {
      firstLine = i0 + k;
      break;
    }
  }
  lastLine = std::max(firstLine, syncAt >= 0 ? i0 + freshCount : newCount);
}

std::string TParaNode::Check(std::int32_t wrapCol, std::int32_t tabSize) const {
  if (lineCount_ < 1 || lineCount_ > LineStartCapacity()) return "line count outside the table";
  if (text_ == nullptr && (textLength_ != 0 || textCapacity_ != 0 || lineStartCapacity_ != 0))
    return "length without a buffer";
  if (text_ && (textLength_ + 1 > textCapacity_ || text_[textLength_] != 0))
    return "buffer not terminated within its capacity";
  const std::uint16_t* starts = Starts();
  if (starts[0] != 0) return "first line does not start at 0";
  for (std::int32_t k = lineCount_; k < lineStartCapacity_; ++k)
    if (starts[k] != 0) return "entry past the last line is not 0";
  std::vector<std::int32_t> expected{0};
  if (!Unwrapped(wrapCol) && text_) {
    const bool scan = NeedsColumnScan(text_, textLength_);
    for (std::int32_t start = 0;;) {
      const std::int32_t next = NextLineStart(text_, textLength_, start, wrapCol, tabSize, scan);
      if (next >= textLength_) break;
      expected.push_back(next);
      start = next;
    }
  }
  if (static_cast<std::int32_t>(expected.size()) != lineCount_)
    return "line count " + std::to_string(lineCount_) + " where a full wrap gives " +
           std::to_string(expected.size());
  for (std::int32_t k = 1; k < lineCount_; ++k) {
    if (starts[k] != expected[static_cast<std::size_t>(k)])
      return "line " + std::to_string(k + 1) + " starts at " + std::to_string(starts[k]) +
             " where a full wrap gives " + std::to_string(expected[static_cast<std::size_t>(k)]);
    if (IsBlank(text_[starts[k]])) return "a line starts on a blank";
  }
  return {};
}

}  // namespace zyn
