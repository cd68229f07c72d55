// The reader's side of an editor view: offsets and units of its text, the edit calls, and
// the text store's notifications turned into events with offsets and texts.
#include "editor/engine/AccessibleText.h"

#include "common/TextCodec.h"

#include <algorithm>

namespace zyn {

namespace {

// More paragraphs than this around the caret, or more bytes, and only the caret's own
// paragraph is kept.
constexpr std::int32_t kKeptParas = 64;
constexpr std::size_t kKeptBytes = 1 << 20;

// Returns a copy, so a kept text still shows the old bytes after the paragraph itself is edited. A
// paragraph that GetPara does not find gives an empty string.
std::string BytesOf(TParaList& list, std::int32_t para) {
  const TParaNode* node = list.GetPara(para);
  return node ? std::string(node->Text(), static_cast<std::size_t>(node->TextLength()))
              : std::string();
}

std::string Placeholders(std::int64_t count) {
  std::string out;
  for (std::int64_t i = 0; i < count; ++i) AppendUtf8(out, U'\uFFFC');
  return out;
}

}  // namespace

// Takes the editor's watcher slot, then records the counts, paragraphs, caret and selection as
// they stand. Nothing is told to the sink here, so the first CaretPlaced reports only what differs
// from this state.
TAccessibleText::TAccessibleText(TZynCustomEditor& editor, IAccessibleTextSink* sink)
    : editor_(&editor), sink_(sink) {
  editor.SetWatcher(this);
  (void)Offsets();
  KeepAroundCaret();
  caret_ = CaretOffset();
  selection_ = KeptSelection();
}

TTextRange TAccessibleText::KeptSelection() {
  // No selection is kept as {-1, -1}, so that a caret moving without one tells no change.
  return editor_->HasSelection() ? Selection() : TTextRange{-1, -1};
}

TAccessibleText::~TAccessibleText() {
  // After ViewDestroyed the pointer is null and there is nothing to let go of. The slot is cleared
  // only while it still holds this reader, so a watcher set later stays in place.
  if (editor_ && editor_->Watcher() == this) editor_->SetWatcher(nullptr);
}

// The list's Id shows whether the counts still belong to the view's text. The first call builds
// them, the same Id returns them as they are, and another Id resets them.
TTextOffsets& TAccessibleText::Offsets() {
  TParaList& list = editor_->Text();
  if (!offsets_) {
    offsets_ = std::make_unique<TTextOffsets>(list);
  } else if (list.Id() == listId_) {
    return *offsets_;
  } else {
    offsets_->Reset(list);
    // The kept paragraphs are filed by number in the old text; left here, they would be taken for
    // paragraphs of the new one.
    kept_.clear();
  }
  listId_ = list.Id();
  return *offsets_;
}

std::int64_t TAccessibleText::CharCount() {
  return Offsets().CharCount();
}

std::int64_t TAccessibleText::CaretOffset() {
  return Offsets().OffsetOf(editor_->CaretParaPos());
}

TTextRange TAccessibleText::Selection() {
  if (!editor_->HasSelection()) {
    const std::int64_t caret = CaretOffset();
    return {caret, caret};
  }
  TTextOffsets& offsets = Offsets();
  return {offsets.OffsetOf(editor_->View().SelStart), offsets.OffsetOf(editor_->View().SelEnd)};
}

std::string TAccessibleText::Text(std::int64_t from, std::int64_t to) {
  return Offsets().Text(from, to);
}

// ---- Units ----

std::int64_t TAccessibleText::LineStart(std::int32_t line) {
  // LineToParaPos gives the bytes that precede the line within its paragraph, while positions
  // count from 1, hence the + 1. A wrapped line that begins after 80 bytes starts at position 81.
  std::int32_t offset = 0;
  const std::int32_t para = editor_->Text().LineToParaPos(line, offset);
  return Offsets().OffsetOf({para, offset + 1});
}

// Searches in bytes, one whole character at a time, and converts to character offsets at the end.
// With comma and space as delimiters, offsets 0 to 3 of "ab, cd" all give {0, 4}, and offset 4
// gives {4, 6}. Delimiters that open a paragraph have no word before them and form a range of
// their own.
TTextRange TAccessibleText::WordAt(std::int64_t offset) {
  TTextOffsets& offsets = Offsets();
  const TParaPos pos = offsets.PosAt(offset);
  const std::string text = BytesOf(editor_->Text(), pos.Para);
  const auto isWord = [&](std::size_t at) {
    return !TZynCustomEditor::IsWordDelimiter(static_cast<unsigned char>(text[at]));
  };
  // Back to the start of the word this offset belongs to: its own, or the one whose
  // delimiters it stands on.
  std::size_t start = static_cast<std::size_t>(pos.Pos - 1);
  while (start > 0 && !isWord(PrevCharBoundary(text, start)) &&
         (start == text.size() || !isWord(start)))
    start = PrevCharBoundary(text, start);
  while (start > 0 && isWord(PrevCharBoundary(text, start))) start = PrevCharBoundary(text, start);
  // On over the word and the delimiters after it.
  std::size_t end = start;
  while (end < text.size() && isWord(end)) end = NextCharBoundary(text, end);
  while (end < text.size() && !isWord(end)) end = NextCharBoundary(text, end);
  // Start and end are byte indexes, so the characters before each are counted: a two-byte letter
  // moves the offset by one, not two.
  const std::int64_t paraStart = offsets.ParaStart(pos.Para);
  const std::int64_t first =
      paraStart +
      static_cast<std::int64_t>(zyn::CharCount(std::string_view(text).substr(0, start)));
  std::int64_t last =
      paraStart + static_cast<std::int64_t>(zyn::CharCount(std::string_view(text).substr(0, end)));
  // The line break ends the paragraph's last word.
  if (end == text.size() && pos.Para < editor_->Text().ParaCount()) ++last;
  return {first, last};
}

TTextRange TAccessibleText::UnitAt(std::int64_t offset, TTextUnit unit) {
  const std::int64_t count = CharCount();
  offset = std::clamp<std::int64_t>(offset, 0, count);
  // Answered before the end-of-text test, so that tuAll gives the whole text even for an offset at
  // its very end.
  if (unit == tuAll) return {0, count};
  if (offset == count) return {count, count};
  TTextOffsets& offsets = Offsets();
  TParaList& list = editor_->Text();
  switch (unit) {
    case tuChar: return {offset, offset + 1};
    case tuWord: return WordAt(offset);
    case tuLine: {
      const TParaPos pos = offsets.PosAt(offset);
      std::int32_t col = 0;
      const std::int32_t line = list.ParaPosToLine(pos.Para, pos.Pos, col);
      const std::int64_t start = LineStart(line);
      // A line ends where the next one starts, which takes in a line break but adds nothing at a
      // wrap. The last line has no successor and ends with the text.
      const std::int64_t end = line < list.LineCount() ? LineStart(line + 1) : count;
      return {start, end};
    }
    case tuParagraph: {
      const TParaPos pos = offsets.PosAt(offset);
      const std::int64_t start = offsets.ParaStart(pos.Para);
      const std::int64_t end =
          pos.Para < list.ParaCount() ? offsets.ParaStart(pos.Para + 1) : count;
      return {start, end};
    }
    case tuAll: break;
  }
  return {0, count};
}

// Steps to the character just before the current unit and asks for its unit. With paragraphs "ab"
// and "cd", offset 4 lies in {3, 5}; offset 2 is the break that belongs to the first, so the
// answer is {0, 3}. At the end of the text the result is the last unit.
TTextRange TAccessibleText::UnitBefore(std::int64_t offset, TTextUnit unit) {
  const TTextRange at = UnitAt(offset, unit);
  if (at.Start == 0) return {0, 0};
  return UnitAt(at.Start - 1, unit);
}

TTextRange TAccessibleText::UnitAfter(std::int64_t offset, TTextUnit unit) {
  const TTextRange at = UnitAt(offset, unit);
  const std::int64_t count = CharCount();
  if (at.End >= count) return {count, count};
  return UnitAt(at.End, unit);
}

// ---- Cells ----

TTextCell TAccessibleText::CellOf(std::int64_t offset) {
  TParaList& list = editor_->Text();
  const TParaPos pos = Offsets().PosAt(offset);
  std::int32_t col = 0;
  const std::int32_t line = list.ParaPosToLine(pos.Para, pos.Pos, col);
  const char* text = nullptr;
  std::int32_t length = 0;
  list.GetLine(line, text, length);
  const int first = list.PosToCol(text, length, col);
  const std::string_view view(text ? text : "", static_cast<std::size_t>(std::max(length, 0)));
  // The line position counts from 1 and the view from 0. At the end of the line there is no
  // character to measure, and the cell is one column wide.
  const auto at = static_cast<std::size_t>(std::clamp(col - 1, 0, length));
  const int width =
      at < view.size()
          ? list.PosToCol(text, length, static_cast<std::int32_t>(NextCharBoundary(view, at)) + 1) -
                first
          : 1;
  // A character that advances no column still gets a width of 1, so no cell is empty.
  return {line, first, std::max(1, width)};
}

std::int64_t TAccessibleText::OffsetAtCell(std::int32_t line, int col) {
  TParaList& list = editor_->Text();
  line = std::clamp(line, 1, list.LineCount());
  const char* text = nullptr;
  std::int32_t length = 0;
  list.GetLine(line, text, length);
  std::int32_t pos = list.ColToPos(text, length, std::max(col, 1));
  // A column past the end of the line lands on length + 1, the position just after its last
  // character.
  pos = std::clamp(pos, 1, length + 1);
  std::int32_t offset = 0;
  const std::int32_t para = list.LineToParaPos(line, offset);
  return Offsets().OffsetOf({para, offset + pos});
}

// ---- Edit calls ----

void TAccessibleText::SetCaret(std::int64_t offset) {
  const TParaPos pos = Offsets().PosAt(offset);
  editor_->MoveCaretToPara(pos.Para, pos.Pos, smCollapse);
}

void TAccessibleText::Select(std::int64_t start, std::int64_t end) {
  TTextOffsets& offsets = Offsets();
  const TParaPos a = offsets.PosAt(std::min(start, end));
  const TParaPos b = offsets.PosAt(std::max(start, end));
  // The ends may come in either order, and the caret goes to the one given as end: Select(7, 3)
  // covers 3 to 7 with the caret at 3.
  editor_->SetSelectionPara(a.Para, a.Pos, b.Para, b.Pos, end < start ? ceAtStart : ceAtEnd);
}

bool TAccessibleText::Replace(std::int64_t start, std::int64_t end, const std::string& text) {
  // Tested before Select, so that a read-only view keeps its caret and selection.
  if (editor_->ReadOnly()) return false;
  Select(start, end);
  return editor_->InsertTextAtCaret(text) == 0;
}

// ---- Changes ----

const std::string* TAccessibleText::Kept(std::int32_t para) const {
  // Searched by number because the entries need not be in order after a split. Null means not
  // held, which differs from a held empty paragraph.
  for (const auto& [p, text] : kept_)
    if (p == para) return &text;
  return nullptr;
}

void TAccessibleText::KeepAroundCaret() {
  TParaList& list = editor_->Text();
  const TEditorViewState& v = editor_->View();
  const std::int32_t caret = std::clamp(v.CaretPara, 1, list.ParaCount());
  // The neighbours too: Backspace at a paragraph's start and Delete at its end join them.
  std::int32_t first = std::max(1, std::min(caret - 1, v.SelStart.Para));
  std::int32_t last = std::min(std::max(caret + 1, v.SelEnd.Para), list.ParaCount());
  // A selection from paragraph 10 to a caret in 80 asks for 10 to 81, which is too many, so only
  // 80 is kept.
  if (last - first >= kKeptParas) first = last = caret;
  kept_.clear();
  std::size_t bytes = 0;
  for (std::int32_t p = first; p <= last && bytes <= kKeptBytes; ++p) {
    kept_.emplace_back(p, BytesOf(list, p));
    bytes += kept_.back().second.size();
  }
  // The loop stopped part way, so the partial set is dropped. The caret's paragraph is kept
  // whatever its own size.
  if (bytes > kKeptBytes) {
    kept_.clear();
    kept_.emplace_back(caret, BytesOf(list, caret));
  }
}

// Brings the kept texts and their paragraph numbers in line with the edit. It reads the list as it
// is now, so it must run after the old texts have been used.
void TAccessibleText::UpdateKept(const TTextChange& change, bool appended) {
  TParaList& list = editor_->Text();
  const std::int32_t para = change.Para;
  const auto refresh = [&](std::int32_t p) {
    for (auto& [q, text] : kept_)
      if (q == p) text = BytesOf(list, p);
  };
  const auto drop = [&](std::int32_t p) {
    std::erase_if(kept_, [p](const auto& entry) { return entry.first == p; });
    for (auto& entry : kept_)
      if (entry.first > p) --entry.first;
  };
  switch (change.Kind) {
    case tcCharsInserted:
    case tcCharsDeleted: refresh(para); break;
    case tcParaSplit: {
      if (appended) break;
      const bool had = Kept(para) != nullptr;
      // Later paragraphs move up before the new half is added, or two entries would share a
      // number. With 4, 5 and 6 held, a split of 5 turns 6 into 7, rereads 5 and adds a new 6.
      for (auto& entry : kept_)
        if (entry.first > para) ++entry.first;
      refresh(para);
      if (had) kept_.emplace_back(para + 1, BytesOf(list, para + 1));
      break;
    }
    case tcParasJoined:
      // Dropping the second paragraph also moves the later ones down by one: after a join at 5,
      // the old 7 is held as 6.
      drop(para + 1);
      refresh(para);
      break;
    case tcParaDeleted: drop(para); break;
  }
}

// Cuts the common start and end off both texts and tells only the middle. From "abcd" to "abXd"
// the head is 2 and the tail 1, so "c" is removed and "X" inserted at base + 2. Equal texts tell
// nothing. Both cuts are moved back to character boundaries, since different characters can share
// some of their bytes.
void TAccessibleText::Tell(std::int64_t base, const std::string& before, const std::string& after) {
  std::size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  while (head > 0 && !(IsCharBoundary(before, head) && IsCharBoundary(after, head))) --head;
  std::size_t tail = 0;
  // The tail may not reach into the head, or shared bytes would be counted twice and the lengths
  // below would wrap around. From "aa" to "aaa" the head is 2 and the tail 0, which leaves one "a"
  // inserted.
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  while (tail > 0 && !(IsCharBoundary(before, before.size() - tail) &&
                       IsCharBoundary(after, after.size() - tail)))
    --tail;
  const std::int64_t offset =
      base + static_cast<std::int64_t>(zyn::CharCount(std::string_view(before).substr(0, head)));
  const std::string removed = before.substr(head, before.size() - head - tail);
  const std::string inserted = after.substr(head, after.size() - head - tail);
  if (!removed.empty()) sink_->TextRemoved(offset, DecodeToUtf8(removed));
  if (!inserted.empty()) sink_->TextInserted(offset, DecodeToUtf8(inserted));
}

std::int64_t TAccessibleText::OldChars(const TTextChange& change, std::int32_t para) {
  const std::int32_t counted = offsets_->CountedChars(para);
  if (counted >= 0) return counted;
  // Never counted: its bytes stand in for its characters.
  const std::int64_t now = editor_->Text().ParaLength(para);
  switch (change.Kind) {
    case tcCharsInserted: return std::max<std::int64_t>(0, now - change.Count);
    case tcCharsDeleted: return now + change.Count;
    default: return now;
  }
}

// Called when the list already holds the new text, while offsets_ and kept_ still describe the old
// one. The events are worked out from that difference first, and only then are both brought up to
// date.
void TAccessibleText::TextChanged(const TTextChange& change) {
  if (!editor_) return;
  TParaList& list = editor_->Text();
  if (!offsets_ || list.Id() != listId_) {
    // Another text took the old one's place: it is read afresh.
    (void)Offsets();
    KeepAroundCaret();
    return;
  }
  const std::int32_t paras = list.ParaCount();
  // The paragraphs the change covered before it, and those it covers now, from first on.
  std::int32_t first = change.Para;
  std::int32_t oldParas = 1;
  std::int32_t newParas = 1;
  // A paragraph added after the last one, or the last one removed: the paragraph before it
  // takes the line break, and is itself as it was.
  bool atEnd = false;
  switch (change.Kind) {
    case tcCharsInserted:
    case tcCharsDeleted: break;
    case tcParaSplit:
      newParas = 2;
      // After an ordinary split the second half follows change.Para, so that number is below the
      // count. When it equals the count, the paragraph is a new last one.
      if (change.Para == paras && change.Para > 1) {
        atEnd = true;
        first = change.Para - 1;
      }
      break;
    case tcParasJoined: oldParas = 2; break;
    case tcParaDeleted:
      newParas = 0;
      // The number now lies past the end, so the last paragraph went. For "ab" and "cd", before is
      // "ab", a break and "cd", after is "ab", and the break and "cd" are told as removed at base
      // + 2.
      if (change.Para > paras) {
        atEnd = true;
        first = change.Para - 1;
        oldParas = 2;
        newParas = 1;
      }
      break;
  }
  if (sink_) {
    const std::int64_t base = offsets_->ParaStart(first);
    std::string before;
    std::string after;
    bool known = true;
    std::int64_t oldChars = 0;
    for (std::int32_t p = first; p < first + oldParas; ++p) {
      if (p > first) before += '\n';
      // At the end of the text the first paragraph is unchanged, so its present bytes serve as its
      // old ones and it need not be held.
      const std::string* kept = atEnd && p == first ? nullptr : Kept(p);
      const std::string unchanged = atEnd && p == first ? BytesOf(list, p) : std::string();
      if (kept || (atEnd && p == first)) {
        before += kept ? *kept : unchanged;
      } else {
        known = false;
      }
      // Each paragraph after the first adds one for the break before it, matching the '\n' put
      // into before.
      oldChars += (p > first ? 1 : 0) + OldChars(change, p);
    }
    for (std::int32_t p = first; p < first + newParas; ++p) {
      if (p > first) after += '\n';
      after += BytesOf(list, p);
    }
    if (newParas == 0) {
      // A paragraph gone from inside the text takes its line break with it.
      before += '\n';
      ++oldChars;
    }
    if (known) {
      Tell(base, before, after);
    } else {
      // The text before is not at hand: the whole range is told as replaced.
      if (oldChars > 0) sink_->TextRemoved(base, Placeholders(oldChars));
      if (!after.empty()) sink_->TextInserted(base, DecodeToUtf8(after));
    }
  }
  // The counts change only now, because ParaStart and CountedChars above had to answer for the
  // text before the edit.
  switch (change.Kind) {
    case tcCharsInserted:
    case tcCharsDeleted: offsets_->CharsChanged(change.Para); break;
    case tcParaSplit:
      if (!atEnd) offsets_->CharsChanged(change.Para);
      // An appended paragraph is change.Para itself; in an ordinary split the new one is the
      // second half, a number higher.
      offsets_->Inserted(atEnd ? change.Para : change.Para + 1);
      break;
    case tcParasJoined:
      offsets_->Removed(change.Para + 1);
      offsets_->CharsChanged(change.Para);
      break;
    case tcParaDeleted: offsets_->Removed(change.Para); break;
  }
  UpdateKept(change, atEnd);
}

void TAccessibleText::CaretPlaced() {
  if (!editor_) return;
  (void)Offsets();
  // The caret may have moved to other paragraphs, whose texts must be held before the next edit
  // alters them.
  KeepAroundCaret();
  const std::int64_t caret = CaretOffset();
  const TTextRange selection = KeptSelection();
  const bool caretMoved = caret != caret_;
  const bool selectionChanged = !(selection == selection_);
  // Stored even without a sink, so that one set later hears only of changes made after this point.
  caret_ = caret;
  selection_ = selection;
  if (!sink_) return;
  if (caretMoved) sink_->CaretMoved(caret);
  // A selection gone is told as an empty one at the caret.
  if (selectionChanged)
    sink_->SelectionChanged(selection.Start < 0 ? caret : selection.Start,
                            selection.Start < 0 ? caret : selection.End);
}

std::string TAccessibleText::Check() {
  // Going through Offsets first means a replaced text is counted anew before the check, not
  // compared with the old counts.
  return Offsets().Check();
}

}  // namespace zyn
