// The undo and redo history of one text: change records back to back in a single block of
// fixed size, merged while typing or deleting runs on, gathered in groups per user command.
#pragma once

#include "editor/engine/ParaNodePool.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zyn {

class TParaNode;

enum TUndoKind : std::uint8_t {
  ukPosition = 0,
  ukInsertChars = 1,
  ukInsertParaBefore = 2,
  ukInsertParaAfter = 3,
  ukDeleteChars = 4,
  ukDeletePara = 5,
  ukReplaceChars = 6,
};

// One record as undo and redo hand it out. Data points into the block and stays valid until
// the next record is written.
struct TUndoRecord {
  TUndoKind Kind = ukPosition;
  bool WasModified = false;
  std::uint8_t Group = 0;
  std::int32_t Para = 0;
  std::int32_t Pos = 0;
  std::uint16_t Len = 0;
  const char* Data = nullptr;

  // The paragraph of an ukInsertParaBefore, ukInsertParaAfter or ukDeletePara record.
  [[nodiscard]] TParaNode* Node() const noexcept;
};

// The operations on one record inside the block. A record is a 16-byte header (previous
// record's size 16-bit, kind in 7 bits with the modified bit above, group 8-bit, paragraph
// 32-bit, position 32-bit, data length 16-bit, 2 spare) followed by its data.
class TUndoNode {
public:
  static constexpr std::uint32_t HeaderSize = 16;

  static void Fill(std::uint8_t* at, std::uint16_t prevSize, TUndoKind kind, bool wasModified,
                   std::uint8_t group, std::int32_t para, std::int32_t pos, const void* data,
                   std::uint16_t len) noexcept;
  [[nodiscard]] static TUndoRecord Read(const std::uint8_t* at) noexcept;
  [[nodiscard]] static TUndoKind Kind(const std::uint8_t* at) noexcept;
  [[nodiscard]] static bool WasModified(const std::uint8_t* at) noexcept;
  static void SetWasModified(std::uint8_t* at, bool value) noexcept;
  [[nodiscard]] static std::uint8_t Group(const std::uint8_t* at) noexcept;
  [[nodiscard]] static std::uint16_t PrevSize(const std::uint8_t* at) noexcept;
  static void SetPrevSize(std::uint8_t* at, std::uint16_t value) noexcept;
  [[nodiscard]] static std::int32_t Pos(const std::uint8_t* at) noexcept;
  static void SetPos(std::uint8_t* at, std::int32_t value) noexcept;
  [[nodiscard]] static std::int32_t Para(const std::uint8_t* at) noexcept;
  [[nodiscard]] static std::uint16_t Len(const std::uint8_t* at) noexcept;
  static void SetLen(std::uint8_t* at, std::uint16_t value) noexcept;
  [[nodiscard]] static std::uint32_t Size(const std::uint8_t* at) noexcept {
    return HeaderSize + Len(at);
  }
  // Frees the paragraph the record owns: that of an undo record of kind ukDeletePara, or of
  // a redo record of kind ukInsertParaBefore or ukInsertParaAfter. Nothing else.
  static void Dispose(const std::uint8_t* at, bool isRedo, TParaHeap* heap) noexcept;
};

// Invariants: undo records lie from the start of the block, oldest first, each record's
// PrevSize is the size of the one before (0 for the first); redo records follow Top's record;
// FreeBytes = BufSize - the bytes of the undo records.
class TUndoBuffer {
public:
  // A block of size bytes; size 0 records nothing. Paragraphs owned by records are freed
  // into heap (which must outlive the buffer).
  TUndoBuffer(std::uint16_t size, TParaHeap* heap);
  ~TUndoBuffer();
  TUndoBuffer(const TUndoBuffer&) = delete;
  TUndoBuffer& operator=(const TUndoBuffer&) = delete;
  TUndoBuffer(TUndoBuffer&&) = delete;
  TUndoBuffer& operator=(TUndoBuffer&&) = delete;

  [[nodiscard]] std::uint16_t BufSize() const noexcept { return bufSize_; }
  [[nodiscard]] std::uint16_t FreeBytes() const noexcept { return freeBytes_; }
  [[nodiscard]] std::uint16_t UndoCount() const noexcept { return undoCount_; }
  [[nodiscard]] std::uint16_t RedoCount() const noexcept { return redoCount_; }
  [[nodiscard]] std::uint8_t GroupId() const noexcept { return groupId_; }
  [[nodiscard]] bool InGroup() const noexcept { return inGroup_; }
  [[nodiscard]] bool Overflow() const noexcept { return overflow_; }
  // How many times records that could still be undone were given up to make room for newer
  // ones (or for one too large to keep); the user may want to know the way back got shorter.
  [[nodiscard]] std::uint32_t DropCount() const noexcept { return dropCount_; }

  // Groups nest; only the outermost pair counts.
  void BeginGroup(bool& wasInGroup) noexcept;
  void EndGroup(bool wasInGroup) noexcept;

  // Records a change, merging it into the newest record where typing or deleting runs on.
  // False when the change could not be recorded (then the caller still owns a paragraph it
  // passed in data).
  bool Push(TUndoKind kind, bool wasModified, std::int32_t para, std::int32_t pos, const void* data,
            std::uint32_t len) noexcept;
  bool PushReplace(bool wasModified, std::int32_t para, std::int32_t pos, const char* oldText,
                   std::uint32_t oldLen, const char* newText, std::uint32_t newLen) noexcept;
  // A paragraph record: data is the node pointer.
  bool PushNode(TUndoKind kind, bool wasModified, std::int32_t para, std::int32_t pos,
                TParaNode* node) noexcept;

  // The caller tests UndoCount or RedoCount first.
  TUndoRecord PopUndo() noexcept;
  TUndoRecord PopRedo(bool currentModified) noexcept;
  // The group of the record PopUndo (PopRedo) would take next; when there is none, a value no
  // record next in line can have.
  [[nodiscard]] int UndoGroup() const noexcept;
  [[nodiscard]] int RedoGroup() const noexcept;

  void Clear() noexcept;
  void MarkAllModified() noexcept;

  // Empty when the invariants hold, else what is wrong.
  [[nodiscard]] std::string Check() const;

private:
  [[nodiscard]] std::uint32_t TopEnd() const noexcept;
  bool MakeRoom(std::uint32_t need) noexcept;
  void DisposeRedo() noexcept;
  void NextGroupId() noexcept;
  enum TMerge { mgNone, mgMerged, mgDropped };
  TMerge TryMerge(TUndoKind kind, std::int32_t para, std::int32_t pos, const void* data,
                  std::uint32_t len, const char* newText, std::uint32_t newLen) noexcept;
  bool PushNew(TUndoKind kind, bool wasModified, std::int32_t para, std::int32_t pos,
               const void* data, std::uint32_t len, const char* secondPart,
               std::uint32_t secondLen) noexcept;

  std::unique_ptr<std::uint8_t[]> block_;
  TParaHeap* heap_;
  std::uint16_t bufSize_ = 0;
  std::uint16_t freeBytes_ = 0;
  std::uint32_t top_ = 0;  // offset of the newest undo record; 0 when there is none
  std::uint16_t undoCount_ = 0;
  std::uint16_t redoCount_ = 0;
  std::uint8_t groupId_ = 0;
  bool inGroup_ = false;
  bool overflow_ = false;
  std::uint32_t dropCount_ = 0;
};

}  // namespace zyn
