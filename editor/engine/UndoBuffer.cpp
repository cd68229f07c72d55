// The undo block: record layout, merging, groups and making room.
#include "editor/engine/UndoBuffer.h"

#include "editor/engine/ParaNode.h"

#include <cassert>
#include <cstring>
#include <new>

namespace zyn {

namespace {

// Header layout inside the block (records are not aligned, so fields are copied).
constexpr std::size_t OffPrevSize = 0;
constexpr std::size_t OffKind = 2;
constexpr std::size_t OffGroup = 3;
constexpr std::size_t OffPara = 4;
constexpr std::size_t OffPos = 8;
constexpr std::size_t OffLen = 12;
constexpr std::uint8_t ModifiedBit = 0x80;

// Fields go through memcpy because a record may start at any byte: after one with 3 bytes of data
// the next begins at offset 19.
template <typename T>
T Get(const std::uint8_t* at, std::size_t offset) noexcept {
  T value;
  std::memcpy(&value, at + offset, sizeof value);
  return value;
}

template <typename T>
void Put(std::uint8_t* at, std::size_t offset, T value) noexcept {
  std::memcpy(at + offset, &value, sizeof value);
}

// Overwriting goes on where the newest replacement's new text ends. (Where old and new text
// differ in length, the end of the old text would lie inside the new one, and a record merged
// there would undo to a wrong text.)
std::int32_t ReplacedNewLength(const std::uint8_t* record) noexcept {
  const char* bytes = reinterpret_cast<const char*>(record) + TUndoNode::HeaderSize;
  // The old text is measured up to its first zero, so it must not contain one itself. "abc"
  // replaced by "xy" has Len 7, and 7 - 3 - 2 gives 2.
  const auto oldLen = static_cast<std::int32_t>(std::strlen(bytes));
  return static_cast<std::int32_t>(TUndoNode::Len(record)) - oldLen - 2;
}

// A record owns its paragraph while the paragraph is out of the text: after a deletion that can be
// undone, or after an insertion that was undone. In the other cases the text holds the paragraph,
// and freeing it here would leave the list with a dangling node.
bool OwnsNode(TUndoKind kind, bool isRedo) noexcept {
  return isRedo ? (kind == ukInsertParaBefore || kind == ukInsertParaAfter) : kind == ukDeletePara;
}

}  // namespace

// The length is the only test made, and a text record may happen to be as long as a pointer, so
// Kind has to be looked at first, as Dispose does.
TParaNode* TUndoRecord::Node() const noexcept {
  TParaNode* node = nullptr;
  if (Data && Len == sizeof node) std::memcpy(&node, Data, sizeof node);
  return node;
}

void TUndoNode::Fill(std::uint8_t* at, std::uint16_t prevSize, TUndoKind kind, bool wasModified,
                     std::uint8_t group, std::int32_t para, std::int32_t pos, const void* data,
                     std::uint16_t len) noexcept {
  Put<std::uint16_t>(at, OffPrevSize, prevSize);
  at[OffKind] = static_cast<std::uint8_t>((kind & 0x7F) | (wasModified ? ModifiedBit : 0));
  at[OffGroup] = group;
  Put<std::int32_t>(at, OffPara, para);
  Put<std::int32_t>(at, OffPos, pos);
  Put<std::uint16_t>(at, OffLen, len);
  Put<std::uint16_t>(at, 14, 0);
  // With data null the length is still set and the bytes are left for the caller to write; PushNew
  // builds its records that way.
  if (len > 0 && data) std::memcpy(at + HeaderSize, data, len);
}

TUndoRecord TUndoNode::Read(const std::uint8_t* at) noexcept {
  TUndoRecord record;
  record.Kind = Kind(at);
  record.WasModified = WasModified(at);
  record.Group = Group(at);
  record.Para = Para(at);
  record.Pos = Pos(at);
  record.Len = Len(at);
  record.Data = reinterpret_cast<const char*>(at + HeaderSize);
  return record;
}

TUndoKind TUndoNode::Kind(const std::uint8_t* at) noexcept {
  return static_cast<TUndoKind>(at[OffKind] & 0x7F);
}
bool TUndoNode::WasModified(const std::uint8_t* at) noexcept {
  return (at[OffKind] & ModifiedBit) != 0;
}
void TUndoNode::SetWasModified(std::uint8_t* at, bool value) noexcept {
  at[OffKind] = static_cast<std::uint8_t>((at[OffKind] & 0x7F) | (value ? ModifiedBit : 0));
}
std::uint8_t TUndoNode::Group(const std::uint8_t* at) noexcept {
  return at[OffGroup];
}
std::uint16_t TUndoNode::PrevSize(const std::uint8_t* at) noexcept {
  return Get<std::uint16_t>(at, OffPrevSize);
}
void TUndoNode::SetPrevSize(std::uint8_t* at, std::uint16_t value) noexcept {
  Put(at, OffPrevSize, value);
}
std::int32_t TUndoNode::Pos(const std::uint8_t* at) noexcept {
  return Get<std::int32_t>(at, OffPos);
}
void TUndoNode::SetPos(std::uint8_t* at, std::int32_t value) noexcept {
  Put(at, OffPos, value);
}
std::int32_t TUndoNode::Para(const std::uint8_t* at) noexcept {
  return Get<std::int32_t>(at, OffPara);
}
std::uint16_t TUndoNode::Len(const std::uint8_t* at) noexcept {
  return Get<std::uint16_t>(at, OffLen);
}
void TUndoNode::SetLen(std::uint8_t* at, std::uint16_t value) noexcept {
  Put(at, OffLen, value);
}

void TUndoNode::Dispose(const std::uint8_t* at, bool isRedo, TParaHeap* heap) noexcept {
  if (!OwnsNode(Kind(at), isRedo)) return;
  TParaNode* node = Read(at).Node();
  if (node && heap) TParaNode::Destroy(*heap, node);
}

TUndoBuffer::TUndoBuffer(std::uint16_t size, TParaHeap* heap) : heap_(heap) {
  if (size > 0) {
    block_.reset(new (std::nothrow)
                     std::uint8_t[size]());  // zeroed: UndoGroup reads its first header
    // When the allocation fails the size stays 0, and the buffer then records nothing, just as one
    // created with size 0.
    if (block_) bufSize_ = size;
  }
  freeBytes_ = bufSize_;
}

TUndoBuffer::~TUndoBuffer() {
  Clear();
}

// Where the next undo record goes, which is also where the first redo record lies. Without undo
// records that is the start of the block.
std::uint32_t TUndoBuffer::TopEnd() const noexcept {
  return undoCount_ > 0 ? top_ + TUndoNode::Size(block_.get() + top_) : 0;
}

// The caller keeps wasInGroup and hands it back to EndGroup; an inner pair gets true and so
// changes neither the id nor the group's end.
void TUndoBuffer::BeginGroup(bool& wasInGroup) noexcept {
  wasInGroup = inGroup_;
  if (!inGroup_) {
    inGroup_ = true;
    NextGroupId();
  }
}

void TUndoBuffer::EndGroup(bool wasInGroup) noexcept {
  inGroup_ = wasInGroup;
  // After an overflow MakeRoom refuses everything until the outermost group ends, so that no group
  // is kept with its beginning missing.
  if (!wasInGroup) overflow_ = false;
}

// The 8-bit id wraps; skipping the newest record's id keeps two neighbouring records of
// different groups from ever sharing one, however many empty groups came between.
void TUndoBuffer::NextGroupId() noexcept {
  ++groupId_;
  if (undoCount_ > 0 && groupId_ == TUndoNode::Group(block_.get() + top_)) ++groupId_;
}

// Must run before top_ moves or the newest undo record grows, as the redo records are found from
// there. freeBytes_ stays the same because redo bytes already count as free.
void TUndoBuffer::DisposeRedo() noexcept {
  std::uint32_t at = TopEnd();
  for (std::uint16_t k = 0; k < redoCount_; ++k) {
    TUndoNode::Dispose(block_.get() + at, true, heap_);
    at += TUndoNode::Size(block_.get() + at);
  }
  redoCount_ = 0;
}

void TUndoBuffer::Clear() noexcept {
  if (block_) {
    std::uint32_t at = 0;
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(undoCount_) + redoCount_; ++k) {
      // The first undoCount_ records are undo records and the rest redo records, which decides
      // whose paragraphs are freed. inGroup_ and overflow_ are left alone, so a group open now
      // stays open.
      TUndoNode::Dispose(block_.get() + at, k >= undoCount_, heap_);
      at += TUndoNode::Size(block_.get() + at);
    }
  }
  freeBytes_ = bufSize_;
  undoCount_ = 0;
  redoCount_ = 0;
  top_ = 0;
  groupId_ = 0;
}

// Makes need bytes free by dropping the oldest groups whole, since part of a group would undo only
// part of a command. True means the bytes are there, though perhaps in a block that was emptied
// for them.
bool TUndoBuffer::MakeRoom(std::uint32_t need) noexcept {
  if (overflow_) return false;
  if (bufSize_ < need) {
    if (undoCount_ > 0) ++dropCount_;
    // A change that can't be recorded makes the older records useless, for their positions
    // describe the text without it. Everything goes, and an open group stays unrecorded to its
    // end.
    Clear();
    overflow_ = inGroup_;
    return false;
  }
  if (freeBytes_ >= need) return true;
  // Room is made for more than one record at a time: with a block of 32000 bytes and need 40,
  // dropping goes on until 2000 are free, so the move below is not repeated for each record.
  const std::uint32_t target = std::max<std::uint32_t>(bufSize_ / 16, need);
  std::uint8_t* block = block_.get();
  std::uint32_t at = 0;
  std::uint32_t free = freeBytes_;
  std::uint16_t dropped = 0;
  while (free < target && dropped < undoCount_) {
    const std::uint8_t group = TUndoNode::Group(block + at);
    // The open group's own records go only when nothing else makes room: freeing the
    // sixteenth at once saves work, not at the price of the command being recorded.
    if (inGroup_ && group == groupId_ && free >= need) break;
    do {
      free += TUndoNode::Size(block + at);
      at += TUndoNode::Size(block + at);
      ++dropped;
    } while (dropped < undoCount_ && TUndoNode::Group(block + at) == group);
  }
  if (dropped > 0) ++dropCount_;
  // Outside a group the emptied block is large enough for the new record. Inside one the rest of
  // the group is refused.
  if (dropped == undoCount_) {
    Clear();
    overflow_ = inGroup_;
    return !inGroup_;
  }
  // The loop above only measured; paragraphs are freed here, while the dropped records can still
  // be read and before the move overwrites them.
  for (std::uint32_t k = 0, p = 0; k < dropped; ++k) {
    TUndoNode::Dispose(block + p, false, heap_);
    p += TUndoNode::Size(block + p);
  }
  // The redo records lie behind the newest undo record and are not moved along, so they are given
  // up while top_ still leads to them.
  DisposeRedo();
  const std::uint32_t keptEnd = TopEnd();
  std::memmove(block, block + at, keptEnd - at);
  // The oldest record kept is now the first, and PopUndo relies on its previous size being 0 to
  // leave top_ at the start.
  TUndoNode::SetPrevSize(block, 0);
  top_ -= at;
  undoCount_ = static_cast<std::uint16_t>(undoCount_ - dropped);
  freeBytes_ = static_cast<std::uint16_t>(free);
  return true;
}

// Extends the newest record when the change carries on from it, which then keeps its own group and
// modified flag, those of the first change. mgNone leaves the buffer untouched and asks for a new
// record; mgDropped means the history was emptied and the change is not recorded.
TUndoBuffer::TMerge TUndoBuffer::TryMerge(TUndoKind kind, std::int32_t para, std::int32_t pos,
                                          const void* data, std::uint32_t len, const char* newText,
                                          std::uint32_t newLen) noexcept {
  if (inGroup_ || undoCount_ == 0) return mgNone;
  std::uint8_t* top = block_.get() + top_;
  if (TUndoNode::Kind(top) != kind || TUndoNode::Para(top) != para) return mgNone;
  const std::int32_t topPos = TUndoNode::Pos(top);
  const std::uint32_t topLen = TUndoNode::Len(top);
  enum { Append, Prepend, ReplaceOn } how;
  // Typing on: after "ab" at position 5 the next character comes at 7. Deleting forward repeats
  // the same position, and deleting backward ends where the last deletion began: "b" at 6, then
  // "a" at 5, gives "ab" at 5.
  if (kind == ukInsertChars && pos == topPos + static_cast<std::int32_t>(topLen))
    how = Append;
  else if (kind == ukDeleteChars && pos == topPos)
    how = Append;
  else if (kind == ukDeleteChars && pos + static_cast<std::int32_t>(len) == topPos)
    how = Prepend;
  else if (kind == ukReplaceChars && pos == topPos + ReplacedNewLength(top))
    how = ReplaceOn;
  else
    return mgNone;

  const std::uint32_t added = how == ReplaceOn ? len + newLen : len;
  // The record is about to grow over the redo records that follow it, so the paragraphs they own
  // are freed first.
  DisposeRedo();
  // Making room never drops the newest record unless it drops them all.
  if (!MakeRoom(added) || undoCount_ == 0) return mgDropped;
  // MakeRoom may have moved the records down, so the pointer is taken again.
  top = block_.get() + top_;
  char* bytes = reinterpret_cast<char*>(top) + TUndoNode::HeaderSize;
  if (how == Append) {
    std::memcpy(bytes + topLen, data, len);
  } else if (how == Prepend) {
    std::memmove(bytes + len, bytes, topLen);
    std::memcpy(bytes, data, len);
    TUndoNode::SetPos(top, pos);
  } else {
    // Take "abc" replaced by "xy", then "d" by "z": topLen is 7 and oldPart 3. The four bytes from
    // the first zero on move up by one and "d" fills the hole at 3.
    const std::uint32_t oldPart = static_cast<std::uint32_t>(std::strlen(bytes));
    // old text, 0, new text, 0: the old characters go in front of the first zero.
    std::memmove(bytes + oldPart + len, bytes + oldPart, topLen - oldPart);
    std::memcpy(bytes + oldPart, data, len);
    // In the same example the closing zero now stands at 7; "z" takes its place and a new zero
    // goes to 8, for a length of 9.
    std::memcpy(bytes + topLen + len - 1, newText, newLen);
    bytes[topLen + len - 1 + newLen] = 0;
  }
  // The sum fits 16 bits, because MakeRoom has made sure that the grown record still lies within
  // the block, whose size is 16-bit.
  TUndoNode::SetLen(top, static_cast<std::uint16_t>(topLen + added));
  freeBytes_ = static_cast<std::uint16_t>(freeBytes_ - added);
  return mgMerged;
}

// Only inserted and deleted characters are tried for merging here. When merging emptied the
// history, no new record is started and the result is false.
bool TUndoBuffer::Push(TUndoKind kind, bool wasModified, std::int32_t para, std::int32_t pos,
                       const void* data, std::uint32_t len) noexcept {
  if (!block_) return false;
  if (kind == ukInsertChars || kind == ukDeleteChars) {
    if (const TMerge merge = TryMerge(kind, para, pos, data, len, nullptr, 0); merge != mgNone)
      return merge == mgMerged;
  }
  return PushNew(kind, wasModified, para, pos, data, len, nullptr, 0);
}

bool TUndoBuffer::PushNew(TUndoKind kind, bool wasModified, std::int32_t para, std::int32_t pos,
                          const void* data, std::uint32_t len, const char* secondPart,
                          std::uint32_t secondLen) noexcept {
  // Outside a group each new record gets an id of its own, so it is undone alone.
  if (!inGroup_) NextGroupId();
  // A replacement is stored as old text, a zero, new text, a zero.
  const bool replace = kind == ukReplaceChars;
  const std::uint32_t total = replace ? len + secondLen + 2 : len + secondLen;
  const std::uint32_t need = TUndoNode::HeaderSize + total;
  if (!MakeRoom(need)) return false;
  // The new record is written where the first redo record lies, so those go first.
  DisposeRedo();
  const std::uint32_t at = TopEnd();
  // Has to be read before top_ moves on to the new record.
  const std::uint16_t prevSize =
      undoCount_ > 0 ? static_cast<std::uint16_t>(TUndoNode::Size(block_.get() + top_)) : 0;
  TUndoNode::Fill(block_.get() + at, prevSize, kind, wasModified, groupId_, para, pos, nullptr,
                  static_cast<std::uint16_t>(total));
  std::uint8_t* bytes = block_.get() + at + TUndoNode::HeaderSize;
  if (len > 0) std::memcpy(bytes, data, len);
  // Counting the zero into len puts the new text right behind it.
  if (replace) bytes[len++] = 0;
  if (secondLen > 0) std::memcpy(bytes + len, secondPart, secondLen);
  if (replace) bytes[len + secondLen] = 0;
  top_ = at;
  ++undoCount_;
  freeBytes_ = static_cast<std::uint16_t>(freeBytes_ - need);
  return true;
}

bool TUndoBuffer::PushReplace(bool wasModified, std::int32_t para, std::int32_t pos,
                              const char* oldText, std::uint32_t oldLen, const char* newText,
                              std::uint32_t newLen) noexcept {
  if (!block_) return false;
  if (const TMerge merge = TryMerge(ukReplaceChars, para, pos, oldText, oldLen, newText, newLen);
      merge != mgNone)
    return merge == mgMerged;
  return PushNew(ukReplaceChars, wasModified, para, pos, oldText, oldLen, newText, newLen);
}

bool TUndoBuffer::PushNode(TUndoKind kind, bool wasModified, std::int32_t para, std::int32_t pos,
                           TParaNode* node) noexcept {
  if (!block_) return false;
  // The data is the pointer itself, not the paragraph. On success a deletion record owns the
  // paragraph from here on.
  return PushNew(kind, wasModified, para, pos, &node, sizeof node, nullptr, 0);
}

// The record stays where it is and becomes the first redo record simply because TopEnd falls back
// to its start. With records of 20 and 24 bytes, top_ goes from 20 to 0 and 24 bytes become free.
TUndoRecord TUndoBuffer::PopUndo() noexcept {
  assert(undoCount_ > 0 && "the caller tests UndoCount first");
  std::uint8_t* top = block_.get() + top_;
  TUndoRecord record = TUndoNode::Read(top);
  --undoCount_;
  ++redoCount_;
  freeBytes_ = static_cast<std::uint16_t>(freeBytes_ + TUndoNode::Size(top));
  top_ -= TUndoNode::PrevSize(top);
  return record;
}

TUndoRecord TUndoBuffer::PopRedo(bool currentModified) noexcept {
  assert(redoCount_ > 0 && "the caller tests RedoCount first");
  const std::uint32_t at = TopEnd();
  std::uint8_t* record = block_.get() + at;
  // The flag is renewed with the state before this redo, which the next PopUndo of the record
  // hands out.
  TUndoNode::SetWasModified(record, currentModified);
  --redoCount_;
  ++undoCount_;
  freeBytes_ = static_cast<std::uint16_t>(freeBytes_ - TUndoNode::Size(record));
  top_ = at;
  return TUndoNode::Read(record);
}

int TUndoBuffer::UndoGroup() const noexcept {
  if (!block_) return -1;
  const int topGroup = TUndoNode::Group(block_.get() + top_);
  // With nothing to undo, top_ is 0 and the byte read belongs to the record undone last, if there
  // was one. Its complement differs from it (5 gives 250), so a loop that undoes while the group
  // stays the same ends here.
  return undoCount_ > 0 ? topGroup : (~topGroup & 0xFF);
}

int TUndoBuffer::RedoGroup() const noexcept {
  if (!block_) return -1;
  // Here the complement is of the newest undo record's group, which after a redo is the record
  // just redone.
  if (redoCount_ == 0) return ~TUndoNode::Group(block_.get() + top_) & 0xFF;
  return TUndoNode::Group(block_.get() + TopEnd());
}

// Redo records are marked too, though PopRedo sets their flag anew.
void TUndoBuffer::MarkAllModified() noexcept {
  std::uint32_t at = 0;
  for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(undoCount_) + redoCount_; ++k) {
    TUndoNode::SetWasModified(block_.get() + at, true);
    at += TUndoNode::Size(block_.get() + at);
  }
}

std::string TUndoBuffer::Check() const {
  if (!block_)
    return undoCount_ == 0 && redoCount_ == 0 && freeBytes_ == 0 ? std::string{}
                                                                 : "records without a block";
  std::uint32_t at = 0;
  std::uint32_t prev = 0;
  std::uint32_t used = 0;
  for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(undoCount_) + redoCount_; ++k) {
    const std::uint8_t* record = block_.get() + at;
    // The header must fit before Size may read the length from it, so the order of the two tests
    // matters.
    if (at + TUndoNode::HeaderSize > bufSize_ || at + TUndoNode::Size(record) > bufSize_)
      return "record " + std::to_string(k) + " runs past the block";
    if (TUndoNode::PrevSize(record) != prev)
      return "record " + std::to_string(k) + " has a wrong previous size";
    if (TUndoNode::Kind(record) > ukReplaceChars)
      return "record " + std::to_string(k) + " has an unknown kind";
    if (k + 1 == undoCount_ && at != top_) return "Top is not the newest undo record";
    prev = TUndoNode::Size(record);
    // Redo records are walked and tested as well but not added to used, as their bytes count as
    // free.
    if (k < undoCount_) used += prev;
    at += prev;
  }
  if (undoCount_ == 0 && top_ != 0) return "Top is not at the block's start without undo records";
  if (freeBytes_ != bufSize_ - used)
    return "FreeBytes " + std::to_string(freeBytes_) + " where the records leave " +
           std::to_string(bufSize_ - used);
  return {};
}

}  // namespace zyn
