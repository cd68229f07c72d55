// An index over a chain of paragraphs that finds the paragraph holding a given paragraph
// number or text line in logarithmic time, however long the text.
#pragma once

#include <cstdint>
#include <string>

namespace zyn {

class TParaNode;

// The chain is cut into blocks of consecutive paragraphs, each of 1 .. 2 × BlockSize
// paragraphs; a counted B-tree over the blocks carries every block's first paragraph and
// its paragraph and line counts, and every inner entry the sums below it. A look-up
// descends the tree and then walks at most one block of the chain.
//
// The index only describes the chain; it owns none of its paragraphs. Until Build it holds
// nothing (Built is false) and every report of a change is ignored. Once built, every change
// of the chain that moves paragraph numbers or line counts must be reported, each in
// O(log n): a paragraph that entered (Inserted), one about to leave (Removing), and a
// paragraph whose line count changed (LinesChanged).
class TParaIndex {
public:
  static constexpr std::int32_t DefaultBlockSize = 32;
  static constexpr int MaxFanout = 32;

  // A block: its first paragraph with its number and first text line, and its counts; and
  // the first paragraph of the block after it when the index has it at hand (else nullptr),
  // so that a look-up near the block's end can walk back from there. The hints tell where
  // the texts of those two paragraphs were last known to lie: an address to prefetch, never
  // to read, since a text that grew has moved.
  struct TPlace {
    TParaNode* Node = nullptr;
    TParaNode* After = nullptr;
    const void* TextHint = nullptr;
    const void* AfterTextHint = nullptr;
    std::int32_t Para = 0;
    std::int32_t FirstLine = 0;
    std::int32_t Paras = 0;
    std::int32_t Lines = 0;
  };

  TParaIndex() = default;
  ~TParaIndex();
  TParaIndex(const TParaIndex&) = delete;
  TParaIndex& operator=(const TParaIndex&) = delete;
  TParaIndex(TParaIndex&&) = delete;
  TParaIndex& operator=(TParaIndex&&) = delete;

  [[nodiscard]] bool Built() const noexcept { return root_ != nullptr; }
  [[nodiscard]] std::int32_t BlockSize() const noexcept { return blockSize_; }
  [[nodiscard]] int Fanout() const noexcept { return fanout_; }
  // Forgets the index and takes blocks of about blockSize paragraphs (at least 1) and tree
  // nodes of fanout entries (3 .. MaxFanout) from the next Build on. A small shape lets tests
  // reach every kind of split with a few paragraphs.
  void SetShape(std::int32_t blockSize, int fanout) noexcept;
  // Indexes the whole chain beginning at head, in O(n); throws std::bad_alloc.
  void Build(TParaNode* head);
  void Drop() noexcept;

  // The block holding paragraph para (1 .. paragraphs indexed) or text line line (1 .. lines
  // indexed). The index must be built and the number in range.
  [[nodiscard]] TPlace FindPara(std::int32_t para) const noexcept { return Find(para, false); }
  [[nodiscard]] TPlace FindLine(std::int32_t line) const noexcept { return Find(line, true); }

  // node has just been linked into the chain as paragraph para.
  void Inserted(std::int32_t para, TParaNode* node);
  // node, paragraph para, is about to be unlinked; it is not the chain's only paragraph.
  void Removing(std::int32_t para, TParaNode* node) noexcept;
  // The line count of paragraph para changed by delta.
  void LinesChanged(std::int32_t para, std::int32_t delta) noexcept;

  // Empty when the index describes the chain from head exactly (or is not built), else the
  // first fault found.
  [[nodiscard]] std::string Check(const TParaNode* head) const;

private:
  struct TNode;
  struct TPath;

  [[nodiscard]] TPlace Find(std::int32_t target, bool byLine) const noexcept;
  void Descend(std::int32_t para, TPath& path) const noexcept;
  void SplitBlock(TPath& path);
  void InsertEntry(TPath& path, int level, int at, std::int32_t paras, std::int32_t lines,
                   void* child, const void* hint);
  void RemoveEntry(TPath& path, int level) noexcept;
  static void FreeTree(TNode* node) noexcept;
  std::string CheckNode(const TNode* node, int depth, int& leafDepth, const TParaNode*& next,
                        std::int64_t& paras, std::int64_t& lines) const;

  TNode* root_ = nullptr;
  std::int32_t blockSize_ = DefaultBlockSize;
  int fanout_ = MaxFanout;
};

}  // namespace zyn
