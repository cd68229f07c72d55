// The caret's display column, carried across keystrokes.
#include "editor/engine/CaretColumn.h"

#include "common/TextCodec.h"

#include <cstring>
#include <string_view>

namespace zyn {

namespace {

std::int32_t AfterTab(std::int32_t cols, std::int32_t tabSize) noexcept {
  return ColumnsAfter("\t", 1, cols, tabSize);
}

}  // namespace

void TCaretColumn::Follow(const TParaList& list, const TLine& line) noexcept {
  if (!known_) return;
  if (listId_ != list.Id() || tabSize_ != list.TabSize()) {
    known_ = false;
    return;
  }
  if (list.ChangeCount() != changeCount_) {
    const TParaList::TCharEdit& edit = list.LastCharEdit();
    if (list.ChangeCount() != changeCount_ + 1 || edit.Para == 0 ||
        (edit.Para == line_.Para && edit.At < at_)) {
      known_ = false;
      return;
    }
    if (edit.Para == line_.Para) {
      // The bytes in front of at_ stay; the tail moves when the edit lies wholly before it.
      const std::int32_t delta = edit.Inserted - edit.Removed;
      if (tail_ && edit.At + edit.Removed <= tailAt_) {
        tailAt_ += delta;
        line_.End += delta;
      } else if (tail_ && edit.Removed == 0 && edit.At == line_.End && line.Node == line_.Node &&
                 line.Para == line_.Para) {
        // Typing on at the line's end: the tail takes in what was added.
        AppendToTail(line, edit.At, edit.Inserted);
        line_.End += delta;
      } else {
        tail_ = false;
      }
    }
    changeCount_ = list.ChangeCount();
  }
  if (line.Node != line_.Node || line.Para != line_.Para || line.Start != line_.Start ||
      at_ > line.End) {
    known_ = false;
    return;
  }
  // A re-wrap may have moved the line's end.
  if (line.End != line_.End) tail_ = false;
  line_.End = line.End;
}

void TCaretColumn::AppendToTail(const TLine& line, std::int32_t at, std::int32_t count) noexcept {
  const char* text = line.Node->Text();
  // Bytes that complete a character the tail ended with change how the tail reads.
  if (at > line.End - count ||
      !zyn::IsCharBoundary(std::string_view(text, static_cast<std::size_t>(line.End)),
                           static_cast<std::size_t>(at))) {
    tail_ = false;
    return;
  }
  const char* from = text + at;
  if (tailTab_) {
    tailCols_ = ColumnsAfter(from, count, tailCols_, tabSize_);
    return;
  }
  const auto* tab =
      static_cast<const char*>(std::memchr(from, '\t', static_cast<std::size_t>(count)));
  tailChars_ +=
      DisplayWidth(from, static_cast<std::int32_t>((tab ? tab : from + count) - from), tabSize_);
  if (tab) {
    tailTab_ = true;
    tailCols_ = DisplayWidth(tab + 1, static_cast<std::int32_t>(from + count - tab - 1), tabSize_);
  }
}

void TCaretColumn::CheckBoundaries(const char* text, const TLine& line) noexcept {
  // An edit just behind a remembered offset may have made it the middle of a character.
  const std::string_view bytes(text, static_cast<std::size_t>(line.End - line.Start));
  if (!zyn::IsCharBoundary(bytes, static_cast<std::size_t>(at_ - line.Start))) {
    at_ = line.Start;
    cols_ = 0;
  }
  if (tail_ && !zyn::IsCharBoundary(bytes, static_cast<std::size_t>(tailAt_ - line.Start)))
    tail_ = false;
}

std::int32_t TCaretColumn::WidthTo(const char* text, const TLine& line, std::int32_t at,
                                   std::int32_t tabSize) {
  CheckBoundaries(text, line);
  if (at < at_) {
    const char* from = text + (at - line.Start);
    const auto n = static_cast<std::size_t>(at_ - at);
    if (std::memchr(from, '\t', n)) {
      // A tab's width depends on what lies in front of it: count again from the start.
      at_ = line.Start;
      cols_ = 0;
    } else {
      // Without tabs every character takes one column.
      cols_ -= DisplayWidth(from, at_ - at, tabSize);
      at_ = at;
      return cols_;
    }
  }
  cols_ = ColumnsAfter(text + (at_ - line.Start), at - at_, cols_, tabSize);
  at_ = at;
  if (tail_ && tailAt_ < at_) {
    // The tail begins at at_ from now on; that is only a matter of counting while the bytes
    // passed hold no tab (the tail's first tab then lies further on).
    const char* from = text + (tailAt_ - line.Start);
    const auto n = static_cast<std::size_t>(at_ - tailAt_);
    if (std::memchr(from, '\t', n)) {
      tail_ = false;
    } else {
      tailChars_ -= DisplayWidth(from, at_ - tailAt_, tabSize);
      tailAt_ = at_;
    }
  }
  return cols_;
}

std::int32_t TCaretColumn::Width(const char* text, const TLine& line, std::int32_t tabSize) {
  CheckBoundaries(text, line);
  if (!tail_) {
    // The bytes after at_ are read once; keystrokes in front of them only move them.
    const char* from = text + (at_ - line.Start);
    const auto n = static_cast<std::size_t>(line.End - at_);
    const auto* tab = static_cast<const char*>(std::memchr(from, '\t', n));
    tailAt_ = at_;
    tailTab_ = tab != nullptr;
    tailChars_ =
        DisplayWidth(from, static_cast<std::int32_t>((tab ? tab : from + n) - from), tabSize);
    // After the first tab the columns begin at a tab stop, so they count from any stop.
    tailCols_ =
        tab ? DisplayWidth(tab + 1, static_cast<std::int32_t>(from + n - tab - 1), tabSize) : 0;
    tail_ = true;
  }
  const std::int32_t cols = WidthTo(text, line, tailAt_, tabSize) + tailChars_;
  return tailTab_ ? AfterTab(cols, tabSize) + tailCols_ : cols;
}

std::int32_t TCaretColumn::DisplayCol(TParaList& list, std::int32_t line, std::int32_t col) {
  const char* text = nullptr;
  std::int32_t length = 0;
  const TParaNode* node = list.GetLine(line, text, length);
  if (!node || col <= 1 || length == 0) return list.PosToCol(text, length, col);
  std::int32_t start = 0;
  const std::int32_t para = list.LineToParaPos(line, start);
  const TLine current{node, para, start, start + length};
  const std::int32_t tabSize = list.TabSize();
  Follow(list, current);
  if (!known_) {
    known_ = true;
    listId_ = list.Id();
    changeCount_ = list.ChangeCount();
    tabSize_ = tabSize;
    line_ = current;
    at_ = start;
    cols_ = 0;
    tail_ = false;
  }
  if (col > length) return Width(text, current, tabSize) + col - length;
  if (!zyn::IsCharBoundary(std::string_view(text, static_cast<std::size_t>(length)),
                           static_cast<std::size_t>(col - 1)))
    return list.PosToCol(text, length, col);
  return WidthTo(text, current, start + col - 1, tabSize) + 1;
}

}  // namespace zyn
