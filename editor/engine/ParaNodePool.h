// The allocator behind a text's paragraphs: node records and small character buffers are
// carved from large slabs and recycled through free lists, so that a text of millions of
// short paragraphs pays neither the general heap's per-block overhead nor its rounding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zyn {

// Blocks are requested in multiples of 8 bytes. Blocks up to MaxPooledSize come from the
// slabs (node records from a slab stream of their own, so that walking the chain touches
// contiguous memory); larger ones from the general heap. A freed block is kept for reuse
// by a block of the same size; slabs are returned only when the heap is destroyed.
// Every block must be freed with the size it was allocated with.
class TParaHeap {
public:
  static constexpr std::size_t MaxPooledSize = 2048;

  TParaHeap();
  ~TParaHeap();
  TParaHeap(const TParaHeap&) = delete;
  TParaHeap& operator=(const TParaHeap&) = delete;
  TParaHeap(TParaHeap&&) = delete;
  TParaHeap& operator=(TParaHeap&&) = delete;

  // nullptr when the memory cannot be had (or the budget below would be passed).
  [[nodiscard]] void* Allocate(std::size_t size) noexcept;
  void Free(void* block, std::size_t size) noexcept;
  [[nodiscard]] void* AllocateNode(std::size_t size) noexcept;
  void FreeNode(void* block, std::size_t size) noexcept;

  // Bytes this heap holds from the system: its slabs and its large blocks.
  [[nodiscard]] std::size_t HeldBytes() const noexcept { return heldBytes_; }

  // The most bytes the heap may hold; allocations beyond it fail as if memory were out.
  // Lets a host cap the memory of one text, and tests reach the out-of-memory paths.
  void SetBudget(std::size_t bytes) noexcept { budget_ = bytes; }

private:
  struct TRegion {
    char* next = nullptr;
    char* end = nullptr;
  };
  void* Carve(TRegion& region, std::size_t size) noexcept;

  std::vector<void*> slabs_;
  std::vector<void*> freeLists_;  // one chain per size class (size / 8)
  std::vector<void*> nodeFree_;   // the same for node records
  TRegion nodes_;
  TRegion blocks_;
  std::size_t heldBytes_ = 0;
  std::size_t budget_ = static_cast<std::size_t>(-1);
};

}  // namespace zyn
